// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_address.h"
#include "central/enrolment.h"
#include "central/invitation.h"
#include "core/result.h"

#include <QStringList>

// Lets this machine into the invitation's group as the invitation's own role, which spends one of
// its uses: the machine gets a role of its own, and `accounts` of it follow the group, as an
// administrator's join makes them. The machine's password is made here and the server is sent only
// its verifier. Gives the machine's own address, without an authority file: the caller keeps the
// invitation's authority where the link names it.
Result<CentralAddress> joinWithInvitation(const Invitation& invitation, const MachineIdentity& machine,
                                          const QStringList& accounts);
