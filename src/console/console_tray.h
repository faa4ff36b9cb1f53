// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// The console's icon in the notification area, while the parent keeps it there: the window then
// only hides when closed, and the icon's menu opens it again or ends the console.
class ConsoleTray : public QObject {
    Q_OBJECT

public:
    explicit ConsoleTray(QWidget* window);
    ~ConsoleTray() override;

    void setShown(bool shown);
    bool isShown() const;
    QMenu& menu() { return *m_menu; }

private:
    void open();

    QWidget* m_window;
    // The menu has no parent widget, as a tray's menu.
    QMenu* m_menu;
    QSystemTrayIcon* m_icon;
};
