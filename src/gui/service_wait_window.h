// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QSystemTrayIcon;
class QTimer;

// What Sentrel shows, in a window and in the notification area, while the service that holds the
// rules of this account does not answer: no rules, so no browser and no page, until it does.
class ServiceWaitWindow : public QWidget {
    Q_OBJECT

public:
    // `ask` tries the service once, and says whether it answered.
    explicit ServiceWaitWindow(std::function<bool()> ask);
    ~ServiceWaitWindow() override;

    // Shows the window and the icon, and asks every two seconds until the service answers.
    void waitForTheService();

signals:
    void serviceAnswered();

private:
    struct Controls {
        QLabel* message = nullptr;
        QSystemTrayIcon* icon = nullptr;
        QTimer* retry = nullptr;
    };
    Controls m_controls;
    std::function<bool()> m_ask;
};
