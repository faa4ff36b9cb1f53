// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_address.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

// An invitation to join a group of the central server, as one line of text an administrator
// hands to the PCs of a room: where the server is, the role that may enrol machines into that
// group alone and its token, and the authority that signed the server's certificate, so that a PC
// knows the server before it holds anything of its own. The token is the enrolling role's password.
struct Invitation {
    // The server, with the enrolling role as its user and the token as its password; no authority
    // file: the authority travels in `authority`.
    CentralAddress server;
    // The authority's certificate (PEM).
    QByteArray authority;

    // The line to hand over; parseInvitation reads it back.
    QString text() const;
};

// The invitation `text` holds, or why it is none.
Result<Invitation> parseInvitation(const QString& text);

// Whether `text` is written as an invitation rather than as an address (either may follow a join).
bool looksLikeAnInvitation(const QString& text);
