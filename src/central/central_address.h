// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>

// Where the central server is and who Sentrel is there, as a parent writes it:
// postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE[?sslrootcert=FILE]. Sentrel speaks to the
// server over TLS alone and checks its certificate and its name (libpq's verify-full); FILE is the
// authority that signed the certificate, libpq's ~/.postgresql/root.crt when none is named.
struct CentralAddress {
    static constexpr int kDefaultPort = 5432;

    QString host;
    int port = kDefaultPort;
    QString database;
    QString user;
    QString password;
    QString authority;

    // The address as it may be shown or logged: without the password.
    QString shown() const;
    // The whole address, password included, as parseCentralAddress reads it back.
    QString url() const;
    // The driver's connection options that make it verify the server.
    QString connectOptions() const;
};

// The address `text` names, or why it cannot be used.
Result<CentralAddress> parseCentralAddress(const QString& text);
