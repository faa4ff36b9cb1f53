// SPDX-License-Identifier: GPL-3.0-or-later
#include "ut1_request_set.h"

#include "filter/page_verdict.h"
#include "ut1_database.h"

#include <QSet>

namespace {

QString hostOf(const QString& entry)
{
    return entry.section(QLatin1Char('/'), 0, 0);
}

// One page on each of `wanted` hosts of the black list, spread over the whole list.
QStringList listedPages(const QStringList& entries, qsizetype wanted)
{
    QStringList pages;
    QSet<QString> hosts;
    const qsizetype step = std::max<qsizetype>(1, entries.size() / wanted);
    for (qsizetype first = 0; first < step && pages.size() < wanted; ++first) {
        for (qsizetype i = first; i < entries.size() && pages.size() < wanted; i += step) {
            const QString host = hostOf(entries[i]);
            if (!host.isEmpty() && !hosts.contains(host)) {
                hosts.insert(host);
                pages << QStringLiteral("http://") + host + QStringLiteral("/page");
            }
        }
    }
    return pages;
}

// One page each of `wanted` category entries, spread over them all; a page the categories do not
// name after all (an address entry with a query, which a page below it leaves out) is skipped.
QStringList categoryPages(const QString& databasePath, SiteDatabase& sites, qsizetype wanted)
{
    QStringList pages;
    auto connection = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
    if (!connection.ok())
        return pages;
    Statement count(*connection.value(), QStringLiteral("SELECT count(*) FROM categorie"));
    count.step();
    const qint64 step = std::max<qint64>(1, count.column(0).toLongLong() / wanted);
    Statement rows(*connection.value(), QStringLiteral("SELECT domaine, URL FROM categorie"));
    for (qint64 row = 0; rows.step() && pages.size() < wanted; ++row) {
        if (row % step != 0)
            continue;
        const QString entry = rows.column(1).toString();
        const QString page = rows.column(0).toInt() != 0
                                 ? QStringLiteral("https://www.%1/page").arg(entry)
                                 : QStringLiteral("https://%1/below/page.html").arg(entry);
        if (const Result<bool> named = sites.namedByCategory(page); named.ok() && named.value())
            pages << page;
    }
    return pages;
}

// The first label of a host, or its last: the lists' own words, in the mix of letters real hosts have.
QString firstLabel(const QString& entry)
{
    return hostOf(entry).section(QLatin1Char('.'), 0, 0);
}

QString lastLabel(const QString& entry)
{
    return hostOf(entry).section(QLatin1Char('.'), -1);
}

// Hosts that join two words of the lists under a top-level domain of a third entry: each is judged
// as a page would be, and only those that pass every rule are kept.
QStringList unlistedPages(const QStringList& entries, SiteDatabase& sites, qsizetype wanted)
{
    QStringList pages;
    QSet<QString> hosts;
    ScanState state;
    const qsizetype n = entries.size();
    for (qsizetype i = 0; i < n * 4 && pages.size() < wanted; ++i) {
        const QString host = firstLabel(entries[(i * 7919) % n]) + QLatin1Char('-') +
                             firstLabel(entries[(i * 104729 + 13) % n]) + QLatin1Char('.') +
                             lastLabel(entries[(i * 31) % n]);
        const QString page = QStringLiteral("https://") + host + QStringLiteral("/index.html");
        if (hosts.contains(host) || PageVerdict::stopsItsPage(page, state, &sites))
            continue;
        hosts.insert(host);
        pages << page;
    }
    return pages;
}

Ut1RequestSet make()
{
    Ut1RequestSet set;
    Ut1Database& database = Ut1Database::instance();
    if (!database.ready())
        return set;
    set.listed = listedPages(database.entries(), Ut1RequestSet::kPerKind);
    set.categoryPages = categoryPages(database.path(), database.sites(), Ut1RequestSet::kPerKind);
    set.unlisted = unlistedPages(database.entries(), database.sites(), Ut1RequestSet::kPerKind);
    return set;
}

} // namespace

const Ut1RequestSet& ut1RequestSet()
{
    static const Ut1RequestSet set = make();
    return set;
}
