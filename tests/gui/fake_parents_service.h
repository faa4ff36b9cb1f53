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
    // The group's code is `groupCode`, and no other.
    void setGroupLimit(const QString& account, const QString& code, Qt::DayOfWeek day, int minutes,
                       std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("group-limit %1 %2 %3 %4").arg(account, code).arg(int(day)).arg(minutes);
        if (const Status admitted = groupAdmits(code); !admitted.ok())
            return answer(admitted);
        statuses[account].weekLimits[std::size_t(day - 1)] = minutes;
        answer(Status::success());
    }
    void grantGroupTime(const QString& account, const QString& code, int minutes,
                        std::function<void(const Result<int>&)> answer) override
    {
        log << QStringLiteral("group-grant %1 %2 %3").arg(account, code).arg(minutes);
        if (const Status admitted = groupAdmits(code); !admitted.ok())
            return answer(Result<int>::failure(admitted.error()));
        answer(statuses[account].extraToday += minutes);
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

    void network(const QString& account, std::function<void(const Result<ChildNetwork>&)> answer) override
    {
        if (!refusal.isEmpty())
            return answer(Result<ChildNetwork>::failure(refusal));
        answer(networks[account]);
    }
    void allowDestination(const QString& account, const QString& domain,
                          std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("allow %1 %2").arg(account, domain);
        if (refusal.isEmpty())
            networks[account].allowed << domain.trimmed().toLower();
        answer(refused());
    }
    void denyDestination(const QString& account, const QString& domain,
                         std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("deny %1 %2").arg(account, domain);
        if (refusal.isEmpty())
            networks[account].allowed.removeAll(domain);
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
    void webRules(const QString& account, std::function<void(const Result<WebRules>&)> answer) override
    {
        answer(rules[account]);
    }
    // Logged as the bus carries it: its kind, then its list or setting, then its text or number.
    void changeRules(const QString& account, const RuleChange& change,
                     std::function<void(const Status&)> answer) override
    {
        const QVariantMap map = ruleChangeToMap(change);
        QStringList said{QStringLiteral("change"), account};
        for (const char* key : {"kind", "list", "setting", "text", "number"}) {
            if (map.contains(QLatin1String(key)))
                said << map.value(QLatin1String(key)).toString();
        }
        log << said.join(QLatin1Char(' '));
        if (refusal.isEmpty())
            apply(rules[account], change);
        answer(refused());
    }
    void importCategories(const QString& account, const QString& lists, const QStringList& categories,
                          std::function<void(const Result<qint64>&)> answer) override
    {
        log << QStringLiteral("import %1 %2 %3").arg(account, lists, categories.join(QLatin1Char(',')));
        if (!refusal.isEmpty())
            return answer(Result<qint64>::failure(refusal));
        for (const QString& name : categories)
            rules[account].categories.append({name, 10});
        answer(qint64(10 * categories.size()));
    }
    void removeCategory(const QString& account, const QString& category,
                        std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("remove-category %1 %2").arg(account, category);
        if (refusal.isEmpty())
            rules[account].categories.removeIf(
                [&](const WebRules::Category& kept) { return kept.name == category; });
        answer(refused());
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
    void groupUsage(const QString& group, int days,
                    std::function<void(const Result<GroupUsage>&)> answer) override
    {
        log << QStringLiteral("group-usage %1 %2").arg(group).arg(days);
        if (!refusal.isEmpty())
            return answer(Result<GroupUsage>::failure(refusal));
        const auto found = groupUsages.find(group);
        if (found == groupUsages.end())
            return answer(Result<GroupUsage>::failure(
                QStringLiteral("No account of this machine follows the group \"%1\".").arg(group)));
        answer(found->second);
    }
    void browserChoices(std::function<void(const Result<BrowserChoices>&)> answer) override
    {
        answer(browserUnreadable.isEmpty() ? Result<BrowserChoices>(browser)
                                           : Result<BrowserChoices>::failure(browserUnreadable));
    }
    void setBrowserChoices(const BrowserChoices& choices, std::function<void(const Status&)> answer) override
    {
        log << QStringLiteral("browser safe-search %1 youtube %2")
                   .arg(choices.safeSearch ? QStringLiteral("on") : QStringLiteral("off"),
                        choices.restrictedYouTube ? QStringLiteral("on") : QStringLiteral("off"));
        if (refusal.isEmpty())
            browser = choices;
        answer(refused());
    }

    std::map<QString, ChildStatus> statuses;
    std::map<QString, QString> plans;
    std::map<QString, WebRules> rules;
    std::map<QString, ChildNetwork> networks;
    BrowserChoices browser;
    // Why the browser's policy cannot be read, when it cannot.
    QString browserUnreadable;
    std::map<QString, WaitingRequest> waiting;
    // What the service kept of each account, whatever the days asked.
    std::map<QString, QList<UsageLine>> usageLines;
    // What the server holds of each group followed, whatever the days asked.
    std::map<QString, GroupUsage> groupUsages;
    QStringList log;
    QString refusal;
    CentralServerStatus central;
    QString acceptedInvitation;
    CentralServerStatus joinedCentral;
    QString groupCode = QStringLiteral("Group 5");
    // Why the plans cannot be read, while set.
    QString planRefusal;
    std::vector<std::function<void(const QString&, int, const QString&)>> listeners;

private:
    static void apply(WebRules& rules, const RuleChange& change)
    {
        const auto listOf = [&](AddressList list) -> QStringList& {
            return list == AddressList::Black   ? rules.black
                   : list == AddressList::White ? rules.white
                                                : rules.favourites;
        };
        if (const auto* add = std::get_if<rule_change::AddAddress>(&change))
            listOf(add->list) << add->address.trimmed().toLower();
        else if (const auto* remove = std::get_if<rule_change::RemoveAddress>(&change))
            listOf(remove->list).removeAll(remove->address);
        else if (const auto* site = std::get_if<rule_change::AddWholeSite>(&change))
            rules.wholeSites << site->site;
        else if (const auto* gone = std::get_if<rule_change::RemoveWholeSite>(&change))
            rules.wholeSites.removeAll(gone->site);
        else if (const auto* store = std::get_if<rule_change::StoreSetting>(&change))
            switch (store->setting) {
            case RuleSetting::Level:
                rules.level = store->value;
                break;
            case RuleSetting::PopupKilling:
                rules.popupKilling = store->value != 0;
                break;
            case RuleSetting::WhiteListMode:
                rules.whiteListMode = store->value != 0;
                break;
            }
    }
    Status refused() const { return refusal.isEmpty() ? Status::success() : Status::failure(refusal); }
    Status groupAdmits(const QString& code) const
    {
        if (!refusal.isEmpty())
            return refused();
        return code == groupCode ? Status::success()
                                 : Status::failure(QStringLiteral("This is not the secret code."));
    }
};
