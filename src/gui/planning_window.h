// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/system_services.h"
#include "planning/planning_grid.h"

#include <QWidget>

#include <array>
#include <optional>

class FilterSession;
class QLabel;
class QLineEdit;
class QPushButton;

// The weekly plan drawn on a grid of seven days by twenty-four hours: the parent marks the start
// and the end of each allowed period, and "Validate", with the secret code, writes plan.don.
// The window only paints the grid it holds; the main window keeps it, so that closing hides it
// and the marks' pairing carries over to the next opening.
class Form9 : public QWidget {
    Q_OBJECT

public:
    using Column = std::array<QPushButton*, PlanningGrid::kHours>;

    Form9(FilterSession& session, SystemServices services, QWidget* parent = nullptr);

    const PlanningGrid& grid() const { return m_grid; }
    // A day column, Monday (0) to Sunday (6).
    const Column& column(int day) const;

    Column Lun, Mar, Mer, Jeu, Ven, Sam, Dima;
    std::array<QLabel*, PlanningGrid::kHours> Label1;
    std::array<QLabel*, PlanningGrid::kDays> Label2;
    QLabel* Label3;
    QLabel* Label4;
    std::array<QLabel*, 3> Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Picture1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    // The plan text read on opening, or the one last written; "Load" works from it, never from
    // the file.
    QString Text1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void buildRightPart();
    void Form_Load();
    void cellClicked(int day, int row);
    void Command1_Click();
    void paint();
    void showError(const QString& text);

    FilterSession& m_session;
    SystemServices m_services;
    PlanningGrid m_grid;
    // What each cell shows, so that a change repaints only the cells it touched.
    std::array<std::array<std::optional<PlanCell>, PlanningGrid::kHours>, PlanningGrid::kDays> m_painted;
    bool m_loaded = false;
};
