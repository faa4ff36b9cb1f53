// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

// The domains a parent lets the account's other programs reach, besides the browser Sentrel
// watches (a game's server, the school's site), each with every name below it: kept one a line in
// a file of the service's own, in the form the site database keeps a domain in.
class AllowedDestinations {
public:
    explicit AllowedDestinations(QString file);

    // The domains, in the order of their names; none when the file is missing.
    Result<QStringList> domains() const;
    // Adds the domain, once; a text that names no domain is refused, saying why.
    Status allow(const QString& domain);
    // Takes the domain away; one not allowed is refused, saying so.
    Status deny(const QString& domain);

    // The domain as it is kept, or nothing when the text names none.
    static std::optional<QString> keptForm(const QString& domain);

private:
    Status write(const QStringList& domains) const;

    QString m_file;
};
