// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "session/rule_change.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// What the service tells the console of one account.
struct ChildStatus {
    bool managed = false;
    // How long ago the account's Sentrel last told the service it runs; none when never.
    std::optional<int> agentSecondsAgo;
    int minutesToday = 0;
    int limitToday = 0;
    bool planAllows = true;
    bool codeSet = false;
    // The minutes allowed each day of the week, Monday first.
    std::array<int, 7> weekLimits{};
    int extraToday = 0;
    // Once the time is over: the session ends after the grace, or is only locked.
    bool endsTheSession = true;
    int graceSeconds = 60;
    // The central server's group the account follows, whose limits and extra time are the
    // group's, changed with the group's code; empty when none.
    QString group{};
};

// The child's request for more time that waits for a parent's answer.
struct WaitingRequest {
    int minutes = 0;
    QString reason;
};

// The central server the computer follows, as the service tells it.
struct CentralServerStatus {
    bool joined = false;
    // The server's address, without a password.
    QString server;
    bool reached = false;
    // Why it is not reached, while it is not.
    QString problem;
    // When the accounts' copies were last found up to date with it; invalid when not since the
    // service started.
    QDateTime lastCopy;
    // Rows of usage the server has not got yet.
    qint64 queued = 0;
    QStringList groups;
};

// A line of what the service kept of an account's days, for the reports.
struct UsageLine {
    enum class Kind { Minutes, Blocked, Visited, BlockedSite };
    Kind kind = Kind::Minutes;
    QDate day;
    // The reason of the blocked pages, or the site; empty for minutes.
    QString what;
    qint64 count = 0;
};

// What the service tells of a group of the central server over the last days: the lines of its
// machines, as those of one account, and the group's limit of every day.
struct GroupUsage {
    QList<UsageLine> lines;
    // In minutes; the whole day when the group has no limit.
    int dailyLimit = 24 * 60;
};

// What the service tells the console of a protected child's web rules.
struct WebRules {
    // The entries of the three lists, as they are kept.
    QStringList black;
    QStringList white;
    QStringList favourites;
    // The whole sites the parent stops, each with every host below it.
    QStringList wholeSites;
    struct Category {
        QString name;
        qint64 entries = 0;
    };
    // The categories in force, in the order of their names.
    QList<Category> categories;
    // The level of counted words, 1 to 3; 0 when the service could not read it.
    int level = 0;
    bool popupKilling = true;
    bool whiteListMode = true;
};

// The choices of the browser's managed policy, which hold for every account of the computer.
struct BrowserChoices {
    bool safeSearch = true;
    bool restrictedYouTube = true;
};

// What the service tells of a protected child's network.
struct ChildNetwork {
    // Whether the child's programs other than its browser are kept from the network.
    bool confined = false;
    // The domains they may reach all the same.
    QStringList allowed;
};

// The system service as the parents' console reaches it, through its administrators' interface.
// Every answer comes later: polkit may first ask the parent for their password, and the window
// must stay alive meanwhile. A refusal says why, in the service's words.
class ParentsService {
public:
    virtual ~ParentsService() = default;

    virtual void managedAccounts(std::function<void(const Result<QStringList>&)> answer) = 0;
    virtual void status(const QString& account, std::function<void(const Result<ChildStatus>&)> answer) = 0;
    // Puts the account under the service; the answer is a warning to show, empty when none.
    virtual void protect(const QString& account, std::function<void(const Result<QString>&)> answer) = 0;
    virtual void stopProtecting(const QString& account, std::function<void(const Status&)> answer) = 0;
    virtual void setCode(const QString& account, const QString& code,
                         std::function<void(const Status&)> answer) = 0;

    // Today's request that waits; none when none does.
    virtual void waitingRequest(const QString& account,
                                std::function<void(const Result<std::optional<WaitingRequest>>&)> answer) = 0;
    virtual void setLimit(const QString& account, Qt::DayOfWeek day, int minutes,
                          std::function<void(const Status&)> answer) = 0;
    // Minutes more today (fewer when negative), which answer the waiting request; the extra time
    // the day has now.
    virtual void grant(const QString& account, int minutes,
                       std::function<void(const Result<int>&)> answer) = 0;
    virtual void refuse(const QString& account, std::function<void(const Status&)> answer) = 0;
    // The same for every account of the group the account follows, with the group's code, which
    // the central server checks: the group's extra time of the day comes back.
    virtual void setGroupLimit(const QString& account, const QString& code, Qt::DayOfWeek day, int minutes,
                               std::function<void(const Status&)> answer) = 0;
    virtual void grantGroupTime(const QString& account, const QString& code, int minutes,
                                std::function<void(const Result<int>&)> answer) = 0;
    virtual void setWhenOver(const QString& account, bool endsTheSession, int graceSeconds,
                             std::function<void(const Status&)> answer) = 0;

    // The central server of a school's or a family's computers: what this one follows; joining a
    // group with an invitation, for every protected child; leaving it, the answer counting the
    // rows of usage the server never got.
    virtual void centralStatus(std::function<void(const Result<CentralServerStatus>&)> answer) = 0;
    virtual void joinCentral(const QString& invitation, std::function<void(const Status&)> answer) = 0;
    virtual void leaveCentral(std::function<void(const Result<qint64>&)> answer) = 0;

    // The entries of the account's plan.don, as the planning grid loads them.
    virtual void plan(const QString& account, std::function<void(const Result<QString>&)> answer) = 0;
    // Puts `entries`, as the planning grid writes them, in place of the account's plan.
    virtual void writePlan(const QString& account, const QString& entries,
                           std::function<void(const Status&)> answer) = 0;

    // What the service kept of the account over the last `days` days, today included.
    virtual void usage(const QString& account, int days,
                       std::function<void(const Result<QList<UsageLine>>&)> answer) = 0;
    // What the central server holds of the group's machines over the last `days` days, today
    // included; a group the computer follows alone.
    virtual void groupUsage(const QString& group, int days,
                            std::function<void(const Result<GroupUsage>&)> answer) = 0;

    // Calls `heard` each time a child asks for more time, for as long as the service lives.
    virtual void whenTimeRequested(
        std::function<void(const QString& account, int minutes, const QString& reason)> heard) = 0;

    virtual void webRules(const QString& account, std::function<void(const Result<WebRules>&)> answer) = 0;
    // One change to the child's rules, as Sentrel's own windows make it.
    virtual void changeRules(const QString& account, const RuleChange& change,
                             std::function<void(const Status&)> answer) = 0;
    // Imports the categories named from the lists in the parent's file `lists` (an archive or a
    // plain list), each in place of the one of that name; the answer counts the entries stored.
    virtual void importCategories(const QString& account, const QString& lists, const QStringList& categories,
                                  std::function<void(const Result<qint64>&)> answer) = 0;
    virtual void removeCategory(const QString& account, const QString& category,
                                std::function<void(const Status&)> answer) = 0;
    virtual void network(const QString& account, std::function<void(const Result<ChildNetwork>&)> answer) = 0;
    // A domain the child's programs other than its browser may reach from now on, or no more.
    virtual void allowDestination(const QString& account, const QString& domain,
                                  std::function<void(const Status&)> answer) = 0;
    virtual void denyDestination(const QString& account, const QString& domain,
                                 std::function<void(const Status&)> answer) = 0;
    virtual void browserChoices(std::function<void(const Result<BrowserChoices>&)> answer) = 0;
    virtual void setBrowserChoices(const BrowserChoices& choices,
                                   std::function<void(const Status&)> answer) = 0;
};
