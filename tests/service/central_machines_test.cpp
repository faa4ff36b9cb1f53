// SPDX-License-Identifier: GPL-3.0-or-later
// Two machines, each with the real sentreld on a bus of its own, following one group of a central
// server: the same child's account managed on both, as on two PCs of a family.
#include "central/central_connection.h"
#include "console/bus_parents_service.h"
#include "postgres_cluster.h"
#include "service_machine.h"
#include "store/sqlite_connection.h"
#include "throwaway_account.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QByteArray kGroupsCode = "Parent 7\nParent 7\n";

class CentralMachinesTest : public ::testing::Test {
protected:
    CentralMachinesTest()
    {
        // Every account must reach the buses' sockets and read the services' folders.
        for (const QString& folder : {m_scratch.path(), m_scratch.filePath(QStringLiteral("a")),
                                      m_scratch.filePath(QStringLiteral("b"))})
            ServiceMachine::openToEveryAccount(folder);
        m_machines[0] = std::make_unique<ServiceMachine>(m_scratch.filePath(QStringLiteral("a")), m_child);
        m_machines[1] = std::make_unique<ServiceMachine>(m_scratch.filePath(QStringLiteral("b")), m_child);
    }

    void SetUp() override
    {
        ASSERT_EQ(geteuid(), 0u) << "the service's tests make an account and run as it: run them as root";
        ASSERT_FALSE(m_child.name().isEmpty()) << "useradd could not make the child's account";
        ASSERT_TRUE(m_cluster.error().isEmpty()) << m_cluster.error().toStdString();
        const Outcome ready = m_machines[0]->sentrelctl(
            {QStringLiteral("central"), QStringLiteral("init"), m_cluster.adminAddress()});
        ASSERT_EQ(ready.exitCode, 0) << ready.err.toStdString();
        for (const auto& machine : m_machines) {
            ASSERT_TRUE(machine->start());
            const Outcome managed = machine->sentrelctl({QStringLiteral("manage"), m_child.name()});
            ASSERT_EQ(managed.exitCode, 0) << managed.err.toStdString();
        }
    }

    // Both machines run on this one, so each is given a name of its own.
    Outcome join(const ServiceMachine& machine, const QString& address, const QByteArray& input = {})
    {
        const QString name =
            &machine == m_machines[0].get() ? QStringLiteral("pc-a") : QStringLiteral("pc-b");
        return machine.sentrelctl({QStringLiteral("central"), QStringLiteral("join"),
                                   QStringLiteral("--name"), name, address, QStringLiteral("lab")},
                                  false, input);
    }

    ~CentralMachinesTest() override
    {
        for (const QString& name : m_consoleConnections)
            QDBusConnection::disconnectFromBus(name);
    }

    // The parents' console of `machine`, on a connection named after its bus: Qt gives back the
    // connection of a name already used, whatever bus it was made for.
    std::unique_ptr<BusParentsService> consoleOf(const ServiceMachine& machine)
    {
        const QString name = QStringLiteral("console of ") + machine.busAddress();
        if (!m_consoleConnections.contains(name))
            m_consoleConnections << name;
        return std::make_unique<BusParentsService>(QDBusConnection::connectToBus(machine.busAddress(), name));
    }

    // Whether the machine's copy lists `address` within `patience`.
    static bool listsWithin(const ServiceMachine& machine, const QString& address, int patience)
    {
        QElapsedTimer waited;
        waited.start();
        do {
            auto sites = SqliteConnection::open(machine.childsRules() + QStringLiteral("/sites.db"),
                                                SqliteConnection::Mode::OpenExisting);
            if (sites.ok()) {
                Statement listed(*sites.value(), QStringLiteral("SELECT 1 FROM liste WHERE URL = ?"));
                listed.bind(1, address);
                if (listed.step())
                    return true;
            }
            QThread::msleep(50);
        } while (waited.elapsed() < patience);
        return false;
    }

    static QByteArray planOf(const ServiceMachine& machine)
    {
        QFile plan(machine.childsRules() + QStringLiteral("/plan.don"));
        return plan.open(QIODevice::ReadOnly) ? plan.readAll() : QByteArray();
    }

