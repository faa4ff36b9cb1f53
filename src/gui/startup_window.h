// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/system_services.h"

#include <QWidget>

#include <memory>

class FilterSession;
class Form1;
class QTimer;

// The start-up picture. Its load is where the process begins: it opens the site database, starts
// the running system on it and brings up the main window, then closes itself after five seconds.
class Form8 : public QWidget {
    Q_OBJECT

public:
    explicit Form8(SystemServices services);
    ~Form8() override;

    void Form_Load();
    // Another start of Sentrel in the session asks for the main window; until it is loaded, the
    // start-up picture or the first start's question is what the parent sees.
    void bringMainWindowForward();
    // The session left the screen (locked, or another one switched to): a parent who unlocked the
    // settings there is gone from it.
    void lockTheSettings();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Controls {
        QTimer* Timer1 = nullptr;
    };
    Controls m_controls;
    SystemServices m_services;
    std::unique_ptr<FilterSession> m_session;
    std::unique_ptr<Form1> m_form1;
    bool m_mainWindowLoaded = false;
};
