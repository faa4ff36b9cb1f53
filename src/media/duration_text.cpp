// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/duration_text.h"

#include <cmath>
#include <limits>

QString durationText(double seconds)
{
    // A player that knows no length yet may answer NaN or a negative; an absurd one must not
    // overflow the cast below.
    constexpr double kLongest = static_cast<double>(std::numeric_limits<qint32>::max());
    const double rounded =
        std::isfinite(seconds) && seconds > 0 ? std::round(std::min(seconds, kLongest)) : 0;
    const auto whole = static_cast<qint64>(rounded);
    return QStringLiteral(" %1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}
