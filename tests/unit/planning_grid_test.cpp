// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/planning_grid.h"
#include "qt_printers.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One letter a cell, '.' not authorized, 'G' a mark, 'y' between two marks; a string a column,
// Monday first.
QStringList painted(const PlanningGrid& grid)
{
    QStringList week;
    for (int column = 0; column < PlanningGrid::kDays; ++column) {
        QString rows;
        for (int row = 0; row < PlanningGrid::kHours; ++row) {
            switch (grid.cell(column, row)) {
            case PlanCell::NotAuthorized:
                rows += QLatin1Char('.');
                break;
            case PlanCell::Mark:
                rows += QLatin1Char('G');
                break;
            case PlanCell::Between:
                rows += QLatin1Char('y');
                break;
            }
        }
        week << rows;
    }
    return week;
}

struct Span {
    int column;
    int first;
    int last;
    char paint;
};

// A white week with the given rows painted.
QStringList week(std::initializer_list<Span> spans)
{
    QStringList week(PlanningGrid::kDays, QString(PlanningGrid::kHours, QLatin1Char('.')));
    for (const Span& span : spans) {
        for (int row = span.first; row <= span.last; ++row)
            week[span.column][row] = QLatin1Char(span.paint);
    }
    return week;
}

constexpr int Mon = 0, Tue = 1, Wed = 2, Thu = 3, Sun = 6;

struct GridCase {
    const char* label;
    std::function<void(PlanningGrid&)> steps;
    QStringList cells;
    QString planText;
    // compteur, ligdebut, ligfin after the steps.
    std::array<qint16, 3> fields;
    friend void PrintTo(const GridCase& c, std::ostream* out) { *out << c.label; }
};

class PlanningGridTest : public testing::TestWithParam<GridCase> {};

TEST_P(PlanningGridTest, PaintsAndWrites)
{
    const GridCase& c = GetParam();
    PlanningGrid grid;
    c.steps(grid);
    EXPECT_EQ(painted(grid), c.cells);
    EXPECT_EQ(grid.planText(), c.planText);
    EXPECT_EQ((std::array<qint16, 3>{grid.compteur(), grid.ligdebut(), grid.ligfin()}), c.fields);
}

