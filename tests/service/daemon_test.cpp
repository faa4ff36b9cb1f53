// SPDX-License-Identifier: GPL-3.0-or-later
// What the service does on its own at each tick, over a clock, accounts and logins of the test's.
#include "central/central_schema.h"
#include "central/enrolment.h"
#include "filter/secret_code.h"
#include "fixed_clock.h"
#include "planning/group_extra_time.h"
#include "planning/plan_file.h"
#include "planning/week_limits.h"
#include "postgres_cluster.h"
#include "recorded_processes.h"
#include "service/daemon.h"
#include "store/sqlite_connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr uint kChildUid = 1500;

class OneChild final : public UserAccounts {
public:
    std::optional<UserAccount> byName(const QString& name) const override
    {
        if (name != QLatin1String("anna"))
            return std::nullopt;
        return UserAccount{kChildUid, kChildUid, name, QStringLiteral("/home/anna")};
    }
    std::optional<UserAccount> byUid(uint uid) const override
    {
        return uid == kChildUid ? byName(QStringLiteral("anna")) : std::nullopt;
    }
    bool mayBecomeRoot(const UserAccount&) const override { return false; }
    Status copyFileAs(const UserAccount&, const QString&, const QString&) const override
    {
        return Status::success();
    }
};

// Records what the service asks of the login manager.
class RecordedSessions final : public LoginSessions {
public:
    Result<QList<LoginSession>> sessions() const override { return listed; }
    Status lock(const QString& id) override
    {
        calls << QStringLiteral("Lock ") + id;
        return Status::success();
    }
    Status terminate(const QString& id) override
    {
        calls << QStringLiteral("Terminate ") + id;
        return Status::success();
    }
    QList<LoginSession> listed;
    QStringList calls;
};

// The process of the child's agent, in the tests that list the child's processes.
constexpr qint64 kAgentPid = 100;

