// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a group of the central server for the parents' console: what the group's machines
// saw, in the rows Report gives of one account, so that the console draws both alike.
#include "central/usage_report.h"
#include "service/daemon.h"
#include "service/daemon_errors.h"
#include "service/report_rows.h"
#include "service/usage_store.h"

namespace {

// The minutes of the group's accounts summed day by day; the server sums the reasons and the
// sites over the whole span, so they count on its last day. The group's daily limit, when it
// has one, is a row of its own.
QList<QVariantMap> groupReportRows(const UsageReport& report, QDate lastDay)
{
    QList<QVariantMap> rows;
    for (const auto& [day, minutes] : report.minutesPerDay())
        rows << reportRow(QLatin1String("minutes"), day, QString(), minutes);
    for (const UsageReport::Blocked& blocked : report.blocked)
        rows << reportRow(QLatin1String("blocked"), lastDay, blocked.reason, blocked.pages);
    for (const auto& [kind, sites] :
         {std::pair{"visited", &report.visited}, std::pair{"blocked_site", &report.blockedSites}}) {
        for (const UsageReport::Site& site : *sites)
            rows << reportRow(QLatin1String(kind), lastDay, site.host, site.count);
    }
    if (report.dailyLimit)
        rows << reportRow(QLatin1String("daily_limit"), lastDay, QString(), *report.dailyLimit);
    return rows;
}

} // namespace

QList<QVariantMap> Daemon::GroupReport(const QString& group, int days)
{
    if (!callerAdministers())
        return {};
    if (days < 1 || days > UsageStore::kDaysKept) {
        fail(kInvalidArgs,
             QStringLiteral("A report covers 1 to %1 days, not %2.").arg(UsageStore::kDaysKept).arg(days));
        return {};
    }
    if (!m_follower) {
        fail(kFailed, QStringLiteral("This machine follows no central server, so it has no group's report."));
        return {};
    }
    if (!groupsFollowed().contains(group)) {
        fail(kInvalidArgs, QStringLiteral("No account of this machine follows the group \"%1\".").arg(group));
        return {};
    }
    const QDate today = m_ground.clock.now().date();
    answerFromTheServer([group, days, today](CentralFollower& link) -> ServerAnswer {
        if (!link.connection())
            return Refusal{kFailed, QStringLiteral("The central server cannot be reached, and the report of the "
                                                   "group \"%1\" is kept there: %2")
                                        .arg(group, link.problem())};
        const Result<UsageReport> read = readUsageReport(*link.connection(), group, days);
        if (!read.ok())
            return Refusal{kFailed, QStringLiteral("The report of the group \"%1\" cannot be read from the "
                                                   "central server: %2")
                                        .arg(group, read.error())};
        return QVariantList{QVariant::fromValue(groupReportRows(read.value(), today))};
    });
    return {};
}
