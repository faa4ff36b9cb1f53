// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Page addresses drawn from the UT1 lists, each seen once, as the verdict meets them on new pages:
// so many that the lookups find little of the ones before in the processor's caches.
struct Ut1RequestSet {
    // Pages on hosts of the black list.
    QStringList listed;
    // Pages on subdomains of category domains, and below category addresses: none is on the black
    // list as a parent would type it, so the categories decide.
    QStringList categoryPages;
    // Pages on hosts made of the lists' own words, each checked to pass every rule.
    QStringList unlisted;

    static constexpr qsizetype kPerKind = 100'000;
};

// The set for the UT1 database of the benchmarks, made at the first call, which must come once
// that database's indexes answer; empty when the database is not ready.
const Ut1RequestSet& ut1RequestSet();
