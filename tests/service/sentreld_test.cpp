// SPDX-License-Identifier: GPL-3.0-or-later
// The real sentreld and sentrelctl on a bus configured as the system's, with a throw-away child's
// account that tries, as a child would, what its own account can do against the service.
#include "blocker/program_list.h"
#include "console/bus_parents_service.h"
#include "core/text_file.h"
#include "core_application.h"
#include "logind_stand_in_process.h"
#include "planning/plan_file.h"
#include "planning/planning_grid.h"
#include "process_state.h"
#include "sentreld_fixture.h"
#include "store/address_rows.h"
#include "store/data_folder.h"
#include "store/settings_record.h"
#include "store/site_database.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace {

TEST_F(SentreldTest, ManagingMovesTheChildsRulesOutOfItsReach)
{
    giveTheChildItsOwnRules();
    const Outcome managed = sentrelctl({QStringLiteral("manage"), m_child.name()});
    ASSERT_EQ(managed.exitCode, 0) << qPrintable(managed.err);
    EXPECT_EQ(loadPlan(childsRules() + QStringLiteral("/plan.don")).value(0),
              QStringLiteral("2-08:00:00 - 09:00:00"));

    // The child reads its rules but can change none of them, and cannot read the code's hash.
    const QString rules = childsRules();
    struct Attempt {
        const char* what;
        QString command;
        bool succeeds;
    };
    const Attempt attempts[] = {
        {"read the plan", QStringLiteral("cat %1/plan.don").arg(rules), true},
        {"read the lists", QStringLiteral("test -r %1/sites.db").arg(rules), true},
        {"write the plan", QStringLiteral("echo '2;00:00:00;00:00:00' > %1/plan.don").arg(rules), false},
        {"delete the lists", QStringLiteral("rm -f %1/sites.db").arg(rules), false},
        {"replace the folder", QStringLiteral("mv %1 %1.old").arg(rules), false},
        {"read the code's hash", QStringLiteral("cat %1/code.hash").arg(rules), false},
        {"read the count of wrong codes", QStringLiteral("touch %1/attempts").arg(rules), false},
    };
    for (const Attempt& attempt : attempts) {
        const Outcome tried = run(QStringLiteral("sh"), {QStringLiteral("-c"), attempt.command}, true);
        EXPECT_EQ(tried.exitCode == 0, attempt.succeeds) << attempt.what << ": " << qPrintable(tried.err);
    }
    EXPECT_TRUE(QFileInfo::exists(rules + QStringLiteral("/sites.db")));
    // Another account, a brother's or a sister's, reads none of them.
    const Outcome other =
        run(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
             QStringLiteral("--clear-groups"), QStringLiteral("cat"), rules + QStringLiteral("/plan.don")});
    EXPECT_NE(other.exitCode, 0) << "another account read the child's plan";
    // The code of the child's own folder, which the child may have chosen, is no code here: the
    // parent sets one.
    const Outcome ownCode = childEntersCode(QStringLiteral("parent"));
    EXPECT_TRUE(ownCode.err.contains(QStringLiteral("org.sentrel.Daemon1.Error.NoCode")))
        << qPrintable(ownCode.err);

    const Outcome status = sentrelctl({QStringLiteral("status"), m_child.name()});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(status.out.contains(QStringLiteral("Managed: yes"))) << qPrintable(status.out);
    EXPECT_TRUE(status.out.contains(QStringLiteral("Agent seen: never"))) << qPrintable(status.out);
}

TEST_F(SentreldTest, AnAccountThatMayBecomeRootIsManagedWithAWarning)
{
    const Outcome plain = sentrelctl({QStringLiteral("manage"), m_child.name()});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_FALSE(plain.err.contains(QStringLiteral("Warning"))) << qPrintable(plain.err);

    ASSERT_EQ(QProcess::execute(QStringLiteral("usermod"),
                                {QStringLiteral("-aG"), QStringLiteral("sudo"), m_child.name()}),
              0);
    const Outcome administrator = sentrelctl({QStringLiteral("manage"), m_child.name()});
    EXPECT_EQ(administrator.exitCode, 0);
    EXPECT_TRUE(administrator.err.contains(
        QStringLiteral("Warning: The account \"%1\" may become root").arg(m_child.name())))
        << qPrintable(administrator.err);
}

