-- SPDX-License-Identifier: GPL-3.0-or-later
-- A parent at a machine of the group sets the group's limit of every day, with the code, as the
-- limit of Sentrel's window does on a machine alone; a group made from now on ends its sessions
-- once the time is over, as a machine alone does, unless its parents chose the lock.
ALTER TABLE sentrel.groups ALTER COLUMN when_over SET DEFAULT 'end';

CREATE FUNCTION sentrel.set_daily_limit(group_name text, code text, minutes integer)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups;
BEGIN
    IF minutes IS NULL OR minutes NOT BETWEEN 0 AND 1440 THEN
        RAISE EXCEPTION 'A day''s limit is from 0 to 1440 minutes.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    g := sentrel.admit_change(group_name, code);
    UPDATE sentrel.groups SET daily_limit = minutes WHERE id = g.id;
    RETURN g.version;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel.set_daily_limit(text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.set_daily_limit(text, text, integer) TO sentrel_machine;
