// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/address_list_editor.h"

#include "session/filter_session.h"
#include "store/address_rows.h"
#include "store/site_database.h"

namespace {

const QString kUrlField = QStringLiteral("URL");

std::optional<SiteDatabase::UrlTable> searchableTable(const QString& table)
{
    if (table == QLatin1String("liste"))
        return SiteDatabase::UrlTable::Liste;
    if (table == QLatin1String("blanche"))
        return SiteDatabase::UrlTable::Blanche;
    return std::nullopt;
}

Result<AddressListing::Source> failedListing(const QString& why)
{
    return Result<AddressListing::Source>::failure(why);
}

} // namespace

AddressListEditor::AddressListEditor(FilterSession& session, QString table)
    : m_session(session)
    , m_table(std::move(table))
    , m_openFailure(kClosedDatabaseError)
{
    open();
}

void AddressListEditor::open()
{
    SiteDatabase* sites = m_session.sites();
    if (sites == nullptr)
        return;
    auto opened = sites->OpenRecordset(m_table);
    if (opened.ok())
        m_cursor = std::move(opened.value());
    else
        m_openFailure = opened.error();
}

Status AddressListEditor::change(const RuleChange& change)
{
    const Status changed = m_session.changeRules(change);
    // The service gives the account a new copy of its rules after each change, and the cursor
    // would read on in the one it began with.
    if (changed.ok() && m_session.rulesService())
        open();
    return changed;
}

AddressListEditor::~AddressListEditor()
{
    close();
}

void AddressListEditor::close()
{
    if (!m_cursor)
        return;
    m_cursor->Close();
    m_cursor.reset();
    m_openFailure = kClosedDatabaseError;
}

QString AddressListEditor::storedForm(const QString& typed)
{
    return typed.trimmed().toLower();
}

Status AddressListEditor::usable() const
{
    return m_cursor ? Status::success() : Status::failure(m_openFailure);
}

Status AddressListEditor::add(const QString& typed)
{
    if (Status open = usable(); !open.ok())
        return open;
    const Result<AddressList> list = listKeptIn(m_table);
    if (!list.ok())
        return Status::failure(list.error());
    return change(rule_change::AddAddress{list.value(), storedForm(typed)});
}

Result<bool> AddressListEditor::find(const QString& typed)
{
    if (Status open = usable(); !open.ok())
        return Result<bool>::failure(open.error());
    return seekAddressRow(*m_cursor, typed.trimmed());
}

Status AddressListEditor::removeFound()
{
    if (Status open = usable(); !open.ok())
        return open;
    const Result<AddressList> list = listKeptIn(m_table);
    if (!list.ok())
        return Status::failure(list.error());
    const Result<QVariant> found = m_cursor->field(kUrlField);
    if (!found.ok())
        return Status::failure(found.error());
    return change(rule_change::RemoveAddress{list.value(), found.value().toString()});
}

Result<AddressListing::Source> AddressListEditor::everything()
{
    if (Status open = usable(); !open.ok())
        return failedListing(open.error());
    // An empty table is a list of no rows, not a failure.
    if (const Status first = m_cursor->MoveFirst(); !first.ok() && first.error() != kNoCurrentRecordError)
        return failedListing(first.error());
    TableCursor* cursor = m_cursor.get();
    return AddressListing::Source([cursor](int count) -> Result<AddressListing::Slice> {
        if (cursor->isEOF())
            return AddressListing::Slice{};
        const Result<QVariantList> values = cursor->readOn(kUrlField, count);
        if (!values.ok())
            return Result<AddressListing::Slice>::failure(values.error());
        AddressListing::Slice slice;
        slice.addresses.reserve(values.value().size());
        for (const QVariant& value : values.value())
            slice.addresses.append(value.toString());
        slice.more = !cursor->isEOF();
        return slice;
    });
}

// The typed text is a pattern bound as a value: a quote in it is a character like any other.
Result<AddressListing::Source> AddressListEditor::startingWith(const QString& typed)
{
    SiteDatabase* sites = m_session.sites();
    if (sites == nullptr)
        return failedListing(kClosedDatabaseError);
    const std::optional<SiteDatabase::UrlTable> table = searchableTable(m_table);
    if (!table)
        return failedListing(QStringLiteral("The table %1 cannot be searched.").arg(m_table));
    auto opened = sites->selectUrls(*table, SiteDatabase::UrlMatch::StartsWith, typed.trimmed());
    if (!opened.ok())
        return failedListing(opened.error());
    // The query cursor lives as long as its listing, and is closed with it.
    std::shared_ptr<QueryCursor> query = std::move(opened.value());
    return AddressListing::Source([query](int count) -> Result<AddressListing::Slice> {
        AddressListing::Slice slice;
        for (int i = 0; i < count && !query->isEOF(); ++i) {
            const Result<QVariant> value = query->field(kUrlField);
            if (!value.ok())
                return Result<AddressListing::Slice>::failure(value.error());
            slice.addresses.append(value.value().toString());
            if (const Status next = query->MoveNext(); !next.ok())
                return Result<AddressListing::Slice>::failure(next.error());
        }
        slice.more = !query->isEOF();
        return slice;
    });
}