// The parents' console's client of the service, on the real one: each answer comes later, as a
// password may be asked first; root is asked none.
TEST_F(SentreldTest, TheConsolesClientProtectsAChildSetsItsCodeAndLetsItGo)
{
    ensureCoreApplication();
    const QDBusConnection bus = QDBusConnection::connectToBus(busAddress(), QStringLiteral("console"));
    BusParentsService service(bus);
    const auto statusOfTheChild = [&] {
        std::optional<Result<ChildStatus>> got;
        service.status(m_child.name(), [&](const Result<ChildStatus>& told) { got = told; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        return got.value_or(Result<ChildStatus>::failure(QStringLiteral("no answer")));
    };
    const auto done = [](std::optional<Status>& got) {
        return QTest::qWaitFor([&] { return got.has_value(); }, 10000) && got->ok();
    };

    std::optional<Result<QString>> warned;
    service.protect(m_child.name(), [&](const Result<QString>& told) { warned = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return warned.has_value(); }, 10000));
    ASSERT_TRUE(warned->ok()) << qPrintable(warned->error());
    EXPECT_EQ(warned->value(), QString()) << "the child cannot become root";
    Result<ChildStatus> status = statusOfTheChild();
    ASSERT_TRUE(status.ok()) << qPrintable(status.error());
    EXPECT_TRUE(status.value().managed);
    EXPECT_FALSE(status.value().codeSet);
    EXPECT_FALSE(status.value().agentSecondsAgo.has_value());

    std::optional<Status> coded;
    service.setCode(m_child.name(), QStringLiteral("Tulip 7"), [&](const Status& told) { coded = told; });
    EXPECT_TRUE(done(coded));
    EXPECT_TRUE(statusOfTheChild().value().codeSet);
    std::optional<Result<QStringList>> managed;
    service.managedAccounts([&](const Result<QStringList>& told) { managed = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return managed.has_value(); }, 10000));
    EXPECT_EQ(managed->value(), QStringList{m_child.name()});

    // The child's time, as the Time page sets it.
    std::optional<Status> limited;
    service.setLimit(m_child.name(), Qt::Tuesday, 45, [&](const Status& told) { limited = told; });
    EXPECT_TRUE(done(limited));
    std::optional<Result<int>> extra;
    service.grant(m_child.name(), 20, [&](const Result<int>& told) { extra = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return extra.has_value(); }, 10000));
    EXPECT_EQ(extra->ok() ? extra->value() : -1, 20);
    std::optional<Status> ending;
    service.setWhenOver(m_child.name(), false, 30, [&](const Status& told) { ending = told; });
    EXPECT_TRUE(done(ending));
    const ChildStatus time = statusOfTheChild().value();
    EXPECT_EQ(time.weekLimits[1], 45);
    EXPECT_EQ(time.weekLimits[0], 1440);
    EXPECT_EQ(time.extraToday, 20);
    EXPECT_FALSE(time.endsTheSession);
    // The week's plan, drawn and saved as the Time page does: the account's own plan.don holds it.
    PlanningGrid drawn;
    for (const auto& [day, row] : {std::pair{0, 7}, {0, 11}, {2, 13}, {2, 17}})
        drawn.click(day, row);
    std::optional<Status> planned;
    service.writePlan(m_child.name(), drawn.planText(), [&](const Status& told) { planned = told; });
    EXPECT_TRUE(done(planned));
    EXPECT_EQ(readSmallTextFile(childsRules() + QStringLiteral("/plan.don")).value(),
              QStringLiteral("2-08:00:00 - 12:00:00;4-14:00:00 - 18:00:00;\r\n"));
    std::optional<Result<QString>> plan;
    service.plan(m_child.name(), [&](const Result<QString>& told) { plan = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan.has_value(); }, 10000));
    ASSERT_TRUE(plan->ok()) << qPrintable(plan->error());
    PlanningGrid shown;
    shown.load(plan->value());
    EXPECT_EQ(shown.planText(), drawn.planText()) << "the grid shows every period the plan holds";

    std::optional<Result<std::optional<WaitingRequest>>> waiting;
    service.waitingRequest(m_child.name(),
                           [&](const Result<std::optional<WaitingRequest>>& told) { waiting = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting.has_value(); }, 10000));
    EXPECT_TRUE(waiting->ok() && !waiting->value().has_value());

    // What the child did, as the Reports page reads it: each kind, the blocked page's site too.
    for (const QStringList& report :
         {QStringList{QStringLiteral("blocked"), QStringLiteral("black list"),
                      QStringLiteral("https://listed.example/a")},
          QStringList{QStringLiteral("visited"), QStringLiteral("school.example")}})
        ASSERT_EQ(run(QStringLiteral(AGENT_STAND_IN), report, true).exitCode, 0);
    std::optional<Result<QList<UsageLine>>> usage;
    service.usage(m_child.name(), 7, [&](const Result<QList<UsageLine>>& told) { usage = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return usage.has_value(); }, 10000));
    ASSERT_TRUE(usage->ok()) << qPrintable(usage->error());
    QStringList lines;
    for (const UsageLine& line : usage->value())
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(int(line.kind))
                     .arg(line.day.toString(Qt::ISODate), line.what)
                     .arg(line.count);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (const auto& [kind, what] :
         {std::pair{UsageLine::Kind::Blocked, QStringLiteral("black list")},
          std::pair{UsageLine::Kind::Visited, QStringLiteral("school.example")},
          std::pair{UsageLine::Kind::BlockedSite, QStringLiteral("listed.example")}})
        EXPECT_TRUE(lines.contains(QStringLiteral("%1 %2 %3 1").arg(int(kind)).arg(today, what)))
            << qPrintable(lines.join(QLatin1Char('\n')));
    std::optional<Result<QList<UsageLine>>> tooLong;
    service.usage(m_child.name(), 401, [&](const Result<QList<UsageLine>>& told) { tooLong = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return tooLong.has_value(); }, 10000));
    EXPECT_EQ(tooLong->ok() ? QString() : tooLong->error(),
              QStringLiteral("A report covers 1 to 400 days, not 401."));

    std::optional<Status> released;
    service.stopProtecting(m_child.name(), [&](const Status& told) { released = told; });
    EXPECT_TRUE(done(released));
    EXPECT_FALSE(statusOfTheChild().value().managed);
    std::optional<Status> notPlanned;
    service.writePlan(m_child.name(), drawn.planText(), [&](const Status& told) { notPlanned = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return notPlanned.has_value(); }, 10000));
    EXPECT_EQ(notPlanned->ok() ? QString() : notPlanned->error(),
              QStringLiteral("Sentrel does not manage the account \"%1\".").arg(m_child.name()));
    std::optional<Result<QString>> refused;
    service.protect(QStringLiteral("nosuchchild"), [&](const Result<QString>& told) { refused = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.has_value(); }, 10000));
    EXPECT_EQ(refused->ok() ? QString() : refused->error(),
              QStringLiteral("There is no account \"nosuchchild\"."));
    QDBusConnection::disconnectFromBus(QStringLiteral("console"));
}

TEST_F(SentreldTest, ALinkTheChildPlantedGivesItNothing)
{
    giveTheChildItsOwnRules();
    const QString planted = DataFolder(childsOwnFolder()).programFile();
    QFile::remove(planted);
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/shadow"), planted));
    const Outcome managed = sentrelctl({QStringLiteral("manage"), m_child.name()});
    EXPECT_EQ(managed.exitCode, 1);
    EXPECT_TRUE(managed.err.contains(QStringLiteral("Cannot read"))) << qPrintable(managed.err);
    EXPECT_FALSE(QFileInfo::exists(childsRules()));
    EXPECT_TRUE(
        QDir(stateFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(SentreldTest, TheCallerIsTheAccountTheBusNames)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{QStringLiteral("manage"), m_child.name()}, 1, "Only root may do this."},
        {{QStringLiteral("unmanage"), m_child.name()}, 1, "Only root may do this."},
        {{QStringLiteral("code"), m_child.name()}, 1, "Only root may do this."},
        {{QStringLiteral("status")}, 1, "Only root may do this."},
        {{QStringLiteral("status"), QStringLiteral("root")}, 1, "Only root may do this."},
        {{QStringLiteral("status"), m_child.name()}, 0, ""},
    };
    for (const auto& c : cases) {
        const Outcome asChild = sentrelctl(c.arguments, true, "mine\nmine\n");
        EXPECT_EQ(asChild.exitCode, c.exitCode) << qPrintable(c.arguments.join(QLatin1Char(' ')));
        EXPECT_TRUE(asChild.err.contains(QString::fromUtf8(c.says))) << qPrintable(asChild.err);
    }
    EXPECT_TRUE(QFileInfo::exists(childsRules()));
}

TEST_F(SentreldTest, AHeartbeatCountsOnlyFromSentrelItself)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    // The child pretends to be its Sentrel, which it has killed.
    const Outcome pretended =
        run(QStringLiteral("dbus-send"),
            {QStringLiteral("--system"), QStringLiteral("--print-reply"),
             QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
             QStringLiteral("org.sentrel.Agent1.Heartbeat")},
            true);
    EXPECT_NE(pretended.exitCode, 0);
    EXPECT_TRUE(pretended.err.contains(QStringLiteral("Only Sentrel"))) << qPrintable(pretended.err);
    EXPECT_TRUE(sentrelctl({QStringLiteral("status"), m_child.name()})
                    .out.contains(QStringLiteral("Agent seen: never")));

    QProcess agent;
    startAsChild(agent, QStringLiteral(AGENT_STAND_IN), {});
    ASSERT_TRUE(agent.waitForStarted());
    bool heard = false;
    for (int tries = 0; tries < 50 && !heard; ++tries) {
        QThread::msleep(200);
        heard = !sentrelctl({QStringLiteral("status"), m_child.name()})
                     .out.contains(QStringLiteral("Agent seen: never"));
    }
    EXPECT_TRUE(heard) << "the service did not hear Sentrel";
    agent.kill();
    agent.waitForFinished();
}

