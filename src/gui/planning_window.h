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
    Form9(FilterSession& session, SystemServices services, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Column = std::array<QPushButton*, PlanningGrid::kHours>;

    void buildGrid();
    void buildRightPart();
    void Form_Load();
    // A day column, Monday (0) to Sunday (6).
    const Column& column(int day) const;
    void cellClicked(int day, int row);
    void Command1_Click();
    void paint();
    void showError(const QString& text);

    struct Controls {
        Column Lun{}, Mar{}, Mer{}, Jeu{}, Ven{}, Sam{}, Dima{};
        std::array<QLabel*, PlanningGrid::kHours> Label1{};
        std::array<QLabel*, PlanningGrid::kDays> Label2{};
        QLabel* Label3 = nullptr;
        QLabel* Label4 = nullptr;
        std::array<QLabel*, 3> Label5{};
        QLabel* Label6 = nullptr;
        QLabel* Label7 = nullptr;
        QLabel* Label8 = nullptr;
        QLabel* Picture1 = nullptr;
        QLineEdit* Text2 = nullptr;
        QPushButton* Command1 = nullptr;
        QPushButton* Command2 = nullptr;
        QPushButton* Command3 = nullptr;
        QPushButton* Command4 = nullptr;
        QPushButton* Command5 = nullptr;
    };
    Controls m_controls;
    FilterSession& m_session;
    SystemServices m_services;
    PlanningGrid m_grid;
    // The plan text read on opening, or the one last written; "Load" works from it, never from
    // the file.
    QString Text1;
    // What each cell shows, so that a change repaints only the cells it touched.
    std::array<std::array<std::optional<PlanCell>, PlanningGrid::kHours>, PlanningGrid::kDays> m_painted;
    bool m_loaded = false;
};
