// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/extra_time.h"

#include "service/day_figure.h"

#include <algorithm>

namespace {

// More than a whole day either way changes nothing more, and keeps the sum far from overflowing.
constexpr int kWholeDay = 24 * 60;

} // namespace

ExtraTime::ExtraTime(QString file)
    : m_file(std::move(file))
{
    if (const std::optional<DayFigure> kept = readDayFigure(m_file)) {
        m_day = kept->day;
        m_minutes = static_cast<int>(std::clamp<qint64>(kept->value, -kWholeDay, kWholeDay));
    }
}

Status ExtraTime::add(QDate day, int minutes)
{
    const int sum =
        std::clamp(minutesOn(day) + std::clamp(minutes, -kWholeDay, kWholeDay), -kWholeDay, kWholeDay);
    // Kept in memory only once it is on disk: a grant the service could not keep is refused whole.
    if (Status written = writeDayFigure(m_file, {day, sum}); !written.ok())
        return written;
    m_day = day;
    m_minutes = sum;
    return Status::success();
}
