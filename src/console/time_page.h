// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/child_page.h"

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class WeekPlanBox;

// The console's page of a protected child's time: the limit of each day of the week, the hours of
// the week it may be used, extra time today, the request that waits for an answer, and what
// happens once the time is over.
class TimePage : public ChildPage {
    Q_OBJECT

public:
    TimePage(ParentsService& service, QWidget* parent = nullptr);

    // Places a choice of the console's own below the child's time.
    void addSetting(QWidget* setting);

private:
    // A child newly chosen: everything the service keeps of its time.
    void childChosen() override;
    // What a change elsewhere on the page may have moved; the plan being drawn stays as it is.
    void showChild() override;
    void showWaitingRequest();
    void showTime(const ChildStatus& status);
    void showRequest(const std::optional<WaitingRequest>& request);
    void saveWeek();
    void give(int minutes);
    void refuse();
    void saveWhenOver();

    std::array<QSpinBox*, 7> m_days{};
    QPushButton* m_saveWeek;
    QLabel* m_extra;
    QLabel* m_request;
    QPushButton* m_grantRequest;
    QPushButton* m_refuseRequest;
    QRadioButton* m_ends;
    QRadioButton* m_locks;
    QSpinBox* m_grace;
    QPushButton* m_saveWhenOver;
    WeekPlanBox* m_plan;
    QVBoxLayout* m_settings;
    // The limits as the service last told them, to send only what the parent changed.
    std::array<int, 7> m_toldLimits{};
    std::optional<WaitingRequest> m_waiting;
};