// The child runs Sentrel's program altered from outside: a program of its own mounted over Sentrel's
// path in namespaces of its own, Sentrel's very file in such namespaces, or with a library the
// loader adds. None passes for Sentrel.
TEST_F(SentreldTest, ASentrelAlteredFromOutsideIsNotHeard)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    const QString ownCopy = m_scratch.filePath(QStringLiteral("own-agent"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(AGENT_STAND_IN), ownCopy));
    const QString agent = QStringLiteral(AGENT_STAND_IN);
    // Namespaces of the child's own in which it is still the child, so that the bus takes its
    // word for its account; mounting needs root of a namespace first, one level up.
    const QStringList asItself{QStringLiteral("--user"), QStringLiteral("--map-user=%1").arg(m_child.uid()),
                               QStringLiteral("--map-group=%1").arg(m_child.gid())};
    const struct {
        const char* label;
        QString program;
        QStringList arguments;
        QProcessEnvironment extra;
    } cases[] = {
        {"its own program over Sentrel's path",
         QStringLiteral("unshare"),
         {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
          QStringLiteral("sh"), QStringLiteral("-c"),
          QStringLiteral("mount --bind '%1' '%2' && exec unshare %3 '%2'")
              .arg(ownCopy, agent, asItself.join(QLatin1Char(' ')))},
         {}},
        {"Sentrel in namespaces of its own",
         QStringLiteral("unshare"),
         asItself + QStringList{QStringLiteral("--mount"), agent},
         {}},
        {"Sentrel with a library preloaded",
         agent,
         {},
         [] {
             QProcessEnvironment preload;
             preload.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("/nonexistent/libcheat.so"));
             return preload;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QProcess pretender;
        startAsChild(pretender, c.program, c.arguments, c.extra);
        ASSERT_TRUE(pretender.waitForStarted());
        // Past the first heartbeat, 4 s after the start.
        QThread::sleep(6);
        EXPECT_EQ(pretender.state(), QProcess::Running) << "the pretender did not run";
        EXPECT_TRUE(sentrelctl({QStringLiteral("status"), m_child.name()})
                        .out.contains(QStringLiteral("Agent seen: never")));
        pretender.kill();
        pretender.waitForFinished();
    }
}

// A central server that takes the connection and then says nothing: the service answers its other
// callers meanwhile, the join is refused with the reason rather than waited on, and the service
// started again with that link takes its name on the bus before it tries the server.
TEST_F(SentreldTest, ACentralServerThatStaysSilentHoldsNothingUp)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString address =
        QStringLiteral("postgresql://pc:secret@127.0.0.1:%1/sentrel").arg(silent.serverPort());
    QProcess joining;
    QProcessEnvironment onThisBus = QProcessEnvironment::systemEnvironment();
    onThisBus.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress());
    joining.setProcessEnvironment(onThisBus);
    joining.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                   QStringLiteral("--reply-timeout=60000"), QStringLiteral("--dest=org.sentrel.Daemon1"),
                   QStringLiteral("/org/sentrel/Daemon1"), QStringLiteral("org.sentrel.Admin1.JoinCentral"),
                   QStringLiteral("string:") + address, QStringLiteral("array:byte:48")});
    ASSERT_TRUE(joining.waitForStarted());
    // Well inside the seconds the join waits for the silent server, the service answers others.
    QThread::sleep(1);
    const Outcome status = sentrelctl({QStringLiteral("status"), m_child.name()});
    EXPECT_TRUE(status.out.contains(QStringLiteral("Managed: yes"))) << qPrintable(status.out + status.err);
    EXPECT_EQ(joining.state(), QProcess::Running) << "the service answered only once the join was over";
    ASSERT_TRUE(joining.waitForFinished(60000));
    const QString joined = QString::fromLocal8Bit(joining.readAllStandardError());
    EXPECT_NE(joining.exitCode(), 0);
    EXPECT_TRUE(joined.contains(QStringLiteral("Cannot connect to the central server")))
        << qPrintable(joined);
    EXPECT_FALSE(joined.contains(QStringLiteral("NoReply"))) << qPrintable(joined);

    stopDaemon();
    ASSERT_TRUE(m_machine.start()) << "the service did not take its name while the server stayed silent";
    EXPECT_TRUE(
        sentrelctl({QStringLiteral("status"), m_child.name()}).out.contains(QStringLiteral("Managed: yes")));
}

TEST_F(SentreldTest, TheWaitAfterWrongCodesOutlivesARestartOfTheService)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    const Outcome noCode = childEntersCode(QStringLiteral("anything"));
    EXPECT_TRUE(noCode.err.contains(QStringLiteral("org.sentrel.Daemon1.Error.NoCode")))
        << qPrintable(noCode.err);

    const Outcome chosen = sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Tulip 7\nTulip 7\n");
    ASSERT_EQ(chosen.exitCode, 0) << qPrintable(chosen.err);
    EXPECT_EQ(childEntersCode(QStringLiteral("tulip 7")).exitCode, 0);

    // Seven wrong codes, each after the wait the one before earned, earn a wait of 16 s.
    for (int counted = 0, tries = 0; counted < 7 && tries < 200; ++tries) {
        const Outcome wrong = childEntersCode(QStringLiteral("guess%1").arg(counted));
        if (wrong.err.contains(QStringLiteral("org.sentrel.Daemon1.Error.Wait"))) {
            QThread::msleep(500);
            continue;
        }
        ASSERT_TRUE(wrong.err.contains(QStringLiteral("org.sentrel.Daemon1.Error.WrongCode")))
            << qPrintable(wrong.err);
        ++counted;
    }
    const Outcome waiting = childEntersCode(QStringLiteral("tulip 7"));
    EXPECT_TRUE(waiting.err.contains(QStringLiteral("org.sentrel.Daemon1.Error.Wait")))
        << qPrintable(waiting.err);

    stopDaemon();
    startDaemon();
    const Outcome afterRestart = childEntersCode(QStringLiteral("tulip 7"));
    EXPECT_NE(afterRestart.exitCode, 0);
    EXPECT_TRUE(afterRestart.err.contains(QStringLiteral("org.sentrel.Daemon1.Error.Wait")))
        << qPrintable(afterRestart.err);

    // The way out from the root shell: a new code, and the slate is clean for it.
    ASSERT_EQ(sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Rose 2\nRose 2\n").exitCode, 0);
    EXPECT_EQ(childEntersCode(QStringLiteral("ROSE 2")).exitCode, 0);
}

