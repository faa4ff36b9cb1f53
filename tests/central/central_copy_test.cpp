// SPDX-License-Identifier: GPL-3.0-or-later
// Machines in one group: a change a parent makes from one reaches every machine's copy.
#include "central/group_changes.h"
#include "central/group_copy.h"
#include "central_fixture.h"
#include "filter/secret_code.h"
#include "planning/group_extra_time.h"
#include "planning/week_limits.h"
#include "temp_data_folder.h"

#include <QFile>
#include <QSettings>
#include <QThread>

#include <functional>

namespace {

// One machine of the group: its connection as its own role, and one account's rules.
struct Machine {
    std::unique_ptr<CentralConnection> connection;
    TempDataFolder rules;
    qint64 held = 0;

    Result<qint64> copy(const QString& group)
    {
        Result<qint64> copied = copyGroup(*connection, group, held, rules.folder());
        if (copied.ok())
            held = copied.value();
        return copied;
    }

    QStringList rows(const QString& sql) const
    {
        QStringList found;
        const auto sites = rules.openSites();
        auto read =
            SqliteConnection::open(rules.folder().sitesDatabase(), SqliteConnection::Mode::OpenExisting);
        Statement statement(*read.value(), sql);
        while (statement.step())
            found << statement.column(0).toString();
        return found;
    }
};

class CentralCopyTest : public CentralGroupTest {
protected:
    CentralCopyTest()
        : CentralGroupTest(2)
    {
    }

    void SetUp() override
    {
        CentralGroupTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            m_machines[i].connection = connect(m_addresses.at(i));
            ASSERT_TRUE(m_machines[i].connection);
        }
    }

    void copyBoth()
    {
        for (Machine& machine : m_machines) {
            const Result<qint64> copied = machine.copy(m_group);
            ASSERT_TRUE(copied.ok()) << copied.error().toStdString();
        }
    }

    Machine m_machines[2];
};

TEST_F(CentralCopyTest, TheFirstCopyReplacesTheMachinesOwnListsByTheGroups)
{
    Machine& machine = m_machines[0];
    machine.rules.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('own.example')"));
    machine.rules.executeSql(
        QStringLiteral("INSERT INTO categorie (nom, domaine, URL) VALUES ('own', 1, 'x.example')"));
    ASSERT_TRUE(addGroupAddress(*machine.connection, m_group, kParentsCode, QStringLiteral("liste"),
                                QStringLiteral("games.example"))
                    .ok());
    copyBoth();
    for (const Machine& each : m_machines) {
        EXPECT_EQ(each.rows(QStringLiteral("SELECT URL FROM liste")),
                  QStringList{QStringLiteral("games.example")});
        EXPECT_TRUE(each.rows(QStringLiteral("SELECT URL FROM categorie")).isEmpty());
        EXPECT_EQ(each.held, 2);
        // The group's code is the server's alone to check: no machine is given a hash of it.
        EXPECT_EQ(readSecretCode(each.rules.folder().secretCodeFile()).state,
                  StoredSecretCode::State::Missing);
    }
}

