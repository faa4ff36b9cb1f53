-- SPDX-License-Identifier: GPL-3.0-or-later
-- A parent sets the group's limit day by day, as on a machine alone, and gives the group's
-- accounts extra time for a day; every machine of the group takes both with its next copy.

-- Minutes of each day, Monday first; none: `daily_limit` is every day's. `daily_limit` then holds
-- the week's smallest, so that a machine that reads it alone still stops in time.
ALTER TABLE sentrel.groups ADD COLUMN day_limits integer[]
    CHECK (day_limits IS NULL OR (array_ndims(day_limits) = 1 AND array_length(day_limits, 1) = 7
                                  AND array_position(day_limits, NULL) IS NULL
                                  AND 0 <= ALL (day_limits) AND 1440 >= ALL (day_limits)));
GRANT SELECT (day_limits) ON sentrel.groups TO sentrel_machine;

-- Setting every day at once sets the days apart too, as it does on a machine alone.
CREATE OR REPLACE FUNCTION sentrel.set_daily_limit(group_name text, code text, minutes integer)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups;
BEGIN
    IF minutes IS NULL OR minutes NOT BETWEEN 0 AND 1440 THEN
        RAISE EXCEPTION 'A day''s limit is from 0 to 1440 minutes.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    g := sentrel.admit_change(group_name, code);
    UPDATE sentrel.groups SET daily_limit = minutes, day_limits = NULL WHERE id = g.id;
    RETURN g.version;
END
$$;

-- `days` are ISO days of the week, 1 (Monday) to 7.
CREATE FUNCTION sentrel.set_day_limits(group_name text, code text, days integer[], minutes integer)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups;
    week integer[];
    d integer;
BEGIN
    IF minutes IS NULL OR minutes NOT BETWEEN 0 AND 1440 THEN
        RAISE EXCEPTION 'A day''s limit is from 0 to 1440 minutes.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF days IS NULL OR cardinality(days) = 0 OR array_position(days, NULL) IS NOT NULL
       OR NOT (1 <= ALL (days) AND 7 >= ALL (days)) THEN
        RAISE EXCEPTION 'The days of a limit are from 1 (Monday) to 7 (Sunday).'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    g := sentrel.admit_change(group_name, code);
    week := coalesce(g.day_limits, array_fill(coalesce(g.daily_limit, 1440), ARRAY[7]));
    FOREACH d IN ARRAY days LOOP
        week[d] := minutes;
    END LOOP;
    UPDATE sentrel.groups SET day_limits = week, daily_limit = (SELECT min(m) FROM unnest(week) m)
        WHERE id = g.id;
    RETURN g.version;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel.set_day_limits(text, text, integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.set_day_limits(text, text, integer[], integer) TO sentrel_machine;

-- The minutes given to every account of the group beyond its limit on one day (fewer when taken
-- back). The day is the parent's machine's, which may be a day off the server's near midnight.
CREATE TABLE sentrel.group_extra_time (
    group_id integer NOT NULL REFERENCES sentrel.groups ON DELETE CASCADE,
    day date NOT NULL,
    minutes integer NOT NULL CHECK (minutes BETWEEN -1440 AND 1440),
    PRIMARY KEY (group_id, day)
);
GRANT SELECT ON sentrel.group_extra_time TO sentrel_machine;
ALTER TABLE sentrel.group_extra_time ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_groups ON sentrel.group_extra_time FOR SELECT TO sentrel_machine
    USING (group_id IN (SELECT group_id FROM sentrel.members));

-- Gives the day's sum, kept within a whole day either way.
CREATE FUNCTION sentrel.give_group_time(group_name text, code text, on_day date, minutes integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups;
    given integer;
BEGIN
    IF on_day IS NULL OR on_day NOT BETWEEN current_date - 1 AND current_date + 1 THEN
        RAISE EXCEPTION 'Extra time is given for today alone.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF minutes IS NULL OR minutes NOT BETWEEN -1440 AND 1440 THEN
        RAISE EXCEPTION 'Extra time is from -1440 to 1440 minutes.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    g := sentrel.admit_change(group_name, code);
    DELETE FROM sentrel.group_extra_time WHERE group_id = g.id AND day < current_date - 7;
    INSERT INTO sentrel.group_extra_time (group_id, day, minutes) VALUES (g.id, on_day, minutes)
        ON CONFLICT (group_id, day)
        DO UPDATE SET minutes = greatest(-1440, least(1440, group_extra_time.minutes + excluded.minutes))
        RETURNING group_extra_time.minutes INTO given;
    RETURN given;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel.give_group_time(text, text, date, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.give_group_time(text, text, date, integer) TO sentrel_machine;