TEST_F(SentreldTest, ParentsMistakesAreToldAndChangeNothing)
{
    const struct {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        const char* says;
    } cases[] = {
        {{QStringLiteral("manage"), QStringLiteral("nosuchaccount")},
         {},
         1,
         "There is no account \"nosuchaccount\"."},
        {{QStringLiteral("manage"), QStringLiteral("root")}, {}, 1, "root cannot be managed."},
        {{QStringLiteral("unmanage"), m_child.name()}, {}, 1, "does not manage the account"},
        {{QStringLiteral("code"), m_child.name()}, "a\na\n", 1, "does not manage the account"},
        {{QStringLiteral("frobnicate")}, {}, 2, "Usage: sentrelctl"},
        {{QStringLiteral("status"), QStringLiteral("a"), QStringLiteral("b")}, {}, 2, "Usage: sentrelctl"},
        {{QStringLiteral("limit"), m_child.name(), QStringLiteral("--day"), QStringLiteral("mon")},
         {},
         2,
         "Usage: sentrelctl"},
        {{QStringLiteral("grant"), m_child.name(), QStringLiteral("ten")}, {}, 2, "Usage: sentrelctl"},
        {{QStringLiteral("grant"), m_child.name(), QStringLiteral("10")},
         {},
         1,
         "does not manage the account"},
    };
    for (const auto& c : cases) {
        const Outcome asRoot = sentrelctl(c.arguments, false, c.input);
        EXPECT_EQ(asRoot.exitCode, c.exitCode) << qPrintable(c.arguments.join(QLatin1Char(' ')));
        EXPECT_TRUE(asRoot.err.contains(QString::fromUtf8(c.says))) << qPrintable(asRoot.err);
    }

    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    const Outcome differ = sentrelctl({QStringLiteral("code"), m_child.name()}, false, "one\ntwo\n");
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_TRUE(differ.err.contains(QStringLiteral("the two codes differ"))) << qPrintable(differ.err);
    EXPECT_FALSE(QFileInfo::exists(childsRules() + QStringLiteral("/code.hash")));
    const struct {
        QStringList arguments;
        const char* says;
    } refused[] = {
        {{QStringLiteral("limit"), m_child.name(), QStringLiteral("--day"), QStringLiteral("funday"),
          QStringLiteral("30")},
         "\"funday\" is not a day"},
        {{QStringLiteral("limit"), m_child.name(), QStringLiteral("1500")},
         "from 0 to 1440 minutes, not 1500"},
        {{QStringLiteral("when-over"), m_child.name(), QStringLiteral("sleep")}, "not \"sleep\""},
        {{QStringLiteral("when-over"), m_child.name(), QStringLiteral("end"), QStringLiteral("--grace"),
          QStringLiteral("-1")},
         "from 0 to 3600 seconds"},
    };
    for (const auto& c : refused) {
        const Outcome said = sentrelctl(c.arguments);
        EXPECT_EQ(said.exitCode, 1) << qPrintable(c.arguments.join(QLatin1Char(' ')));
        EXPECT_TRUE(said.err.contains(QString::fromUtf8(c.says))) << qPrintable(said.err);
    }
    const Outcome byTheChild =
        sentrelctl({QStringLiteral("grant"), m_child.name(), QStringLiteral("60")}, true);
    EXPECT_EQ(byTheChild.exitCode, 1);
    EXPECT_TRUE(byTheChild.err.contains(QStringLiteral("Only root may do this.")))
        << qPrintable(byTheChild.err);
    EXPECT_TRUE(sentrelctl({QStringLiteral("status"), m_child.name()})
                    .out.contains(QStringLiteral("Time left today: 1440 min of 1440\n")));

    stopDaemon();
    const Outcome away = sentrelctl({QStringLiteral("status"), m_child.name()});
    EXPECT_EQ(away.exitCode, 1);
    EXPECT_TRUE(away.err.contains(QStringLiteral("the Sentrel service is not running")))
        << qPrintable(away.err);
    startDaemon();
}

TEST_F(SentreldTest, AParentAllowsTheChildsOtherProgramsADestinationAndTakesItBack)
{
    const Outcome unmanaged = sentrelctl(
        {QStringLiteral("net"), QStringLiteral("allow"), m_child.name(), QStringLiteral("school.example")});
    EXPECT_EQ(unmanaged.exitCode, 1);
    EXPECT_TRUE(unmanaged.err.contains(QStringLiteral("does not manage the account")))
        << qPrintable(unmanaged.err);
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);

    const auto net = [&](const QString& command, const QString& domain = {}) {
        QStringList arguments{QStringLiteral("net"), command, m_child.name()};
        if (!domain.isEmpty())
            arguments << domain;
        return sentrelctl(arguments);
    };
    const Outcome allowed = net(QStringLiteral("allow"), QStringLiteral("School.Example"));
    EXPECT_EQ(allowed.exitCode, 0) << qPrintable(allowed.err);
    EXPECT_EQ(
        allowed.out,
        QStringLiteral("The programs of %1 may reach School.Example from now on.\n").arg(m_child.name()));
    ASSERT_EQ(net(QStringLiteral("allow"), QStringLiteral("games.example")).exitCode, 0);
    const Outcome status = net(QStringLiteral("status"));
    EXPECT_EQ(status.exitCode, 0) << qPrintable(status.err);
    EXPECT_TRUE(status.out.contains(QStringLiteral("Destinations allowed: games.example, school.example\n")))
        << qPrintable(status.out);
    // The service's own tests run it without the network rules, never on the machine's.
    EXPECT_TRUE(status.out.contains(QStringLiteral("is not confined"))) << qPrintable(status.out);

    const struct {
        Outcome said;
        const char* says;
    } refused[] = {
        {net(QStringLiteral("allow"), QStringLiteral("https://x.example/")), "is no domain"},
        {net(QStringLiteral("deny"), QStringLiteral("other.example")),
         "other.example is not an allowed destination."},
        {sentrelctl(
             {QStringLiteral("net"), QStringLiteral("allow"), m_child.name(), QStringLiteral("x.example")},
             true),
         "Only root may do this."},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(c.said.exitCode, 1) << c.says;
        EXPECT_TRUE(c.said.err.contains(QString::fromUtf8(c.says))) << qPrintable(c.said.err);
    }
    ASSERT_EQ(net(QStringLiteral("deny"), QStringLiteral("games.example")).exitCode, 0);
    EXPECT_TRUE(
        net(QStringLiteral("status")).out.contains(QStringLiteral("Destinations allowed: school.example\n")));
    EXPECT_EQ(sentrelctl({QStringLiteral("net"), QStringLiteral("allow"), m_child.name()}).exitCode, 2);
}