const QString kAllWeek = QStringLiteral("2-01:00:00 - 00:00:00;3-01:00:00 - 00:00:00;4-01:00:00 - 00:00:00;"
                                        "5-01:00:00 - 00:00:00;6-01:00:00 - 00:00:00;7-01:00:00 - 00:00:00;"
                                        "1-01:00:00 - 00:00:00;");

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanningGridTest,
    testing::Values(
        GridCase{"monday_8_to_12",
                 [](PlanningGrid& g) {
                     g.click(Mon, 7);
                     g.click(Mon, 11);
                 },
                 week({{Mon, 7, 7, 'G'}, {Mon, 8, 10, 'y'}, {Mon, 11, 11, 'G'}}),
                 QStringLiteral("2-08:00:00 - 12:00:00;"),
                 {2, 8, 10}},
        // Saving pairs the marks by row, not by the order of the clicks.
        GridCase{"monday_12_then_8",
                 [](PlanningGrid& g) {
                     g.click(Mon, 11);
                     g.click(Mon, 7);
                 },
                 week({{Mon, 7, 7, 'G'}, {Mon, 11, 11, 'G'}}),
                 QStringLiteral("2-08:00:00 - 12:00:00;"),
                 {2, 12, 6}},
        GridCase{
            "total_authorization",
            [](PlanningGrid& g) { g.authorizeAll(); },
            week({{0, 0, 0, 'G'},   {0, 1, 22, 'y'},  {0, 23, 23, 'G'}, {1, 0, 0, 'G'},   {1, 1, 22, 'y'},
                  {1, 23, 23, 'G'}, {2, 0, 0, 'G'},   {2, 1, 22, 'y'},  {2, 23, 23, 'G'}, {3, 0, 0, 'G'},
                  {3, 1, 22, 'y'},  {3, 23, 23, 'G'}, {4, 0, 0, 'G'},   {4, 1, 22, 'y'},  {4, 23, 23, 'G'},
                  {5, 0, 0, 'G'},   {5, 1, 22, 'y'},  {5, 23, 23, 'G'}, {6, 0, 0, 'G'},   {6, 1, 22, 'y'},
                  {6, 23, 23, 'G'}}),
            kAllWeek,
            {0, 0, 0}},
        GridCase{"total_prohibition",
                 [](PlanningGrid& g) {
                     g.click(Mon, 7);
                     g.authorizeAll();
                     g.prohibitAll();
                 },
                 week({}),
                 QString(),
                 {1, 8, 0}},
        GridCase{"single_mark_is_an_unfinished_entry",
                 [](PlanningGrid& g) { g.click(Tue, 8); },
                 week({{Tue, 8, 8, 'G'}}),
                 QStringLiteral("3-09:00:00 - "),
                 {1, 9, 0}},
        // The fields stay as the marks left them.
        GridCase{"clearing_a_row_between",
                 [](PlanningGrid& g) {
                     g.click(Mon, 7);
                     g.click(Mon, 11);
                     g.click(Mon, 9);
                 },
                 week({{Mon, 7, 7, 'G'}, {Mon, 8, 8, 'y'}, {Mon, 10, 10, 'y'}, {Mon, 11, 11, 'G'}}),
                 QStringLiteral("2-08:00:00 - 12:00:00;"),
                 {2, 8, 10}},
        GridCase{"clearing_a_mark",
                 [](PlanningGrid& g) {
                     g.click(Mon, 7);
                     g.click(Mon, 11);
                     g.click(Mon, 7);
                 },
                 week({{Mon, 8, 10, 'y'}, {Mon, 11, 11, 'G'}}),
                 QStringLiteral("2-12:00:00 - "),
                 {2, 8, 10}},
        // The fill goes into the end mark's column from the start mark's row.
        GridCase{"counter_shared_across_columns",
                 [](PlanningGrid& g) {
                     g.click(Mon, 2);
                     g.click(Tue, 10);
                 },
                 week({{Mon, 2, 2, 'G'}, {Tue, 3, 9, 'y'}, {Tue, 10, 10, 'G'}}),
                 QStringLiteral("2-03:00:00 - 11:00:00;"),
                 {2, 3, 9}},
        // An odd mark in one day pairs with the next day's first mark, under the first day's code.
        GridCase{"pairing_runs_over_the_whole_week",
                 [](PlanningGrid& g) {
                     g.click(Mon, 20);
                     g.click(Tue, 2);
                     g.click(Tue, 5);
                 },
                 week({{Mon, 20, 20, 'G'}, {Tue, 2, 2, 'G'}, {Tue, 5, 5, 'G'}}),
                 QStringLiteral("2-21:00:00 - 03:00:00;3-06:00:00 - "),
                 {1, 6, 1}},
        GridCase{"load_a_wednesday_entry",
                 [](PlanningGrid& g) { g.load(QStringLiteral("4-14:00:00 - 00:00:00;\r\n")); },
                 week({{Wed, 13, 13, 'G'}, {Wed, 14, 22, 'y'}, {Wed, 23, 23, 'G'}}),
                 QStringLiteral("4-14:00:00 - 00:00:00;"),
                 {2, 14, 22}},
        GridCase{
            "load_the_whole_week_written",
            [](PlanningGrid& g) { g.load(kAllWeek + QStringLiteral("\r\n")); },
            week({{0, 0, 0, 'G'},   {0, 1, 22, 'y'},  {0, 23, 23, 'G'}, {1, 0, 0, 'G'},   {1, 1, 22, 'y'},
                  {1, 23, 23, 'G'}, {2, 0, 0, 'G'},   {2, 1, 22, 'y'},  {2, 23, 23, 'G'}, {3, 0, 0, 'G'},
                  {3, 1, 22, 'y'},  {3, 23, 23, 'G'}, {4, 0, 0, 'G'},   {4, 1, 22, 'y'},  {4, 23, 23, 'G'},
                  {5, 0, 0, 'G'},   {5, 1, 22, 'y'},  {5, 23, 23, 'G'}, {6, 0, 0, 'G'},   {6, 1, 22, 'y'},
                  {6, 23, 23, 'G'}}),
            kAllWeek,
            {2, 1, 22}},
        // A start mark left alone makes the loaded start an end: the counter outlives the grid.
        GridCase{"load_after_an_odd_mark",
                 [](PlanningGrid& g) {
                     g.click(Thu, 0);
                     g.prohibitAll();
                     g.load(QStringLiteral("4-14:00:00 - 00:00:00;"));
                 },
                 week({{Wed, 1, 12, 'y'}, {Wed, 13, 13, 'G'}, {Wed, 23, 23, 'G'}}),
                 QStringLiteral("4-14:00:00 - 00:00:00;"),
                 {1, 24, 12}},
        // Hand marks stay; spaces around a piece go; a time with minutes or an unknown day marks
        // nothing; Sunday's column is paired first.
        GridCase{"load_keeps_marks_and_skips_what_it_cannot_place",
                 [](PlanningGrid& g) {
                     g.click(Mon, 4);
                     g.click(Mon, 6);
                     g.load(QStringLiteral(" 1-10:00:00 - 12:00:00 ;2-08:30:00 - 09:15:00;9-03:00:00 - "
                                           "04:00:00;2-"));
                 },
                 week({{Mon, 4, 4, 'G'},
                       {Mon, 5, 5, 'y'},
                       {Mon, 6, 6, 'G'},
                       {Sun, 9, 9, 'G'},
                       {Sun, 10, 10, 'y'},
                       {Sun, 11, 11, 'G'}}),
                 QStringLiteral("2-05:00:00 - 07:00:00;1-10:00:00 - 12:00:00;"),
                 {2, 5, 5}}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.label); });

TEST(PlanningGrid, HourLabelsRunFromOneToMidnight)
{
    EXPECT_EQ(PlanningGrid::hourLabel(0), QStringLiteral("01:00"));
    EXPECT_EQ(PlanningGrid::hourLabel(7), QStringLiteral("08:00"));
    EXPECT_EQ(PlanningGrid::hourLabel(22), QStringLiteral("23:00"));
    EXPECT_EQ(PlanningGrid::hourLabel(23), QStringLiteral("00:00"));
}

TEST(PlanningGrid, CellColoursAreGreenLightYellowAndWhite)
{
    EXPECT_EQ(planCellColour(PlanCell::Mark), 0x0000FF00u);
    EXPECT_EQ(planCellColour(PlanCell::Between), 0x0080FFFFu);
    EXPECT_EQ(planCellColour(PlanCell::NotAuthorized), 0x00FFFFFFu);
}

} // namespace