    QTemporaryDir m_scratch;
    PostgresCluster m_cluster;
    ThrowawayAccount m_child{m_scratch.filePath(QStringLiteral("home"))};
    std::unique_ptr<ServiceMachine> m_machines[2];
    QStringList m_consoleConnections;
};

TEST_F(CentralMachinesTest, ASiteAParentListsOnOneMachineIsListedOnBothAndThePlanOfTheServerReachesBoth)
{
    const Outcome first = join(*m_machines[0], m_cluster.adminAddress(), kGroupsCode);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("The group lab is new"))) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("follows the group lab"))) << first.out.toStdString();
    const Outcome second = join(*m_machines[1], m_cluster.adminAddress());
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_FALSE(second.out.contains(QStringLiteral("is new")));

    // The parent at the child's screen on the first machine, through the agent's own client: the
    // editors' path. The code is the group's.
    const Outcome parent =
        m_machines[0]->run(QStringLiteral(PARENT_AT_AGENT), {QStringLiteral("Parent 7")}, true);
    EXPECT_TRUE(parent.out.contains(QStringLiteral("add: done"))) << parent.out.toStdString();
    EXPECT_TRUE(listsWithin(*m_machines[0], QStringLiteral("listed.example"), 0));
    EXPECT_TRUE(listsWithin(*m_machines[1], QStringLiteral("listed.example"), 2000));

    // The plan changed on the server, by its administrator.
    const Result<std::unique_ptr<CentralConnection>> admin =
        CentralConnection::open(parseCentralAddress(m_cluster.adminAddress()).value());
    ASSERT_TRUE(admin.ok()) << admin.error().toStdString();
    ASSERT_TRUE(admin.value()
                    ->run(QStringLiteral(
                              "UPDATE sentrel.groups SET plan = ?, version = version + 1 WHERE name = 'lab'"),
                          {QStringLiteral("2-07:00:00 - 08:00:00;\r\n")})
                    .ok());
    QElapsedTimer waited;
    waited.start();
    while ((planOf(*m_machines[0]) != "2-07:00:00 - 08:00:00;\r\n" ||
            planOf(*m_machines[1]) != "2-07:00:00 - 08:00:00;\r\n") &&
           waited.elapsed() < 2000)
        QThread::msleep(50);
    EXPECT_EQ(planOf(*m_machines[0]), "2-07:00:00 - 08:00:00;\r\n");
    EXPECT_EQ(planOf(*m_machines[1]), "2-07:00:00 - 08:00:00;\r\n");

    const Outcome report = m_machines[0]->sentrelctl(
        {QStringLiteral("central"), QStringLiteral("report"), QStringLiteral("--days"), QStringLiteral("3")});
    EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(report.out.contains(QStringLiteral("Group lab, the last 3 days")))
        << report.out.toStdString();

    // The second machine leaves: it keeps the group's rules as they were, and takes no more.
    const Outcome left = m_machines[1]->sentrelctl({QStringLiteral("central"), QStringLiteral("leave")});
    EXPECT_EQ(left.exitCode, 0) << left.err.toStdString();
    ASSERT_TRUE(
        admin.value()
            ->run(QStringLiteral("INSERT INTO sentrel.addresses (group_id, list, address, version) "
                                 "SELECT id, 'liste', 'later.example', version + 1 FROM sentrel.groups; "
                                 "UPDATE sentrel.groups SET version = version + 1"))
            .ok());
    EXPECT_TRUE(listsWithin(*m_machines[0], QStringLiteral("later.example"), 2000));
    EXPECT_FALSE(listsWithin(*m_machines[1], QStringLiteral("later.example"), 1000));
    EXPECT_TRUE(listsWithin(*m_machines[1], QStringLiteral("listed.example"), 0));
    EXPECT_EQ(m_machines[1]->sentrelctl({QStringLiteral("central"), QStringLiteral("report")}).exitCode, 1);
}