// Past its day's limit the child's browsers end at once and every session of its own, a text
// console as well, ends after the grace; a login while the time is over ends again, one after a
// grant lives, and a parent who chose the lock has the session in front locked instead.
TEST_F(SentreldTest, TheChildsDayUsedUpEndsItsBrowsersAndThenItsSessions)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(openThePlanAllDay());
    const Outcome limited = sentrelctl({QStringLiteral("limit"), m_child.name(), QStringLiteral("0")});
    ASSERT_EQ(limited.exitCode, 0) << qPrintable(limited.err);
    EXPECT_TRUE(limited.out.contains(QStringLiteral("0 min every day"))) << qPrintable(limited.out);
    ASSERT_EQ(sentrelctl({QStringLiteral("when-over"), m_child.name(), QStringLiteral("end"),
                          QStringLiteral("--grace"), QStringLiteral("5")})
                  .exitCode,
              0);
    const QString uid = QString::number(m_child.uid());
    const QString browserFile = m_scratch.filePath(QStringLiteral("chromium"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/bin/sleep"), browserFile));
    QProcess browser;
    startAsChild(browser, browserFile, {QStringLiteral("600")});
    ASSERT_TRUE(browser.waitForStarted());
    LogindStandInProcess logind(QStringLiteral(LOGIND_STAND_IN), busAddress(),
                                {QStringLiteral("c1:%1:x11:active").arg(uid),
                                 QStringLiteral("c2:%1:tty:active").arg(uid),
                                 QStringLiteral("c3:0:x11:active")});
    ASSERT_TRUE(logind.ready());
    EXPECT_TRUE(browser.waitForFinished(10000)) << "the browser outlived the day's time";
    const Outcome status = sentrelctl({QStringLiteral("status"), m_child.name()});
    EXPECT_TRUE(status.out.contains(QStringLiteral("Time left today: 0 min of 0"))) << qPrintable(status.out);
    EXPECT_TRUE(status.out.contains(
        QStringLiteral("Limits of the week: mon 0, tue 0, wed 0, thu 0, fri 0, sat 0, sun 0")))
        << qPrintable(status.out);
    EXPECT_TRUE(status.out.contains(QStringLiteral("the session ends after 5 s"))) << qPrintable(status.out);
    QByteArray asked = logind.waitForCall("Terminate c2", 15000);
    asked = logind.waitForCall("Terminate c1", 5000);
    EXPECT_TRUE(asked.contains("Terminate c1") && asked.contains("Terminate c2")) << asked.constData();
    EXPECT_FALSE(asked.contains("c3")) << asked.constData();

    logind.logIn(QStringLiteral("c4:%1:x11:active").arg(uid));
    EXPECT_TRUE(logind.waitForCall("Terminate c4", 15000).contains("Terminate c4"));

    const Outcome granted = sentrelctl({QStringLiteral("grant"), m_child.name(), QStringLiteral("10")});
    EXPECT_EQ(granted.exitCode, 0) << qPrintable(granted.err);
    EXPECT_TRUE(granted.out.contains(QStringLiteral("extra time today: 10 min"))) << qPrintable(granted.out);
    logind.logIn(QStringLiteral("c5:%1:x11:active").arg(uid));
    EXPECT_FALSE(logind.waitForCall("c5", 12000).contains("c5")) << "a session with time left was stopped";

    ASSERT_EQ(sentrelctl({QStringLiteral("when-over"), m_child.name(), QStringLiteral("lock")}).exitCode, 0);
    ASSERT_EQ(sentrelctl({QStringLiteral("grant"), m_child.name(), QStringLiteral("-10")}).exitCode, 0);
    EXPECT_TRUE(logind.waitForCall("Lock c5", 10000).contains("Lock c5"));
}

// The child asks from Sentrel for more time: the parents hear of it, the request is kept once and
// answered by a grant or a refusal, and the child's own dbus-send asks for nothing.
TEST_F(SentreldTest, AChildsRequestForTimeWaitsForAParentsAnswer)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    QProcess monitor;
    monitor.setProcessEnvironment([&] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress());
        return environment;
    }());
    monitor.start(QStringLiteral("dbus-monitor"),
                  {QStringLiteral("--system"), QStringLiteral("type='signal',member='TimeRequested'")});
    ASSERT_TRUE(monitor.waitForStarted());
    QThread::msleep(500);
    const auto ask = [&](const char* minutes) {
        return run(QStringLiteral(AGENT_STAND_IN),
                   {QStringLiteral("ask"), QString::fromUtf8(minutes), QStringLiteral("homework\tis long")},
                   true);
    };
    const Outcome first = ask("30");
    EXPECT_EQ(first.out.trimmed(), QStringLiteral("asked")) << qPrintable(first.err);
    EXPECT_EQ(ask("15").out.trimmed(), QStringLiteral("A request is already waiting for a parent's answer."));
    const Outcome pretended =
        run(QStringLiteral("dbus-send"),
            {QStringLiteral("--system"), QStringLiteral("--print-reply"),
             QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
             QStringLiteral("org.sentrel.Agent1.AskForTime"), QStringLiteral("int32:60"),
             QStringLiteral("string:me")},
            true);
    EXPECT_TRUE(pretended.err.contains(QStringLiteral("Only Sentrel"))) << qPrintable(pretended.err);

    const Outcome listed = sentrelctl({QStringLiteral("requests")});
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^%1  \\d\\d:\\d\\d  30 min  waiting  homework is long\n$").arg(m_child.name()))
            .match(listed.out)
            .hasMatch())
        << qPrintable(listed.out) << qPrintable(listed.err);
    EXPECT_TRUE(sentrelctl({QStringLiteral("status"), m_child.name()}).exitCode == 0);
    ASSERT_EQ(sentrelctl({QStringLiteral("grant"), m_child.name(), QStringLiteral("30")}).exitCode, 0);
    EXPECT_TRUE(sentrelctl({QStringLiteral("requests"), m_child.name()})
                    .out.contains(QStringLiteral("30 min  granted")));

    EXPECT_EQ(ask("60").out.trimmed(), QStringLiteral("asked"));
    const Outcome refused = sentrelctl({QStringLiteral("refuse"), m_child.name()});
    EXPECT_EQ(refused.exitCode, 0) << qPrintable(refused.err);
    const Outcome again = sentrelctl({QStringLiteral("refuse"), m_child.name()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("No request of %1 is waiting.").arg(m_child.name())))
        << qPrintable(again.err);
    EXPECT_EQ(ask("15").out.trimmed(), QStringLiteral("asked"));
    EXPECT_EQ(ask("15").out.trimmed(), QStringLiteral("A request is already waiting for a parent's answer."));
    // A parent at the child's screen gives the time with the code, and so answers the request.
    ASSERT_EQ(sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Tulip 7\nTulip 7\n").exitCode, 0);
    const auto giveWith = [&](const char* code) {
        return run(QStringLiteral("dbus-send"),
                   {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
                    QStringLiteral("org.sentrel.Parent1.GiveTime"),
                    QStringLiteral("string:") + QLatin1String(code), QStringLiteral("int32:15")},
                   true);
    };
    EXPECT_TRUE(giveWith("tulip").err.contains(QStringLiteral("This is not the secret code.")));
    const Outcome given = giveWith("TULIP 7");
    EXPECT_TRUE(given.out.contains(QStringLiteral("int32 45"))) << qPrintable(given.out + given.err);
    EXPECT_TRUE(sentrelctl({QStringLiteral("requests"), m_child.name()})
                    .out.contains(QStringLiteral("15 min  granted")));
    EXPECT_EQ(ask("15").out.trimmed(), QStringLiteral("No more requests today: 3 were made."));

    monitor.waitForReadyRead(2000);
    const QByteArray heard = monitor.readAll();
    monitor.kill();
    monitor.waitForFinished();
    EXPECT_EQ(heard.count("member=TimeRequested"), 3) << heard.constData();
    EXPECT_TRUE(heard.contains("homework is long")) << heard.constData();
}

