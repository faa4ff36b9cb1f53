// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QGroupBox>

class PlanningGridView;
class QPushButton;

// The chosen child's weekly plan, drawn on the planning window's own grid: the hours the child may
// use the computer, as the service keeps them, and a way to save another plan in their place.
class WeekPlanBox : public QGroupBox {
    Q_OBJECT

public:
    WeekPlanBox(ParentsService& service, QWidget* parent = nullptr);

    // Asks the service for the account's plan and shows it once it comes; until then nothing can
    // be saved, so that a plan never read is never written over.
    void showPlanOf(const QString& account);

signals:
    // What the parent should read: the plan saved, or why it was not.
    void said(const QString& text);
    // A service call came back; for the tests.
    void answered();

private:
    void save();
    void allowChanges(bool allowed);

    ParentsService& m_service;
    PlanningGridView* m_grid;
    QPushButton* m_allowAll;
    QPushButton* m_allowNone;
    QPushButton* m_save;
    QString m_account;
};
