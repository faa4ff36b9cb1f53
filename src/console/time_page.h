// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/child_page.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class WeekPlanBox;

// The console's page of a protected child's time: the limit of each day of the week, the hours of
// the week it may be used, extra time today, the request that waits for an answer, and what
// happens once the time is over. A child who follows a central server's group has the group's
// limits and extra time, changed there with the group's code.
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
    // Extra time of the day, the group's for a child who follows one.
    void giveToday(int minutes);
    // Extra time on this computer alone, as the child's request asked it here.
    void give(int minutes);
    // The group's code the parent typed; empty, with the parent told to type it, when none is.
    QString groupCode();
    void refuse();
    void saveWhenOver();

    QWidget* m_groupParts;
    QLabel* m_groupNote;
    QLineEdit* m_groupCode;
    std::array<QSpinBox*, 7> m_days{};
    QPushButton* m_saveWeek;
    QLabel* m_extra;
    QSpinBox* m_otherMinutes;
    QPushButton* m_giveOther;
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
    // The group the chosen child follows, as the service last told it.
    QString m_group;
};
