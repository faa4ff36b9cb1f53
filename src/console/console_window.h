// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/children_page.h"
#include "console/computers_page.h"
#include "console/reports_page.h"
#include "console/time_page.h"
#include "console/web_page.h"

#include <QMainWindow>

// "Sentrel for parents": the console a parent runs from their own account, a page for each part
// of what the service keeps.
class ConsoleWindow : public QMainWindow {
    Q_OBJECT

public:
    ConsoleWindow(QList<LocalAccount> accounts, ParentsService& service, QWidget* parent = nullptr);

    ChildrenPage& children() { return *m_children; }
    TimePage& time() { return *m_time; }
    WebPage& web() { return *m_web; }
    ComputersPage& computers() { return *m_computers; }
    ReportsPage& reports() { return *m_reports; }

private:
    ChildrenPage* m_children;
    TimePage* m_time;
    WebPage* m_web;
    ComputersPage* m_computers;
    ReportsPage* m_reports;
};
