-- The group's code is checked on the server alone. The machines read no hash of it any more: one
-- rooted machine could otherwise try codes against it offline, as fast as it likes. Every try goes
-- through try_code, one at a time for a group, each wrong one costing a second that no rolled-back
-- transaction gives back; the wrong ones are counted per group and, from the third in a row, make
-- the next ones wait 1 s, 2 s, 4 s, ... up to a minute, as on the machines. A group the machine
-- does not follow, or that does not exist, is answered as a wrong code is. A right code admits the
-- machine to the group's changes for a minute: a change without that admission is refused as a
-- wrong code, so that no change function tells a right code from a wrong one untried.

REVOKE SELECT ON sentrel.groups FROM sentrel_machine;
GRANT SELECT (id, name, version, level, popup, white_only, plan, programs, daily_limit, when_over)
    ON sentrel.groups TO sentrel_machine;

CREATE TABLE sentrel.code_attempts (
    group_id integer PRIMARY KEY REFERENCES sentrel.groups ON DELETE CASCADE,
    failures integer NOT NULL DEFAULT 0,
    refused_until timestamptz NOT NULL DEFAULT '-infinity'
);

CREATE TABLE sentrel.code_admissions (
    role name NOT NULL,
    group_id integer NOT NULL REFERENCES sentrel.groups ON DELETE CASCADE,
    until timestamptz NOT NULL,
    PRIMARY KEY (role, group_id)
);

-- 'right'; 'wrong MS' with the milliseconds the next try waits; or 'wait MS' while tries wait.
CREATE FUNCTION sentrel.try_code(group_name text, code text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    chosen_id integer;
    check_hash text;
    attempt sentrel.code_attempts;
    waiting interval;
BEGIN
    SELECT g.id, g.code_check INTO chosen_id, check_hash FROM sentrel.groups g
        WHERE g.name = group_name AND g.id IN (
            SELECT m.group_id FROM sentrel.members m JOIN sentrel.machines ma ON ma.id = m.machine_id
            WHERE ma.role = session_user);
    IF NOT FOUND THEN
        PERFORM pg_sleep(1);
        RETURN 'wrong 0';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('sentrel.try_code'), chosen_id);
    INSERT INTO sentrel.code_attempts (group_id) VALUES (chosen_id) ON CONFLICT DO NOTHING;
    SELECT * INTO attempt FROM sentrel.code_attempts WHERE group_id = chosen_id FOR UPDATE;
    IF attempt.refused_until > clock_timestamp() THEN
        RETURN 'wait ' || ceil(extract(epoch FROM attempt.refused_until - clock_timestamp()) * 1000)::bigint;
    END IF;
    IF check_hash IS NOT NULL AND crypt(code, check_hash) = check_hash THEN
        UPDATE sentrel.code_attempts SET failures = 0, refused_until = '-infinity' WHERE group_id = chosen_id;
        INSERT INTO sentrel.code_admissions (role, group_id, until)
            VALUES (session_user, chosen_id, clock_timestamp() + interval '1 minute')
            ON CONFLICT (role, group_id) DO UPDATE SET until = excluded.until;
        RETURN 'right';
    END IF;
    PERFORM pg_sleep(1);
    waiting := CASE WHEN attempt.failures + 1 < 3 THEN interval '0'
                    ELSE least(interval '60 seconds', interval '1 second' * power(2, attempt.failures + 1 - 3)) END;
    UPDATE sentrel.code_attempts SET failures = failures + 1, refused_until = clock_timestamp() + waiting
        WHERE group_id = chosen_id;
    RETURN 'wrong ' || (extract(epoch FROM waiting) * 1000)::bigint;
END
$$;

CREATE OR REPLACE FUNCTION sentrel.admit_change(group_name text, code text) RETURNS sentrel.groups
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    chosen sentrel.groups;
BEGIN
    SELECT g.* INTO chosen FROM sentrel.groups g
        WHERE g.name = group_name AND g.id IN (
            SELECT m.group_id FROM sentrel.members m JOIN sentrel.machines ma ON ma.id = m.machine_id
            WHERE ma.role = session_user)
        FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (
            SELECT FROM sentrel.code_admissions a
            WHERE a.role = session_user AND a.group_id = chosen.id AND a.until > clock_timestamp()) THEN
        RAISE EXCEPTION 'This is not the secret code.' USING ERRCODE = 'invalid_password';
    END IF;
    IF chosen.code_check IS NULL OR crypt(code, chosen.code_check) <> chosen.code_check THEN
        RAISE EXCEPTION 'This is not the secret code.' USING ERRCODE = 'invalid_password';
    END IF;
    UPDATE sentrel.groups SET version = version + 1 WHERE id = chosen.id RETURNING * INTO chosen;
    RETURN chosen;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel.try_code(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.try_code(text, text) TO sentrel_machine;
