// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_address.h"
#include "central/central_connection.h"
#include "central/invitation.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

// What an administrator of the central database does for the machines: make a group, and let a
// machine in with a role of its own. Run on the administrator's connection, never the machine's.

Result<bool> groupExists(const CentralConnection& admin, const QString& group);
// A new group with the parent's code and an empty policy (the level, pop-up killing and the
// white-list mode as a new installation has them). The code is kept as two hashes, never as it is:
// the one the machines check without the server, and the server's own.
Status createGroup(const CentralConnection& admin, const QString& group, const QString& code);

// Who a machine is: the name the parent knows it by, and its installation's own identifier.
struct MachineIdentity {
    QString name;
    QString installation;
};

// Lets the machine in: a login role of its own with a fresh password (a machine that joined before
// gets a new one, and the old one stops working), and `accounts` of it following `group`. Another
// installation already known by that name is refused. Gives the address the machine then uses: the
// administrator's, with the machine's role instead.
Result<CentralAddress> enrolMachine(const CentralConnection& admin, const MachineIdentity& machine,
                                    const QString& group, const QStringList& accounts);

// How much an invitation allows: the machines it lets in, and the days it may be used.
struct InvitationTerms {
    int uses = 1;
    int days = 7;
};

// An invitation to `group`: a login role of its own, which may enrol `terms.uses` machines into
// that group alone within `terms.days`, and nothing else. The token is made here and reaches the
// server only as the role's SCRAM verifier and a hash. `authority` (PEM) goes into the invitation
// for the machines to know the server by.
Result<Invitation> inviteToGroup(const CentralConnection& admin, const QString& group,
                                 const InvitationTerms& terms, const QByteArray& authority);
