// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QStringList>

// Where the public UT1 lists are kept, as distributed (a .tar.gz of blacklists/<category>/...).
QString ut1Archive();
// The entries of every UT1 category but the white one, each as a parent would enter it: trimmed
// and in lower case, without comments or empty lines, in list order.
Result<QStringList> readUt1Entries(const QString& archive = ut1Archive());
