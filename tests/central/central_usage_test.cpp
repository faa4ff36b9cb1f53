// SPDX-License-Identifier: GPL-3.0-or-later
// A machine's usage rows reach the server once each, whatever happens on the way.
#include "central/usage_queue.h"
#include "central_fixture.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class CentralUsageTest : public CentralTest {
protected:
    void SetUp() override
    {
        CentralTest::SetUp();
        m_admin = admin();
        ASSERT_TRUE(m_admin);
        m_machine = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const QString group = makeGroup(*m_admin, m_machine);
        const Result<CentralAddress> own =
            enrolMachine(*m_admin, {m_machine, m_machine}, group, {QStringLiteral("pupil")});
        ASSERT_TRUE(own.ok()) << own.error().toStdString();
        m_own = own.value();
    }

    QString queueFile() const { return m_scratch.filePath(QStringLiteral("usage")); }

    // The rows the server holds for the machine, as "kind minutes address", in their order.
    QStringList onServer() const
    {
        Result<QSqlQuery> rows = m_admin->run(
            QStringLiteral(
                "SELECT u.kind || ' ' || u.minutes || ' ' || u.address FROM sentrel.usage u "
                "JOIN sentrel.machines m ON m.id = u.machine_id WHERE m.name = ? ORDER BY u.number"),
            {m_machine});
        QStringList found;
        while (rows.ok() && rows.value().next())
            found << rows.value().value(0).toString();
        return found;
    }

    static UsageRow minutes(int count)
    {
        return {QStringLiteral("pupil"), QDate(2026, 12, 14), UsageRow::Kind::Minutes, count, {}, {}};
    }

    QTemporaryDir m_scratch;
    std::unique_ptr<CentralConnection> m_admin;
    QString m_machine;
    CentralAddress m_own;
};

TEST_F(CentralUsageTest, RowsAreSentInOrderAndOnlyOnce)
{
    UsageQueue queue(queueFile());
    ASSERT_TRUE(queue.add(minutes(3)).ok());
    ASSERT_TRUE(queue
                    .add({QStringLiteral("pupil"), QDate(2026, 12, 14), UsageRow::Kind::Blocked, 0,
                          QStringLiteral("black list"), QStringLiteral("http://games.example/")})
                    .ok());
    EXPECT_EQ(queue.waiting(), 2);
    const auto machine = connect(m_own);
    ASSERT_TRUE(machine);
    const Status sent = queue.send(*machine);
    ASSERT_TRUE(sent.ok()) << sent.error().toStdString();
    EXPECT_EQ(queue.waiting(), 0);
    ASSERT_TRUE(queue.send(*machine).ok());
    EXPECT_EQ(onServer(),
              (QStringList{QStringLiteral("minutes 3 "), QStringLiteral("blocked 0 http://games.example/")}));

    // The numbering goes on after a restart of the service.
    UsageQueue restarted(queueFile());
    ASSERT_TRUE(restarted.add(minutes(1)).ok());
    ASSERT_TRUE(restarted.send(*machine).ok());
    EXPECT_EQ(onServer().size(), 3);
}

TEST_F(CentralUsageTest, RowsTheServerTookBeforeTheMachineNotedThemAreNotCountedTwice)
{
    UsageQueue queue(queueFile());
    ASSERT_TRUE(queue.add(minutes(5)).ok());
    const QByteArray waiting = [&] {
        QFile file(queueFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto machine = connect(m_own);
    ASSERT_TRUE(machine);
    ASSERT_TRUE(queue.send(*machine).ok());
    // The machine stopped after the server's commit, before it noted the rows sent.
    QFile::remove(queueFile() + QStringLiteral(".sent"));
    QFile file(queueFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(waiting + "{\"n\":2,\"kind\":\"minu");
    file.close();
    UsageQueue restarted(queueFile());
    EXPECT_EQ(restarted.waiting(), 1);
    ASSERT_TRUE(restarted.send(*machine).ok());
    EXPECT_EQ(onServer(), QStringList{QStringLiteral("minutes 5 ")});
}

TEST_F(CentralUsageTest, WithoutTheServerRowsWaitAndArriveOnceItIsBack)
{
    UsageQueue queue(queueFile());
    ASSERT_TRUE(queue.add(minutes(1)).ok());
    auto machine = connect(m_own);
    ASSERT_TRUE(machine);
    m_admin.reset();
    ASSERT_TRUE(s_cluster->stop());
    const Status refused = queue.send(*machine);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("could not be sent")))
        << refused.error().toStdString();
    ASSERT_TRUE(queue.add(minutes(2)).ok());
    EXPECT_EQ(queue.waiting(), 2);

    ASSERT_TRUE(s_cluster->start());
    m_admin = admin();
    machine = connect(m_own);
    ASSERT_TRUE(machine);
    ASSERT_TRUE(queue.send(*machine).ok());
    ASSERT_TRUE(queue.send(*machine).ok());
    EXPECT_EQ(onServer(), (QStringList{QStringLiteral("minutes 1 "), QStringLiteral("minutes 2 ")}));
}

} // namespace
