// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/sys_tray.h"

#include "core/centering.h"
#include "gui/session_bus.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

clsSysTray::clsSysTray(QObject* parent)
    : QObject(parent)
    , m_icon(this)
{
    // No context menu is handed to the icon: the owner pops its own up on RButtonUp.
    connect(&m_icon, &QSystemTrayIcon::activated, this, &clsSysTray::activate);
}

void clsSysTray::RemoveFromSysTray()
{
    m_icon.hide();
}

void clsSysTray::IconInSysTray()
{
    m_icon.show();
}

void clsSysTray::MinToSysTray()
{
    IconInSysTray();
    if (!m_sourceWindow)
        return;
    if (notificationAreaAvailable()) {
        // A hidden window is out of the taskbar and the task switcher as well.
        m_sourceWindow->hide();
    } else if (!m_sourceWindow->isMinimized()) {
        m_sourceWindow->setWindowState(m_sourceWindow->windowState() | Qt::WindowMinimized);
    }
}

void clsSysTray::ChangeIcon(const QIcon& toNewIcon)
{
    m_icon.setIcon(toNewIcon);
}

void clsSysTray::ChangeToolTip(const QString& cNewTip)
{
    m_toolTip = cNewTip;
    m_icon.setToolTip(shownTip(cNewTip));
    if (m_sourceWindow && m_sourceWindow->isMinimized())
        m_sourceWindow->setWindowTitle(cNewTip);
}

void clsSysTray::ShowNotice(const QString& title, const QString& text)
{
    m_lastNotice = text;
    constexpr int kShownMs = 15'000;
    m_icon.showMessage(title, text, QSystemTrayIcon::Warning, kShownMs);
}

void clsSysTray::notify(double xTwips)
{
    const TrayAction action = m_decoder.decode(xTwips, screenTwipsPerPixel());
    if (action == TrayAction::None)
        return;
    // A handler may delete us from inside its own event loop.
    const QPointer<clsSysTray> alive(this);
    m_decoder.setBusy(true);
    act(action);
    if (alive)
        m_decoder.setBusy(false);
}

void clsSysTray::activate(QSystemTrayIcon::ActivationReason reason)
{
    QList<int> messages;
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        messages = {TrayMessage::LButtonDown, TrayMessage::LButtonUp};
        // Where the host never reports a double click, its activation is the only way a person has
        // to open the program: it counts as the whole double click an XEmbed tray reports (down,
        // up, then the double click), so the window comes back the same on either desktop.
        if (onStatusNotifierHost())
            messages << TrayMessage::LButtonDblClk;
        break;
    case QSystemTrayIcon::DoubleClick:
        messages = {TrayMessage::LButtonDblClk};
        break;
    case QSystemTrayIcon::Context:
        // The icon reports a right click once: its release is where the owner's menu comes up.
        messages = {TrayMessage::RButtonDown, TrayMessage::RButtonUp};
        break;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
    const QPointer<clsSysTray> alive(this);
    for (int message : std::as_const(messages)) {
        if (!alive)
            return;
        notify(message * screenTwipsPerPixel());
    }
}

double clsSysTray::screenTwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0);
}

bool clsSysTray::notificationAreaAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// Qt puts its icons on D-Bus when, at the first icon it makes, a StatusNotifierWatcher on the session
// bus says a host is registered, and keeps that choice for the life of the process: so do we.
bool clsSysTray::statusNotifierHostRegistered()
{
    static const bool registered = [] {
        // A session with a panel announces its bus.
        if (!sessionBusAnnounced())
            return false;
        const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
        const QDBusInterface watcher(watcherName, QStringLiteral("/StatusNotifierWatcher"), watcherName,
                                     QDBusConnection::sessionBus());
        return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
    }();
    return registered;
}

void clsSysTray::act(TrayAction action)
{
    switch (action) {
    case TrayAction::None:
        break;
    case TrayAction::LButtonDown:
        emit LButtonDown();
        break;
    case TrayAction::LButtonUp:
        emit LButtonUp();
        break;
    case TrayAction::DefaultDoubleClick:
        if (m_defaultDblClk)
            giveWindowBack();
        emit LButtonDblClk();
        break;
    case TrayAction::RButtonDown:
        emit RButtonDown();
        break;
    case TrayAction::RButtonUp:
        emit RButtonUp();
        break;
    case TrayAction::RButtonDblClk:
        emit RButtonDblClk();
        break;
    }
}

void clsSysTray::giveWindowBack()
{
    if (m_sourceWindow) {
        if (QWindow* window = m_sourceWindow->windowHandle()) {
            m_givenBackUnseen = true;
            window->installEventFilter(this);
        }
        m_sourceWindow->setWindowState(m_sourceWindow->windowState() &
                                       ~(Qt::WindowMinimized | Qt::WindowMaximized));
        // Shown again, the window is back in the taskbar and the task switcher too.
        m_sourceWindow->show();
    }
    RemoveFromSysTray();
}

bool clsSysTray::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && m_sourceWindow && watched == m_sourceWindow->windowHandle() &&
        m_sourceWindow->windowHandle()->isExposed())
        m_givenBackUnseen = false;
    return QObject::eventFilter(watched, event);
}
