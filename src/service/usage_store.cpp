// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/usage_store.h"

#include "store/sqlite_connection.h"

#include <QFile>
#include <QUrl>

namespace {

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS minutes (day TEXT PRIMARY KEY, count INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS blocked (day TEXT NOT NULL, what TEXT NOT NULL, count INTEGER NOT NULL, "
    "PRIMARY KEY (day, what))",
    "CREATE TABLE IF NOT EXISTS visited (day TEXT NOT NULL, what TEXT NOT NULL, count INTEGER NOT NULL, "
    "PRIMARY KEY (day, what))",
    "CREATE TABLE IF NOT EXISTS blocked_site (day TEXT NOT NULL, what TEXT NOT NULL, count INTEGER NOT NULL, "
    "PRIMARY KEY (day, what))",
};

QString dayText(QDate day)
{
    return day.toString(Qt::ISODate);
}

} // namespace

Result<std::unique_ptr<UsageStore>> UsageStore::open(const QString& file)
{
    Result<std::shared_ptr<SqliteConnection>> opened =
        SqliteConnection::open(file, SqliteConnection::Mode::Create);
    if (!opened.ok())
        return Result<std::unique_ptr<UsageStore>>::failure(opened.error());
    for (const char* table : kSchema) {
        if (Status made = opened.value()->execute(QString::fromLatin1(table)); !made.ok())
            return Result<std::unique_ptr<UsageStore>>::failure(
                QStringLiteral("The usage of %1 cannot be kept: %2").arg(file, made.error()));
    }
    // What the child did is for its parents' eyes.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::unique_ptr<UsageStore>(new UsageStore(std::move(opened.value())));
}

UsageStore::UsageStore(std::shared_ptr<SqliteConnection> connection)
    : m_connection(std::move(connection))
{
}

UsageStore::~UsageStore() = default;

Status UsageStore::add(const QString& sql, const QVariantList& values)
{
    Statement add(*m_connection, sql);
    for (int position = 1; position <= values.size(); ++position)
        add.bind(position, values[position - 1]);
    add.step();
    return add.failed() ? Status::failure(QStringLiteral("The usage cannot be kept: ") + add.error())
                        : Status::success();
}

Status UsageStore::addMinutes(QDate day, int minutes)
{
    if (minutes <= 0)
        return Status::success();
    return add(QStringLiteral("INSERT INTO minutes (day, count) VALUES (?, ?) "
                              "ON CONFLICT (day) DO UPDATE SET count = count + excluded.count"),
               {dayText(day), minutes});
}

Status UsageStore::addBlocked(QDate day, const QString& reason, const QString& address)
{
    if (Status counted = add(QStringLiteral("INSERT INTO blocked (day, what, count) VALUES (?, ?, 1) "
                                            "ON CONFLICT (day, what) DO UPDATE SET count = count + 1"),
                             {dayText(day), reason});
        !counted.ok())
        return counted;
    // An address without a host (a local file, a page of the browser's own) names no site.
    const QString host = QUrl(address).host();
    if (host.isEmpty())
        return Status::success();
    return add(QStringLiteral("INSERT INTO blocked_site (day, what, count) VALUES (?, ?, 1) "
                              "ON CONFLICT (day, what) DO UPDATE SET count = count + 1"),
               {dayText(day), host});
}

Status UsageStore::addVisited(QDate day, const QString& host)
{
    return add(QStringLiteral("INSERT INTO visited (day, what, count) VALUES (?, ?, 1) "
                              "ON CONFLICT (day, what) DO UPDATE SET count = count + 1"),
               {dayText(day), host});
}

Status UsageStore::forgetOld(QDate today, int siteDays)
{
    for (const auto& [table, days] : {std::pair{"minutes", kDaysKept}, std::pair{"blocked", kDaysKept},
                                      std::pair{"visited", siteDays}, std::pair{"blocked_site", siteDays}}) {
        Statement forget(*m_connection,
                         QStringLiteral("DELETE FROM %1 WHERE day <= ?").arg(QLatin1String(table)));
        forget.bind(1, dayText(today.addDays(-days)));
        forget.step();
        if (forget.failed())
            return Status::failure(QStringLiteral("The old usage cannot be deleted: ") + forget.error());
    }
    return Status::success();
}

Result<UsageStore::Report> UsageStore::report(QDate from, QDate to) const
{
    Report report;
    for (auto [table, rows] :
         {std::pair{"minutes", &report.minutes}, std::pair{"blocked", &report.blocked},
          std::pair{"visited", &report.visited}, std::pair{"blocked_site", &report.blockedSites}}) {
        const QString what =
            QLatin1String(table) == QLatin1String("minutes") ? QStringLiteral("''") : QStringLiteral("what");
        Statement read(*m_connection,
                       QStringLiteral("SELECT day, %1, count FROM %2 WHERE day BETWEEN ? AND ? "
                                      "ORDER BY day, count DESC, %1")
                           .arg(what, QLatin1String(table)));
        read.bind(1, dayText(from));
        read.bind(2, dayText(to));
        while (read.step())
            *rows << Row{QDate::fromString(read.column(0).toString(), Qt::ISODate), read.column(1).toString(),
                         read.column(2).toLongLong()};
        if (read.failed())
            return Result<Report>::failure(QStringLiteral("The usage cannot be read: ") + read.error());
    }
    return report;
}
