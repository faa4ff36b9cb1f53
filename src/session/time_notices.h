// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/rules_service.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// What the tray of a managed account says of the time the service counts: a tip with the time
// left, or with the countdown once it is over, and the notices as things change: five minutes
// and one minute before the end, at the end (until when, and when the session ends), and a
// parent's answer to a request for time.
class TimeNotices {
public:
    struct News {
        QString tip;
        QStringList notices;
    };
    // What to show after the service told `time`, at `now`, the plan being `plan`.
    News heard(const ServiceTime& time, const QStringList& plan, const QDateTime& now);
    // The child's request for time reached the service. A parent may answer it before any status
    // says it waits: the answer is told all the same.
    void asked();

private:
    std::optional<ServiceTime> m_last;
    // The requests left today as last told when the child asked, until a status counts that
    // request; none when no request of the child's is yet to be seen.
    std::optional<int> m_askedWithLeft;
    // The lowest of the warnings (5, then 1 minute) given before the coming end; 0 for none.
    int m_warnedAt = 0;
};

// The texts a child reads in the tray.
QString timeLeftTip(int minutes);
QString sessionEndsTip(qint64 seconds);
QString sessionEndsText(qint64 seconds);
QString requestAnswerText(const QString& state);