TEST_F(CentralCopyTest, EachChangeOfTheParentReachesEveryMachineAndNothingElseMoves)
{
    copyBoth();
    const CentralConnection& sender = *m_machines[1].connection;
    const auto ok = [](const Status& status) {
        return status.ok() ? std::string() : status.error().toStdString();
    };
    EXPECT_EQ(ok(addGroupAddress(sender, m_group, kParentsCode, QStringLiteral("liste"),
                                 QStringLiteral("a.example"))),
              "");
    EXPECT_EQ(ok(addGroupAddress(sender, m_group, kParentsCode, QStringLiteral("liste"),
                                 QStringLiteral("b.example"))),
              "");
    EXPECT_EQ(ok(addGroupAddress(sender, m_group, kParentsCode, QStringLiteral("blanche"),
                                 QStringLiteral("school.example"))),
              "");
    EXPECT_EQ(ok(removeGroupAddress(sender, m_group, kParentsCode, QStringLiteral("liste"),
                                    QStringLiteral("A.example"))),
              "");
    EXPECT_EQ(ok(storeGroupSetting(sender, m_group, kParentsCode, QStringLiteral("nvctr"), 1)), "");
    EXPECT_EQ(ok(setGroupPlan(sender, m_group, kParentsCode, QStringLiteral("1;8;17"))), "");
    EXPECT_EQ(ok(setGroupPrograms(sender, m_group, kParentsCode, QStringLiteral("Solitaire"))), "");
    EXPECT_EQ(ok(addGroupProgramTitle(sender, m_group, kParentsCode, QStringLiteral("Mines"))), "");
    EXPECT_EQ(ok(setGroupDailyLimit(sender, m_group, kParentsCode, 90)), "");
    EXPECT_NE(ok(setGroupDailyLimit(sender, m_group, kParentsCode, 1441)), "");
    ASSERT_TRUE(
        m_admin
            ->run(QStringLiteral("UPDATE sentrel.groups SET when_over = 'lock', version = version + 1 "
                                 "WHERE name = ?"),
                  {m_group})
            .ok());
    // A day its parent set apart before the machine followed the group follows the group's limit.
    ASSERT_TRUE(WeekLimits::write(m_machines[0].rules.folder().settingsFile(), {Qt::Saturday}, 300).ok());
    copyBoth();
    for (const Machine& each : m_machines) {
        EXPECT_EQ(each.rows(QStringLiteral("SELECT URL FROM liste")),
                  QStringList{QStringLiteral("b.example")});
        EXPECT_EQ(each.rows(QStringLiteral("SELECT URL FROM blanche")),
                  QStringList{QStringLiteral("school.example")});
        EXPECT_EQ(each.rows(QStringLiteral("SELECT nvctr FROM parametre")), QStringList{QStringLiteral("1")});
        EXPECT_EQ(each.rules.readFile(QStringLiteral("plan.don")), QByteArray("1;8;17\r\n"));
        EXPECT_EQ(each.rules.readFile(QStringLiteral("programme.don")),
                  QByteArray("Solitaire\r\nMines\n\r\r\n"));
        const QSettings settings(each.rules.folder().settingsFile(), QSettings::IniFormat);
        EXPECT_EQ(WeekLimits::read(each.rules.folder().settingsFile()).minutes,
                  (std::array<int, 7>{90, 90, 90, 90, 90, 90, 90}));
        EXPECT_EQ(settings.value(QStringLiteral("service/when_over")).toString(), QStringLiteral("lock"));
    }
    // Nothing new: nothing is written.
    const qint64 held = m_machines[0].held;
    ASSERT_TRUE(m_machines[0].copy(m_group).ok());
    EXPECT_EQ(m_machines[0].held, held);
}

TEST_F(CentralCopyTest, TheGroupsDayLimitsAndTodaysExtraTimeReachEveryMachine)
{
    copyBoth();
    const CentralConnection& sender = *m_machines[1].connection;
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(setGroupDailyLimit(sender, m_group, kParentsCode, 90).ok());
    const Status weekend = setGroupDayLimits(sender, m_group, kParentsCode, {Qt::Saturday, Qt::Sunday}, 180);
    ASSERT_TRUE(weekend.ok()) << weekend.error().toStdString();
    ASSERT_TRUE(setGroupDayLimits(sender, m_group, kParentsCode, {Qt::Wednesday}, 30).ok());
    const Result<int> given = giveGroupTime(sender, m_group, kParentsCode, today, 30);
    ASSERT_TRUE(given.ok()) << given.error().toStdString();
    EXPECT_EQ(given.value(), 30);
    const Result<int> takenBack = giveGroupTime(sender, m_group, kParentsCode, today, -10);
    ASSERT_TRUE(takenBack.ok()) << takenBack.error().toStdString();
    EXPECT_EQ(takenBack.value(), 20);
    copyBoth();
    for (const Machine& each : m_machines) {
        const QString settings = each.rules.folder().settingsFile();
        EXPECT_EQ(WeekLimits::read(settings).minutes, (std::array<int, 7>{90, 90, 30, 90, 90, 180, 180}));
        EXPECT_EQ(GroupExtraTime::read(settings).minutesOn(today), 20);
        EXPECT_EQ(GroupExtraTime::read(settings).minutesOn(today.addDays(1)), 0);
    }
    // Every day at once: the days set apart follow it again.
    ASSERT_TRUE(setGroupDayLimits(sender, m_group, kParentsCode, {}, 45).ok());
    copyBoth();
    EXPECT_EQ(WeekLimits::read(m_machines[0].rules.folder().settingsFile()).minutes,
              (std::array<int, 7>{45, 45, 45, 45, 45, 45, 45}));
}

