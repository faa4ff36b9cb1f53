// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/enrolment.h"

#include "central/central_code.h"
#include "central/random_hex.h"
#include "filter/secret_code.h"

#include <QCryptographicHash>
#include <QSqlDriver>
#include <QSqlField>

namespace {

Status failedWith(const Result<QSqlQuery>& ran)
{
    return ran.ok() ? Status::success() : Status::failure(ran.error());
}

// A text as the server reads it in a statement that takes no placeholders (CREATE ROLE).
QString literal(const CentralConnection& connection, const QString& text)
{
    QSqlField field(QString(), QMetaType(QMetaType::QString));
    field.setValue(text);
    return connection.database().driver()->formatValue(field);
}

// The group's number on the server, or why there is none.
Result<int> groupNumberOf(const CentralConnection& admin, const QString& group)
{
    Result<QSqlQuery> found =
        admin.run(QStringLiteral("SELECT id FROM sentrel.groups WHERE name = ?"), {group});
    if (!found.ok())
        return Result<int>::failure(found.error());
    if (!found.value().next())
        return Result<int>::failure(
            QStringLiteral("There is no group \"%1\" on the central server.").arg(group));
    return found.value().value(0).toInt();
}

// Invitations spent or past their day let no machine in any more: their roles go with them, so
// that the server's roles do not grow with every invitation ever made.
Status dropEndedInvitations(const CentralConnection& admin)
{
    Result<QSqlQuery> ended = admin.run(QStringLiteral(
        "DELETE FROM sentrel.invitations WHERE uses_left = 0 OR expires <= now() RETURNING role"));
    if (!ended.ok())
        return Status::failure(ended.error());
    QStringList roles;
    while (ended.value().next())
        roles << ended.value().value(0).toString();
    for (const QString& role : roles) {
        const QString name = admin.database().driver()->escapeIdentifier(role, QSqlDriver::FieldName);
        if (const Status dropped = failedWith(admin.run(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name)));
            !dropped.ok())
            return dropped;
    }
    return Status::success();
}

} // namespace

Result<bool> groupExists(const CentralConnection& admin, const QString& group)
{
    Result<QSqlQuery> found =
        admin.run(QStringLiteral("SELECT 1 FROM sentrel.groups WHERE name = ?"), {group});
    if (!found.ok())
        return Result<bool>::failure(found.error());
    return found.value().next();
}

Status createGroup(const CentralConnection& admin, const QString& group, const QString& code)
{
    if (group.trimmed().isEmpty())
        return Status::failure(QStringLiteral("A group needs a name."));
    if (code.trimmed().isEmpty())
        return Status::failure(QStringLiteral("The secret code cannot be empty."));
    const Result<QVariant> made = admin.runWithSecrets(
        QStringLiteral("INSERT INTO sentrel.groups (name, code_hash, code_check) VALUES ($1, $2, "
                       "sentrel.crypt($3, sentrel.gen_salt('bf')))"),
        {group, QString::fromLatin1(SecretCode::fromCode(code).hash()), centralCodeForm(code)});
    return made.ok() ? Status::success() : Status::failure(made.error());
}

Result<CentralAddress> enrolMachine(const CentralConnection& admin, const MachineIdentity& machine,
                                    const QString& group, const QStringList& accounts)
{
    using Enrolled = Result<CentralAddress>;
    if (machine.name.trimmed().isEmpty())
        return Enrolled::failure(QStringLiteral("The machine needs a name."));
    CentralAddress own = admin.address();
    own.password = randomHex(24);
    const Status done = admin.inTransaction([&]() -> Status {
        const Result<int> groupNumber = groupNumberOf(admin, group);
        if (!groupNumber.ok())
            return Status::failure(groupNumber.error());
        Result<QSqlQuery> known =
            admin.run(QStringLiteral("SELECT id, role, machine_id FROM sentrel.machines WHERE name = ?"),
                      {machine.name});
        if (!known.ok())
            return Status::failure(known.error());
        int machineNumber = 0;
        if (known.value().next()) {
            if (known.value().value(2).toString() != machine.installation)
                return Status::failure(
                    QStringLiteral("another machine is already called \"%1\" on the central server: give "
                                   "this one a name of its own (--name NAME).")
                        .arg(machine.name));
            machineNumber = known.value().value(0).toInt();
            own.user = known.value().value(1).toString();
            if (const Status changed = failedWith(admin.run(
                    QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(own.user, literal(admin, own.password))));
                !changed.ok())
                return changed;
        } else {
            // The role's name is Sentrel's own, never the machine's: nothing of a host name reaches
            // a statement.
            own.user = QStringLiteral("sentrel_m_") + randomHex(8);
            if (const Status made = failedWith(
                    admin.run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2 IN ROLE sentrel_machine")
                                  .arg(own.user, literal(admin, own.password))));
                !made.ok())
                return made;
            Result<QSqlQuery> added = admin.run(
                QStringLiteral(
                    "INSERT INTO sentrel.machines (name, machine_id, role) VALUES (?, ?, ?) RETURNING id"),
                {machine.name, machine.installation, own.user});
            if (!added.ok())
                return Status::failure(added.error());
            added.value().next();
            machineNumber = added.value().value(0).toInt();
        }
        for (const QString& account : accounts) {
            if (const Status followed = failedWith(admin.run(
                    QStringLiteral(
                        "INSERT INTO sentrel.members (machine_id, account, group_id) VALUES (?, ?, ?) "
                        "ON CONFLICT (machine_id, account) DO UPDATE SET group_id = excluded.group_id"),
                    {machineNumber, account, groupNumber.value()}));
                !followed.ok())
                return followed;
        }
        return Status::success();
    });
    if (!done.ok())
        return Enrolled::failure(done.error());
    return own;
}

Result<Invitation> inviteToGroup(const CentralConnection& admin, const QString& group,
                                 const InvitationTerms& terms, const QByteArray& authority)
{
    using Invited = Result<Invitation>;
    if (terms.uses < 1 || terms.days < 1)
        return Invited::failure(
            QStringLiteral("An invitation lets in one machine or more, for one day or more."));
    Invitation invitation;
    invitation.server = admin.address();
    invitation.server.authority.clear();
    invitation.server.user = QStringLiteral("sentrel_i_") + randomHex(8);
    invitation.server.password = randomHex(32);
    invitation.authority = authority;
    const Result<QString> verifier = admin.passwordVerifier(invitation.server.password);
    if (!verifier.ok())
        return Invited::failure(verifier.error());
    const QString tokenHash = QString::fromLatin1(
        QCryptographicHash::hash(invitation.server.password.toUtf8(), QCryptographicHash::Sha256).toHex());
    const Status done = admin.inTransaction([&]() -> Status {
        const Result<int> groupNumber = groupNumberOf(admin, group);
        if (!groupNumber.ok())
            return Status::failure(groupNumber.error());
        if (const Status cleared = dropEndedInvitations(admin); !cleared.ok())
            return cleared;
        if (const Status made = failedWith(
                admin.run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2 IN ROLE sentrel_enrolling")
                              .arg(invitation.server.user, literal(admin, verifier.value()))));
            !made.ok())
            return made;
        return failedWith(admin.run(
            QStringLiteral("INSERT INTO sentrel.invitations (role, group_id, token_hash, uses_left, expires) "
                           "VALUES (?, ?, ?, ?, now() + make_interval(days => ?))"),
            {invitation.server.user, groupNumber.value(), tokenHash, terms.uses, terms.days}));
    });
    if (!done.ok())
        return Invited::failure(done.error());
    return invitation;
}
