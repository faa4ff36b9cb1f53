// SPDX-License-Identifier: GPL-3.0-or-later
#include "bad_files.h"
#include "planning/plan_file.h"
#include "qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct PlanFileCase {
    const char* label;
    QString text;
    QStringList plan;
    QString lines;
    friend void PrintTo(const PlanFileCase& c, std::ostream* out) { *out << c.label; }
};

class PlanFileTest : public testing::TestWithParam<PlanFileCase> {};

TEST_P(PlanFileTest, KeepsEveryPiece)
{
    const PlanFileCase& c = GetParam();
    const QStringList plan = splitPlan(c.text);
    EXPECT_EQ(plan, c.plan);
    EXPECT_EQ(planLines(plan), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanFileTest,
    testing::Values(PlanFileCase{"two_entries",
                                 QStringLiteral("2-08:00:00 - 12:00:00;3-09:00:00 - 10:00:00;"),
                                 {QStringLiteral("2-08:00:00 - 12:00:00"),
                                  QStringLiteral("3-09:00:00 - 10:00:00"), QString()},
                                 QStringLiteral("2-08:00:00 - 12:00:00\r\n3-09:00:00 - 10:00:00\r\n\r\n")},
                    PlanFileCase{"one_entry_and_line_end",
                                 QStringLiteral("2-08:00:00 - 12:00:00;\r\n"),
                                 {QStringLiteral("2-08:00:00 - 12:00:00"), QStringLiteral("\r\n")},
                                 QStringLiteral("2-08:00:00 - 12:00:00\r\n\r\n\r\n")},
                    PlanFileCase{"empty_pieces_kept",
                                 QStringLiteral(";;"),
                                 {QString(), QString(), QString()},
                                 QStringLiteral("\r\n\r\n\r\n")},
                    PlanFileCase{"line_end_only",
                                 QStringLiteral("\r\n"),
                                 {QStringLiteral("\r\n")},
                                 QStringLiteral("\r\n\r\n")},
                    PlanFileCase{"empty", QString(), {}, QString()}),
    [](const testing::TestParamInfo<PlanFileCase>& info) { return std::string(info.param.label); });

TEST(PlanFile, AMissingFileIsAnEmptyPlan)
{
    QTemporaryDir dir;
    EXPECT_TRUE(loadPlan(dir.filePath(QStringLiteral("plan.don"))).isEmpty());
}

TEST(PlanFile, AnythingButARegularFileOfAtMost1MBIsAnEmptyPlan)
{
    const BadFiles bad;
    for (const BadFile& file : bad.files())
        EXPECT_TRUE(readWithoutWaiting(file, [&] { return loadPlan(file.path); }).isEmpty()) << file.label;
}

TEST(PlanFile, A1MBFileIsReadWholeAndSoIsALinkToAPlan)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.don"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1024 * 1024, ';'));
    file.close();
    EXPECT_EQ(loadPlan(path).size(), 1024 * 1024 + 1);

    const QString link = dir.filePath(QStringLiteral("link.don"));
    const QString small = dir.filePath(QStringLiteral("small.don"));
    QFile smallFile(small);
    ASSERT_TRUE(smallFile.open(QIODevice::WriteOnly));
    smallFile.write("2-08:00:00 - 12:00:00;\r\n");
    smallFile.close();
    ASSERT_TRUE(QFile::link(small, link));
    EXPECT_EQ(loadPlan(link), (QStringList{QStringLiteral("2-08:00:00 - 12:00:00"), QStringLiteral("\r\n")}));
}

TEST(PlanFile, BytesThatAreNotUtf8AreReplacedNotRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.don"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2-08:00:00 - 12:00:00;\xe9t\xe9;");
    file.close();
    EXPECT_EQ(loadPlan(path), (QStringList{QStringLiteral("2-08:00:00 - 12:00:00"),
                                           QStringLiteral("\uFFFDt\uFFFD"), QString()}));
}

} // namespace
