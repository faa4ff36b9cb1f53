// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_follower.h"
#include "central/central_link.h"
#include "central/usage_queue.h"
#include "core/account_processes.h"
#include "core/clock.h"
#include "core/login_sessions.h"
#include "core/user_accounts.h"
#include "service/managed_account.h"
#include "service/network_confinement.h"
#include "service/state/state_folder.h"
#include "session/rule_change.h"
#include "store/category_import.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

// sentreld's one object on the system bus (org.sentrel.Daemon1), with an interface for each
// audience (org.sentrel.Admin1, Parent1 and Agent1): it holds the managed accounts' rules and
// counts their time. Every caller is named by the bus, never by an argument.
class Daemon : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kTick{3};
    // A session outside the allowed time that is in front again this long after it was stopped
    // is stopped again.
    static constexpr std::chrono::seconds kStopAgainAfter{30};
    // An account in front of a screen whose agent is silent this long has its browsers ended...
    static constexpr std::chrono::seconds kAgentPatience{15};
    // ...and its session stopped when the silence lasts this long.
    static constexpr std::chrono::seconds kAgentAbsenceBeforeStop{60};
    // A browser asked to end that still runs this long after is ended at once.
    static constexpr std::chrono::seconds kBrowserGrace{5};

    struct Ground {
        Clock& clock;
        UserAccounts& accounts;
        LoginSessions& sessions;
        AccountProcesses& processes;
    };
    // `agentProgram` is the program file of Sentrel, the only one whose heartbeat counts.
    Daemon(Ground ground, StateFolder state, QString deliveredContent, QString agentProgram);
    ~Daemon() override;

    // The managed policy of the browser the package installed, which BrowserChoices and
    // SetBrowserChoices read and write: a path of the service's own, never a caller's.
    void setBrowserPolicy(QString policyFile) { m_browserPolicy = std::move(policyFile); }
    // Confines the network of every managed account from now on: its programs other than the
    // browser Sentrel starts reach only loopback, the service's resolver and the destinations a
    // parent allows. Left out where the service runs as a trial, beside the machine's own.
    void confineNetworks();
    // Follows the central server the machine joined, if any. Called once the service holds its name
    // on the bus: a server slow to answer must not keep the agents from finding the service.
    void followTheLinkedServer();
    // Counts the time of every managed account once; stops the sessions in front of the screen
    // of those whose allowed time is over; ends the browsers of those whose agent is silent, and
    // stops their sessions when it stays away. The timer runs it every kTick.
    void tick();
    // The agent of `account`, process `agentPid`, says it runs: what a heartbeat on the bus does,
    // once its caller is known.
    void agentSpoke(const QString& account, qint64 agentPid);
    // A parent quit the agent of `account` on purpose: its sessions open now are left unwatched
    // while they last, and the next login is watched again. What Quit does once the code is right.
    void leaveUnwatched(const QString& account);

public slots:
    QString Manage(const QString& account);
    void Unmanage(const QString& account);
    void SetCode(const QString& account, const QString& code);
    QStringList ManagedAccounts();
    QVariantMap GetStatus(const QString& account);
    QVariantMap OwnStatus();
    QString RulesFolder();
    void Heartbeat();
    void PlaceBrowser(qlonglong pid);
    void AllowDestination(const QString& account, const QString& domain);
    void DenyDestination(const QString& account, const QString& domain);
    QVariantMap NetworkStatus(const QString& account);
    void CheckCode(const QString& code);
    qint64 CodeWait();
    void ChangeCode(const QString& code, const QString& newCode);
    void Change(const QString& code, const QVariantMap& change);
    int GiveTime(const QString& code, int minutes);
    void Quit(const QString& code);
    qlonglong ImportCategories(const QString& code, const QDBusUnixFileDescriptor& lists, const QString& name,
                               const QStringList& categories, qlonglong& refused);
    qlonglong RemoveCategory(const QString& code, const QString& category);
    QVariantMap Rules(const QString& account);
    void ChangeRules(const QString& account, const QVariantMap& change);
    qlonglong ImportCategoriesFor(const QString& account, const QDBusUnixFileDescriptor& lists,
                                  const QString& name, const QStringList& categories, qlonglong& refused);
    qlonglong RemoveCategoryFrom(const QString& account, const QString& category);
    QVariantMap BrowserChoices();
    void SetBrowserChoices(const QVariantMap& choices);
    void ReportUsage(const QString& kind, const QString& reason, const QString& address);
    void SetLimit(const QString& account, const QStringList& days, int minutes);
    int Grant(const QString& account, int minutes);
    void SetGroupLimit(const QString& account, const QString& code, const QStringList& days, int minutes);
    int GrantGroupTime(const QString& account, const QString& code, int minutes);
    void SetWhenOver(const QString& account, const QString& mode, int graceSeconds);
    void AskForTime(int minutes, const QString& reason);
    QList<QVariantMap> TimeRequestsOf(const QString& account);
    void Refuse(const QString& account);
    bool MayLogIn(const QString& account, QString& why);
    void SetRetention(const QString& account, int siteDays);
    QList<QVariantMap> Report(const QString& account, int days);
    void JoinCentral(const QString& address, const QByteArray& authority);
    void JoinWithInvitation(const QString& invitation, const QString& name, const QStringList& accounts);
    QVariantMap CentralStatus();
    QList<QVariantMap> GroupReport(const QString& group, int days);
    qlonglong LeaveCentral();

