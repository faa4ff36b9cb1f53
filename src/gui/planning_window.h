// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/system_services.h"
#include "planning/planning_grid.h"

#include <QWidget>

#include <array>

class FilterSession;
class PlanningGridView;
class QLabel;
class QLineEdit;
class QPushButton;

// The weekly plan drawn on a grid of seven days by twenty-four hours: the parent marks the start
// and the end of each allowed period, and "Validate", with the secret code, writes plan.don.
// The main window keeps it, so that closing hides it and the marks' pairing carries over to the
// next opening.
class Form9 : public QWidget {
    Q_OBJECT

public:
    Form9(FilterSession& session, SystemServices services, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void nameTheGrid();
    void buildRightPart();
    void Form_Load();
    void Command1_Click();
    void showError(const QString& text);

    struct Controls {
        // Its cells are Lun ... Dima, its hours Label1, its days Label2 and its corner Label4.
        PlanningGridView* grid = nullptr;
        QLabel* Label3 = nullptr;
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
    // The plan text read on opening, or the one last written; "Load" works from it, never from
    // the file.
    QString Text1;
    bool m_loaded = false;
};
