// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A child's requests for more time, kept on disk for the day they were made: one may wait at a
// time, three may be made a day, and a day's requests end with it, answered or not.
struct TimeRequest {
    enum class State { Waiting, Granted, Refused };
    QDateTime asked;
    int minutes = 0;
    QString reason;
    State state = State::Waiting;
};

class TimeRequests {
public:
    static constexpr int kPerDay = 3;
    static constexpr qsizetype kLongestReason = 200;

    // Reads what `file` kept; a missing or unreadable file holds none.
    explicit TimeRequests(QString file);

    // The requests made on `day`, the first one first.
    QList<TimeRequest> on(QDate day) const;
    // The one of `day` waiting for an answer, if any.
    const TimeRequest* waiting(QDate day) const;
    // Keeps a new request, refused with the reason a child reads: one already waiting, the day's
    // three made, minutes other than 15, 30 or 60.
    Status ask(const QDateTime& now, int minutes, const QString& reason);
    // Answers the one of `day` waiting; nothing when none waits.
    Status answer(QDate day, TimeRequest::State state);

private:
    Status save() const;

    QString m_file;
    QList<TimeRequest> m_requests;
};

// The state as the bus and sentrelctl spell it: waiting, granted or refused.
QString stateName(TimeRequest::State state);
