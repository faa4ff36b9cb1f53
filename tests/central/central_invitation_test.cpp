// SPDX-License-Identifier: GPL-3.0-or-later
// Invitations: a school's PCs join a group with a one-time token instead of the database owner's
// password, and what the token's role and the machines it lets in may do on the server.
#include "central/invited_join.h"
#include "central_fixture.h"

#include <QFile>
#include <QSqlQuery>

namespace {

class CentralInvitationTest : public CentralTest {
protected:
    void SetUp() override
    {
        CentralTest::SetUp();
        m_admin = admin();
        ASSERT_TRUE(m_admin);
        m_group = makeGroup(*m_admin, testName());
    }

    static QByteArray authority()
    {
        QFile file(s_cluster->authority());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An invitation to the test's group, as a parent would paste it on a PC.
    Invitation invite(int uses = 1, const QString& group = {})
    {
        const Result<Invitation> made =
            inviteToGroup(*m_admin, group.isEmpty() ? m_group : group, {uses, 7}, authority());
        EXPECT_TRUE(made.ok()) << made.error().toStdString();
        if (!made.ok())
            return {};
        const Result<Invitation> pasted = parseInvitation(made.value().text());
        EXPECT_TRUE(pasted.ok()) << pasted.error().toStdString();
        return pasted.ok() ? pasted.value() : Invitation{};
    }

    Result<CentralAddress> join(const Invitation& invitation, const QString& machine)
    {
        return joinWithInvitation(invitation, {machine, machine + QStringLiteral("-id")},
                                  {QStringLiteral("pupil")});
    }

    int count(const CentralConnection& connection, const QString& statement, const QVariantList& values = {})
    {
        Result<QSqlQuery> counted = connection.run(statement, values);
        EXPECT_TRUE(counted.ok()) << counted.error().toStdString();
        return counted.ok() && counted.value().next() ? counted.value().value(0).toInt() : -1;
    }

    // The invitation's own role, connected as a PC would before it joins.
    static std::unique_ptr<CentralConnection> asTheInvitation(const Invitation& invitation)
    {
        return asTheMachine(invitation.server);
    }

    // A joined machine's address names no authority: the service keeps the invitation's.
    static std::unique_ptr<CentralConnection> asTheMachine(CentralAddress address)
    {
        address.authority = s_cluster->authority();
        return connect(address);
    }

    int machinesNamed(const QString& name)
    {
        return count(*m_admin, QStringLiteral("SELECT count(*) FROM sentrel.machines WHERE name = ?"),
                     {name});
    }

    std::unique_ptr<CentralConnection> m_admin;
    QString m_group;
};

TEST_F(CentralInvitationTest, AnInvitationOfOneUseLetsOneMachineInThenIsRefused)
{
    const Invitation invitation = invite();
    // What the PC holds is a token for a role of the invitation's own, never the owner's password.
    EXPECT_NE(invitation.server.user, QString::fromUtf8(PostgresCluster::kAdmin));
    EXPECT_FALSE(invitation.text().contains(QString::fromUtf8(PostgresCluster::kAdminPassword)));

    const Result<CentralAddress> first = join(invitation, QStringLiteral("lab-1"));
    ASSERT_TRUE(first.ok()) << first.error().toStdString();
    const auto machine = asTheMachine(first.value());
    ASSERT_TRUE(machine);
    EXPECT_EQ(
        count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.groups WHERE name = ?"), {m_group}), 1);
    EXPECT_EQ(count(*machine, QStringLiteral("SELECT count(*) FROM sentrel.members WHERE account = 'pupil'")),
              1);

    const Result<CentralAddress> second = join(invitation, QStringLiteral("lab-2"));
    ASSERT_FALSE(second.ok());
    EXPECT_TRUE(second.error().contains(QStringLiteral("ask for a new one"))) << second.error().toStdString();
    EXPECT_EQ(machinesNamed(QStringLiteral("lab-2")), 0);
    // Nothing of the server keeps the token itself.
    EXPECT_EQ(count(*m_admin, QStringLiteral("SELECT count(*) FROM sentrel.invitations WHERE token_hash = ?"),
                    {invitation.server.password}),
              0);
}

TEST_F(CentralInvitationTest, AnInvitationOfSeveralUsesLetsThatManyMachinesIn)
{
    const Invitation invitation = invite(2);
    EXPECT_TRUE(join(invitation, QStringLiteral("room-1")).ok());
    EXPECT_TRUE(join(invitation, QStringLiteral("room-2")).ok());
    EXPECT_FALSE(join(invitation, QStringLiteral("room-3")).ok());
    EXPECT_EQ(machinesNamed(QStringLiteral("room-3")), 0);
}

TEST_F(CentralInvitationTest, ExpiredOrWrongInvitationsAreRefusedWithTheirReason)
{
    const struct {
        const char* what;
        std::function<void(Invitation&)> spoil;
        QString said;
    } kCases[] = {
        {"expired",
         [this](Invitation& invitation) {
             ASSERT_TRUE(m_admin
                             ->run(QStringLiteral("UPDATE sentrel.invitations SET expires = now() - interval "
                                                  "'1 minute' WHERE role = ?"),
                                   {invitation.server.user})
                             .ok());
         },
         QStringLiteral("expired")},
        {"a wrong token",
         [](Invitation& invitation) { invitation.server.password.replace(0, 4, QStringLiteral("0000")); },
         QStringLiteral("password authentication failed")},
        {"another invitation's role",
         [this](Invitation& invitation) { invitation.server.user = invite().server.user; },
         QStringLiteral("password authentication failed")},
    };
    for (const auto& refused : kCases) {
        SCOPED_TRACE(refused.what);
        Invitation invitation = invite();
        refused.spoil(invitation);
        const QString machine = QStringLiteral("pc-") +
                                QString::fromLatin1(refused.what).replace(QLatin1Char(' '), QLatin1Char('-'));
        const Result<CentralAddress> joined = join(invitation, machine);
        ASSERT_FALSE(joined.ok());
        EXPECT_TRUE(joined.error().contains(refused.said)) << joined.error().toStdString();
        EXPECT_EQ(machinesNamed(machine), 0);
    }
}

// The roles of invitations that can let no machine in any more go when the next one is made.
TEST_F(CentralInvitationTest, TheNextInvitationTakesTheRolesOfTheSpentAndTheExpiredAway)
{
    const Invitation spent = invite();
    ASSERT_TRUE(join(spent, QStringLiteral("hall-1")).ok());
    const Invitation expired = invite();
    ASSERT_TRUE(
        m_admin
            ->run(QStringLiteral("UPDATE sentrel.invitations SET expires = now() - interval '1 minute' "
                                 "WHERE role = ?"),
                  {expired.server.user})
            .ok());
    const Invitation open = invite(2);
    ASSERT_TRUE(join(open, QStringLiteral("hall-2")).ok());

    invite();
    const auto roleKept = [&](const Invitation& invitation) {
        return count(*m_admin, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"),
                     {invitation.server.user}) +
               count(*m_admin, QStringLiteral("SELECT count(*) FROM sentrel.invitations WHERE role = ?"),
                     {invitation.server.user});
    };
    EXPECT_EQ(roleKept(spent), 0);
    EXPECT_EQ(roleKept(expired), 0);
    EXPECT_EQ(roleKept(open), 2) << "an invitation with a use left stays";
    EXPECT_TRUE(join(open, QStringLiteral("hall-3")).ok());
    // The machine it let in keeps its own role.
    EXPECT_EQ(machinesNamed(QStringLiteral("hall-1")), 1);
}

TEST_F(CentralInvitationTest, AnInvitationNeverTakesOverAMachineOfAnotherGroup)
{
    const QString other = makeGroup(*m_admin, QStringLiteral("office"));
    const Result<CentralAddress> office = enrolMachine(
        *m_admin, {QStringLiteral("desk"), QStringLiteral("desk-id")}, other, {QStringLiteral("pupil")});
    ASSERT_TRUE(office.ok()) << office.error().toStdString();
    const Result<CentralAddress> taken = join(invite(), QStringLiteral("desk"));
    ASSERT_FALSE(taken.ok());
    EXPECT_TRUE(taken.error().contains(QStringLiteral("already called"))) << taken.error().toStdString();
    EXPECT_TRUE(open(office.value()).ok());
}

TEST_F(CentralInvitationTest, NeitherTheInvitationsRoleNorTheMachineItLetsInMayDoMore)
{
    const Invitation invitation = invite(2);
    const auto enrolling = asTheInvitation(invitation);
    ASSERT_TRUE(enrolling);
    const Result<CentralAddress> joined = join(invitation, QStringLiteral("pc"));
    ASSERT_TRUE(joined.ok()) << joined.error().toStdString();
    const auto machine = asTheMachine(joined.value());
    ASSERT_TRUE(machine);
    const QString groupsId = QString::number(
        count(*m_admin, QStringLiteral("SELECT id FROM sentrel.groups WHERE name = ?"), {m_group}));
    // The machine reads its own group's rows and tries its codes; the invitation's role does neither.
    const struct {
        QString statement;
        bool alsoForTheMachine;
    } kRefused[] = {
        {QStringLiteral("CREATE ROLE intruder LOGIN PASSWORD 'x'"), true},
        {QStringLiteral("CREATE ROLE intruder LOGIN PASSWORD 'x' IN ROLE sentrel_machine"), true},
        {QStringLiteral("SELECT count(*) FROM sentrel.groups"), false},
        {QStringLiteral("SELECT count(*) FROM sentrel.machines"), false},
        {QStringLiteral("SELECT count(*) FROM sentrel.invitations"), true},
        {QStringLiteral("INSERT INTO sentrel.invitations (role, group_id, token_hash, uses_left, expires) "
                        "VALUES ('sentrel_i_0', %1, 'x', 9, 'infinity')")
             .arg(groupsId),
         true},
        {QStringLiteral("UPDATE sentrel.invitations SET uses_left = 99"), true},
        {QStringLiteral("SELECT sentrel.try_code('%1', 'x')").arg(m_group), false},
        {QStringLiteral("GRANT sentrel_machine TO CURRENT_USER"), true},
        {QStringLiteral("GRANT sentrel_enrolling TO CURRENT_USER"), true},
    };
    for (const auto& refused : kRefused) {
        EXPECT_FALSE(enrolling->run(refused.statement).ok())
            << "the invitation's role: " << refused.statement.toStdString();
        if (refused.alsoForTheMachine) {
            EXPECT_FALSE(machine->run(refused.statement).ok())
                << "the machine: " << refused.statement.toStdString();
        }
    }
    // A joined machine enrols no other, even with the token it came in by.
    EXPECT_FALSE(machine
                     ->runWithSecrets(QStringLiteral("SELECT sentrel_enrol.join_group($1, 'pc-9', 'pc-9', "
                                                     "'{pupil}', 'SCRAM-SHA-256$4096:AA==$AA==:AA==')"),
                                      {invitation.server.password})
                     .ok());
    EXPECT_EQ(count(*m_admin, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'intruder'")), 0);
    EXPECT_EQ(count(*m_admin, QStringLiteral("SELECT uses_left FROM sentrel.invitations WHERE role = ?"),
                    {invitation.server.user}),
              1);
}

TEST_F(CentralInvitationTest, APasswordInTheClearIsNeverTakenForTheMachine)
{
    const Invitation invitation = invite();
    const auto enrolling = asTheInvitation(invitation);
    ASSERT_TRUE(enrolling);
    const Result<QVariant> clear = enrolling->runWithSecrets(
        QStringLiteral("SELECT sentrel_enrol.join_group($1, $2, $2, '{pupil}', 'plain-password')"),
        {invitation.server.password, m_group});
    ASSERT_FALSE(clear.ok());
    EXPECT_TRUE(clear.error().contains(QStringLiteral("SCRAM"))) << clear.error().toStdString();
    EXPECT_EQ(machinesNamed(m_group), 0);
}

TEST(InvitationText, ReadsBackWhatItWroteAndRefusesWhatIsNoInvitation)
{
    Invitation invitation;
    invitation.server.host = QStringLiteral("central.school.example");
    invitation.server.port = 6543;
    invitation.server.database = QStringLiteral("sentrel");
    invitation.server.user = QStringLiteral("sentrel_i_00ff");
    invitation.server.password = QStringLiteral("token");
    invitation.authority = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    const QString text = invitation.text();
    // Pasted from a mail: broken over lines, with spaces around.
    QString pasted = QStringLiteral("  ") + text;
    pasted.insert(40, QStringLiteral("\n"));
    const Result<Invitation> read = parseInvitation(pasted + QStringLiteral("\n"));
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read.value().server.url(), invitation.server.url());
    EXPECT_EQ(read.value().authority, invitation.authority);

    Invitation tokenless = invitation;
    tokenless.server.password.clear();
    for (const QString& wrong : {QStringLiteral("postgresql://admin@host/sentrel"),
                                 text.left(text.size() / 2), text + QStringLiteral("%%"), tokenless.text()}) {
        const Result<Invitation> refused = parseInvitation(wrong);
        ASSERT_FALSE(refused.ok()) << wrong.toStdString();
        EXPECT_TRUE(refused.error().contains(QStringLiteral("sentrelctl central invite")))
            << refused.error().toStdString();
    }
}

} // namespace