TEST_F(CentralCopyTest, AWrongDayLimitOrExtraTimeIsRefusedAndChangesNothing)
{
    copyBoth();
    const CentralConnection& sender = *m_machines[0].connection;
    const QDate today = QDate::currentDate();
    const qint64 held = m_machines[0].held;
    struct Case {
        const char* what;
        std::function<Status()> change;
    };
    const auto given = [&](const QString& code, QDate day, int minutes) {
        const Result<int> done = giveGroupTime(sender, m_group, code, day, minutes);
        return done.ok() ? Status::success() : Status::failure(done.error());
    };
    const Case cases[] = {
        {"a limit above a whole day",
         [&] { return setGroupDayLimits(sender, m_group, kParentsCode, {Qt::Monday}, 1441); }},
        {"a negative limit",
         [&] { return setGroupDayLimits(sender, m_group, kParentsCode, {Qt::Monday}, -1); }},
        {"extra time for a day long gone", [&] { return given(kParentsCode, today.addDays(-5), 10); }},
        {"more than a day of extra time", [&] { return given(kParentsCode, today, 1441); }},
        // Last: wrong codes make the next entries wait.
        {"a limit with the wrong code",
         [&] { return setGroupDayLimits(sender, m_group, QStringLiteral("Not it"), {Qt::Monday}, 10); }},
        {"extra time with the wrong code", [&] { return given(QStringLiteral("Not it"), today, 10); }},
    };
    for (const Case& each : cases)
        EXPECT_FALSE(each.change().ok()) << each.what;
    ASSERT_TRUE(m_machines[0].copy(m_group).ok());
    EXPECT_EQ(m_machines[0].held, held);
    EXPECT_EQ(GroupExtraTime::read(m_machines[0].rules.folder().settingsFile()), GroupExtraTime{});
}

TEST_F(CentralCopyTest, AChangedCategoryIsTakenAgainWholeAndARemovedOneGoes)
{
    copyBoth();
    // The parent imports on the first machine, which sends what its import stored.
    Machine& sender = m_machines[0];
    const auto imported = [&](const QString& name, const QStringList& entries) {
        sender.rules.executeSql(QStringLiteral("DELETE FROM categorie WHERE nom = '%1'").arg(name));
        for (const QString& entry : entries)
            sender.rules.executeSql(
                QStringLiteral("INSERT INTO categorie (nom, domaine, URL) VALUES ('%1', 1, '%2')")
                    .arg(name, entry));
        const Result<qint64> sent = putGroupCategories(*sender.connection, m_group, kParentsCode,
                                                       sender.rules.folder().sitesDatabase(), {name});
        EXPECT_TRUE(sent.ok()) << sent.error().toStdString();
        EXPECT_EQ(sent.ok() ? sent.value() : -1, entries.size());
    };
    imported(QStringLiteral("games"), {QStringLiteral("a.example"), QStringLiteral("b.example")});
    imported(QStringLiteral("adult"), {QStringLiteral("c.example")});
    copyBoth();
    for (const Machine& each : m_machines)
        EXPECT_EQ(
            each.rows(QStringLiteral("SELECT nom || ' ' || domaine || ' ' || URL FROM categorie ORDER BY 1")),
            (QStringList{QStringLiteral("adult 1 c.example"), QStringLiteral("games 1 a.example"),
                         QStringLiteral("games 1 b.example")}));
    imported(QStringLiteral("games"), {QStringLiteral("d.example")});
    ASSERT_TRUE(removeGroupCategory(*sender.connection, m_group, kParentsCode, QStringLiteral("adult")).ok());
    EXPECT_FALSE(
        removeGroupCategory(*sender.connection, m_group, kParentsCode, QStringLiteral("adult")).ok());
    copyBoth();
    for (const Machine& each : m_machines)
        EXPECT_EQ(each.rows(QStringLiteral("SELECT nom || ' ' || URL FROM categorie ORDER BY 1")),
                  QStringList{QStringLiteral("games d.example")});
}