signals:
    void RulesChanged(const QString& account);
    void TimeRequested(const QString& account, int minutes, const QString& reason);

private:
    // What the server refused: the bus's name for it, and the words a parent reads; empty when
    // nothing was.
    struct Refusal {
        QString name;
        QString text;
    };
    // What work on the server answers the caller: a refusal, or the values of the reply.
    struct ServerAnswer {
        ServerAnswer(Refusal refusal = {})
            : refused(std::move(refusal))
        {
        }
        ServerAnswer(QVariantList replied)
            : values(std::move(replied))
        {
        }
        Refusal refused;
        QVariantList values;
    };
    using ServerWork = std::function<ServerAnswer(CentralFollower& link)>;
    // The caller of the call being handled, to be answered once work elsewhere is over; a call
    // not from the bus (a test's) has its refusal logged instead.
    struct LaterAnswer {
        bool fromTheBus = false;
        QDBusMessage request;
        QDBusConnection bus{QString()};
        void send(const Refusal& refused, const QVariantList& values = {}) const;
    };
    LaterAnswer answerLater();
    void addManaged(const QString& name);
    // Gives the account a new copy of the rules the service wrote, and tells its agents.
    void rulesChanged(const QString& account);
    // What the bus says of a caller's connection, asked once.
    struct Caller {
        uint uid = 0;
        // Whether its process runs the agent's program; asked at its first heartbeat.
        std::optional<bool> runsTheAgent;
        qint64 pid = 0;
    };
    // The caller, or nothing (an error reply is then on its way); the service itself is root.
    Caller* caller();
    // The caller when its process runs Sentrel's program, or nothing (an error reply is then on its
    // way).
    Caller* callerRunningTheAgent();
    // The caller's account, as the bus names it, or nothing (an error reply is then on its way).
    std::optional<uint> callerUid();
    // Whether the caller may administer the machine: root, or an account polkit authorises for
    // org.sentrel.manage; refused otherwise. A caller polkit would authorise once they give a
    // password, whose call allows polkit to ask for it, is answered later: the call is run again
    // once polkit has the password, or refused when none came.
    bool callerAdministers();
    // Asks polkit again, letting it ask the caller's password, and answers the call once it has
    // answered; the bus serves the other callers meanwhile.
    void administerOncePolkitAuthorises();
    // Runs again the call `request`, the way the bus delivered it, and answers it: through the
    // adaptor of its interface, with the call's context as calledFromDBus() and the others below
    // give it. Only a call of a caller polkit authorised for org.sentrel.manage is run again.
    void runAgain(const QDBusMessage& request, const QDBusConnection& bus);
    // The call being answered: the one the bus delivers now, or the one run again. They hide
    // QDBusContext's own, which knows only the first, so that every method serves either alike.
    bool calledFromDBus() const;
    const QDBusMessage& message() const;
    QDBusConnection connection() const;
    void setDelayedReply(bool enable) const;
    void sendErrorReply(const QString& name, const QString& text) const;
    // The caller's own managed account, or nothing (an error reply is then on its way).
    ManagedAccount* callersManagedAccount();
    ManagedAccount* managed(const QString& account);
    // Gives the account minutes more today (fewer when negative); the extra time of the day now.
    int give(ManagedAccount& account, int minutes);
    // The managed account when its rules are its own, not a group's of the central server.
    ManagedAccount* managedOutsideAGroup(const QString& account);
    // Whether `code` is the parent's code of `account`; a refusal is on its way otherwise.
    bool admits(ManagedAccount& account, const QString& code);
    // The same for an account that follows `group` of the central server, whose code the server
    // alone checks; on the link's thread. Nothing refused when the code is right.
    static Refusal triedOnTheServer(CentralFollower& link, const QString& group, const QString& code);
    // Makes a parent's change to the caller's rules once the code is admitted, and tells the
    // agents; a change that fails is refused with its reason. An account that follows a group
    // of the central server makes `groupChange` there instead, and takes it back from there.
    using LocalChange = std::function<Status(const ManagedAccount&)>;
    using GroupChange = std::function<Status(const CentralConnection&, const QString& group)>;
    void changeRules(const QString& code, const LocalChange& change, const GroupChange& groupChange);
    // A change to the rules of `group`, which `account` follows, made on the server once it took
    // the code and copied back at once, so that the parent who made it sees it; on the link's
    // thread. `work` gives the reply's values.
    using GroupWork = std::function<Result<QVariantList>(const CentralConnection&, const QString& group)>;
    static ServerAnswer changedOnTheServer(CentralFollower& link, const QString& account,
                                           const QString& group, const QString& code, const GroupWork& work);
    // The same for a change whose reply has no values.
    static ServerAnswer changedOnTheServer(CentralFollower& link, const QString& account,
                                           const QString& group, const QString& code,
                                           const GroupChange& change);
    // The group of the central server that the managed `account` follows; empty, with a refusal on
    // its way, when it follows none.
    QString groupFollowedBy(const QString& account);
    // The days a parent named, or nothing (an error reply is then on its way).
    std::optional<QList<Qt::DayOfWeek>> daysAsked(const QStringList& names);
    // Makes a change to the account's own rules, and tells its agents; a change that fails is
    // refused with its reason.
    void changeOwnRules(const ManagedAccount& account, const LocalChange& change);
    // The parent's change as the bus carries it, or nothing (an error reply is then on its way).
    std::optional<RuleChange> ruleChangeAsked(const QVariantMap& change);
    // The group the account follows on the central server; empty when none.
    QString groupOf(const ManagedAccount& account) const;
    // The groups the managed accounts follow, each once.
    QStringList groupsFollowed() const;
    // Follows the central server at `address` from now on, on the link's own thread.
    void follow(const CentralAddress& address);
    // Follows no server any more: the link's thread ends once the work it is at is over.
    void stopFollowing();
    // Runs `work` on the link's thread, where the server's connection is, and answers the caller
    // once it is over, after `thenHere` on this thread when nothing was refused: the bus never
    // waits for the server.
    void answerFromTheServer(ServerWork work, std::function<void()> thenHere = {});
    void answerFromTheServer(LaterAnswer answer, ServerWork work, std::function<void()> thenHere);
    // The same for a call whose answer holds what the server told.
    // Keeps the machine's own address and the server's authority, follows the server from now
    // on, and answers once its first try is over.
    void linkAndFollow(const CentralAddress& address, const QByteArray& authority, const LaterAnswer& answer);
    // Keeps a row of usage on the machine, for the parents' reports.
    static void keep(const ManagedAccount& account, const UsageRow& row);
    // Deletes the account's usage older than it is kept, once a day.
    void forgetOldUsage(const ManagedAccount& account, QDate today);
    // Keeps the minutes the tick just added to an account's day for the central server.
    void queueMinutes(const ManagedAccount& account, int added, const QDate& day);
    // Keeps a row of usage for the central server, and sends it while the server answers.
    void queueUsage(const UsageRow& row);
    // Sends the usage waiting for the server, while it answers; on the link's thread.
    static void sendUsageOn(CentralFollower& link, UsageQueue& queue);
    // Changes the caller's categories on a thread of the service's, and answers when it is over:
    // an import of a whole published list takes seconds, which the ticks and the other callers
    // must not wait for.
    using CategoryWork = std::function<Result<CategoryImportCount>(const QString& sitesDatabase)>;
    // What the answer holds: an import's entries stored and lines refused, a removal's entries.
    enum class CategoryAnswer { StoredAndRefused, Removed };
    void changeCategoriesLater(const ManagedAccount& account, CategoryAnswer answer, CategoryWork work);
    // Imports the categories named of the lists the caller opened into the account's rules, or
    // into its group's on the server with the group's `code`; answered once it is over.
    void importCategoriesLater(const ManagedAccount& account, const QDBusUnixFileDescriptor& lists,
                               const QString& name, const QStringList& categories, const QString& code);
    void removeCategoryLater(const ManagedAccount& account, const QString& category, const QString& code);
    ManagedAccount* managedWithUid(uint uid) const;
    void fail(const QString& error, const QString& text);
    void stopSessions(const ManagedAccount& account, const QList<LoginSession>& sessions,
                      const QDateTime& now);
    // Ends the account's browsers, and its sessions once their grace is over (locks those in
    // front, when the parent chose so).
    void timeIsOver(const ManagedAccount& account, const QList<LoginSession>& own,
                    const QList<LoginSession>& inFront, const QDateTime& now);
    // What GetStatus tells of a managed account.
    QVariantMap statusOf(const ManagedAccount& account) const;
    // In how many seconds the first of the account's sessions ends for its time is over; -1 while
    // it is not.
    qint64 sessionEndsIn(const ManagedAccount& account, const QDateTime& now) const;
    // What the service does for an account in front of a screen whose agent may be away.
    void watchForTheAgent(const ManagedAccount& account, uint uid, const QList<LoginSession>& inFront,
                          const QDateTime& now);
    // Ends the account's browsers but the one the agent `sparedAgent` started, if any, and that
    // browser's own processes.
    void endBrowsers(uint uid, const QDateTime& now, qint64 sparedAgent = 0);

    Ground m_ground;
    StateFolder m_state;
    QString m_deliveredContent;
    std::map<QString, std::unique_ptr<ManagedAccount>> m_accounts;
    bool m_sessionsFailing = false;
    std::map<QString, QDateTime> m_lastStop;
    // The day each account's old usage was last deleted.
    std::map<QString, QDate> m_usageForgotten;
    // Since when each session has been seen with its account's time over.
    struct OverSince {
        QString account;
        QDateTime since;
    };
    std::map<QString, OverSince> m_overSince;
    // Since when each account has been in front of a screen without a break: the agent of a
    // fresh login, or of a service just started, has kAgentPatience from then to speak.
    std::map<QString, QDateTime> m_inFrontSince;
    // The sessions in which a parent quit Sentrel: left unwatched while they last.
    QSet<QString> m_unwatchedSessions;
    QSet<QString> m_browsers;
    // The program files of the browsers the agent may start: the only browsers spared under it.
    QSet<QString> m_startableBrowserFiles;
    // The managed accounts' network, while it is confined.
    std::unique_ptr<NetworkConfinement> m_network;
    // Confines the accounts managed now, and no other.
    void confineTheManagedAccounts();
    // The account's rules as its resolver reads them changed.
    void networkRulesChanged(const ManagedAccount& account);
    NetworkConfinement::Account networkAccountOf(const ManagedAccount& account) const;
    // Each caller's connection, as the bus named it: an agent's heartbeat then costs no question
    // to the bus.
    static constexpr std::size_t kCallersKept = 64;
    std::map<QString, Caller> m_callers;
    Caller m_itself;
    // The call run again once polkit authorised its caller, while it runs; whether it was answered
    // (an error) or left to be answered later.
    struct CallRunAgain {
        QDBusMessage request;
        QDBusConnection bus;
        bool answered = false;
    };
    CallRunAgain* m_runAgain = nullptr;
    QString m_agentProgram;
    QString m_browserPolicy;
    // The browsers asked to end, and when.
    std::map<qint64, QDateTime> m_endingBrowsers;
    QTimer m_ticks;
    CentralLink m_link;
    // While the machine follows a central server: the link, which lives on its own thread, and
    // the usage waiting for the server, which that thread alone touches.
    QThread m_centralThread;
    std::unique_ptr<UsageQueue> m_usageQueue;
    std::unique_ptr<CentralFollower> m_follower;
    // Whether a join with an invitation waits for the server, on `m_joins`.
    bool m_joining = false;
    // Last, so that a change of categories or a join still running is waited for before anything
    // it uses goes.
    QThreadPool m_categoryChanges;
    QThreadPool m_joins;
};
