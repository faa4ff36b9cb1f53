// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console_tray.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

ConsoleTray::ConsoleTray(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_menu(new QMenu)
    , m_icon(new QSystemTrayIcon(this))
{
    m_menu->addAction(tr("&Open Sentrel for parents"), this, &ConsoleTray::open);
    m_menu->addSeparator();
    m_menu->addAction(tr("&Quit"), qApp, &QApplication::quit);
    m_icon->setContextMenu(m_menu);
    m_icon->setIcon(QIcon::fromTheme(QStringLiteral("tolvane"),
                                     window->style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    m_icon->setToolTip(tr("Sentrel for parents"));
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            open();
    });
}

ConsoleTray::~ConsoleTray()
{
    delete m_menu;
}

void ConsoleTray::setShown(bool shown)
{
    m_icon->setVisible(shown);
    // Hidden in the tray, the console keeps listening for the children's requests.
    QApplication::setQuitOnLastWindowClosed(!shown);
}

bool ConsoleTray::isShown() const
{
    return m_icon->isVisible();
}

void ConsoleTray::open()
{
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}
