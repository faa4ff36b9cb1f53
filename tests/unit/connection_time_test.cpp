// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/connection_time.h"
#include "qt_printers.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second,
             const QTimeZone& zone = QTimeZone(QByteArrayLiteral("Europe/Paris")))
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), zone);
}

TEST(ConnectionTime, CountsMinuteBoundariesOnTheRealClock)
{
    struct Case {
        QDateTime start;
        QDateTime now;
        qint64 minutes;
    };
    const Case cases[] = {
        {at(2026, 12, 14, 10, 0, 59), at(2026, 12, 14, 10, 1, 0), 1},
        {at(2026, 12, 14, 10, 0, 0), at(2026, 12, 14, 10, 0, 59), 0},
        {at(2026, 12, 14, 14, 0, 59), at(2026, 12, 14, 14, 31, 0), 31},
        {at(2026, 12, 14, 14, 0, 59), at(2026, 12, 14, 14, 30, 59), 30},
        {at(2026, 12, 14, 10, 0, 30), at(2026, 12, 15, 10, 1, 0), 1441},            // the next day
        {at(2026, 12, 31, 23, 59, 0), at(2027, 1, 1, 0, 1, 0), 2},                  // a year's end
        {at(2026, 2, 28, 23, 59, 0), at(2026, 3, 1, 0, 0, 0), 1},                   // a month's end
        {at(2026, 3, 29, 1, 59, 0), at(2026, 3, 29, 3, 0, 0), 1},                   // clocks go forward
        {at(2026, 10, 25, 2, 30, 0), at(2026, 10, 25, 2, 30, 0).addSecs(3600), 60}, // and back
        {at(2026, 12, 14, 10, 5, 0), at(2026, 12, 14, 10, 0, 0), -5},               // clock set back
    };
    for (const Case& c : cases)
        EXPECT_EQ(minuteBoundaries(c.start, c.now), c.minutes)
            << c.start.toString().toStdString() << " to " << c.now.toString().toStdString();
}

TEST(ConnectionTime, DurationTextsKeepTheirOddForms)
{
    struct Case {
        qint64 minutes;
        QChar separator;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {125, u'.', "Durée de la connexion =  2 H et 5. min", " 2 H et  5 min"},
        {59, u',', "Durée de la connexion =  0 H et 59, min", " 0 H et  59 min"},
        {120, u',', "Durée de la connexion =  2 H et , min", " 2 H et  0 min"},
        {-75, u'.', "Durée de la connexion = -1 H et -15. min", "-1 H et -15 min"},
    };
    for (const Case& c : cases) {
        const DurationTexts texts = durationTexts(c.minutes, c.separator);
        EXPECT_EQ(texts.message, QString::fromUtf8(c.message));
        EXPECT_EQ(texts.caption, QString::fromUtf8(c.caption));
    }
}

TEST(ConnectionTime, CaptionsAreReadBackByTheirLeadingNumber)
{
    EXPECT_EQ(leadingNumber(QStringLiteral("125")), 125);
    EXPECT_EQ(leadingNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(leadingNumber(QStringLiteral(" 2 H et  5 min")), 2);
    EXPECT_EQ(leadingNumber(QString()), 0);
    EXPECT_EQ(signedText(90) + QStringLiteral(" min"), QStringLiteral(" 90 min"));
    EXPECT_EQ(clockText(at(2026, 12, 14, 9, 5, 7)), QStringLiteral("14/12/26 09:05:07"));
}

} // namespace
