// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "session/address_listing.h"
#include "session/rule_change.h"
#include "store/address_rows.h"

#include <QString>

#include <memory>

class FilterSession;
class TableCursor;

// One address table as a parent changes it: the list editors and the web-site capture add,
// find, remove and list its addresses through this alone. It holds a table cursor on the table
// for its whole life, as an editor window holds it from its load to its unload, and has the
// session write each change (FilterSession::changeRules): through the session's own connection,
// so the verdict hears of each change at once, or, where the system service holds the rules,
// through the service, and the cursor then reads the copy the service gave.
class AddressListEditor {
public:
    // Opens the cursor on `table` of the session's site database. A table that cannot be opened,
    // or a database closed by quitting, makes every later operation fail with the reason.
    AddressListEditor(FilterSession& session, QString table);
    ~AddressListEditor();
    AddressListEditor(const AddressListEditor&) = delete;
    AddressListEditor& operator=(const AddressListEditor&) = delete;

    // What `typed` is once trimmed and in lower case: the form every address is stored in.
    static QString storedForm(const QString& typed);

    // Adds the stored form of `typed`. An address the table already holds is refused with a
    // message a parent understands, never the engine's.
    Status add(const QString& typed);
    // Makes the address equal to `typed`, trimmed, the one `removeFound` removes; false when the
    // table does not hold it.
    Result<bool> find(const QString& typed);
    Status removeFound();
    // The whole table, in stored order, from its first row; an empty table lists no rows. Reading
    // moves the cursor that `find` also moves: a listing must end before a `find`.
    Result<AddressListing::Source> everything();
    // The addresses that begin with `typed`, trimmed, its list pattern characters keeping their
    // meaning; only the black list and the white list can be searched.
    Result<AddressListing::Source> startingWith(const QString& typed);
    // Closes the cursor; every later operation fails as on a closed database.
    void close();

private:
    void open();
    Status change(const RuleChange& change);
    Status usable() const;

    FilterSession& m_session;
    QString m_table;
    std::unique_ptr<TableCursor> m_cursor;
    QString m_openFailure;
};