// The reason a child gives is for the parents: a parent of the sudo group hears the request with a
// subscription of their own, and an account outside that group, the child's here, hears nothing,
// though the bus answers it as ever.
TEST_F(SentreldTest, OnlyTheParentsHearAChildsRequestForTime)
{
    ThrowawayAccount parent(m_scratch.filePath(QStringLiteral("parent")), QStringLiteral("parent"),
                            QStringLiteral("sudo"));
    ASSERT_FALSE(parent.name().isEmpty());
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    const QString subscription = QStringLiteral("type='signal',interface='org.sentrel.Admin1'");
    QProcess parentListens;
    parentListens.setProcessEnvironment([&] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress());
        return environment;
    }());
    parentListens.start(QStringLiteral("setpriv"),
                        {QStringLiteral("--reuid=%1").arg(parent.uid()),
                         QStringLiteral("--regid=%1").arg(parent.gid()), QStringLiteral("--init-groups"),
                         QStringLiteral("--"), QStringLiteral("dbus-monitor"), QStringLiteral("--system"),
                         subscription});
    QProcess childListens;
    startAsChild(childListens, QStringLiteral("dbus-monitor"), {QStringLiteral("--system"), subscription});
    ASSERT_TRUE(parentListens.waitForStarted() && childListens.waitForStarted());
    QThread::msleep(500);

    ASSERT_EQ(run(QStringLiteral(AGENT_STAND_IN),
                  {QStringLiteral("ask"), QStringLiteral("30"), QStringLiteral("a secret")}, true)
                  .out.trimmed(),
              QStringLiteral("asked"));
    QByteArray parentHeard;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            parentListens.waitForReadyRead(100);
            parentHeard += parentListens.readAll();
            return parentHeard.contains("a secret");
        },
        10000))
        << parentHeard.constData();
    childListens.waitForReadyRead(500);
    const QByteArray childHeard = childListens.readAll();
    for (QProcess* listener : {&parentListens, &childListens}) {
        listener->kill();
        listener->waitForFinished();
    }
    EXPECT_TRUE(childHeard.contains("NameAcquired")) << "the child's subscription never reached the bus";
    EXPECT_FALSE(childHeard.contains("TimeRequested")) << childHeard.constData();
}

// What the child's Sentrel reports is kept on the machine, for the parent's report, and what is
// older than it is kept goes.
TEST_F(SentreldTest, TheUsageIsKeptOnTheMachineForTheReportAndTheOldGoes)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    for (const QStringList& report :
         {QStringList{QStringLiteral("blocked"), QStringLiteral("black list"),
                      QStringLiteral("https://listed.example/")},
          QStringList{QStringLiteral("blocked"), QStringLiteral("black list"),
                      QStringLiteral("https://listed.example/b")},
          QStringList{QStringLiteral("visited"), QStringLiteral("school.example")}})
        ASSERT_EQ(run(QStringLiteral(AGENT_STAND_IN), report, true).exitCode, 0);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const Outcome report = sentrelctl({QStringLiteral("report"), m_child.name()});
    EXPECT_EQ(report.exitCode, 0) << qPrintable(report.err);
    EXPECT_TRUE(report.out.contains(QStringLiteral("Pages blocked:\n  %1  black list  2\n").arg(today)))
        << qPrintable(report.out);
    EXPECT_TRUE(report.out.contains(QStringLiteral("Sites visited:\n  %1  school.example  1\n").arg(today)))
        << qPrintable(report.out);
    EXPECT_TRUE(report.out.contains(QStringLiteral("Sites blocked:\n  %1  listed.example  2\n").arg(today)))
        << qPrintable(report.out);

    // Rows from long ago, as a machine running since then holds them.
    stopDaemon();
    {
        auto kept = SqliteConnection::open(childsRules() + QStringLiteral("/.service/usage.db"),
                                           SqliteConnection::Mode::OpenExisting);
        ASSERT_TRUE(kept.ok()) << qPrintable(kept.error());
        const auto keepOld = [&](const QString& sql, int daysAgo) {
            Statement old(*kept.value(), sql);
            old.bind(1, QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate));
            old.step();
            return old.failed() ? old.error() : QString();
        };
        const QString site =
            QStringLiteral("INSERT INTO visited (day, what, count) VALUES (?, 'old.example', 5)");
        const QString minutes = QStringLiteral("INSERT INTO minutes (day, count) VALUES (?, 5)");
        for (const auto& [sql, daysAgo] :
             {std::pair{site, 20}, std::pair{site, 40}, std::pair{minutes, 100}, std::pair{minutes, 401}})
            EXPECT_EQ(keepOld(sql, daysAgo), QString());
    }
    startDaemon();
    ASSERT_EQ(sentrelctl({QStringLiteral("retention"), m_child.name(), QStringLiteral("25")}).exitCode, 0);
    QThread::sleep(4);
    const Outcome year = sentrelctl(
        {QStringLiteral("report"), m_child.name(), QStringLiteral("--days"), QStringLiteral("400")});
    EXPECT_TRUE(year.out.contains(QDate::currentDate().addDays(-20).toString(Qt::ISODate) +
                                  QStringLiteral("  old.example")))
        << qPrintable(year.out);
    EXPECT_FALSE(year.out.contains(QDate::currentDate().addDays(-40).toString(Qt::ISODate)))
        << qPrintable(year.out);
    EXPECT_TRUE(
        year.out.contains(QDate::currentDate().addDays(-100).toString(Qt::ISODate) + QStringLiteral("  5")))
        << qPrintable(year.out);
    EXPECT_FALSE(year.out.contains(QDate::currentDate().addDays(-401).toString(Qt::ISODate)))
        << qPrintable(year.out);
    const Outcome wrong = sentrelctl({QStringLiteral("retention"), m_child.name(), QStringLiteral("0")});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("from 1 to 400 days, not 0"))) << qPrintable(wrong.err);
    const QFileInfo keptFile(childsRules() + QStringLiteral("/.service/usage.db"));
    EXPECT_EQ(keptFile.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

// The login stack asks before a session starts: the child outside its time is refused and told why,
// root and an account not managed pass, and so does everyone while the service does not answer.
TEST_F(SentreldTest, ALoginOutsideTheAllowedTimeIsRefusedBeforeItStarts)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(openThePlanAllDay());
    ASSERT_EQ(sentrelctl({QStringLiteral("limit"), m_child.name(), QStringLiteral("0")}).exitCode, 0);
    const auto logIn = [&](const QString& account) {
        QProcess check;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PAM_USER"), account);
        environment.insert(QStringLiteral("PAM_TYPE"), QStringLiteral("account"));
        // What the environment names is never the bus it asks.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nowhere"));
        check.setProcessEnvironment(environment);
        check.start(QStringLiteral(SENTREL_LOGIN_CHECK), {QStringLiteral("--bus"), busAddress()});
        EXPECT_TRUE(check.waitForFinished(10000));
        return Outcome{check.exitCode(), QString::fromUtf8(check.readAllStandardOutput()), {}};
    };
    const Outcome child = logIn(m_child.name());
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_TRUE(child.out.startsWith(
        QStringLiteral("Sentrel: the time of %1 is over. Internet is over until tomorrow")
            .arg(m_child.name())))
        << qPrintable(child.out);
    EXPECT_EQ(logIn(QStringLiteral("root")).exitCode, 0);
    EXPECT_EQ(logIn(QStringLiteral("nobody")).exitCode, 0);
    ASSERT_EQ(sentrelctl({QStringLiteral("grant"), m_child.name(), QStringLiteral("5")}).exitCode, 0);
    EXPECT_EQ(logIn(m_child.name()).exitCode, 0);
    ASSERT_EQ(sentrelctl({QStringLiteral("grant"), m_child.name(), QStringLiteral("-5")}).exitCode, 0);
    stopDaemon();
    EXPECT_EQ(logIn(m_child.name()).exitCode, 0) << "a login was refused with no service to ask";
    startDaemon();
}

