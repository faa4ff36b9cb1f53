// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class WeekPlanBox;

// The console's page of a protected child's time: the limit of each day of the week, the hours of
// the week it may be used, extra time today, the request that waits for an answer, and what
// happens once the time is over.
class TimePage : public QWidget {
    Q_OBJECT

public:
    TimePage(ParentsService& service, QWidget* parent = nullptr);

    // Asks the service again for the protected children, and for the one chosen.
    void refresh();
    // Places a choice of the console's own below the child's time.
    void addSetting(QWidget* setting);

signals:
    // A service call came back; for the tests.
    void answered();

private:
    // A child newly chosen: everything the service keeps of its time.
    void chooseChild();
    // What a change elsewhere on the page may have moved; the plan being drawn stays as it is.
    void showChild();
    void showWaitingRequest();
    // What shows the service's answer about `account`, if it is still the one chosen when it
    // comes; a refusal is said instead.
    template <typename Value, typename Show>
    std::function<void(const Result<Value>&)> forTheChosen(const QString& account, Show show)
    {
        return [this, account, show](const Result<Value>& told) {
            emit answered();
            if (account != child())
                return;
            if (told.ok())
                show(told.value());
            else
                say(told.error());
        };
    }
    void showTime(const ChildStatus& status);
    void showRequest(const std::optional<WaitingRequest>& request);
    void saveWeek();
    void give(int minutes);
    void refuse();
    void saveWhenOver();
    // Shows the outcome of a change, and the child's time anew once it was made.
    void afterChange(const Status& done, const QString& madeText);
    QString child() const;
    void say(const QString& text);

    ParentsService& m_service;
    QComboBox* m_child;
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
    QLabel* m_said;
    QVBoxLayout* m_settings;
    // The limits as the service last told them, to send only what the parent changed.
    std::array<int, 7> m_toldLimits{};
    std::optional<WaitingRequest> m_waiting;
};