TEST_F(CentralMachinesTest, CategoriesAParentImportsOnOneMachineGoToTheGroupAndComeBackToBoth)
{
    ASSERT_EQ(join(*m_machines[0], m_cluster.adminAddress(), kGroupsCode).exitCode, 0);
    ASSERT_EQ(join(*m_machines[1], m_cluster.adminAddress()).exitCode, 0);
    const QString lists = m_scratch.filePath(QStringLiteral("games.txt"));
    QFile file(lists);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("games.example\nplay.example\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));

    // Imported, then removed, as the parent does from the import window.
    const Outcome imported = m_machines[0]->run(
        QStringLiteral(PARENT_AT_AGENT),
        {QStringLiteral("import"), QStringLiteral("parent 7"), lists, QStringLiteral("games")}, true);
    EXPECT_TRUE(imported.out.endsWith(QStringLiteral("import: 2 stored\nremove: done\n")))
        << imported.out.toStdString();
    const Result<std::unique_ptr<CentralConnection>> admin =
        CentralConnection::open(parseCentralAddress(m_cluster.adminAddress()).value());
    ASSERT_TRUE(admin.ok());
    Result<QSqlQuery> category = admin.value()->run(
        QStringLiteral("SELECT removed, version FROM sentrel.categories WHERE name = 'games'"));
    ASSERT_TRUE(category.ok() && category.value().next()) << "the category never reached the server";
    EXPECT_TRUE(category.value().value(0).toBool());

    // An administrator of one machine has no group's code to give: the group's rules change on the
    // server, or from Sentrel's window with the code.
    const Outcome byTheAdministrator = m_machines[0]->run(
        QStringLiteral("dbus-send"),
        {QStringLiteral("--system"), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
         QStringLiteral("org.sentrel.Admin1.RemoveCategoryFrom"), QStringLiteral("string:") + m_child.name(),
         QStringLiteral("string:games")});
    EXPECT_NE(byTheAdministrator.exitCode, 0);
    EXPECT_TRUE(
        byTheAdministrator.err.contains(QStringLiteral("follows the group \"lab\" of the central server")))
        << byTheAdministrator.err.toStdString();
}

TEST_F(CentralMachinesTest, WithoutTheServerBothKeepTheirCopyAndQueueAndOnceItIsBackEachRowArrivesOnce)
{
    ASSERT_EQ(join(*m_machines[0], m_cluster.adminAddress(), kGroupsCode).exitCode, 0);
    ASSERT_EQ(join(*m_machines[1], m_cluster.adminAddress()).exitCode, 0);
    ASSERT_EQ(
        m_machines[0]->run(QStringLiteral(PARENT_AT_AGENT), {QStringLiteral("Parent 7")}, true).exitCode, 0);
    ASSERT_TRUE(listsWithin(*m_machines[1], QStringLiteral("listed.example"), 2000));

    ASSERT_TRUE(m_cluster.stop()) << m_cluster.error().toStdString();
    const auto report = [](const ServiceMachine& machine, const char* address) {
        return machine.run(
            QStringLiteral(SENTREL_TEST_AGENT),
            {QStringLiteral("blocked"), QStringLiteral("black list"), QString::fromUtf8(address)}, true);
    };
    for (const auto& machine : m_machines) {
        EXPECT_EQ(report(*machine, "http://listed.example/while-away").exitCode, 0);
        // The filter's copy is whole.
        EXPECT_TRUE(listsWithin(*machine, QStringLiteral("listed.example"), 0));
    }
    // A parent's change cannot be made without the server, and says so.
    const Outcome refused =
        m_machines[0]->run(QStringLiteral(PARENT_AT_AGENT), {QStringLiteral("Parent 7")}, true);
    EXPECT_FALSE(refused.out.contains(QStringLiteral("add: done"))) << refused.out.toStdString();

    ASSERT_TRUE(m_cluster.start()) << m_cluster.error().toStdString();
    const Result<std::unique_ptr<CentralConnection>> admin =
        CentralConnection::open(parseCentralAddress(m_cluster.adminAddress()).value());
    ASSERT_TRUE(admin.ok()) << admin.error().toStdString();
    const auto arrived = [&] {
        Result<QSqlQuery> rows = admin.value()->run(QStringLiteral(
            "SELECT count(*) FROM sentrel.usage WHERE address = 'http://listed.example/while-away'"));
        return rows.ok() && rows.value().next() ? rows.value().value(0).toInt() : -1;
    };
    // Each link finds the server back at its next catch-up, at most 15 s on.
    QElapsedTimer waited;
    waited.start();
    while (arrived() < 2 && waited.elapsed() < 40000)
        QThread::msleep(200);
    EXPECT_EQ(arrived(), 2);
    // Sent once each, whatever the tries before: more reports send nothing again.
    for (const auto& machine : m_machines)
        EXPECT_EQ(report(*machine, "http://listed.example/after").exitCode, 0);
    QThread::msleep(500);
    EXPECT_EQ(arrived(), 2);
}

TEST_F(CentralMachinesTest, AServerWhoseCertificateTheAuthorityDidNotSignIsRefusedAtTheJoin)
{
    const Outcome refused = join(*m_machines[0],
                                 m_cluster.address(QString::fromUtf8(PostgresCluster::kAdmin),
                                                   QString::fromUtf8(PostgresCluster::kAdminPassword),
                                                   m_cluster.strangerAuthority()),
                                 kGroupsCode);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("certificate"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(m_machines[0]->stateFolder() + QStringLiteral("/.central/link")));
}

// What the parents' console hears from a machine's service, once it answers.
template <typename Value, typename Call> Value askedOf(BusParentsService& service, Call call)
{
    std::optional<Value> got;
    call(service, [&got](const Value& told) { got = told; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 20000));
    return got.value_or(Value::failure(QStringLiteral("no answer")));
}

TEST_F(CentralMachinesTest, AnInvitationLetsOneMachineInWithoutTheOwnersPasswordThenIsRefused)
{
    const Outcome invited = m_machines[0]->sentrelctl({QStringLiteral("central"), QStringLiteral("invite"),
                                                       m_cluster.adminAddress(), QStringLiteral("lab")},
                                                      false, kGroupsCode);
    ASSERT_EQ(invited.exitCode, 0) << invited.err.toStdString();
    const QString invitation = invited.out.trimmed();
    ASSERT_TRUE(invitation.startsWith(QStringLiteral("sentrel-invitation:"))) << invited.out.toStdString();
    EXPECT_FALSE(invitation.contains(QLatin1Char('\n')));

    const Outcome joined =
        m_machines[0]->sentrelctl({QStringLiteral("central"), QStringLiteral("join"),
                                   QStringLiteral("--name"), QStringLiteral("pc-a"), invitation});
    ASSERT_EQ(joined.exitCode, 0) << joined.err.toStdString();
    // The machine's own role is linked, never the owner's.
    QFile link(m_machines[0]->stateFolder() + QStringLiteral("/.central/link"));
    ASSERT_TRUE(link.open(QIODevice::ReadOnly));
    const QByteArray linked = link.readAll();
    EXPECT_TRUE(linked.contains("sentrel_m_")) << linked.constData();
    EXPECT_FALSE(linked.contains(PostgresCluster::kAdminPassword));

    const Result<std::unique_ptr<CentralConnection>> admin =
        CentralConnection::open(parseCentralAddress(m_cluster.adminAddress()).value());
    ASSERT_TRUE(admin.ok()) << admin.error().toStdString();
    ASSERT_TRUE(
        admin.value()
            ->run(QStringLiteral("INSERT INTO sentrel.addresses (group_id, list, address, version) "
                                 "SELECT id, 'liste', 'invited.example', version + 1 FROM sentrel.groups; "
                                 "UPDATE sentrel.groups SET version = version + 1"))
            .ok());
    EXPECT_TRUE(listsWithin(*m_machines[0], QStringLiteral("invited.example"), 3000));

    const Outcome spent =
        m_machines[1]->sentrelctl({QStringLiteral("central"), QStringLiteral("join"),
                                   QStringLiteral("--name"), QStringLiteral("pc-b"), invitation});
    EXPECT_EQ(spent.exitCode, 1);
    EXPECT_TRUE(spent.err.contains(QStringLiteral("ask for a new one"))) << spent.err.toStdString();
    EXPECT_FALSE(QFile::exists(m_machines[1]->stateFolder() + QStringLiteral("/.central/link")));
}

TEST_F(CentralMachinesTest, TheConsoleShowsTheServerFollowedJoinsWithAnInvitationAndLeaves)
{
    const Outcome invited = m_machines[0]->sentrelctl({QStringLiteral("central"), QStringLiteral("invite"),
                                                       m_cluster.adminAddress(), QStringLiteral("lab"),
                                                       QStringLiteral("--uses"), QStringLiteral("1")},
                                                      false, kGroupsCode);
    ASSERT_EQ(invited.exitCode, 0) << invited.err.toStdString();
    const std::unique_ptr<BusParentsService> consoleOnTheFirst = consoleOf(*m_machines[0]);
    BusParentsService& console = *consoleOnTheFirst;
    const auto status = [&console] {
        return askedOf<Result<CentralServerStatus>>(
            console, [](BusParentsService& service, auto answer) { service.centralStatus(answer); });
    };
    Result<CentralServerStatus> before = status();
    ASSERT_TRUE(before.ok()) << before.error().toStdString();
    EXPECT_FALSE(before.value().joined);

    const Status joined = askedOf<Status>(console, [&](BusParentsService& service, auto answer) {
        service.joinCentral(invited.out.trimmed(), answer);
    });
    ASSERT_TRUE(joined.ok()) << joined.error().toStdString();
    const Result<CentralServerStatus> following = status();
    ASSERT_TRUE(following.ok()) << following.error().toStdString();
    EXPECT_TRUE(following.value().joined);
    EXPECT_TRUE(following.value().reached) << following.value().problem.toStdString();
    EXPECT_TRUE(following.value().server.contains(QStringLiteral("@localhost:")))
        << following.value().server.toStdString();
    EXPECT_EQ(following.value().groups, QStringList{QStringLiteral("lab")});
    EXPECT_TRUE(following.value().lastCopy.isValid());
    EXPECT_EQ(following.value().queued, 0);

    // Spent: the other machine's console is told so, and the machine follows nothing.
    const std::unique_ptr<BusParentsService> consoleOnTheSecond = consoleOf(*m_machines[1]);
    BusParentsService& other = *consoleOnTheSecond;
    const Status refused = askedOf<Status>(other, [&](BusParentsService& service, auto answer) {
        service.joinCentral(invited.out.trimmed(), answer);
    });
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("ask for a new one")))
        << refused.error().toStdString();
    EXPECT_FALSE(QFile::exists(m_machines[1]->stateFolder() + QStringLiteral("/.central/link")));

    const Result<qint64> left = askedOf<Result<qint64>>(
        console, [](BusParentsService& service, auto answer) { service.leaveCentral(answer); });
    ASSERT_TRUE(left.ok()) << left.error().toStdString();
    EXPECT_FALSE(status().value().joined);
}

