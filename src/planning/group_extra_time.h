// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>

// The minutes a parent gave every account of a central group beyond its limit for one day, as the
// group's copy keeps them in the [service] section of an account's settings: the account's own
// extra time stays the machine's, and adds to these. Any other day has none.
struct GroupExtraTime {
    QDate day;
    int minutes = 0;

    int minutesOn(QDate date) const { return date.isValid() && date == day ? minutes : 0; }

    static GroupExtraTime read(const QString& settingsFile);
    // Keeps `extra`; one without a day takes what was kept away.
    static Status write(const QString& settingsFile, const GroupExtraTime& extra);

    bool operator==(const GroupExtraTime&) const = default;
};
