-- SPDX-License-Identifier: GPL-3.0-or-later
-- The sites of a group's report: the hosts its machines visited most, and those whose pages were
-- blocked most, over the last `days` days of the server's calendar. Who may read a group's report
-- is decided in one place for every part of it.

-- The group named, when the caller may read its report: a machine, the groups its accounts
-- follow alone; the database's owner, any. Refused otherwise, a group that does not exist alike.
CREATE FUNCTION sentrel.reported_group(group_name text) RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    chosen integer;
BEGIN
    SELECT g.id INTO chosen FROM sentrel.groups g
        WHERE g.name = group_name AND (
            NOT EXISTS (SELECT FROM sentrel.machines ma WHERE ma.role = session_user)
            OR g.id IN (SELECT m.group_id FROM sentrel.members m JOIN sentrel.machines ma ON ma.id = m.machine_id
                        WHERE ma.role = session_user));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No account of this machine follows the group "%".', group_name
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN chosen;
END
$$;
REVOKE EXECUTE ON FUNCTION sentrel.reported_group(text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION sentrel.group_report(group_name text, days integer)
RETURNS TABLE (kind text, day date, account text, reason text, amount bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    chosen integer := sentrel.reported_group(group_name);
BEGIN
    RETURN QUERY
        SELECT 'minutes'::text, u.day, u.account, ''::text, sum(u.minutes)::bigint
            FROM sentrel.usage u JOIN sentrel.members m ON m.machine_id = u.machine_id AND m.account = u.account
            WHERE m.group_id = chosen AND u.kind = 'minutes' AND u.day > current_date - days
            GROUP BY u.day, u.account
        UNION ALL
        SELECT 'blocked'::text, NULL::date, ''::text, u.reason, count(*)
            FROM sentrel.usage u JOIN sentrel.members m ON m.machine_id = u.machine_id AND m.account = u.account
            WHERE m.group_id = chosen AND u.kind = 'blocked' AND u.day > current_date - days
            GROUP BY u.reason
        ORDER BY 1 DESC, 2, 3, 4;
END
$$;

-- A visited row holds a host already; a blocked one the page's whole address, whose host is its
-- site (in lower case, an IPv6 address without its brackets, as a browser names it). An address
-- without a host (a local file, a page of the browser's own) names no site. The `most` most
-- counted of each kind come, equal counts in the order of their hosts, so that the same figures
-- always give the same list.
CREATE FUNCTION sentrel.group_report_sites(group_name text, days integer, most integer DEFAULT 10)
RETURNS TABLE (kind text, host text, amount bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    chosen integer := sentrel.reported_group(group_name);
BEGIN
    RETURN QUERY
        WITH sites AS (
            SELECT CASE u.kind WHEN 'visited' THEN 'visited' ELSE 'blocked_site' END AS kind,
                   CASE u.kind WHEN 'visited' THEN u.address
                        ELSE btrim(lower(substring(u.address
                            FROM '^[A-Za-z][A-Za-z0-9+.-]*://(?:[^/?#@]*@)?(\[[0-9A-Fa-f:.]*\]|[^/?#:]+)')), '[]')
                   END AS host
                FROM sentrel.usage u
                JOIN sentrel.members m ON m.machine_id = u.machine_id AND m.account = u.account
                WHERE m.group_id = chosen AND u.kind IN ('visited', 'blocked') AND u.day > current_date - days
        ), counted AS (
            SELECT s.kind, s.host, count(*) AS amount,
                   row_number() OVER (PARTITION BY s.kind ORDER BY count(*) DESC, s.host) AS place
                FROM sites s WHERE s.host IS NOT NULL AND s.host <> ''
                GROUP BY s.kind, s.host
        )
        SELECT c.kind, c.host, c.amount FROM counted c WHERE c.place <= most
            ORDER BY c.kind DESC, c.place;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel.group_report_sites(text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.group_report_sites(text, integer, integer) TO sentrel_machine;
