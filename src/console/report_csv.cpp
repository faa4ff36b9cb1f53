// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/report_csv.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

// The context its texts are translated in.
struct ReportCsv {
    Q_DECLARE_TR_FUNCTIONS(ReportCsv)
};

// A text quoted where it must be. A site or a reason that starts like a formula is kept from
// being run as one by the spreadsheet that opens the file.
QString field(const QString& text)
{
    QString value = text;
    if (!value.isEmpty() && QStringLiteral("=+-@\t\r").contains(value.front()))
        value.prepend(QLatin1Char('\''));
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

void addLine(QString& csv, const QString& part, const QString& day, const QString& what, const QString& count,
             const QString& limit)
{
    csv += field(part) + QLatin1Char(',') + day + QLatin1Char(',') + field(what) + QLatin1Char(',') + count +
           QLatin1Char(',') + limit + QLatin1String("\r\n");
}

} // namespace

QByteArray reportCsv(const ReportSeries& series)
{
    QString csv;
    addLine(csv, ReportCsv::tr("Part"), ReportCsv::tr("Day"), ReportCsv::tr("What"), ReportCsv::tr("Count"),
            ReportCsv::tr("Limit"));
    for (const DayOfUse& day : series.days)
        addLine(csv, ReportCsv::tr("Minutes"), day.day.toString(Qt::ISODate), QString(),
                QString::number(day.minutes), QString::number(day.limit));
    const std::pair<QString, const QList<Counted>*> parts[] = {
        {ReportCsv::tr("Pages blocked"), &series.blockedByReason},
        {ReportCsv::tr("Most visited"), &series.mostVisited},
        {ReportCsv::tr("Most blocked"), &series.mostBlocked},
    };
    for (const auto& [part, counts] : parts) {
        for (const Counted& counted : *counts)
            addLine(csv, part, QString(), counted.what, QString::number(counted.count), QString());
    }
    return csv.toUtf8();
}

Status writeReportCsv(const ReportSeries& series, const QString& file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(reportCsv(series)) < 0 || !out.commit())
        return Status::failure(
            ReportCsv::tr("The report cannot be written to %1: %2").arg(file, out.errorString()));
    return Status::success();
}
