-- What the machines of a group saw, for its parents: the minutes of each account per day, and the
-- pages blocked per reason, over the last `days` days of the server's calendar. A machine asks
-- about the groups its accounts follow alone; the database's owner about any.
CREATE FUNCTION sentrel.group_report(group_name text, days integer)
RETURNS TABLE (kind text, day date, account text, reason text, amount bigint)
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

REVOKE EXECUTE ON FUNCTION sentrel.group_report(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.group_report(text, integer) TO sentrel_machine;
