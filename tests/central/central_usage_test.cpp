// SPDX-License-Identifier: GPL-3.0-or-later
// A machine's usage rows reach the server once each, whatever happens on the way.
#include "central/usage_queue.h"
#include "central/usage_report.h"
#include "central_fixture.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class CentralUsageTest : public CentralGroupTest {
protected:
    CentralUsageTest()
        : CentralGroupTest(1)
    {
    }

    void SetUp() override
    {
        CentralGroupTest::SetUp();
        if (!m_addresses.empty())
            m_own = m_addresses[0];
    }

    QString queueFile() const { return m_scratch.filePath(QStringLiteral("usage")); }

    // The rows the server holds for the machine, as "kind minutes address", in their order.
    QStringList onServer() const
    {
        Result<QSqlQuery> rows = m_admin->run(
            QStringLiteral(
                "SELECT u.kind || ' ' || u.minutes || ' ' || u.address FROM sentrel.usage u "
                "JOIN sentrel.machines m ON m.id = u.machine_id WHERE m.name = ? ORDER BY u.number"),
            {m_group + QStringLiteral("0")});
        QStringList found;
        while (rows.ok() && rows.value().next())
            found << rows.value().value(0).toString();
        return found;
    }

    // Minutes of one day; the rows of the report must fall within its last days, whenever it runs,
    // and within the days the server keeps.
    static UsageRow minutes(int count, QDate day = QDate::currentDate().addDays(-3))
    {
        return {QStringLiteral("pupil"), day, UsageRow::Kind::Minutes, count, {}, {}};
    }

    // Sends `rows` as the machine at `address` does, its queue kept in `file`.
    void sendAs(const CentralAddress& address, const QString& file, const std::vector<UsageRow>& rows)
    {
        UsageQueue queue(file);
        for (const UsageRow& row : rows)
            ASSERT_TRUE(queue.add(row).ok());
        const auto connection = connect(address);
        ASSERT_TRUE(connection);
        const Status sent = queue.send(*connection);
        ASSERT_TRUE(sent.ok()) << sent.error().toStdString();
    }

    // A second machine of the group, and one of another group.
    void enrolTheOthers()
    {
        const Result<CentralAddress> second =
            enrolMachine(*m_admin, {m_group + QStringLiteral("-2"), QStringLiteral("2")}, m_group,
                         {QStringLiteral("pupil")});
        m_elsewhere = makeGroup(*m_admin, m_group + QStringLiteral("-elsewhere"));
        const Result<CentralAddress> stranger =
            enrolMachine(*m_admin, {m_elsewhere, m_elsewhere}, m_elsewhere, {QStringLiteral("pupil")});
        ASSERT_TRUE(second.ok() && stranger.ok());
        m_second = second.value();
        m_stranger = stranger.value();
    }

    QTemporaryDir m_scratch;
    CentralAddress m_own;
    CentralAddress m_second;
    QString m_elsewhere;
    CentralAddress m_stranger;
};

