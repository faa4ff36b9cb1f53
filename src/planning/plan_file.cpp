// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/plan_file.h"

#include "core/text_file.h"
#include "core/whole_file.h"

QStringList loadPlan(const QString& path)
{
    const Result<QString> text = readSmallTextFile(path);
    return splitPlan(text.ok() ? text.value() : QString());
}

QStringList splitPlan(const QString& text)
{
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

QString planLines(const QStringList& plan)
{
    QString lines;
    for (const QString& piece : plan)
        lines += piece + QStringLiteral("\r\n");
    return lines;
}

Status writePlan(const QString& path, const QString& entries)
{
    return writeWholeFile(path, entries.toUtf8() + QByteArray("\r\n"));
}
