-- The parent's changes from the windows of a machine in the group. A machine's role writes no
-- table: it calls these functions, which run as the database's owner, and each checks that the
-- machine follows the group and that the code is the group's, then stamps the change with the
-- group's next version. The server checks the code itself, with a hash the machines cannot read.

CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA sentrel;

-- bcrypt of the code upper-cased (letter case does not matter), made by the server.
ALTER TABLE sentrel.groups ADD COLUMN code_check text;
REVOKE SELECT ON sentrel.groups FROM sentrel_machine;
GRANT SELECT (id, name, version, code_hash, level, popup, white_only, plan, programs, daily_limit, when_over)
    ON sentrel.groups TO sentrel_machine;

-- The group `group_name`, locked and its version raised, once the calling machine follows it
-- and `code` (upper-cased) is its code; an error otherwise.
CREATE FUNCTION sentrel.admit_change(group_name text, code text) RETURNS sentrel.groups
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    chosen sentrel.groups;
BEGIN
    SELECT g.* INTO chosen FROM sentrel.groups g
        WHERE g.name = group_name AND g.id IN (
            SELECT m.group_id FROM sentrel.members m JOIN sentrel.machines ma ON ma.id = m.machine_id
            WHERE ma.role = session_user)
        FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No account of this machine follows the group "%".', group_name
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF chosen.code_check IS NULL OR crypt(code, chosen.code_check) <> chosen.code_check THEN
        RAISE EXCEPTION 'This is not the secret code.' USING ERRCODE = 'invalid_password';
    END IF;
    UPDATE sentrel.groups SET version = version + 1 WHERE id = chosen.id RETURNING * INTO chosen;
    RETURN chosen;
END
$$;

CREATE FUNCTION sentrel.add_address(group_name text, code text, list_name text, new_address text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    INSERT INTO sentrel.addresses (group_id, list, address, version) VALUES (g.id, list_name, new_address, g.version)
        ON CONFLICT (group_id, list, address) DO UPDATE SET version = excluded.version, removed = false;
    RETURN g.version;
END
$$;

CREATE FUNCTION sentrel.remove_address(group_name text, code text, list_name text, old_address text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    UPDATE sentrel.addresses SET version = g.version, removed = true
        WHERE group_id = g.id AND list = list_name AND lower(address) = lower(old_address) AND NOT removed;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The list does not hold %.', old_address USING ERRCODE = 'no_data_found';
    END IF;
    RETURN g.version;
END
$$;

-- The three settings of the windows, by the names the machines store them under.
CREATE FUNCTION sentrel.store_setting(group_name text, code text, field text, new_value integer)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    CASE field
        WHEN 'nvctr' THEN UPDATE sentrel.groups SET level = new_value WHERE id = g.id;
        WHEN 'popup' THEN UPDATE sentrel.groups SET popup = new_value WHERE id = g.id;
        WHEN 'blanche' THEN UPDATE sentrel.groups SET white_only = new_value WHERE id = g.id;
        ELSE RAISE EXCEPTION 'There is no setting %.', field USING ERRCODE = 'invalid_parameter_value';
    END CASE;
    RETURN g.version;
END
$$;

CREATE FUNCTION sentrel.set_plan(group_name text, code text, new_plan text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    UPDATE sentrel.groups SET plan = new_plan WHERE id = g.id;
    RETURN g.version;
END
$$;

CREATE FUNCTION sentrel.set_programs(group_name text, code text, new_programs text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    UPDATE sentrel.groups SET programs = new_programs WHERE id = g.id;
    RETURN g.version;
END
$$;

-- A title caught from a window, added at the end of the programs' text as a machine adds it to
-- its own file.
CREATE FUNCTION sentrel.add_program_title(group_name text, code text, title text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    UPDATE sentrel.groups SET programs = coalesce(programs, '') || title || E'\n\r\r\n' WHERE id = g.id;
    RETURN g.version;
END
$$;

-- A new code: `new_hash` as the machines check it, and the code itself (upper-cased), which the
-- server hashes in its own way and keeps no other trace of.
CREATE FUNCTION sentrel.change_code(group_name text, code text, new_hash text, new_code text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    UPDATE sentrel.groups SET code_hash = new_hash, code_check = crypt(new_code, gen_salt('bf'))
        WHERE id = g.id;
    RETURN g.version;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel.admit_change(text, text) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION sentrel.add_address(text, text, text, text), sentrel.remove_address(text, text, text, text),
    sentrel.store_setting(text, text, text, integer), sentrel.set_plan(text, text, text),
    sentrel.set_programs(text, text, text), sentrel.add_program_title(text, text, text),
    sentrel.change_code(text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.add_address(text, text, text, text), sentrel.remove_address(text, text, text, text),
    sentrel.store_setting(text, text, text, integer), sentrel.set_plan(text, text, text),
    sentrel.set_programs(text, text, text), sentrel.add_program_title(text, text, text),
    sentrel.change_code(text, text, text, text) TO sentrel_machine;
