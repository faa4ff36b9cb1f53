// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/group_extra_time.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString kDay = QStringLiteral("service/group_extra_day");
const QString kMinutes = QStringLiteral("service/group_extra_minutes");

// More than a whole day either way changes nothing more.
constexpr int kWholeDay = 24 * 60;

} // namespace

GroupExtraTime GroupExtraTime::read(const QString& settingsFile)
{
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QDate day = QDate::fromString(settings.value(kDay).toString(), Qt::ISODate);
    bool ok = false;
    const int minutes = settings.value(kMinutes).toInt(&ok);
    if (!day.isValid() || !ok)
        return {};
    return {day, std::clamp(minutes, -kWholeDay, kWholeDay)};
}

Status GroupExtraTime::write(const QString& settingsFile, const GroupExtraTime& extra)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    if (extra.day.isValid()) {
        settings.setValue(kDay, extra.day.toString(Qt::ISODate));
        settings.setValue(kMinutes, extra.minutes);
    } else {
        settings.remove(kDay);
        settings.remove(kMinutes);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Status::failure(QStringLiteral("The settings %1 cannot be written.").arg(settingsFile));
    return Status::success();
}
