// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/extra_time.h"

#include "core/text_file.h"
#include "core/whole_file.h"

#include <QStringList>

#include <algorithm>

namespace {

// More than a whole day either way changes nothing more, and keeps the sum far from overflowing.
constexpr int kWholeDay = 24 * 60;

} // namespace

ExtraTime::ExtraTime(QString file)
    : m_file(std::move(file))
{
    const Result<QString> text = readSmallTextFile(m_file);
    if (!text.ok())
        return;
    const QStringList fields = text.value().trimmed().split(QLatin1Char(' '));
    if (fields.size() != 2)
        return;
    bool ok = false;
    const QDate day = QDate::fromString(fields[0], Qt::ISODate);
    const int minutes = fields[1].toInt(&ok);
    if (day.isValid() && ok) {
        m_day = day;
        m_minutes = minutes;
    }
}

Status ExtraTime::add(QDate day, int minutes)
{
    const int sum =
        std::clamp(minutesOn(day) + std::clamp(minutes, -kWholeDay, kWholeDay), -kWholeDay, kWholeDay);
    const QString text =
        day.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(sum) + QLatin1Char('\n');
    // Kept in memory only once it is on disk: a grant the service could not keep is refused whole.
    if (Status written =
            writeWholeFile(m_file, text.toUtf8(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        !written.ok())
        return written;
    m_day = day;
    m_minutes = sum;
    return Status::success();
}
