// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal window as soon as it is up: a test cannot do it after the call that
// opens the window, since that call only returns once the window is closed. When no modal window
// turns up in time, every top-level window is closed so that a failing test cannot hang the run.
inline void onNextModal(std::function<void(QWidget*)> act, int timeoutMs = 10000)
{
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, act = std::move(act), timeoutMs] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->deleteLater();
            poll->stop();
            act(modal);
        } else if ((*waited += poll->interval()) > timeoutMs) {
            poll->deleteLater();
            poll->stop();
            QApplication::closeAllWindows();
        }
    });
    poll->start(20);
}
