// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/day_figure.h"

#include "core/text_file.h"
#include "core/whole_file.h"

#include <QStringList>

std::optional<DayFigure> readDayFigure(const QString& file)
{
    const Result<QString> text = readSmallTextFile(file);
    if (!text.ok())
        return std::nullopt;
    const QStringList fields = text.value().trimmed().split(QLatin1Char(' '));
    if (fields.size() != 2)
        return std::nullopt;
    bool ok = false;
    const DayFigure figure{QDate::fromString(fields[0], Qt::ISODate), fields[1].toLongLong(&ok)};
    if (!figure.day.isValid() || !ok)
        return std::nullopt;
    return figure;
}

Status writeDayFigure(const QString& file, const DayFigure& figure)
{
    const QString text = figure.day.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(figure.value) +
                         QLatin1Char('\n');
    return writeWholeFile(file, text.toUtf8(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