TEST_F(CentralMachinesTest, TheGroupsDayLimitAndExtraTimeAParentGivesFromOneConsoleReachBothMachines)
{
    ASSERT_EQ(join(*m_machines[0], m_cluster.adminAddress(), kGroupsCode).exitCode, 0);
    ASSERT_EQ(join(*m_machines[1], m_cluster.adminAddress()).exitCode, 0);
    const std::unique_ptr<BusParentsService> consoleOnTheFirst = consoleOf(*m_machines[0]);
    BusParentsService& console = *consoleOnTheFirst;
    const std::unique_ptr<BusParentsService> consoleOnTheSecond = consoleOf(*m_machines[1]);
    BusParentsService& other = *consoleOnTheSecond;
    const auto statusOn = [&](BusParentsService& machine) {
        return askedOf<Result<ChildStatus>>(machine, [&](BusParentsService& service, auto answer) {
            service.status(m_child.name(), answer);
        });
    };
    const Result<ChildStatus> before = statusOn(console);
    ASSERT_TRUE(before.ok()) << before.error().toStdString();
    EXPECT_EQ(before.value().group, QStringLiteral("lab"));

    const Status wrong = askedOf<Status>(console, [&](BusParentsService& service, auto answer) {
        service.setGroupLimit(m_child.name(), QStringLiteral("Not it"), Qt::Saturday, 200, answer);
    });
    EXPECT_EQ(wrong.error(), QStringLiteral("This is not the secret code."));
    const Status saturday = askedOf<Status>(console, [&](BusParentsService& service, auto answer) {
        service.setGroupLimit(m_child.name(), QStringLiteral("Parent 7"), Qt::Saturday, 200, answer);
    });
    ASSERT_TRUE(saturday.ok()) << saturday.error().toStdString();
    const Result<int> given = askedOf<Result<int>>(console, [&](BusParentsService& service, auto answer) {
        service.grantGroupTime(m_child.name(), QStringLiteral("Parent 7"), 25, answer);
    });
    ASSERT_TRUE(given.ok()) << given.error().toStdString();
    EXPECT_EQ(given.value(), 25);

    // The machine the parent used has the change before the answer; the other one takes it soon.
    EXPECT_EQ(statusOn(console).value().weekLimits[5], 200);
    EXPECT_EQ(statusOn(console).value().extraToday, 25);
    QElapsedTimer waited;
    waited.start();
    Result<ChildStatus> onTheOther = statusOn(other);
    while (onTheOther.ok() && onTheOther.value().extraToday != 25 && waited.elapsed() < 3000) {
        QThread::msleep(50);
        onTheOther = statusOn(other);
    }
    ASSERT_TRUE(onTheOther.ok()) << onTheOther.error().toStdString();
    EXPECT_EQ(onTheOther.value().weekLimits, (std::array<int, 7>{1440, 1440, 1440, 1440, 1440, 200, 1440}));
    EXPECT_EQ(onTheOther.value().extraToday, 25);

    // The time of a child this machine's own is changed on the machine, not on the server.
    const Outcome left = m_machines[1]->sentrelctl({QStringLiteral("central"), QStringLiteral("leave")});
    ASSERT_EQ(left.exitCode, 0) << left.err.toStdString();
    const Result<int> ownChild = askedOf<Result<int>>(other, [&](BusParentsService& service, auto answer) {
        service.grantGroupTime(m_child.name(), QStringLiteral("Parent 7"), 5, answer);
    });
    ASSERT_FALSE(ownChild.ok());
    EXPECT_TRUE(ownChild.error().contains(QStringLiteral("follows no group of a central server")))
        << ownChild.error().toStdString();
}

