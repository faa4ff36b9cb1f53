// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>

// The whole sites a parent stops by name, each with every host below it: kept in the table of the
// categories, as a `domains` entry of a category of the parent's own, so that the filter stops
// them as it stops an imported category's, with no rule of their own.

// The category they are kept in. No imported category can take its name: a category is named
// after a folder or a file, and no such name holds a "/".
extern const QString kOwnSitesCategory;

// The site a bare domain typed by a parent names ("youtube.com", not "youtube.com/watch" nor
// "https://youtube.com"), in its stored form; nothing when the text is not one.
std::optional<QString> wholeSiteOf(const QString& typed);

// Each writes the site database at `databasePath` through a connection of its own. A site is
// given as wholeSiteOf makes it, or refused.
Status addOwnSite(const QString& databasePath, const QString& site);
Status removeOwnSite(const QString& databasePath, const QString& site);
// In the order of their names.
Result<QStringList> readOwnSites(const QString& databasePath);
