// SPDX-License-Identifier: GPL-3.0-or-later
// The administrators' commands on an account's time and usage: its limits, the extra time of a
// day, what becomes of its sessions once the time is over, the requests for time and the reports.
#include "central/group_changes.h"
#include "planning/cut_off.h"
#include "planning/plan_file.h"
#include "planning/week_limits.h"
#include "service/daemon.h"
#include "service/daemon_errors.h"
#include "service/journal.h"
#include "service/report_rows.h"

ManagedAccount* Daemon::managedOutsideAGroup(const QString& name)
{
    ManagedAccount* account = managed(name);
    if (!account)
        return nullptr;
    // The next copy of the group's rules would bring the group's own back.
    if (const QString group = groupOf(*account); !group.isEmpty()) {
        fail(kFailed, QStringLiteral("%1 follows the group \"%2\" of the central server, whose rules are the "
                                     "group's: change them on the server.")
                          .arg(name, group));
        return nullptr;
    }
    return account;
}

QString Daemon::groupFollowedBy(const QString& name)
{
    const ManagedAccount* account = managed(name);
    if (!account)
        return {};
    const QString group = groupOf(*account);
    if (group.isEmpty())
        fail(kFailed, QStringLiteral("%1 follows no group of a central server: its time is this machine's to "
                                     "change.")
                          .arg(name));
    return group;
}

std::optional<QList<Qt::DayOfWeek>> Daemon::daysAsked(const QStringList& names)
{
    QList<Qt::DayOfWeek> days;
    for (const QString& name : names) {
        const std::optional<Qt::DayOfWeek> day = dayOfWeekNamed(name);
        if (!day) {
            fail(kInvalidArgs,
                 QStringLiteral("\"%1\" is not a day: mon, tue, wed, thu, fri, sat or sun.").arg(name));
            return std::nullopt;
        }
        days << *day;
    }
    return days;
}

void Daemon::SetLimit(const QString& name, const QStringList& dayNames, int minutes)
{
    if (!callerAdministers())
        return;
    const std::optional<QList<Qt::DayOfWeek>> days = daysAsked(dayNames);
    if (!days)
        return;
    const ManagedAccount* account = managedOutsideAGroup(name);
    if (!account)
        return;
    if (Status written = WeekLimits::write(account->dataFolder().settingsFile(), *days, minutes);
        !written.ok())
        fail(minutes < 0 || minutes > WeekLimits::kWholeDay ? kInvalidArgs : kFailed, written.error());
}

void Daemon::SetGroupLimit(const QString& name, const QString& code, const QStringList& dayNames, int minutes)
{
    if (!callerAdministers())
        return;
    const std::optional<QList<Qt::DayOfWeek>> days = daysAsked(dayNames);
    if (!days)
        return;
    if (const Status valid = WeekLimits::checkMinutes(minutes); !valid.ok()) {
        fail(kInvalidArgs, valid.error());
        return;
    }
    const QString group = groupFollowedBy(name);
    if (group.isEmpty())
        return;
    answerFromTheServer([=, days = *days](CentralFollower& link) {
        return changedOnTheServer(link, name, group, code,
                                  GroupChange([&](const CentralConnection& server, const QString&) {
                                      return setGroupDayLimits(server, group, code, days, minutes);
                                  }));
    });
}

int Daemon::GrantGroupTime(const QString& name, const QString& code, int minutes)
{
    if (!callerAdministers())
        return 0;
    const QString group = groupFollowedBy(name);
    if (group.isEmpty())
        return 0;
    // The day of this machine, where the parent is: the server's may be another near midnight.
    const QDate today = m_ground.clock.now().date();
    answerFromTheServer([=](CentralFollower& link) {
        return changedOnTheServer(
            link, name, group, code, [&](const CentralConnection& server, const QString&) {
                const Result<int> given = giveGroupTime(server, group, code, today, minutes);
                return given.ok() ? Result<QVariantList>(QVariantList{given.value()})
                                  : Result<QVariantList>::failure(given.error());
            });
    });
    return 0;
}

int Daemon::Grant(const QString& name, int minutes)
{
    if (!callerAdministers())
        return 0;
    ManagedAccount* account = managed(name);
    return account ? give(*account, minutes) : 0;
}

int Daemon::GiveTime(const QString& code, int minutes)
{
    ManagedAccount* account = callersManagedAccount();
    if (!account)
        return 0;
    // The group's code is the server's to check, and no server call answers with the time.
    if (const QString group = groupOf(*account); !group.isEmpty()) {
        fail(kFailed,
             QStringLiteral("%1 follows the group \"%2\" of the central server: give the time from a "
                            "root shell, with sentrelctl grant.")
                 .arg(account->name(), group));
        return 0;
    }
    return admits(*account, code) ? give(*account, minutes) : 0;
}

int Daemon::give(ManagedAccount& account, int minutes)
{
    const QDate today = m_ground.clock.now().date();
    if (Status kept = account.extraTime().add(today, minutes); !kept.ok()) {
        fail(kFailed, kept.error());
        return 0;
    }
    // Time given answers the request waiting; time taken back does not.
    if (minutes > 0) {
        if (Status answered = account.requests().answer(today, TimeRequest::State::Granted); !answered.ok())
            qCWarning(lcService, "%s", qUtf8Printable(answered.error()));
    }
    return account.extraOn(today);
}