TEST_F(CentralMachinesTest, TheConsoleIsGivenTheGroupsReportOfBothMachinesAndIsToldWhyWhenItCannot)
{
    const auto groupUsage = [this](const ServiceMachine& machine, const QString& group, int days) {
        const std::unique_ptr<BusParentsService> console = consoleOf(machine);
        return askedOf<Result<GroupUsage>>(*console, [&](BusParentsService& service, auto answer) {
            service.groupUsage(group, days, answer);
        });
    };
    const Result<GroupUsage> alone = groupUsage(*m_machines[0], QStringLiteral("lab"), 7);
    ASSERT_FALSE(alone.ok());
    EXPECT_TRUE(alone.error().contains(QStringLiteral("follows no central server")))
        << alone.error().toStdString();

    ASSERT_EQ(join(*m_machines[0], m_cluster.adminAddress(), kGroupsCode).exitCode, 0);
    ASSERT_EQ(join(*m_machines[1], m_cluster.adminAddress()).exitCode, 0);
    const auto seen = [](const ServiceMachine& machine, const QStringList& arguments) {
        EXPECT_EQ(machine.run(QStringLiteral(SENTREL_TEST_AGENT), arguments, true).exitCode, 0);
    };
    seen(*m_machines[0], {QStringLiteral("visited"), QStringLiteral("school.example")});
    seen(*m_machines[0], {QStringLiteral("visited"), QStringLiteral("school.example")});
    seen(*m_machines[0], {QStringLiteral("blocked"), QStringLiteral("black list"),
                          QStringLiteral("http://games.example/level-2")});
    seen(*m_machines[1], {QStringLiteral("visited"), QStringLiteral("school.example")});
    seen(*m_machines[1], {QStringLiteral("visited"), QStringLiteral("wiki.example")});

    // The minutes of a day in front of the screen, as each machine's ticks would have sent them,
    // and the group's limit.
    const Result<std::unique_ptr<CentralConnection>> admin =
        CentralConnection::open(parseCentralAddress(m_cluster.adminAddress()).value());
    ASSERT_TRUE(admin.ok()) << admin.error().toStdString();
    ASSERT_TRUE(admin.value()
                    ->run(QStringLiteral(
                              "INSERT INTO sentrel.usage (machine_id, number, account, day, kind, minutes) "
                              "SELECT id, 1000000, ?, current_date, 'minutes', "
                              "CASE name WHEN 'pc-a' THEN 30 ELSE 15 END FROM sentrel.machines"),
                          {m_child.name()})
                    .ok());
    ASSERT_TRUE(admin.value()
                    ->run(QStringLiteral("UPDATE sentrel.groups SET daily_limit = 90 WHERE name = 'lab'"))
                    .ok());
    const auto arrived = [&] {
        Result<QSqlQuery> rows = admin.value()->run(
            QStringLiteral("SELECT count(*) FROM sentrel.usage WHERE kind IN ('visited', 'blocked')"));
        return rows.ok() && rows.value().next() ? rows.value().value(0).toInt() : -1;
    };
    QElapsedTimer waited;
    waited.start();
    while (arrived() < 5 && waited.elapsed() < 20000)
        QThread::msleep(100);
    ASSERT_EQ(arrived(), 5);

    const Result<GroupUsage> usage = groupUsage(*m_machines[0], QStringLiteral("lab"), 7);
    ASSERT_TRUE(usage.ok()) << usage.error().toStdString();
    EXPECT_EQ(usage.value().dailyLimit, 90);
    QStringList lines;
    for (const UsageLine& line : usage.value().lines)
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(int(line.kind))
                     .arg(line.day.toString(Qt::ISODate), line.what)
                     .arg(line.count);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    using Kind = UsageLine::Kind;
    const QStringList expected{
        QStringLiteral("%1 %2  45").arg(int(Kind::Minutes)).arg(today),
        QStringLiteral("%1 %2 black list 1").arg(int(Kind::Blocked)).arg(today),
        QStringLiteral("%1 %2 school.example 3").arg(int(Kind::Visited)).arg(today),
        QStringLiteral("%1 %2 wiki.example 1").arg(int(Kind::Visited)).arg(today),
        QStringLiteral("%1 %2 games.example 1").arg(int(Kind::BlockedSite)).arg(today),
    };
    EXPECT_EQ(lines, expected);

    const Outcome printed = m_machines[0]->sentrelctl({QStringLiteral("central"), QStringLiteral("report")});
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.contains(QStringLiteral("Sites most visited:\n  school.example  3\n")))
        << printed.out.toStdString();

    // Each refusal says why, in the service's words.
    const struct {
        const char* group;
        int days;
        const char* said;
    } kRefused[] = {
        {"elsewhere", 7, "No account of this machine follows the group \"elsewhere\""},
        {"lab", 0, "A report covers 1 to 400 days"},
    };
    for (const auto& refused : kRefused) {
        const Result<GroupUsage> told =
            groupUsage(*m_machines[1], QString::fromUtf8(refused.group), refused.days);
        ASSERT_FALSE(told.ok()) << refused.group;
        EXPECT_TRUE(told.error().contains(QString::fromUtf8(refused.said))) << told.error().toStdString();
    }
    ASSERT_TRUE(m_cluster.stop()) << m_cluster.error().toStdString();
    const Result<GroupUsage> away = groupUsage(*m_machines[0], QStringLiteral("lab"), 7);
    ASSERT_FALSE(away.ok());
    EXPECT_TRUE(away.error().contains(QStringLiteral("the group \"lab\""))) << away.error().toStdString();
    EXPECT_TRUE(away.error().contains(QStringLiteral("central server"))) << away.error().toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
