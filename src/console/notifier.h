// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>

// A choice a notice offers: the key it is told back by, and what the parent reads.
struct NoticeAction {
    QString key;
    QString label;
};

// A notice on the parent's desktop: a line, a plain text under it, and the choices it offers.
struct Notice {
    QString summary;
    QString body;
    QList<NoticeAction> actions;
};

// The desktop's notifications, as the console uses them.
class Notifier {
public:
    virtual ~Notifier() = default;

    // Shows `notice`; `chosen` is called with an action's key if the parent picks one.
    virtual void show(const Notice& notice, std::function<void(const QString& key)> chosen) = 0;
};
