// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console_window.h"

#include "console/code_dialog.h"

#include <QFileDialog>
#include <QTabWidget>

ConsoleWindow::ConsoleWindow(QList<LocalAccount> accounts, ParentsService& service, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr("Sentrel for parents"));
    auto* pages = new QTabWidget(this);
    m_children = new ChildrenPage(
        std::move(accounts), service, [this](const QString& account) { return askNewCode(this, account); },
        pages);
    pages->addTab(m_children, tr("&Children"));
    m_time = new TimePage(service, pages);
    pages->addTab(m_time, tr("&Time"));
    m_web = new WebPage(
        service, [this] { return chooseLists(this); }, pages);
    pages->addTab(m_web, tr("&Web"));
    m_computers = new ComputersPage(service, pages);
    pages->addTab(m_computers, tr("C&omputers"));
    m_reports = new ReportsPage(
        service,
        [this](const QString& suggested) {
            return QFileDialog::getSaveFileName(this, tr("Export the report"), suggested,
                                                tr("CSV files (*.csv)"));
        },
        pages);
    pages->addTab(m_reports, tr("&Reports"));
    // The children protected from the first page are the ones the pages of a child show; the
    // server's state changes on its own.
    connect(pages, &QTabWidget::currentChanged, this, [this, pages](int shown) {
        if (auto* page = qobject_cast<ChildPage*>(pages->widget(shown)))
            page->refresh();
        else if (pages->widget(shown) == m_computers)
            m_computers->refresh();
        else if (pages->widget(shown) == m_reports)
            m_reports->refresh();
    });
    setCentralWidget(pages);
    resize(960, 720);
    m_children->refresh();
}