TEST_F(CentralUsageTest, RowsAreSentInOrderAndOnlyOnce)
{
    UsageQueue queue(queueFile());
    ASSERT_TRUE(queue.add(minutes(3)).ok());
    ASSERT_TRUE(queue
                    .add({QStringLiteral("pupil"), QDate::currentDate().addDays(-3), UsageRow::Kind::Blocked,
                          0, QStringLiteral("black list"), QStringLiteral("http://games.example/")})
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

TEST_F(CentralUsageTest, TheReportSumsTheGroupsMachinesAndIsTheGroupsAlone)
{
    ASSERT_NO_FATAL_FAILURE(enrolTheOthers());
    const QDate today = QDate::currentDate();
    const auto blocked = [&](const char* reason) {
        return UsageRow{QStringLiteral("pupil"),   today,
                        UsageRow::Kind::Blocked,   0,
                        QString::fromUtf8(reason), QStringLiteral("http://x.example/")};
    };
    const struct {
        CentralAddress address;
        QString file;
        std::vector<UsageRow> rows;
    } kMachines[] = {
        {m_own,
         queueFile(),
         {minutes(20, today),
          {QStringLiteral("pupil"), today.addDays(-1), UsageRow::Kind::Minutes, 5, {}, {}},
          blocked("black list"),
          blocked("black list")}},
        {m_second, queueFile() + QStringLiteral("-2"), {minutes(10, today), blocked("forbidden words")}},
        {m_stranger, queueFile() + QStringLiteral("-3"), {minutes(99, today), blocked("black list")}},
    };
    for (const auto& machine : kMachines)
        sendAs(machine.address, machine.file, machine.rows);
    const auto connection = connect(m_own);
    ASSERT_TRUE(connection);
    const Result<UsageReport> report = readUsageReport(*connection, m_group, 7);
    ASSERT_TRUE(report.ok()) << report.error().toStdString();
    ASSERT_EQ(report.value().minutes.size(), 2u);
    EXPECT_EQ(report.value().minutes[0].day, today.addDays(-1));
    EXPECT_EQ(report.value().minutes[0].minutes, 5);
    EXPECT_EQ(report.value().minutes[1].day, today);
    EXPECT_EQ(report.value().minutes[1].minutes, 30);
    ASSERT_EQ(report.value().blocked.size(), 2u);
    EXPECT_EQ(report.value().blocked[0].reason, QStringLiteral("black list"));
    EXPECT_EQ(report.value().blocked[0].pages, 2);
    EXPECT_EQ(report.value().blocked[1].pages, 1);

    const Result<UsageReport> oneDay = readUsageReport(*connection, m_group, 1);
    ASSERT_TRUE(oneDay.ok());
    EXPECT_EQ(oneDay.value().minutes.size(), 1u);
    const Result<UsageReport> notOurs = readUsageReport(*connection, m_elsewhere, 7);
    ASSERT_FALSE(notOurs.ok());
    EXPECT_TRUE(notOurs.error().contains(QStringLiteral("follows the group")))
        << notOurs.error().toStdString();
}

TEST_F(CentralUsageTest, TheSitesAreTheGroupsMostCountedHostsTenOfEachAndTheGroupsAlone)
{
    ASSERT_NO_FATAL_FAILURE(enrolTheOthers());
    const QDate today = QDate::currentDate();
    const auto visited = [&](const QString& host, int daysAgo = 0) {
        return UsageRow{
            QStringLiteral("pupil"), today.addDays(-daysAgo), UsageRow::Kind::Visited, 0, {}, host};
    };
    const auto blocked = [&](const char* address) {
        return UsageRow{QStringLiteral("pupil"),      today,
                        UsageRow::Kind::Blocked,      0,
                        QStringLiteral("black list"), QString::fromUtf8(address)};
    };
    std::vector<UsageRow> own{
        visited(QStringLiteral("wiki.example")), visited(QStringLiteral("wiki.example")),
        visited(QStringLiteral("wiki.example")), visited(QStringLiteral("school.example")),
        visited(QStringLiteral("school.example")), visited(QStringLiteral("school.example")),
        blocked("http://Games.Example:8080/level"), blocked("https://kid@games.example/"),
        blocked("http://[::1]/"),
        // No host, no site; its page still counts among the reasons.
        blocked("file:///home/pupil/page.html"), blocked("about:blank")};
    // Too old for a week's report, however often.
    for (int i = 0; i < 5; ++i)
        own.push_back(visited(QStringLiteral("old.example"), 8));
    // Once each: only the first of them by name fill the ten.
    for (int i = 10; i >= 0; --i)
        own.push_back(visited(QStringLiteral("site-%1.example").arg(i, 2, 10, QLatin1Char('0'))));
    std::vector<UsageRow> strangers;
    for (int i = 0; i < 9; ++i)
        strangers.push_back(visited(QStringLiteral("games.example")));
    sendAs(m_own, queueFile(), own);
    sendAs(m_second, queueFile() + QStringLiteral("-2"), {visited(QStringLiteral("wiki.example"))});
    sendAs(m_stranger, queueFile() + QStringLiteral("-3"), strangers);

    const auto shown = [](const std::vector<UsageReport::Site>& sites) {
        QStringList said;
        for (const UsageReport::Site& site : sites)
            said << QStringLiteral("%1 %2").arg(site.host).arg(site.count);
        return said;
    };
    QStringList mostVisited{QStringLiteral("wiki.example 4"), QStringLiteral("school.example 3")};
    for (int i = 0; i < 8; ++i)
        mostVisited << QStringLiteral("site-0%1.example 1").arg(i);
    const QStringList mostBlocked{QStringLiteral("games.example 2"), QStringLiteral("::1 1")};
    const auto machine = connect(m_own);
    ASSERT_TRUE(machine);
    // The database's owner reads any group's report.
    for (const CentralConnection* reader : {machine.get(), m_admin.get()}) {
        const Result<UsageReport> report = readUsageReport(*reader, m_group, 7);
        ASSERT_TRUE(report.ok()) << report.error().toStdString();
        EXPECT_EQ(shown(report.value().visited), mostVisited);
        EXPECT_EQ(shown(report.value().blockedSites), mostBlocked);
        ASSERT_EQ(report.value().blocked.size(), 1u);
        EXPECT_EQ(report.value().blocked[0].pages, 5);
    }
    const Result<UsageReport> month = readUsageReport(*machine, m_group, 30);
    ASSERT_TRUE(month.ok());
    EXPECT_EQ(shown(month.value().visited).first(), QStringLiteral("old.example 5"));

    // A machine of another group is refused, whichever part of the report it asks for.
    const auto outsider = connect(m_stranger);
    ASSERT_TRUE(outsider);
    const Result<UsageReport> refused = readUsageReport(*outsider, m_group, 7);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("follows the group")))
        << refused.error().toStdString();
    const Result<QSqlQuery> sites =
        outsider->run(QStringLiteral("SELECT * FROM sentrel.group_report_sites(?, ?)"), {m_group, 7});
    ASSERT_FALSE(sites.ok());
    EXPECT_TRUE(sites.error().contains(QStringLiteral("follows the group"))) << sites.error().toStdString();
}