class DaemonTickTest : public ::testing::Test {
protected:
    DaemonTickTest()
    {
        const StateFolder state(m_scratch.path());
        UserAccount anna = *m_accounts.byName(QStringLiteral("anna"));
        EXPECT_TRUE(state.manage(anna, {}, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
        m_rules = DataFolder(state.accountFolder(QStringLiteral("anna")));
        // Monday 10:00, inside a plan open from 08:00 to 18:00 on Mondays.
        m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        EXPECT_TRUE(writePlan(m_rules.planFile(), QStringLiteral("2-08:00:00 - 18:00:00;")).ok());
    }

    void setting(const QString& key, const QVariant& value)
    {
        QSettings settings(m_rules.settingsFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    // Whether the account's copy of its rules lists the address.
    bool listed(const QString& address) const
    {
        auto sites = SqliteConnection::open(m_rules.sitesDatabase(), SqliteConnection::Mode::OpenExisting);
        if (!sites.ok())
            return false;
        Statement found(*sites.value(), QStringLiteral("SELECT 1 FROM liste WHERE URL = ?"));
        found.bind(1, address);
        return found.step();
    }

    std::unique_ptr<Daemon> start()
    {
        return std::make_unique<Daemon>(
            Daemon::Ground{m_clock, m_accounts, m_sessions, m_processes}, StateFolder(m_scratch.path()),
            QStringLiteral(TOLVANE_SOURCE_DATA_DIR), QStringLiteral("/usr/bin/tolvane"));
    }

    QTemporaryDir m_scratch;
    DataFolder m_rules{QString()};
    FixedClock m_clock;
    OneChild m_accounts;
    RecordedSessions m_sessions;
    RecordedProcesses m_processes;
};

// Outside its time every session of the child is ended once its grace is over, whatever its kind:
// a text console or a remote shell as well as a desktop, in front or not; a parent's are left.
TEST_F(DaemonTickTest, OutsideItsTimeEverySessionOfTheChildEndsAfterItsGrace)
{
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true},
                         {QStringLiteral("c2"), kChildUid, true, false},
                         {QStringLiteral("tty"), kChildUid, false, true},
                         {QStringLiteral("p1"), 1000, true, true}};
    const QStringList all{QStringLiteral("Terminate c1"), QStringLiteral("Terminate c2"),
                          QStringLiteral("Terminate tty")};
    const struct {
        const char* when;
        QTime time;
        QStringList calls;
    } cases[] = {
        {"inside the plan", QTime(10, 0), {}},
        {"after the plan", QTime(18, 0, 1), all},
        {"before the plan", QTime(7, 58), all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        m_sessions.calls.clear();
        const std::unique_ptr<Daemon> daemon = start();
        const QDateTime first(QDate(2026, 12, 14), c.time);
        const auto at = [&](int second) {
            m_clock.set(first.addSecs(second));
            daemon->agentSpoke(QStringLiteral("anna"), kAgentPid);
            daemon->tick();
        };
        for (int second = 0; second < 60; second += 3)
            at(second);
        EXPECT_TRUE(m_sessions.calls.isEmpty()) << "ended before the grace was over";
        at(60);
        EXPECT_EQ(m_sessions.calls, c.calls);
    }
}

TEST_F(DaemonTickTest, TheDaysLimitUsedUpEndsTheBrowsersAtOnceAndTheSessionAfterTheGrace)
{
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true}};
    m_processes.running = {{kChildUid, {program(kAgentPid, "tolvane"), chromium(101, kAgentPid)}}};
    setting(QStringLiteral("service/daily_limit"), 2);
    setting(QStringLiteral("service/grace"), 30);
    const std::unique_ptr<Daemon> daemon = start();
    const QDateTime login(QDate(2026, 12, 14), QTime(10, 0));
    const auto at = [&](int second) {
        m_clock.set(login.addSecs(second));
        daemon->agentSpoke(QStringLiteral("anna"), kAgentPid);
        daemon->tick();
    };
    for (int second = 0; second < 120; second += 3)
        at(second);
    EXPECT_TRUE(m_processes.ended.isEmpty());
    // Two minutes used: even the browser the agent watches ends, and the countdown starts.
    at(120);
    EXPECT_EQ(m_processes.ended, QStringList{QStringLiteral("101 term")});
    EXPECT_EQ(daemon->GetStatus(QStringLiteral("anna")).value(QStringLiteral("session_ends_in")).toLongLong(),
              30);
    at(141);
    EXPECT_EQ(daemon->GetStatus(QStringLiteral("anna")).value(QStringLiteral("session_ends_in")).toLongLong(),
              9);
    EXPECT_TRUE(m_sessions.calls.isEmpty());
    at(150);
    EXPECT_EQ(m_sessions.calls, QStringList{QStringLiteral("Terminate c1")});

    // A new login while the time is over gets the same grace, and is ended too.
    m_sessions.listed = {{QStringLiteral("c3"), kChildUid, true, true}};
    m_sessions.calls.clear();
    at(300);
    at(329);
    EXPECT_TRUE(m_sessions.calls.isEmpty());
    at(330);
    EXPECT_EQ(m_sessions.calls, QStringList{QStringLiteral("Terminate c3")});

    // Ten minutes more: the next login lives, and the time counts on from the two minutes used.
    m_sessions.listed = {{QStringLiteral("c4"), kChildUid, true, true}};
    m_sessions.calls.clear();
    EXPECT_EQ(daemon->Grant(QStringLiteral("anna"), 10), 10);
    for (int second = 400; second <= 600; second += 3)
        at(second);
    EXPECT_TRUE(m_sessions.calls.isEmpty());
    const QVariantMap status = daemon->GetStatus(QStringLiteral("anna"));
    EXPECT_EQ(status.value(QStringLiteral("minutes_left")).toInt(),
              12 - status.value(QStringLiteral("minutes_today")).toInt());
    EXPECT_EQ(status.value(QStringLiteral("session_ends_in")).toLongLong(), -1);
}

TEST_F(DaemonTickTest, AParentWhoChoseTheLockHasTheSessionInFrontLockedAgainAndAgain)
{
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true},
                         {QStringLiteral("c2"), kChildUid, true, false}};
    setting(QStringLiteral("service/daily_limit"), 0);
    setting(QStringLiteral("service/when_over"), QStringLiteral("lock"));
    const std::unique_ptr<Daemon> daemon = start();
    daemon->tick();
    EXPECT_EQ(m_sessions.calls, QStringList{QStringLiteral("Lock c1")});
    // Still in front a moment later: left to the lock; half a minute later: locked again.
    m_clock.set(m_clock.now().addSecs(10));
    daemon->tick();
    EXPECT_EQ(m_sessions.calls.size(), 1);
    m_clock.set(m_clock.now().addSecs(25));
    daemon->tick();
    EXPECT_EQ(m_sessions.calls, (QStringList{QStringLiteral("Lock c1"), QStringLiteral("Lock c1")}));
}

