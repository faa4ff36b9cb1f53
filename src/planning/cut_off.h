// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QStringList>

#include <optional>

// When browsing will next be stopped, as the scan decides it: by the plan, at the first moment
// after `now` outside every period of the day (periods that overlap or follow each other carry
// on), and by the time limit, at the first minute boundary past the limit counted from the
// connection's start. The earlier of the two; none when neither will stop it, or when `now` is
// already outside the plan.
std::optional<QDateTime> browsingStopsAt(const QStringList& plan, const QDateTime& now,
                                         const std::optional<QDateTime>& connectionStart,
                                         int timeLimitMinutes);

// Decides when to warn that browsing is about to stop: once five minutes before and once a
// minute before each stop, never twice for the same stop.
class CutOffWarnings {
public:
    // The number of whole minutes left, rounded up, when a warning is due at `now`.
    std::optional<int> due(const std::optional<QDateTime>& stopsAt, const QDateTime& now);

private:
    std::optional<QDateTime> m_stop;
    int m_warnedAtMinutes = 0;
};

// The warning's text, in the program's two languages.
QString cutOffWarningText(int minutes);

// The first moment at or after `from`, to the second, that the plan allows: a second past the
// start of the earliest period still to come within the week ahead. None when the plan allows
// nothing, since every week is the same.
std::optional<QDateTime> nextAllowedMoment(const QStringList& plan, const QDateTime& from);

// What the tray says when browsing stops at `now`, in the program's two languages: until when,
// by the plan's next allowed moment, or by the time limit until tomorrow (unless the plan keeps
// browsing stopped longer still).
QString cutOffText(const QStringList& plan, const QDateTime& now, bool byTimeLimit);
