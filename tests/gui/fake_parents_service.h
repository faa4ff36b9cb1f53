// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <map>
#include <vector>

// The service as the console meets it: the statuses it holds, a log of what it was asked, and a
// refusal for every change while `refusal` is set (polkit said no, or the service is away).
class FakeParentsService : public ParentsService {
public:
    void managedAccounts(std::function<void(const Result<QStringList>&)> answer) override
    {
        QStringList managed;
        for (const auto& [name, status] : statuses) {
            if (status.managed)
                managed << name;
        }
        answer(managed);
    }
    void status(const QString& account, std::function<void(const Result<ChildStatus>&)> answer) override
    {
        const auto found = statuses.find(account);
        answer(found == statuses.end() ? ChildStatus{} : found->second);
    }
    void protect(const QString& account, std::function<void(const Result<QString>&)> answer) override
    {
        log << QStringLiteral("protect ") + account;
        if (!refusal.isEmpty())
            return answer(Result<QString>::failure(refusal));
        statuses[account].managed = true;
        answer(QString());
    }
    void stopProtecting(const QString& account, std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("stop ") + account;
        if (refusal.isEmpty())
            statuses[account].managed = false;
        answer(refused());
    }
    void setCode(const QString& account, const QString& code,
                 std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("code %1 %2").arg(account, code);
        answer(refused());
    }

    void waitingRequest(const QString& account,
                        std::function<void(const Result<std::optional<WaitingRequest>>&)> answer) override
    {
        const auto found = waiting.find(account);
        answer(found == waiting.end() ? std::optional<WaitingRequest>() : found->second);
    }
    void setLimit(const QString& account, Qt::DayOfWeek day, int minutes,
                  std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("limit %1 %2 %3").arg(account).arg(int(day)).arg(minutes);
        if (refusal.isEmpty())
            statuses[account].weekLimits[std::size_t(day - 1)] = minutes;
        answer(refused());
    }
    void grant(const QString& account, int minutes, std::function<void(const Result<int>&)> answer) override
    {
        log << QStringLiteral("grant %1 %2").arg(account).arg(minutes);
        if (!refusal.isEmpty())
            return answer(Result<int>::failure(refusal));
        waiting.erase(account);
        answer(statuses[account].extraToday += minutes);
    }
    void refuse(const QString& account, std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("refuse ") + account;
        if (refusal.isEmpty())
            waiting.erase(account);
        answer(refused());
    }
    void setWhenOver(const QString& account, bool endsTheSession, int graceSeconds,
                     std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("when-over %1 %2 %3")
                   .arg(account, endsTheSession ? QStringLiteral("end") : QStringLiteral("lock"))
                   .arg(graceSeconds);
        if (refusal.isEmpty()) {
            statuses[account].endsTheSession = endsTheSession;
            statuses[account].graceSeconds = graceSeconds;
        }
        answer(refused());
    }

    void centralStatus(std::function<void(const Result<CentralServerStatus>&)> answer) override
    {
        answer(central);
    }
    // A join takes the invitation `acceptedInvitation`, and no other.
    void joinCentral(const QString& invitation, std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("join ") + invitation;
        if (!refusal.isEmpty())
            return answer(refused());
        if (invitation != acceptedInvitation)
            return answer(
                Status::failure(QStringLiteral("This invitation was used already: ask for a new one.")));
        central = joinedCentral;
        answer(Status::success());
    }
    void leaveCentral(std::function<void(const Result<qint64>&)> answer) override
    {
        log << QStringLiteral("leave");
        if (!refusal.isEmpty())
            return answer(Result<qint64>::failure(refusal));
        const qint64 unsent = central.queued;
        central = {};
        answer(unsent);
    }
    void plan(const QString& account, std::function<void(const Result<QString>&)> answer) override
    {
        if (!planRefusal.isEmpty())
            return answer(Result<QString>::failure(planRefusal));
        answer(plans[account]);
    }
    void writePlan(const QString& account, const QString& entries,
                   std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("plan %1 %2").arg(account, entries);
        if (refusal.isEmpty())
            plans[account] = entries;
        answer(refused());
    }
    void whenTimeRequested(
        std::function<void(const QString& account, int minutes, const QString& reason)> heard) override
    {
        listeners.push_back(std::move(heard));
    }
    // A child asks for time, as the service would tell it.
    void requestTime(const QString& account, int minutes, const QString& reason)
    {
        waiting[account] = WaitingRequest{minutes, reason};
        for (const auto& heard : listeners)
            heard(account, minutes, reason);
    }

    void usage(const QString& account, int days,
               std::function<void(const Result<QList<UsageLine>>&)> answer) override
    {
        log << QStringLiteral("usage %1 %2").arg(account).arg(days);
        if (!refusal.isEmpty())
            return answer(Result<QList<UsageLine>>::failure(refusal));
        const auto found = usageLines.find(account);
        answer(found == usageLines.end() ? QList<UsageLine>() : found->second);
    }

    std::map<QString, ChildStatus> statuses;
    std::map<QString, QString> plans;
    std::map<QString, WaitingRequest> waiting;
    // What the service kept of each account, whatever the days asked.
    std::map<QString, QList<UsageLine>> usageLines;
    QStringList log;
    QString refusal;
    CentralServerStatus central;
    QString acceptedInvitation;
    CentralServerStatus joinedCentral;
    // Why the plans cannot be read, while set.
    QString planRefusal;
    std::vector<std::function<void(const QString&, int, const QString&)>> listeners;

private:
    Status refused() const { return refusal.isEmpty() ? Status::success() : Status::failure(refusal); }
};