void Daemon::AskForTime(int minutes, const QString& reason)
{
    ManagedAccount* account = callersManagedAccount();
    if (!account || !callerRunningTheAgent())
        return;
    if (Status kept = account->requests().ask(m_ground.clock.now(), minutes, reason); !kept.ok()) {
        fail(kFailed, kept.error());
        return;
    }
    emit TimeRequested(account->name(), minutes, reason.simplified().left(TimeRequests::kLongestReason));
}

QList<QVariantMap> Daemon::TimeRequestsOf(const QString& name)
{
    if (!callerAdministers())
        return {};
    QList<const ManagedAccount*> accounts;
    if (name.isEmpty()) {
        for (const auto& [ignored, account] : m_accounts)
            accounts << account.get();
    } else if (const ManagedAccount* account = managed(name)) {
        accounts << account;
    } else {
        return {};
    }
    const QDate today = m_ground.clock.now().date();
    QList<QVariantMap> listed;
    for (const ManagedAccount* account : accounts) {
        for (const TimeRequest& request : account->requests().on(today))
            listed << QVariantMap{{QStringLiteral("account"), account->name()},
                                  {QStringLiteral("asked"), request.asked.toString(Qt::ISODate)},
                                  {QStringLiteral("minutes"), request.minutes},
                                  {QStringLiteral("reason"), request.reason},
                                  {QStringLiteral("state"), stateName(request.state)}};
    }
    return listed;
}

void Daemon::Refuse(const QString& name)
{
    if (!callerAdministers())
        return;
    ManagedAccount* account = managed(name);
    if (!account)
        return;
    const QDate today = m_ground.clock.now().date();
    if (!account->requests().waiting(today)) {
        fail(kFailed, QStringLiteral("No request of %1 is waiting.").arg(name));
        return;
    }
    if (Status answered = account->requests().answer(today, TimeRequest::State::Refused); !answered.ok())
        fail(kFailed, answered.error());
}

void Daemon::SetWhenOver(const QString& name, const QString& mode, int graceSeconds)
{
    if (!callerAdministers())
        return;
    if (mode != QLatin1String("end") && mode != QLatin1String("lock")) {
        fail(kInvalidArgs,
             QStringLiteral("Once the time is over a session is ended (end) or locked (lock), not "
                            "\"%1\".")
                 .arg(mode));
        return;
    }
    ManagedAccount* account = managedOutsideAGroup(name);
    if (!account)
        return;
    const auto whenOver =
        mode == QLatin1String("end") ? ManagedAccount::WhenOver::End : ManagedAccount::WhenOver::Lock;
    if (Status set = account->setWhenOver(whenOver, std::chrono::seconds(graceSeconds)); !set.ok())
        fail(kInvalidArgs, set.error());
}

void Daemon::forgetOldUsage(const ManagedAccount& account, QDate today)
{
    QDate& forgotten = m_usageForgotten[account.name()];
    if (forgotten == today)
        return;
    forgotten = today;
    Result<std::unique_ptr<UsageStore>> kept = account.keptUsage();
    const Status done =
        kept.ok() ? kept.value()->forgetOld(today, account.siteDays()) : Status::failure(kept.error());
    if (!done.ok())
        qCWarning(lcService, "%s", qUtf8Printable(done.error()));
}

bool Daemon::MayLogIn(const QString& name, QString& why)
{
    if (!callerAdministers())
        return false;
    const auto found = m_accounts.find(name);
    const QDateTime now = m_ground.clock.now();
    if (found == m_accounts.end() || found->second->allowsUse(now))
        return true;
    const ManagedAccount& account = *found->second;
    const bool byTheLimit = account.planAllows(now);
    why = QStringLiteral("Sentrel: the time of %1 is over. %2")
              .arg(name, cutOffText(loadPlan(account.dataFolder().planFile()), now, byTheLimit)
                             .section(QLatin1Char('\n'), 0, 0));
    return false;
}

void Daemon::SetRetention(const QString& name, int siteDays)
{
    if (!callerAdministers())
        return;
    ManagedAccount* account = managed(name);
    if (!account)
        return;
    if (Status set = account->setSiteDays(siteDays); !set.ok()) {
        fail(kInvalidArgs, set.error());
        return;
    }
    // Shortened, it holds from now on: the next tick deletes what is older.
    m_usageForgotten.erase(name);
}

QList<QVariantMap> Daemon::Report(const QString& name, int days)
{
    if (!callerAdministers())
        return {};
    const ManagedAccount* account = managed(name);
    if (!account)
        return {};
    if (days < 1 || days > UsageStore::kDaysKept) {
        fail(kInvalidArgs,
             QStringLiteral("A report covers 1 to %1 days, not %2.").arg(UsageStore::kDaysKept).arg(days));
        return {};
    }
    Result<std::unique_ptr<UsageStore>> kept = account->keptUsage();
    if (!kept.ok()) {
        fail(kFailed, kept.error());
        return {};
    }
    const QDate today = m_ground.clock.now().date();
    const Result<UsageStore::Report> report = kept.value()->report(today.addDays(1 - days), today);
    if (!report.ok()) {
        fail(kFailed, report.error());
        return {};
    }
    QList<QVariantMap> rows;
    for (const auto& [kind, kept] :
         {std::pair{"minutes", &report.value().minutes}, std::pair{"blocked", &report.value().blocked},
          std::pair{"visited", &report.value().visited},
          std::pair{"blocked_site", &report.value().blockedSites}}) {
        for (const UsageStore::Row& row : *kept)
            rows << reportRow(QLatin1String(kind), row.day, row.what, row.count);
    }
    return rows;
}
