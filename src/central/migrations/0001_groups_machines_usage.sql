-- Groups of managed accounts (a room, a child) and the policy each follows; the machines that
-- joined them and which of their accounts follows which group; the usage the machines send.
-- A machine logs in as a role of its own, a member of sentrel_machine: row-level security lets it
-- read its own groups alone, and add usage rows of its own alone.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'sentrel_machine') THEN
        CREATE ROLE sentrel_machine NOLOGIN;
    END IF;
END
$$;

-- `version` grows at every change of the group's policy; each change is stamped with the version
-- it made, so a machine asks for what is newer than the version it holds.
CREATE TABLE sentrel.groups (
    id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name text NOT NULL UNIQUE CHECK (name <> ''),
    version bigint NOT NULL DEFAULT 1,
    -- The parent's code as the machines check it without the server (Argon2id, libsodium's form).
    code_hash text NOT NULL,
    level integer NOT NULL DEFAULT 3 CHECK (level BETWEEN 1 AND 3),
    popup integer NOT NULL DEFAULT 1 CHECK (popup IN (0, 1)),
    white_only integer NOT NULL DEFAULT 0 CHECK (white_only IN (0, 1)),
    -- The texts of plan.don and programme.don; none: each machine keeps its own.
    plan text,
    programs text,
    -- Minutes a day; none: the whole day.
    daily_limit integer CHECK (daily_limit BETWEEN 0 AND 1440),
    when_over text NOT NULL DEFAULT 'lock' CHECK (when_over IN ('lock', 'end'))
);

-- The black list (liste), the white list (blanche) and the favourites (Favoris). A removed address
-- stays as a row marked removed, so that a machine behind learns of its removal.
CREATE TABLE sentrel.addresses (
    group_id integer NOT NULL REFERENCES sentrel.groups ON DELETE CASCADE,
    list text NOT NULL CHECK (list IN ('liste', 'blanche', 'Favoris')),
    address text NOT NULL CHECK (address <> ''),
    version bigint NOT NULL,
    removed boolean NOT NULL DEFAULT false,
    PRIMARY KEY (group_id, list, address)
);
CREATE INDEX addresses_by_version ON sentrel.addresses (group_id, version);

-- Categories are imported and removed whole: a machine behind takes a changed category again.
CREATE TABLE sentrel.categories (
    group_id integer NOT NULL REFERENCES sentrel.groups ON DELETE CASCADE,
    name text NOT NULL CHECK (name <> ''),
    version bigint NOT NULL,
    removed boolean NOT NULL DEFAULT false,
    PRIMARY KEY (group_id, name)
);
CREATE INDEX categories_by_version ON sentrel.categories (group_id, version);

-- Entries in the form the PCs store them; `domain` tells a domains list from a urls list.
CREATE TABLE sentrel.category_entries (
    group_id integer NOT NULL,
    category text NOT NULL,
    domain boolean NOT NULL,
    address text NOT NULL,
    PRIMARY KEY (group_id, category, domain, address),
    FOREIGN KEY (group_id, category) REFERENCES sentrel.categories ON DELETE CASCADE
);

-- `name` is the one the parent knows the machine by, `machine_id` its installation's own
-- (/etc/machine-id): a machine joining again keeps its row, another of the same name is refused.
CREATE TABLE sentrel.machines (
    id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name text NOT NULL UNIQUE CHECK (name <> ''),
    machine_id text NOT NULL,
    role text NOT NULL UNIQUE,
    joined timestamptz NOT NULL DEFAULT now()
);

-- Which group each managed account of a machine follows.
CREATE TABLE sentrel.members (
    machine_id integer NOT NULL REFERENCES sentrel.machines ON DELETE CASCADE,
    account text NOT NULL CHECK (account <> ''),
    group_id integer NOT NULL REFERENCES sentrel.groups ON DELETE CASCADE,
    PRIMARY KEY (machine_id, account)
);

-- What the machines saw: minutes used, pages blocked with their reason, hosts visited. A machine
-- numbers its rows; a row sent again after a lost answer is kept once.
CREATE TABLE sentrel.usage (
    machine_id integer NOT NULL REFERENCES sentrel.machines ON DELETE CASCADE,
    number bigint NOT NULL,
    account text NOT NULL,
    day date NOT NULL,
    kind text NOT NULL CHECK (kind IN ('minutes', 'blocked', 'visited')),
    minutes integer NOT NULL DEFAULT 0 CHECK (minutes >= 0),
    reason text NOT NULL DEFAULT '',
    address text NOT NULL DEFAULT '',
    PRIMARY KEY (machine_id, number)
);
CREATE INDEX usage_by_day ON sentrel.usage (day);

-- A change of a group's version is announced on the group's own channel, with the new version.
CREATE FUNCTION sentrel.announce_version() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('sentrel_group_' || NEW.id, NEW.version::text);
    RETURN NULL;
END
$$;
CREATE TRIGGER groups_announce_version AFTER UPDATE OF version ON sentrel.groups
    FOR EACH ROW WHEN (NEW.version <> OLD.version) EXECUTE FUNCTION sentrel.announce_version();

GRANT USAGE ON SCHEMA sentrel TO sentrel_machine;
GRANT SELECT ON sentrel.groups, sentrel.addresses, sentrel.categories, sentrel.category_entries,
    sentrel.machines, sentrel.members TO sentrel_machine;
GRANT INSERT ON sentrel.usage TO sentrel_machine;

ALTER TABLE sentrel.machines ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_machine ON sentrel.machines FOR SELECT TO sentrel_machine
    USING (role = current_user);

ALTER TABLE sentrel.members ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_members ON sentrel.members FOR SELECT TO sentrel_machine
    USING (machine_id IN (SELECT id FROM sentrel.machines WHERE role = current_user));

-- A machine sees the members of its own accounts alone, so their groups are its groups.
ALTER TABLE sentrel.groups ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_groups ON sentrel.groups FOR SELECT TO sentrel_machine
    USING (id IN (SELECT group_id FROM sentrel.members));

ALTER TABLE sentrel.addresses ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_groups ON sentrel.addresses FOR SELECT TO sentrel_machine
    USING (group_id IN (SELECT group_id FROM sentrel.members));

ALTER TABLE sentrel.categories ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_groups ON sentrel.categories FOR SELECT TO sentrel_machine
    USING (group_id IN (SELECT group_id FROM sentrel.members));

ALTER TABLE sentrel.category_entries ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_groups ON sentrel.category_entries FOR SELECT TO sentrel_machine
    USING (group_id IN (SELECT group_id FROM sentrel.members));

ALTER TABLE sentrel.usage ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_usage ON sentrel.usage FOR INSERT TO sentrel_machine
    WITH CHECK (machine_id IN (SELECT id FROM sentrel.machines WHERE role = current_user));