// Each day has its own limit where the parent set one apart, the others the one of every day; the
// extra time given, on the machine or by its group, is that day's only.
TEST_F(DaemonTickTest, EachDayOfTheWeekHasItsLimitAndTheExtraTimeIsTheDaysOnly)
{
    ASSERT_TRUE(WeekLimits::write(m_rules.settingsFile(), {}, 90).ok());
    ASSERT_TRUE(WeekLimits::write(m_rules.settingsFile(), {Qt::Saturday, Qt::Sunday}, 180).ok());
    const std::unique_ptr<Daemon> daemon = start();
    const QDate monday(2026, 12, 14);
    const struct {
        QDate day;
        int limit;
    } cases[] = {{monday, 90}, {monday.addDays(4), 90}, {monday.addDays(5), 180}, {monday.addDays(6), 180}};
    for (const auto& c : cases) {
        m_clock.set(QDateTime(c.day, QTime(10, 0)));
        EXPECT_EQ(daemon->GetStatus(QStringLiteral("anna")).value(QStringLiteral("minutes_left")).toInt(),
                  c.limit)
            << c.day.toString(Qt::ISODate).toStdString();
    }
    m_clock.set(QDateTime(monday, QTime(10, 0)));
    EXPECT_EQ(daemon->Grant(QStringLiteral("anna"), 15), 15);
    EXPECT_EQ(daemon->Grant(QStringLiteral("anna"), -5), 10);
    EXPECT_EQ(daemon->GetStatus(QStringLiteral("anna")).value(QStringLiteral("minutes_left")).toInt(), 100);
    // A group's extra time, as its copy keeps it, adds to the machine's own.
    ASSERT_TRUE(GroupExtraTime::write(m_rules.settingsFile(), {monday, 20}).ok());
    const QVariantMap status = daemon->GetStatus(QStringLiteral("anna"));
    EXPECT_EQ(status.value(QStringLiteral("minutes_left")).toInt(), 120);
    EXPECT_EQ(status.value(QStringLiteral("extra_today")).toInt(), 30);
    m_clock.set(QDateTime(monday.addDays(1), QTime(10, 0)));
    EXPECT_EQ(daemon->GetStatus(QStringLiteral("anna")).value(QStringLiteral("minutes_left")).toInt(), 90);
    // A limit for every day again replaces the days set apart.
    ASSERT_TRUE(WeekLimits::write(m_rules.settingsFile(), {}, 60).ok());
    EXPECT_EQ(WeekLimits::read(m_rules.settingsFile()).on(monday.addDays(6)), 60);
}

TEST_F(DaemonTickTest, TimeIsCountedOnlyWhileTheChildIsInFront)
{
    const std::unique_ptr<Daemon> daemon = start();
    const QDateTime start = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    for (int second = 0; second <= 600; second += 5) {
        // In front for the first five minutes, then at the login screen of another account.
        const bool inFront = second <= 300;
        m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, inFront}};
        m_clock.set(start.addSecs(second));
        daemon->tick();
    }
    // Read back as a restarted service would.
    EXPECT_EQ(DailyUsage(m_rules.path() + QStringLiteral("/minutes")).minutesOn(start.date()), 5);
    // And kept for the parents' report, with or without a central server.
    const QList<QVariantMap> report = daemon->Report(QStringLiteral("anna"), 1);
    ASSERT_EQ(report.size(), 1);
    EXPECT_EQ(report[0].value(QStringLiteral("kind")).toString(), QStringLiteral("minutes"));
    EXPECT_EQ(report[0].value(QStringLiteral("day")).toString(), QStringLiteral("2026-12-14"));
    EXPECT_EQ(report[0].value(QStringLiteral("count")).toLongLong(), 5);
}

// A session in front that nobody uses, left idle or behind its lock screen, costs the child no time;
// one of two in use is enough to count.
TEST_F(DaemonTickTest, IdleOrLockedTimeInFrontIsNotCounted)
{
    struct Hints {
        bool idle;
        bool locked;
    };
    const struct {
        const char* label;
        std::vector<Hints> sessions;
        int minutes;
    } cases[] = {
        {"in use", {{false, false}}, 5},
        {"idle", {{true, false}}, 0},
        {"locked", {{false, true}}, 0},
        {"one locked, one in use", {{false, true}, {false, false}}, 5},
    };
    QDate day(2026, 12, 14);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_sessions.listed.clear();
        for (std::size_t i = 0; i < c.sessions.size(); ++i)
            m_sessions.listed.append({QStringLiteral("c%1").arg(i), kChildUid, true, true, c.sessions[i].idle,
                                      c.sessions[i].locked});
        // A day of its own for each case: its minutes start from nothing.
        day = day.addDays(7);
        const std::unique_ptr<Daemon> daemon = start();
        const QDateTime start(day, QTime(10, 0));
        for (int second = 0; second <= 300; second += 5) {
            m_clock.set(start.addSecs(second));
            daemon->tick();
        }
        EXPECT_EQ(DailyUsage(m_rules.path() + QStringLiteral("/minutes")).minutesOn(day), c.minutes);
    }
}

