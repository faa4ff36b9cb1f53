// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "planning/planning_grid.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

// The weekly plan drawn on a grid of seven days by twenty-four hours: a "Week" corner, the hours
// down the left, the days across the top and a button for each hour cell, painted after the
// PlanningGrid the view holds. A click on a cell marks it or clears it; whoever holds the view
// reads the plan from grid().
class PlanningGridView : public QWidget {
    Q_OBJECT

public:
    using Column = std::array<QPushButton*, PlanningGrid::kHours>;

    explicit PlanningGridView(QWidget* parent = nullptr);

    const PlanningGrid& grid() const { return m_grid; }
    // The plan's marks added to those drawn, paired again by the counter the grid kept.
    void load(const QString& planText);
    // The plan's marks alone, paired as if the grid had just been made: what the plan holds,
    // whatever was drawn before.
    void showPlan(const QString& planText);
    void authorizeAll();
    void prohibitAll();

    // The controls, for a window that gives them names of its own.
    const Column& column(int day) const { return m_columns[std::size_t(day)]; }
    const std::array<QLabel*, PlanningGrid::kHours>& hourLabels() const { return m_hours; }
    const std::array<QLabel*, PlanningGrid::kDays>& dayLabels() const { return m_days; }
    QLabel* weekLabel() const { return m_week; }

    // What a cell shows, in the words a screen reader says.
    static QString meaning(PlanCell cell);

private:
    void paint();

    std::array<Column, PlanningGrid::kDays> m_columns{};
    std::array<QLabel*, PlanningGrid::kHours> m_hours{};
    std::array<QLabel*, PlanningGrid::kDays> m_days{};
    QLabel* m_week = nullptr;
    PlanningGrid m_grid;
    // What each cell shows, so that a change repaints only the cells it touched.
    std::array<std::array<std::optional<PlanCell>, PlanningGrid::kHours>, PlanningGrid::kDays> m_painted;
};

// A colour given as &H00BBGGRR, as a style sheet names it.
QString cssColour(quint32 bgr);
// A caption centred on a colour of its own, as the grid's headers and its legend are drawn.
QLabel* colouredLabel(QWidget* parent, const QString& caption, quint32 background, const QString& textColour);
