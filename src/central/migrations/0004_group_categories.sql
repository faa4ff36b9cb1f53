-- The parent's imported categories, sent by a machine of the group with the code, as the other
-- changes are. A category is sent whole and replaces the one of that name: its entries come as one
-- text, a line each, "1" (a domains list) or "0" (a urls list), a tab, and the entry as the
-- machines store it.
CREATE FUNCTION sentrel.put_category(group_name text, code text, category text, entries text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
BEGIN
    INSERT INTO sentrel.categories (group_id, name, version) VALUES (g.id, category, g.version)
        ON CONFLICT (group_id, name) DO UPDATE SET version = excluded.version, removed = false;
    DELETE FROM sentrel.category_entries WHERE group_id = g.id AND category_entries.category = put_category.category;
    INSERT INTO sentrel.category_entries (group_id, category, domain, address)
        SELECT g.id, put_category.category, left(line, 1) = '1', substr(line, 3)
        FROM regexp_split_to_table(entries, E'\n') AS line
        WHERE length(line) > 2
        ON CONFLICT DO NOTHING;
    RETURN g.version;
END
$$;

-- Gives the number of entries the category held.
CREATE FUNCTION sentrel.remove_category(group_name text, code text, category text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sentrel AS $$
DECLARE
    g sentrel.groups := sentrel.admit_change(group_name, code);
    removed_entries bigint;
BEGIN
    UPDATE sentrel.categories SET version = g.version, removed = true
        WHERE group_id = g.id AND name = category AND NOT removed;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The group has no category %.', category USING ERRCODE = 'no_data_found';
    END IF;
    DELETE FROM sentrel.category_entries WHERE group_id = g.id AND category_entries.category = remove_category.category;
    GET DIAGNOSTICS removed_entries = ROW_COUNT;
    RETURN removed_entries;
END
$$;

REVOKE EXECUTE ON FUNCTION sentrel.put_category(text, text, text, text), sentrel.remove_category(text, text, text)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sentrel.put_category(text, text, text, text), sentrel.remove_category(text, text, text)
    TO sentrel_machine;
