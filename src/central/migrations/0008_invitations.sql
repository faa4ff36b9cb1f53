-- SPDX-License-Identifier: GPL-3.0-or-later
-- Invitations let a school's PCs join a group without the database owner's password on them. Each
-- invitation is a login role of its own, a member of sentrel_enrolling, whose password is the
-- invitation's token (the server keeps only its SCRAM verifier, and a SHA-256 of it below). That
-- role may do one thing: call sentrel_enrol.join_group, which checks and spends the invitation and
-- makes the machine's own role as an administrator's join does. The enrolling roles have no use of
-- the schema sentrel, so they read no table and call no other function; once the uses are spent
-- the role may no longer log in.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'sentrel_enrolling') THEN
        CREATE ROLE sentrel_enrolling NOLOGIN;
    END IF;
END
$$;

CREATE TABLE sentrel.invitations (
    role name PRIMARY KEY,
    group_id integer NOT NULL REFERENCES sentrel.groups ON DELETE CASCADE,
    -- The token is random (256 bits), so a fast hash of it is as strong as a slow one.
    token_hash text NOT NULL,
    uses_left integer NOT NULL CHECK (uses_left >= 0),
    expires timestamptz NOT NULL,
    made timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE sentrel.invitations ENABLE ROW LEVEL SECURITY;

CREATE SCHEMA sentrel_enrol;
REVOKE ALL ON SCHEMA sentrel_enrol FROM PUBLIC;
GRANT USAGE ON SCHEMA sentrel_enrol TO sentrel_enrolling;

-- Gives the name of the machine's role. Its password was made on the machine, which sends only its
-- SCRAM verifier: the password itself never reaches the server, nor any log of it.
CREATE FUNCTION sentrel_enrol.join_group(token text, machine_name text, installation text,
                                         accounts text[], verifier text)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    invitation sentrel.invitations;
    known sentrel.machines;
    own_role text;
    machine integer;
BEGIN
    SELECT * INTO invitation FROM sentrel.invitations i WHERE i.role = session_user FOR UPDATE;
    IF NOT FOUND OR token IS NULL
       OR invitation.token_hash <> encode(sha256(convert_to(token, 'UTF8')), 'hex') THEN
        RAISE EXCEPTION 'This invitation is not valid on this server.'
            USING ERRCODE = 'invalid_authorization_specification';
    END IF;
    IF invitation.uses_left = 0 THEN
        RAISE EXCEPTION 'This invitation was used already: ask for a new one.'
            USING ERRCODE = 'invalid_authorization_specification';
    END IF;
    IF invitation.expires <= clock_timestamp() THEN
        RAISE EXCEPTION 'This invitation expired on %: ask for a new one.',
            to_char(invitation.expires AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI "UTC"')
            USING ERRCODE = 'invalid_authorization_specification';
    END IF;
    IF coalesce(btrim(machine_name), '') = '' OR coalesce(installation, '') = '' THEN
        RAISE EXCEPTION 'The machine needs a name.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(cardinality(accounts), 0) = 0 OR array_position(accounts, NULL) IS NOT NULL
       OR array_position(accounts, '') IS NOT NULL THEN
        RAISE EXCEPTION 'The machine names no account to follow the group.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF verifier IS NULL OR verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
        RAISE EXCEPTION 'The machine''s password must come as a SCRAM-SHA-256 verifier.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;

    SELECT * INTO known FROM sentrel.machines m WHERE m.name = machine_name FOR UPDATE;
    IF FOUND THEN
        -- A machine joining again keeps its role; but an invitation to one group never takes over a
        -- machine of another, whoever knows its name.
        IF known.machine_id <> installation OR EXISTS (
               SELECT FROM sentrel.members m WHERE m.machine_id = known.id
                   AND m.group_id <> invitation.group_id) THEN
            RAISE EXCEPTION 'Another machine is already called "%" on the central server: give this one a name of its own.',
                machine_name USING ERRCODE = 'unique_violation';
        END IF;
        own_role := known.role;
        machine := known.id;
        EXECUTE format('ALTER ROLE %I PASSWORD %L', own_role, verifier);
    ELSE
        -- The role's name is the server's own, never the machine's.
        own_role := 'sentrel_m_' || encode(sentrel.gen_random_bytes(8), 'hex');
        EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE sentrel_machine', own_role, verifier);
        INSERT INTO sentrel.machines (name, machine_id, role) VALUES (machine_name, installation, own_role)
            RETURNING id INTO machine;
    END IF;
    INSERT INTO sentrel.members (machine_id, account, group_id)
        SELECT machine, a, invitation.group_id FROM unnest(accounts) a
        ON CONFLICT (machine_id, account) DO UPDATE SET group_id = excluded.group_id;

    UPDATE sentrel.invitations SET uses_left = uses_left - 1 WHERE role = invitation.role;
    IF invitation.uses_left = 1 THEN
        EXECUTE format('ALTER ROLE %I NOLOGIN', invitation.role);
    END IF;
    RETURN own_role;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel_enrol.join_group(text, text, text, text[], text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel_enrol.join_group(text, text, text, text[], text) TO sentrel_enrolling;
