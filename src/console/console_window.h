// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/autostart_entry.h"
#include "console/children_page.h"
#include "console/computers_page.h"
#include "console/reports_page.h"
#include "console/time_page.h"
#include "console/web_page.h"

#include <QMainWindow>

class ConsoleTray;
class QTabWidget;

// "Sentrel for parents": the console a parent runs from their own account, a page for each part
// of what the service keeps.
class ConsoleWindow : public QMainWindow {
    Q_OBJECT

public:
    ConsoleWindow(QList<LocalAccount> accounts, ParentsService& service, AutostartEntry autostart,
                  QWidget* parent = nullptr);

    ChildrenPage& children() { return *m_children; }
    TimePage& time() { return *m_time; }
    WebPage& web() { return *m_web; }
    ComputersPage& computers() { return *m_computers; }
    ReportsPage& reports() { return *m_reports; }
    ConsoleTray& tray() { return *m_tray; }
    // Brings the window up on the Time page, as a request for time waits there.
    void showTime();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* m_pages;
    ChildrenPage* m_children;
    TimePage* m_time;
    WebPage* m_web;
    ComputersPage* m_computers;
    ReportsPage* m_reports;
    ConsoleTray* m_tray;
};
