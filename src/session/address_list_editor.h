// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "session/address_listing.h"
#include "store/address_rows.h"

#include <QString>

#include <memory>

class FilterSession;
class RulesService;
class TableCursor;

// One address table as a parent changes it: the list editors and the web-site capture add,
// find, remove and list its addresses through this alone. It holds a table cursor on the table
// for its whole life, as an editor window holds it from its load to its unload, and writes through
// the session's own connection, so the verdict hears of each change at once. Where the system
// service holds the rules, it writes each change instead, and the cursor sees it in the file.
class AddressListEditor {
public:
    // Opens the cursor on `table` of the session's site database. A table that cannot be opened,
    // or a database closed by quitting, makes every later operation fail with the reason.
    AddressListEditor(const FilterSession& session, QString table);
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
    // What a change through the service did; the list is read on from the copy it left.
    Status throughTheService(const Status& changed);
    Status usable() const;

    const FilterSession& m_session;
    RulesService* m_service;
    QString m_table;
    std::unique_ptr<TableCursor> m_cursor;
    QString m_openFailure;
};
