// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class SqliteConnection;

// What an account did, kept on the machine day by day for the parents' reports, whether or not
// it follows a central server: the minutes in use, the pages blocked by reason and by site, and
// the sites (hosts) visited. Root's alone, beside the service's own copy of the rules.
class UsageStore {
public:
    // Minutes and blocked pages are kept this long; the sites, visited or blocked, as long as a
    // parent says.
    static constexpr int kDaysKept = 400;
    static constexpr int kDefaultSiteDays = 30;

    static Result<std::unique_ptr<UsageStore>> open(const QString& file);
    ~UsageStore();

    Status addMinutes(QDate day, int minutes);
    // A page blocked for `reason` at `address`; its site is its host.
    Status addBlocked(QDate day, const QString& reason, const QString& address);
    Status addVisited(QDate day, const QString& host);
    // Deletes the rows older than they are kept, counted back from `today`.
    Status forgetOld(QDate today, int siteDays);

    // One line of a report: a day, what it counts (minutes, a reason, a host) and how many.
    struct Row {
        QDate day;
        QString what;
        qint64 count = 0;
    };
    struct Report {
        QList<Row> minutes;
        QList<Row> blocked;
        QList<Row> visited;
        QList<Row> blockedSites;
    };
    // The days from `from` to `to`, each kind day by day, the most counted first within a day.
    Result<Report> report(QDate from, QDate to) const;

private:
    explicit UsageStore(std::shared_ptr<SqliteConnection> connection);
    Status add(const QString& sql, const QVariantList& values);

    std::shared_ptr<SqliteConnection> m_connection;
};
