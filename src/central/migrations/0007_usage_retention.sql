-- SPDX-License-Identifier: GPL-3.0-or-later
-- The server keeps the usage as a machine keeps its own: the minutes and the blocked pages 400
-- days, the sites visited 30 days. What is older goes as new rows arrive.
CREATE INDEX usage_by_kind_and_day ON sentrel.usage (kind, day);

CREATE FUNCTION sentrel.forget_old_usage() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
BEGIN
    DELETE FROM sentrel.usage WHERE day < current_date - 400;
    DELETE FROM sentrel.usage WHERE kind = 'visited' AND day < current_date - 30;
    RETURN NULL;
END
$$;
REVOKE EXECUTE ON FUNCTION sentrel.forget_old_usage() FROM PUBLIC;

CREATE TRIGGER usage_forgets_the_old AFTER INSERT ON sentrel.usage
    FOR EACH STATEMENT EXECUTE FUNCTION sentrel.forget_old_usage();
