// SPDX-License-Identifier: GPL-3.0-or-later
// Two machines following one group through their links to the server, as the service holds them.
#include "captured_errors.h"
#include "central/central_follower.h"
#include "central/group_changes.h"
#include "central_fixture.h"
#include "store/sqlite_connection.h"
#include "temp_data_folder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr auto kAccount = "pupil";

// One machine: one managed account's rules, and the link that keeps them.
struct LinkedMachine {
    explicit LinkedMachine(const CentralAddress& own, CentralPace pace = {std::chrono::milliseconds(500),
                                                                          std::chrono::milliseconds(500)})
        : follower(
              own, scratch.filePath(QStringLiteral("versions")),
              [this](const QString& account) {
                  return account == QLatin1String(kAccount) ? std::optional<DataFolder>(rules.folder())
                                                            : std::nullopt;
              },
              pace)
    {
    }

    bool lists(const QString& address) const
    {
        auto sites =
            SqliteConnection::open(rules.folder().sitesDatabase(), SqliteConnection::Mode::OpenExisting);
        Statement listed(*sites.value(), QStringLiteral("SELECT 1 FROM liste WHERE URL = ?"));
        listed.bind(1, address);
        return listed.step();
    }

    QTemporaryDir scratch;
    TempDataFolder rules;
    CentralFollower follower;
};

class CentralFollowerTest : public CentralGroupTest {
protected:
    CentralFollowerTest()
        : CentralGroupTest(2, QString::fromUtf8(kAccount))
    {
    }

    void SetUp() override
    {
        CentralGroupTest::SetUp();
        for (const CentralAddress& own : m_addresses) {
            m_machines.push_back(std::make_unique<LinkedMachine>(own));
        }
    }

    // Waits until every machine lists `address`, for at most `patience`; how long it took.
    std::optional<qint64> untilBothList(const QString& address, std::chrono::milliseconds patience)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() <= patience.count()) {
            if (std::all_of(m_machines.cbegin(), m_machines.cend(),
                            [&](const auto& machine) { return machine->lists(address); }))
                return waited.elapsed();
            QTest::qWait(20);
        }
        return std::nullopt;
    }

    // The administrator lists an address for the group, straight in the tables.
    void listOnServer(const QString& address)
    {
        ASSERT_TRUE(
            m_admin
                ->run(QStringLiteral("INSERT INTO sentrel.addresses (group_id, list, address, version) "
                                     "SELECT id, 'liste', ?, version + 1 FROM sentrel.groups WHERE name = ?"),
                      {address, m_group})
                .ok());
        ASSERT_TRUE(
            m_admin
                ->run(QStringLiteral("UPDATE sentrel.groups SET version = version + 1 WHERE name = ?"),
                      {m_group})
                .ok());
    }

    std::vector<std::unique_ptr<LinkedMachine>> m_machines;
};

TEST_F(CentralFollowerTest, AChangeFromOneMachineReachesBothAsSoonAsTheServerAnnouncesIt)
{
    QSignalSpy copied(&m_machines[1]->follower, &CentralFollower::rulesCopied);
    for (const auto& machine : m_machines) {
        QSignalSpy caughtUp(&machine->follower, &CentralFollower::caughtUp);
        machine->follower.start();
        ASSERT_TRUE(caughtUp.count() > 0 || caughtUp.wait(5000));
        EXPECT_EQ(machine->follower.groupOf(QString::fromUtf8(kAccount)), m_group);
    }
    // The first copy.
    EXPECT_EQ(copied.count(), 1);
    copied.clear();

    // Well before the next catch-up: only the announcement can bring it this soon.
    ASSERT_TRUE(addGroupAddress(*m_machines[0]->follower.connection(), m_group, kParentsCode,
                                QStringLiteral("liste"), QStringLiteral("games.example"))
                    .ok());
    const std::optional<qint64> took =
        untilBothList(QStringLiteral("games.example"), std::chrono::seconds(2));
    ASSERT_TRUE(took) << "the change did not reach both machines within 2 s";
    EXPECT_EQ(copied.count(), 1);
}

TEST_F(CentralFollowerTest, WithoutTheServerTheLastCopyStaysAndOnceBackTheMachinesCatchUp)
{
    listOnServer(QStringLiteral("before.example"));
    for (const auto& machine : m_machines)
        machine->follower.start();
    ASSERT_TRUE(untilBothList(QStringLiteral("before.example"), std::chrono::seconds(5)));

    QSignalSpy lost(&m_machines[0]->follower, &CentralFollower::reachedChanged);
    m_admin.reset();
    ASSERT_TRUE(s_cluster->stop()) << s_cluster->error().toStdString();
    ASSERT_TRUE(lost.wait(5000)) << "the server's going went unnoticed";
    EXPECT_FALSE(lost.at(0).at(0).toBool());
    EXPECT_TRUE(m_machines[0]->lists(QStringLiteral("before.example")));
    EXPECT_EQ(m_machines[0]->follower.connection(), nullptr);
    QTest::qWait(1500);

    ASSERT_TRUE(s_cluster->start()) << s_cluster->error().toStdString();
    m_admin = admin();
    ASSERT_TRUE(m_admin);
    // Changed while the machines were away from it.
    listOnServer(QStringLiteral("after.example"));
    EXPECT_TRUE(untilBothList(QStringLiteral("after.example"), std::chrono::seconds(10)));
    EXPECT_TRUE(m_machines[0]->lists(QStringLiteral("before.example")));
}

TEST_F(CentralFollowerTest, AServerThatGoesIsToldAtOnceAndInOneLineOfTheLinksOwn)
{
    // Catching up a minute apart: only the connection's own end can tell the server went.
    LinkedMachine machine(m_addresses[0], {std::chrono::minutes(1), std::chrono::minutes(1)});
    QSignalSpy caughtUp(&machine.follower, &CentralFollower::caughtUp);
    machine.follower.start();
    ASSERT_TRUE(caughtUp.count() > 0 || caughtUp.wait(5000));

    QSignalSpy reached(&machine.follower, &CentralFollower::reachedChanged);
    CapturedErrors errors;
    m_admin.reset();
    ASSERT_TRUE(s_cluster->stop()) << s_cluster->error().toStdString();
    EXPECT_TRUE(reached.wait(5000)) << "the server's going went unnoticed until the next catch-up";
    QTest::qWait(500);
    const QByteArray written = errors.text();
    ASSERT_EQ(reached.count(), 1);
    EXPECT_FALSE(reached.at(0).at(0).toBool());
    EXPECT_TRUE(reached.at(0).at(1).toString().contains(QStringLiteral("lost")))
        << qPrintable(reached.at(0).at(1).toString());
    // Neither the event loop's complaint of the closed socket nor libpq's copy of the server's last words.
    EXPECT_FALSE(written.contains("QSocketNotifier")) << written.constData();
    EXPECT_FALSE(written.contains("terminating connection")) << written.constData();
    ASSERT_TRUE(s_cluster->start()) << s_cluster->error().toStdString();
}

} // namespace
