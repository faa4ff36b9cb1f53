// SPDX-License-Identifier: GPL-3.0-or-later
// What a machine's own role may do on the central server, and whom a machine trusts as the server.
#include "central_fixture.h"

#include <QSqlQuery>

namespace {

using CentralSecurityTest = CentralTest;

int count(const CentralConnection& connection, const QString& statement, const QVariantList& values = {})
{
    Result<QSqlQuery> counted = connection.run(statement, values);
    EXPECT_TRUE(counted.ok()) << counted.error().toStdString();
    return counted.ok() && counted.value().next() ? counted.value().value(0).toInt() : -1;
}

int groupId(const CentralConnection& connection, const QString& group)
{
    return count(connection, QStringLiteral("SELECT id FROM sentrel.groups WHERE name = ?"), {group});
}

int machineId(const CentralConnection& connection, const QString& machine)
{
    return count(connection, QStringLiteral("SELECT id FROM sentrel.machines WHERE name = ?"), {machine});
}

TEST_F(CentralSecurityTest, AMachineReadsItsOwnGroupsAloneAndAddsUsageOfItsOwnAlone)
{
    const auto administrator = admin();
    ASSERT_TRUE(administrator);
    const QString lab = makeGroup(*administrator, QStringLiteral("lab"));
    const QString home = makeGroup(*administrator, QStringLiteral("home"));
    for (const QString& group : {lab, home}) {
        ASSERT_TRUE(
            administrator
                ->run(QStringLiteral(
                          "INSERT INTO sentrel.addresses (group_id, list, address, version) "
                          "SELECT id, 'liste', name || '.example', 1 FROM sentrel.groups WHERE name = ?"),
                      {group})
                .ok());
        ASSERT_TRUE(
            administrator
                ->run(QStringLiteral("INSERT INTO sentrel.group_extra_time (group_id, day, minutes) "
                                     "SELECT id, current_date, 30 FROM sentrel.groups WHERE name = ?"),
                      {group})
                .ok());
    }
    const Result<CentralAddress> labPc =
        enrolMachine(*administrator, {QStringLiteral("lab-pc-1"), QStringLiteral("lab-pc-1")}, lab,
                     {QStringLiteral("pupil")});
    const Result<CentralAddress> homePc =
        enrolMachine(*administrator, {QStringLiteral("home-pc"), QStringLiteral("home-pc")}, home,
                     {QStringLiteral("ann")});
    ASSERT_TRUE(labPc.ok()) << labPc.error().toStdString();
    ASSERT_TRUE(homePc.ok()) << homePc.error().toStdString();
    const auto machine = connect(labPc.value());
    ASSERT_TRUE(machine);

    // Its own group's policy, and nothing of the other's, even asked by number.
    EXPECT_EQ(count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.groups")), 1);
    EXPECT_EQ(count(*machine,
                    QStringLiteral("SELECT count(*) FROM sentrel.addresses WHERE address = 'lab.example'")),
              1);
    EXPECT_EQ(count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.addresses WHERE group_id = ?"),
                    {groupId(*administrator, home)}),
              0);
    EXPECT_EQ(count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.group_extra_time")), 1);
    EXPECT_EQ(count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.members")), 1);
    EXPECT_EQ(count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.machines")), 1);

    const QString addUsage =
        QStringLiteral("INSERT INTO sentrel.usage (machine_id, number, account, day, kind, minutes) "
                       "VALUES (?, ?, 'pupil', current_date, 'minutes', 5)");
    EXPECT_TRUE(machine->run(addUsage, {machineId(*administrator, QStringLiteral("lab-pc-1")), 1}).ok());
    // Every one of these fails: nothing but reading its policy and adding its own usage is allowed.
    const struct {
        QString statement;
        QVariantList values;
    } kRefused[] = {
        {addUsage, {machineId(*administrator, QStringLiteral("home-pc")), 2}},
        {QStringLiteral("SELECT count(*) FROM sentrel.usage"), {}},
        {QStringLiteral("UPDATE sentrel.addresses SET removed = true"), {}},
        {QStringLiteral("DELETE FROM sentrel.addresses"), {}},
        {QStringLiteral("INSERT INTO sentrel.addresses (group_id, list, address, version) VALUES (?, "
                        "'blanche', 'x', 9)"),
         {groupId(*administrator, lab)}},
        {QStringLiteral("UPDATE sentrel.groups SET daily_limit = 1440"), {}},
        {QStringLiteral("UPDATE sentrel.groups SET day_limits = array_fill(1440, ARRAY[7])"), {}},
        {QStringLiteral("UPDATE sentrel.group_extra_time SET minutes = 1440"), {}},
        {QStringLiteral("INSERT INTO sentrel.group_extra_time (group_id, day, minutes) VALUES (?, "
                        "current_date + 1, 600)"),
         {groupId(*administrator, lab)}},
        // The code is the server's alone to check: no hash of it to try codes against offline.
        {QStringLiteral("SELECT code_hash FROM sentrel.groups"), {}},
        {QStringLiteral("SELECT code_check FROM sentrel.groups"), {}},
        {QStringLiteral("SELECT * FROM sentrel.groups"), {}},
        {QStringLiteral("SELECT * FROM sentrel.code_attempts"), {}},
        {QStringLiteral("DELETE FROM sentrel.code_attempts"), {}},
        {QStringLiteral(
             "INSERT INTO sentrel.code_admissions (role, group_id, until) VALUES (session_user, ?, "
             "'infinity')"),
         {groupId(*administrator, lab)}},
        {QStringLiteral(
             "INSERT INTO sentrel.members (machine_id, account, group_id) VALUES (?, 'pupil2', ?)"),
         {machineId(*administrator, QStringLiteral("lab-pc-1")), groupId(*administrator, home)}},
    };
    for (const auto& refused : kRefused)
        EXPECT_FALSE(machine->run(refused.statement, refused.values).ok()) << refused.statement.toStdString();
    EXPECT_EQ(count(*administrator, QStringLiteral("SELECT count(*) FROM sentrel.usage")), 1);
}

TEST_F(CentralSecurityTest, AMachineJoiningAgainGetsANewPasswordAndTheOldOneStopsWorking)
{
    const auto administrator = admin();
    ASSERT_TRUE(administrator);
    const QString group = makeGroup(*administrator, QStringLiteral("rejoined"));
    const Result<CentralAddress> first = enrolMachine(
        *administrator, {QStringLiteral("pc"), QStringLiteral("pc")}, group, {QStringLiteral("a")});
    const Result<CentralAddress> second = enrolMachine(
        *administrator, {QStringLiteral("pc"), QStringLiteral("pc")}, group, {QStringLiteral("b")});
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.value().user, second.value().user);
    EXPECT_FALSE(open(first.value()).ok());
    const auto machine = connect(second.value());
    ASSERT_TRUE(machine);
    EXPECT_EQ(count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.members")), 2);
}

TEST_F(CentralSecurityTest, AnotherMachineOfTheSameNameIsRefusedAndTheFirstKeepsItsRole)
{
    const auto administrator = admin();
    ASSERT_TRUE(administrator);
    const QString group = makeGroup(*administrator, QStringLiteral("cloned"));
    const Result<CentralAddress> first = enrolMachine(
        *administrator, {QStringLiteral("debian"), QStringLiteral("one")}, group, {QStringLiteral("a")});
    ASSERT_TRUE(first.ok()) << first.error().toStdString();
    const Result<CentralAddress> clone = enrolMachine(
        *administrator, {QStringLiteral("debian"), QStringLiteral("two")}, group, {QStringLiteral("a")});
    ASSERT_FALSE(clone.ok());
    EXPECT_TRUE(clone.error().contains(QStringLiteral("--name"))) << clone.error().toStdString();
    EXPECT_TRUE(open(first.value()).ok());
}

TEST_F(CentralSecurityTest, AServerWhoseCertificateTheMachineDoesNotTrustIsRefused)
{
    const QString admin = QString::fromUtf8(PostgresCluster::kAdmin);
    const QString password = QString::fromUtf8(PostgresCluster::kAdminPassword);
    const Result<std::unique_ptr<CentralConnection>> stranger =
        open(s_cluster->address(admin, password, s_cluster->strangerAuthority()));
    ASSERT_FALSE(stranger.ok());
    EXPECT_TRUE(stranger.error().contains(QStringLiteral("certificate"))) << stranger.error().toStdString();
    EXPECT_TRUE(stranger.error().contains(QStringLiteral("Cannot connect to the central server")))
        << stranger.error().toStdString();
    EXPECT_FALSE(stranger.error().contains(password));

    // The right authority, but a name the certificate does not carry: the same server, reached by
    // its number, is refused too.
    QString byNumber = s_cluster->address(admin, password, s_cluster->authority());
    byNumber.replace(QStringLiteral("@localhost:"), QStringLiteral("@127.0.0.1:"));
    const Result<std::unique_ptr<CentralConnection>> misnamed = open(byNumber);
    ASSERT_FALSE(misnamed.ok());
    EXPECT_TRUE(misnamed.error().contains(QStringLiteral("127.0.0.1"))) << misnamed.error().toStdString();
    EXPECT_TRUE(open(s_cluster->address(admin, password, s_cluster->authority())).ok());
}

} // namespace