// The child's session is in front but behind its lock screen, as the login manager says: over a
// minute of it costs no time. (A session in use is counted: ManagedAgentE2E.)
TEST_F(SentreldTest, ASessionInFrontBehindItsLockScreenCostsNoTime)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    LogindStandInProcess logind(QStringLiteral(LOGIND_STAND_IN), busAddress(),
                                {QStringLiteral("c1:%1:x11:active:locked").arg(m_child.uid())});
    ASSERT_TRUE(logind.ready());
    QThread::sleep(70);
    const Outcome status = sentrelctl({QStringLiteral("status"), m_child.name()});
    EXPECT_TRUE(status.out.contains(QStringLiteral("Minutes used today: 0"))) << qPrintable(status.out);
}

TEST_F(SentreldTest, AKilledAgentCostsTheChildItsBrowsersAndThenItsSession)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(openThePlanAllDay());
    LogindStandInProcess logind(QStringLiteral(LOGIND_STAND_IN), busAddress(),
                                {QStringLiteral("c1:%1:x11:active").arg(m_child.uid())});
    ASSERT_TRUE(logind.ready());
    // Sentrel runs in the account with a browser of its own, Debian's Chromium with no window;
    // the child starts one more beside it, sleep under a browser's name.
    const QString browserFile = m_scratch.filePath(QStringLiteral("chromium"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/bin/sleep"), browserFile));
    QProcess agent;
    startAsChild(agent, QStringLiteral(AGENT_STAND_IN),
                 {QStringLiteral("/usr/lib/chromium/chromium"), QStringLiteral("--headless=new"),
                  QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                  QStringLiteral("--user-data-dir=") + m_child.home() + QStringLiteral("/profile"),
                  QStringLiteral("about:blank")});
    ASSERT_TRUE(agent.waitForReadyRead(10000));
    const qint64 agentsBrowser =
        QString::fromUtf8(agent.readLine()).section(QLatin1Char(' '), 1).toLongLong();
    ASSERT_GT(agentsBrowser, 0);
    const auto agentsBrowserRuns = [&] { return processRuns(agentsBrowser); };
    QProcess childsOwn;
    startAsChild(childsOwn, browserFile, {QStringLiteral("600")});
    ASSERT_TRUE(childsOwn.waitForStarted());

    // The browser Sentrel did not start is ended; Sentrel's own lives on, and the session too.
    EXPECT_TRUE(childsOwn.waitForFinished(15000)) << "a browser Sentrel cannot watch lived on";
    QThread::sleep(20);
    EXPECT_TRUE(agentsBrowserRuns());
    EXPECT_FALSE(logind.waitForCall("c1", 0).contains("c1"));

    agent.kill();
    agent.waitForFinished();
    // The agent is killed: within 20 s its browser is ended, within 75 s the session is ended.
    QElapsedTimer silent;
    silent.start();
    while (agentsBrowserRuns() && silent.elapsed() < 20000)
        QThread::msleep(200);
    EXPECT_FALSE(agentsBrowserRuns()) << "the browser outlived a silent agent";
    EXPECT_TRUE(logind.waitForCall("Terminate c1", 75000 - static_cast<int>(silent.elapsed()))
                    .contains("Terminate c1"));
    ::kill(static_cast<pid_t>(agentsBrowser), SIGKILL);
}

// The child holds its rules open in a read transaction, and a lock of its own on the file besides:
// a parent's change is made all the same, and the child's next look finds it.
TEST_F(SentreldTest, AReaderOfTheRulesNeverHoldsUpAParentsChange)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_EQ(sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Tulip 7\nTulip 7\n").exitCode, 0);
    const QString sites = DataFolder(childsRules()).sitesDatabase();
    QProcess reader;
    startAsChild(reader, QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import fcntl, sqlite3, sys\n"
                                 "held = open(sys.argv[1], 'rb')\n"
                                 "fcntl.lockf(held, fcntl.LOCK_SH)\n"
                                 "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                 "c.execute('BEGIN')\n"
                                 "c.execute('SELECT count(*) FROM liste').fetchall()\n"
                                 "print('holding', flush=True)\n"
                                 "sys.stdin.read()\n"),
                  sites});
    ASSERT_TRUE(reader.waitForReadyRead(10000))
        << qPrintable(QString::fromLocal8Bit(reader.readAllStandardError()));
    ASSERT_TRUE(reader.readLine().startsWith("holding"));

    const Outcome parent = run(QStringLiteral(PARENT_AT_AGENT), {QStringLiteral("TULIP 7")}, true);
    EXPECT_TRUE(parent.out.contains(QStringLiteral("add: done"))) << qPrintable(parent.out + parent.err);
    reader.kill();
    reader.waitForFinished();
    Result<std::unique_ptr<SiteDatabase>> read = SiteDatabase::open(sites);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error());
    auto liste = read.value()->OpenRecordset(QStringLiteral("liste"));
    ASSERT_TRUE(liste.ok());
    const Result<bool> found = seekAddressRow(*liste.value(), QStringLiteral("listed.example"));
    EXPECT_TRUE(found.ok() && found.value());
}

