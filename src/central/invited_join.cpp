// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/invited_join.h"

#include "central/central_connection.h"
#include "central/random_hex.h"

#include <QTemporaryFile>

namespace {

// The accounts as a text array of the server's, each in quotes.
QString textArray(const QStringList& values)
{
    QStringList quoted;
    for (QString value : values) {
        value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        value.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        quoted << QLatin1Char('"') + value + QLatin1Char('"');
    }
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

Result<CentralAddress> joinWithInvitation(const Invitation& invitation, const MachineIdentity& machine,
                                          const QStringList& accounts)
{
    using Joined = Result<CentralAddress>;
    if (machine.name.trimmed().isEmpty())
        return Joined::failure(QStringLiteral("The machine needs a name."));
    if (accounts.isEmpty())
        return Joined::failure(QStringLiteral("No account of this machine is to follow the group."));
    // libpq reads the authority from a file alone; the server is checked against it from the
    // first connection on, before the token goes out.
    QTemporaryFile authority;
    if (!authority.open() || authority.write(invitation.authority) != invitation.authority.size() ||
        !authority.flush())
        return Joined::failure(QStringLiteral("The invitation's authority cannot be written down: %1")
                                   .arg(authority.errorString()));
    CentralAddress enrolling = invitation.server;
    enrolling.authority = authority.fileName();
    Result<std::unique_ptr<CentralConnection>> opened = CentralConnection::open(enrolling);
    if (!opened.ok())
        return Joined::failure(
            opened.error() +
            QStringLiteral(". When the server answers and refuses its role, the invitation is wrong, used up "
                           "or withdrawn: ask for a new one (sentrelctl central invite GROUP)."));
    const CentralConnection& connection = *opened.value();
    CentralAddress own = invitation.server;
    own.password = randomHex(24);
    const Result<QString> verifier = connection.passwordVerifier(own.password);
    if (!verifier.ok())
        return Joined::failure(verifier.error());
    const Result<QVariant> role = connection.runWithSecrets(
        QStringLiteral("SELECT sentrel_enrol.join_group($1, $2, $3, $4::text[], $5)"),
        {invitation.server.password, machine.name, machine.installation, textArray(accounts),
         verifier.value()});
    if (!role.ok())
        return Joined::failure(role.error());
    own.user = role.value().toString();
    return own;
}