TEST_F(DaemonTickTest, AMachineThatFollowsACentralServerTakesItsGroupsRulesAndSendsItTheMinutes)
{
    PostgresCluster cluster;
    ASSERT_TRUE(cluster.error().isEmpty()) << cluster.error().toStdString();
    Result<std::unique_ptr<CentralConnection>> admin =
        CentralConnection::open(parseCentralAddress(cluster.adminAddress()).value());
    ASSERT_TRUE(admin.ok()) << admin.error().toStdString();
    ASSERT_TRUE(upgradeCentralSchema(*admin.value()).ok());
    ASSERT_TRUE(createGroup(*admin.value(), QStringLiteral("home"), QStringLiteral("Parent 7")).ok());
    ASSERT_TRUE(admin.value()
                    ->run(QStringLiteral("INSERT INTO sentrel.addresses (group_id, list, address, version) "
                                         "SELECT id, 'liste', 'group.example', 1 FROM sentrel.groups"))
                    .ok());
    const Result<CentralAddress> own =
        enrolMachine(*admin.value(), {QStringLiteral("pc"), QStringLiteral("pc")}, QStringLiteral("home"),
                     {QStringLiteral("anna")});
    ASSERT_TRUE(own.ok()) << own.error().toStdString();
    QFile authority(cluster.authority());
    ASSERT_TRUE(authority.open(QIODevice::ReadOnly));
    ASSERT_TRUE(CentralLink(m_scratch.path()).write(own.value(), authority.readAll()).ok());

    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true}};
    const std::unique_ptr<Daemon> daemon = start();
    daemon->followTheLinkedServer();
    // The group's code is the server's alone to check: the copy brings no hash of it.
    EXPECT_EQ(readSecretCode(m_rules.secretCodeFile()).state, StoredSecretCode::State::Missing);
    const QDateTime start = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    for (int second = 0; second <= 150; second += 5) {
        m_clock.set(start.addSecs(second));
        daemon->agentSpoke(QStringLiteral("anna"), kAgentPid);
        daemon->tick();
    }
    // The link copies and sends from its own thread, once it reached the server; the copy reaches
    // the account through this thread's events.
    int minutes = 0;
    QDate first;
    bool copied = false;
    for (int tries = 0; tries < 200 && (minutes < 2 || !copied); ++tries) {
        QCoreApplication::processEvents();
        copied = listed(QStringLiteral("group.example"));
        Result<QSqlQuery> sent = admin.value()->run(QStringLiteral(
            "SELECT sum(minutes), min(day) FROM sentrel.usage WHERE account = 'anna' AND kind = 'minutes'"));
        ASSERT_TRUE(sent.ok() && sent.value().next());
        minutes = sent.value().value(0).toInt();
        first = sent.value().value(1).toDate();
        if (minutes < 2 || !copied)
            QThread::msleep(100);
    }
    EXPECT_TRUE(copied) << "the group's list did not reach the account's copy";
    EXPECT_EQ(minutes, 2);
    EXPECT_EQ(first, start.date());
}

TEST_F(DaemonTickTest, WhileTheAgentIsSilentTheChildsBrowsersEndAndThenItsSessionStops)
{
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true}};
    // Only the child's browsers, known by their program file: not its other programs, not a
    // parent's browser. The agent's own browser, a renderer below it, lives while the agent speaks.
    m_processes.running = {{kChildUid,
                            {program(kAgentPid, "tolvane"), chromium(101, kAgentPid), chromium(104, 101),
                             program(103, "gedit")}},
                           {1000, {program(201, "chromium")}}};
    const std::unique_ptr<Daemon> daemon = start();
    const QDateTime login(QDate(2026, 12, 14), QTime(10, 0));
    const auto at = [&](int second) {
        m_clock.set(login.addSecs(second));
        daemon->tick();
    };
    // The agent of a fresh login has its time to start, then speaks for a minute.
    for (int second = 0; second <= 60; second += 5) {
        at(second);
        if (second >= 10)
            daemon->agentSpoke(QStringLiteral("anna"), kAgentPid);
    }
    EXPECT_TRUE(m_processes.ended.isEmpty());
    // Silent from 60 s on: after 15 s the browsers are asked to end, 5 s later ended at once.
    at(70);
    EXPECT_TRUE(m_processes.ended.isEmpty());
    at(75);
    EXPECT_EQ(m_processes.ended, (QStringList{QStringLiteral("101 term"), QStringLiteral("104 term")}));
    at(80);
    EXPECT_EQ(m_processes.ended.mid(2),
              (QStringList{QStringLiteral("101 kill"), QStringLiteral("104 kill")}));
    EXPECT_TRUE(m_sessions.calls.isEmpty());
    // A minute of silence: the session is ended as well.
    at(115);
    EXPECT_TRUE(m_sessions.calls.isEmpty());
    at(120);
    EXPECT_EQ(m_sessions.calls, QStringList{QStringLiteral("Terminate c1")});
    // The agent back: its browsers are left alone again.
    daemon->agentSpoke(QStringLiteral("anna"), kAgentPid);
    const qsizetype endedBefore = m_processes.ended.size();
    at(125);
    EXPECT_EQ(m_processes.ended.size(), endedBefore);
}