TEST_F(SentreldTest, AParentsChangesFromTheAgentCarryTheCodeAndReachTheServicesRules)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_EQ(sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Tulip 7\nTulip 7\n").exitCode, 0);
    const DataFolder rules(childsRules());

    const Outcome guessed = run(QStringLiteral(PARENT_AT_AGENT), {QStringLiteral("tulip")}, true);
    EXPECT_EQ(guessed.exitCode, 1) << qPrintable(guessed.out);
    EXPECT_TRUE(guessed.out.contains(QStringLiteral("code refused"))) << qPrintable(guessed.out);

    const Outcome parent = run(QStringLiteral(PARENT_AT_AGENT), {QStringLiteral("TULIP 7")}, true);
    EXPECT_EQ(parent.exitCode, 0) << qPrintable(parent.out + parent.err);
    const QStringList expected = {
        QStringLiteral("rules: ") + rules.path(),
        QStringLiteral("add: done"),
        QStringLiteral("add again: ") + kAddressAlreadyListed,
        QStringLiteral("setting: done"),
        QStringLiteral("plan: done"),
        QStringLiteral("programs: done"),
        QStringLiteral("limit: done"),
        QStringLiteral("give: 10"),
        // Once the settings are locked again, a change carries no code, and the service refuses it.
        QStringLiteral("locked: This is not the secret code."),
        QStringLiteral("changes told: 5"),
    };
    EXPECT_EQ(parent.out.trimmed().split(QLatin1Char('\n')), expected);

    EXPECT_EQ(loadPlan(rules.planFile()).value(0), QStringLiteral("2-10:00:00 - 11:00:00"));
    EXPECT_EQ(ReadProgramList(rules.programFile()), QStringLiteral("solitaire\r\n"));
    EXPECT_TRUE(sentrelctl({QStringLiteral("status"), m_child.name()})
                    .out.contains(QStringLiteral(
                        "Limits of the week: mon 75, tue 75, wed 75, thu 75, fri 75, sat 75, sun 75")));
    Result<std::unique_ptr<SiteDatabase>> sites = SiteDatabase::open(rules.sitesDatabase());
    ASSERT_TRUE(sites.ok()) << qPrintable(sites.error());
    EXPECT_EQ(readSettingsRecord(*sites.value()).level, std::optional<qint16>(1));
    for (const char* address : {"listed.example", "late.example"}) {
        auto liste = sites.value()->OpenRecordset(QStringLiteral("liste"));
        ASSERT_TRUE(liste.ok());
        const Result<bool> found = seekAddressRow(*liste.value(), QString::fromLatin1(address));
        EXPECT_EQ(found.ok() && found.value(), QByteArray(address) == "listed.example") << address;
    }
    // The files the service wrote stay the child's to read, and root's alone to write.
    for (const QString& file : {rules.planFile(), rules.programFile(), rules.sitesDatabase()}) {
        const QFileInfo info(file);
        EXPECT_EQ(info.ownerId(), 0u) << qPrintable(file);
        EXPECT_TRUE(info.permissions().testFlag(QFileDevice::ReadOther)) << qPrintable(file);
        EXPECT_FALSE(info.permissions().testFlag(QFileDevice::WriteOther)) << qPrintable(file);
    }
}

TEST_F(SentreldTest, TheServiceImportsCategoriesFromWhatTheChildCanReadAndNothingElse)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_EQ(sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Tulip 7\nTulip 7\n").exitCode, 0);
    const auto listFile = [&](const QString& name, QFileDevice::Permissions permissions) {
        const QString path = m_scratch.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("games.example\nplay.example\n");
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    };
    const QString readable =
        listFile(QStringLiteral("games.txt"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QString rootsOwn = listFile(QStringLiteral("secret.txt"), QFileDevice::ReadOwner);

    const Outcome imported =
        run(QStringLiteral(PARENT_AT_AGENT),
            {QStringLiteral("import"), QStringLiteral("tulip 7"), readable, QStringLiteral("games")}, true);
    EXPECT_EQ(imported.out, QStringLiteral("rules: %1\nimport: 2 stored\nremove: done\n").arg(childsRules()))
        << qPrintable(imported.err);

    const Outcome refused =
        run(QStringLiteral(PARENT_AT_AGENT),
            {QStringLiteral("import"), QStringLiteral("tulip 7"), rootsOwn, QStringLiteral("secret")}, true);
    EXPECT_TRUE(refused.out.contains(QStringLiteral("import: %1 cannot be opened.").arg(rootsOwn)))
        << qPrintable(refused.out);
    Result<std::unique_ptr<SiteDatabase>> sites =
        SiteDatabase::open(DataFolder(childsRules()).sitesDatabase());
    ASSERT_TRUE(sites.ok());
    EXPECT_FALSE(sites.value()->namedByCategory(QStringLiteral("http://games.example/")).value());
}

TEST_F(SentreldTest, AnAgentWhoseAccountIsGivenBackKeepsTheRulesItHolds)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    QProcess agent;
    startAsChild(agent, QStringLiteral(PARENT_AT_AGENT), {QStringLiteral("listen")});
    ASSERT_TRUE(agent.waitForReadyRead(10000));
    ASSERT_TRUE(agent.readLine().startsWith("rules: "));

    ASSERT_EQ(sentrelctl({QStringLiteral("unmanage"), m_child.name()}).exitCode, 0);
    // Its rules' folder is gone: reading them again would leave it with no plan and no lists.
    EXPECT_FALSE(agent.waitForReadyRead(3000)) << agent.readAll().constData();
    agent.kill();
    agent.waitForFinished();
}

TEST_F(SentreldTest, UnmanagingGivesTheAccountBackToItself)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    const Outcome listed = sentrelctl({QStringLiteral("status")});
    EXPECT_TRUE(listed.out.contains(QStringLiteral("Account: ") + m_child.name())) << qPrintable(listed.out);

    const Outcome unmanaged = sentrelctl({QStringLiteral("unmanage"), m_child.name()});
    EXPECT_EQ(unmanaged.exitCode, 0) << qPrintable(unmanaged.err);
    EXPECT_FALSE(QFileInfo::exists(childsRules()));
    const Outcome status = sentrelctl({QStringLiteral("status"), m_child.name()});
    EXPECT_TRUE(status.out.contains(QStringLiteral("Managed: no"))) << qPrintable(status.out);
    EXPECT_TRUE(
        sentrelctl({QStringLiteral("status")}).out.contains(QStringLiteral("Sentrel manages no account.")));
}

} // namespace
