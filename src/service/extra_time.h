// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>

// The minutes a parent gave an account beyond its limit for one day (fewer when taken back), kept
// on disk so that a restart of the service keeps them. A new day starts from none.
class ExtraTime {
public:
    // Reads what `file` kept; a missing or unreadable file gives no extra time.
    explicit ExtraTime(QString file);

    int minutesOn(QDate day) const { return day == m_day ? m_minutes : 0; }
    // Adds `minutes` (fewer when negative) to those of `day`, and keeps the sum.
    Status add(QDate day, int minutes);

private:
    QString m_file;
    QDate m_day;
    int m_minutes = 0;
};