// The code travels apart from the statements: the server's log, which keeps every statement it
// refuses, holds neither a wrong code nor the right one, nor a new one.
TEST_F(CentralCopyTest, NoCodeReachesTheServersLog)
{
    const CentralConnection& machine = *m_machines[0].connection;
    const QString wrong = QStringLiteral("Guessed Zebra 41");
    EXPECT_FALSE(
        addGroupAddress(machine, m_group, wrong, QStringLiteral("liste"), QStringLiteral("x.example")).ok());
    ASSERT_TRUE(
        addGroupAddress(machine, m_group, kParentsCode, QStringLiteral("liste"), QStringLiteral("y.example"))
            .ok());
    const QString renewed = QStringLiteral("Renewed Otter 17");
    ASSERT_TRUE(changeGroupCode(machine, m_group, kParentsCode, renewed).ok());
    // A change the server refuses has its statement logged.
    EXPECT_FALSE(storeGroupSetting(machine, m_group, renewed, QStringLiteral("no such setting"), 1).ok());
    QFile log(s_cluster->dataFolder() + QStringLiteral("/server.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString said = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(said.contains(QStringLiteral("sentrel.store_setting(")))
        << "the refused change is not in the log";
    for (const QString& code : {wrong, kParentsCode, renewed})
        EXPECT_FALSE(said.contains(code, Qt::CaseInsensitive)) << qPrintable(code);
}

TEST_F(CentralCopyTest, AChangeWithAWrongCodeOrToAGroupTheMachineDoesNotFollowIsRefused)
{
    const CentralConnection& machine = *m_machines[0].connection;
    const Status wrongCode = addGroupAddress(machine, m_group, QStringLiteral("guess"),
                                             QStringLiteral("liste"), QStringLiteral("x.example"));
    ASSERT_FALSE(wrongCode.ok());
    EXPECT_EQ(wrongCode.error(), QStringLiteral("This is not the secret code."));
    // The code letter case does not matter, as on the machines.
    EXPECT_TRUE(storeGroupSetting(machine, m_group, kParentsCode.toLower(), QStringLiteral("popup"), 0).ok());

    // A group the machine does not follow, or none at all, is answered as a wrong code is.
    const QString other = makeGroup(*m_admin, m_group + QStringLiteral("-other"));
    for (const QString& group : {other, m_group + QStringLiteral("-none")}) {
        const Status notFollowed = addGroupAddress(machine, group, kParentsCode, QStringLiteral("liste"),
                                                   QStringLiteral("x.example"));
        ASSERT_FALSE(notFollowed.ok());
        EXPECT_EQ(notFollowed.error(), QStringLiteral("This is not the secret code.")) << qPrintable(group);
    }
    const Status unknownSetting =
        storeGroupSetting(machine, m_group, kParentsCode, QStringLiteral("nvctr; DROP"), 1);
    EXPECT_FALSE(unknownSetting.ok());

    // A new code works at once on the server and, once copied, on the machines.
    ASSERT_TRUE(changeGroupCode(machine, m_group, kParentsCode, QStringLiteral("Tulip")).ok());
    EXPECT_FALSE(storeGroupSetting(machine, m_group, kParentsCode, QStringLiteral("popup"), 1).ok());
    EXPECT_TRUE(
        storeGroupSetting(machine, m_group, QStringLiteral("TULIP"), QStringLiteral("popup"), 1).ok());
    const Result<GroupCodeCheck> onTheOther =
        tryGroupCode(*m_machines[1].connection, m_group, QStringLiteral("tulip"));
    ASSERT_TRUE(onTheOther.ok()) << onTheOther.error().toStdString();
    EXPECT_EQ(onTheOther.value().verdict, GroupCodeCheck::Verdict::Right);
}

// Wrong codes are counted on the server, for the group, whichever machine sends them: from the
// third in a row entries wait, unread, and a right code after the wait clears the count. A change
// function tried without a right code first, as a machine of the child's making could, is refused
// unread too.
TEST_F(CentralCopyTest, WrongCodesOfAGroupMakeTheNextEntriesWaitOnEveryMachine)
{
    using Verdict = GroupCodeCheck::Verdict;
    const auto tryOn = [&](int machine, const QString& code) {
        const Result<GroupCodeCheck> tried = tryGroupCode(*m_machines[machine].connection, m_group, code);
        EXPECT_TRUE(tried.ok()) << tried.error().toStdString();
        return tried.ok() ? tried.value() : GroupCodeCheck{};
    };
    EXPECT_EQ(tryOn(0, QStringLiteral("guess 1")).verdict, Verdict::Wrong);
    EXPECT_EQ(tryOn(1, QStringLiteral("guess 2")).verdict, Verdict::Wrong);
    const GroupCodeCheck third = tryOn(0, QStringLiteral("guess 3"));
    EXPECT_EQ(third.verdict, Verdict::Wrong);
    EXPECT_EQ(third.wait, std::chrono::milliseconds(1000));
    // Even the right code waits now, on either machine.
    const GroupCodeCheck waiting = tryOn(1, kParentsCode);
    EXPECT_EQ(waiting.verdict, Verdict::Waiting);
    EXPECT_GT(waiting.wait.count(), 0);
    EXPECT_EQ(refusalOf(waiting), QStringLiteral("Too many wrong codes: wait 1 s before the next one."));

    QThread::msleep(1100);
    EXPECT_EQ(tryOn(1, kParentsCode).verdict, Verdict::Right);
    EXPECT_EQ(tryOn(0, QStringLiteral("guess 4")).verdict, Verdict::Wrong);
    EXPECT_EQ(tryOn(0, QStringLiteral("guess 5")).wait, std::chrono::milliseconds(0));

    const Result<QVariant> untried =
        m_machines[0].connection->runWithSecrets(QStringLiteral("SELECT sentrel.set_plan($1, $2, $3)"),
                                                 {m_group, kParentsCode.toUpper(), QStringLiteral("plan")});
    ASSERT_FALSE(untried.ok());
    EXPECT_EQ(untried.error(), QStringLiteral("This is not the secret code."));
}

} // namespace