// A browser the agent did not start cannot be watched: it is ended while the agent runs, however
// it was started and whatever its process calls itself. Under the agent, only the startable
// browser's own processes are spared: not a program of the child's that the agent was made to
// start under a browser's name, nor what that one starts.
TEST_F(DaemonTickTest, ABrowserTheAgentDidNotStartIsEndedWhileTheAgentRuns)
{
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true}};
    m_processes.running = {
        {kChildUid,
         {program(kAgentPid, "tolvane"), chromium(101, kAgentPid), chromium(106, 101), chromium(102, 1),
          program(105, "ld-linux-x86-64.so.2", 1, "firefox-esr"),
          program(107, "dash", kAgentPid, "chromium", "/usr/bin/dash"), program(108, "firefox-esr", 107),
          chromium(109, 107), program(110, "chromium", kAgentPid, "chromium", "/home/anna/bin/chromium")}}};
    const std::unique_ptr<Daemon> daemon = start();
    // Before the agent of a fresh login speaks, nothing is ended: it may be starting them.
    m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    daemon->tick();
    EXPECT_TRUE(m_processes.ended.isEmpty());
    for (int second = 5; second <= 10; second += 5) {
        m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)).addSecs(second));
        daemon->agentSpoke(QStringLiteral("anna"), kAgentPid);
        daemon->tick();
    }
    const QStringList notSentrels{QStringLiteral("102"), QStringLiteral("105"), QStringLiteral("107"),
                                  QStringLiteral("108"), QStringLiteral("109"), QStringLiteral("110")};
    QStringList expected;
    for (const char* how : {"term", "kill"}) {
        for (const QString& pid : notSentrels)
            expected << pid + QLatin1Char(' ') + QLatin1String(how);
    }
    EXPECT_EQ(m_processes.ended, expected);
}

TEST_F(DaemonTickTest, ASessionWhoseAgentAParentQuitIsLeftUnwatchedUntilTheNextLogin)
{
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true}};
    m_processes.running = {{kChildUid, {program(101, "chromium")}}};
    const std::unique_ptr<Daemon> daemon = start();
    const QDateTime login(QDate(2026, 12, 14), QTime(10, 0));
    daemon->tick();
    daemon->leaveUnwatched(QStringLiteral("anna"));
    for (int second = 0; second <= 120; second += 5) {
        m_clock.set(login.addSecs(second));
        daemon->tick();
    }
    EXPECT_TRUE(m_processes.ended.isEmpty());
    EXPECT_TRUE(m_sessions.calls.isEmpty());

    // A log out and in: the new session is watched, and a silent agent costs its browsers again.
    m_sessions.listed = {{QStringLiteral("c2"), kChildUid, true, true}};
    for (int second = 125; second <= 135; second += 5) {
        m_clock.set(login.addSecs(second));
        daemon->tick();
    }
    EXPECT_EQ(m_processes.ended, QStringList{QStringLiteral("101 term")});
    // The plan still holds in a session left unwatched.
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, true}};
    daemon->leaveUnwatched(QStringLiteral("anna"));
    for (const QTime time : {QTime(18, 30), QTime(18, 31)}) {
        m_clock.set(QDateTime(QDate(2026, 12, 14), time));
        daemon->tick();
    }
    EXPECT_EQ(m_sessions.calls, QStringList{QStringLiteral("Terminate c1")});
}

TEST_F(DaemonTickTest, AnAccountAwayFromTheScreenIsLeftAlone)
{
    m_sessions.listed = {{QStringLiteral("c1"), kChildUid, true, false}};
    m_processes.running = {{kChildUid, {program(101, "chromium")}}};
    const std::unique_ptr<Daemon> daemon = start();
    for (int second = 0; second <= 120; second += 5) {
        m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)).addSecs(second));
        daemon->tick();
    }
    EXPECT_TRUE(m_processes.ended.isEmpty());
    EXPECT_TRUE(m_sessions.calls.isEmpty());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
