// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console_window.h"

#include "console/code_dialog.h"
#include "console/console_tray.h"
#include "console/tray_choice.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QTabWidget>

ConsoleWindow::ConsoleWindow(QList<LocalAccount> accounts, ParentsService& service, AutostartEntry autostart,
                             QWidget* parent)
    : QMainWindow(parent)
    , m_pages(new QTabWidget(this))
    , m_tray(new ConsoleTray(this))
{
    setWindowTitle(tr("Sentrel for parents"));
    m_children = new ChildrenPage(
        std::move(accounts), service, [this](const QString& account) { return askNewCode(this, account); },
        m_pages);
    m_pages->addTab(m_children, tr("&Children"));
    m_time = new TimePage(service, m_pages);
    m_pages->addTab(m_time, tr("&Time"));
    m_web = new WebPage(
        service, [this] { return chooseLists(this); }, m_pages);
    m_pages->addTab(m_web, tr("&Web"));
    m_computers = new ComputersPage(service, m_pages);
    m_pages->addTab(m_computers, tr("C&omputers"));
    m_reports = new ReportsPage(
        service,
        [this](const QString& suggested) {
            return QFileDialog::getSaveFileName(this, tr("Export the report"), suggested,
                                                tr("CSV files (*.csv)"));
        },
        m_pages);
    m_pages->addTab(m_reports, tr("&Reports"));
    // The children protected from the first page are the ones the pages of a child show; the
    // server's state changes on its own.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int shown) {
        if (auto* page = qobject_cast<ChildPage*>(m_pages->widget(shown)))
            page->refresh();
        else if (m_pages->widget(shown) == m_computers)
            m_computers->refresh();
    });
    auto* inTray = new TrayChoice(std::move(autostart), m_time);
    m_time->addSetting(inTray);
    m_tray->setShown(inTray->isChosen());
    connect(inTray, &TrayChoice::chosen, m_tray, &ConsoleTray::setShown);
    setCentralWidget(m_pages);
    resize(960, 720);
    m_children->refresh();
}

void ConsoleWindow::showTime()
{
    m_pages->setCurrentWidget(m_time);
    m_time->refresh();
    showNormal();
    raise();
    activateWindow();
}

void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    if (!m_tray->isShown())
        return QMainWindow::closeEvent(event);
    event->ignore();
    hide();
}
