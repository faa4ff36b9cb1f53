// SPDX-License-Identifier: GPL-3.0-or-later
// The plan file: its text must come back whole from its pieces, and the plan test must answer 0 or
// 1, as one entry of today would alone, whatever the other days' entries say.
//
// The input is the file's bytes. The plan is tested on each day of one week at midnight and at
// noon, and, on a day its first entries name, one second on either side of each time they give.
#include "fuzz_target.h"
#include "planning/plan_check.h"
#include "planning/plan_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Each entry tested alone costs the whole plan again; each moment, the day's entries.
constexpr qsizetype kMostEntriesAlone = 16;
constexpr qsizetype kMostEntriesForMoments = 4;

// Sunday 9 to Saturday 15 June 2024: one of each day code, with no change of clock time.
QDate dayOfCode(QChar code)
{
    return QDate(2024, 6, 9 + code.unicode() - u'1');
}

std::vector<QDateTime> momentsOf(const QStringList& plan)
{
    std::vector<QDateTime> moments;
    for (int day = 9; day <= 15; ++day) {
        for (const QTime& time : {QTime(0, 0), QTime(12, 0)})
            moments.emplace_back(QDate(2024, 6, day), time);
    }
    for (const QString& entry : plan.mid(0, kMostEntriesForMoments)) {
        if (entry.isEmpty() || entry.front() < u'1' || entry.front() > u'7')
            continue;
        for (const QString& written : {entry.mid(2, 8), entry.mid(13, 8)}) {
            const QTime time = QTime::fromString(written, QStringLiteral("HH:mm:ss"));
            if (!time.isValid())
                continue;
            for (int shift : {-1, 0, 1})
                moments.emplace_back(dayOfCode(entry.front()), time.addSecs(shift));
        }
    }
    return moments;
}

// Seconds since midnight of "HH:mm:ss" at `at`, read by hand.
std::optional<int> secondsAt(const QString& entry, qsizetype at)
{
    const auto digit = [&](qsizetype i) { return entry[at + i].digitValue(); };
    if (entry[at + 2] != u':' || entry[at + 5] != u':')
        return std::nullopt;
    for (qsizetype i : {0, 1, 3, 4, 6, 7}) {
        if (entry[at + i] < u'0' || entry[at + i] > u'9')
            return std::nullopt;
    }
    const int hours = digit(0) * 10 + digit(1);
    const int minutes = digit(3) * 10 + digit(4);
    const int seconds = digit(6) * 10 + digit(7);
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return (hours * 60 + minutes) * 60 + seconds;
}

// Whether `now` lies inside the period of an entry written as the plan box writes them,
// "D-HH:mm:ss - HH:mm:ss", or nothing for any other entry.
std::optional<bool> insidePlainly(const QString& entry, const QDateTime& now)
{
    if (entry.size() != 21 || entry[1] != u'-' || entry.mid(10, 3) != QLatin1String(" - "))
        return std::nullopt;
    const std::optional<int> start = secondsAt(entry, 2);
    std::optional<int> end = secondsAt(entry, 13);
    if (!start || !end)
        return std::nullopt;
    if (*end == 0)
        *end = 24 * 60 * 60;
    const int at = now.time().msecsSinceStartOfDay() / 1000;
    return *start < at && at < *end;
}

void checkPlanTest(const QStringList& plan, const QDateTime& now)
{
    const int flag = outOfPlan(plan, now);
    FUZZ_CHECK(flag == 0 || flag == 1);

    const QChar today = planDayCode(now.date());
    QStringList todays;
    std::copy_if(plan.begin(), plan.end(), std::back_inserter(todays),
                 [&](const QString& entry) { return entry.startsWith(today); });
    FUZZ_CHECK(outOfPlan(todays, now) == flag);

    if (todays.size() <= kMostEntriesAlone) {
        bool insideOne = false;
        for (const QString& entry : todays) {
            const bool inside = outOfPlan(QStringList{entry}, now) == 0;
            if (const std::optional<bool> plainly = insidePlainly(entry, now))
                FUZZ_CHECK(inside == *plainly);
            insideOne = insideOne || inside;
        }
        FUZZ_CHECK(insideOne == (flag == 0));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What the reader makes of the file's bytes.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList plan = splitPlan(text);
    FUZZ_CHECK(text.isEmpty() ? plan.isEmpty() : plan.join(QLatin1Char(';')) == text);
    const QString lines = planLines(plan);
    FUZZ_CHECK(lines.isEmpty() == plan.isEmpty());

    for (const QDateTime& now : momentsOf(plan))
        checkPlanTest(plan, now);
    return 0;
}