TEST_F(CentralUsageTest, TheReportCarriesTheGroupsDailyLimitWhenItHasOne)
{
    const auto machine = connect(m_own);
    ASSERT_TRUE(machine);
    const Result<UsageReport> wholeDay = readUsageReport(*machine, m_group, 7);
    ASSERT_TRUE(wholeDay.ok()) << wholeDay.error().toStdString();
    EXPECT_FALSE(wholeDay.value().dailyLimit.has_value());
    ASSERT_TRUE(
        m_admin->run(QStringLiteral("UPDATE sentrel.groups SET daily_limit = 90 WHERE name = ?"), {m_group})
            .ok());
    const Result<UsageReport> limited = readUsageReport(*machine, m_group, 7);
    ASSERT_TRUE(limited.ok()) << limited.error().toStdString();
    EXPECT_EQ(limited.value().dailyLimit, 90);
}

// The server keeps what a machine keeps: the minutes and the blocked pages 400 days, the sites
// visited 30 days; what is older goes as new rows arrive.
TEST_F(CentralUsageTest, TheServerForgetsTheUsageOlderThanItIsKept)
{
    UsageQueue queue(queueFile());
    const QDate today = QDate::currentDate();
    const auto visited = [&](int daysAgo) {
        return UsageRow{QStringLiteral("pupil"),
                        today.addDays(-daysAgo),
                        UsageRow::Kind::Visited,
                        0,
                        {},
                        QStringLiteral("site-%1.example").arg(daysAgo)};
    };
    for (const UsageRow& row :
         {visited(40), visited(20), minutes(7, today.addDays(-401)), minutes(8, today.addDays(-100))})
        ASSERT_TRUE(queue.add(row).ok());
    const auto machine = connect(m_own);
    ASSERT_TRUE(machine);
    ASSERT_TRUE(queue.send(*machine).ok());
    EXPECT_EQ(onServer(),
              (QStringList{QStringLiteral("visited 0 site-20.example"), QStringLiteral("minutes 8 ")}));
}

} // namespace
