// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/tray_messages.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>

class QWidget;

// Lets one window live in the notification area: one icon with its tip, which hides the window
// and takes its place, or goes away and gives the window back.
class clsSysTray : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ToolTip READ ToolTip WRITE ChangeToolTip)
    Q_PROPERTY(QIcon Icon READ Icon WRITE ChangeIcon)
    Q_PROPERTY(bool DefaultDblClk READ DefaultDblClk WRITE setDefaultDblClk)

public:
    explicit clsSysTray(QObject* parent = nullptr);

    QWidget* SourceWindow() const { return m_sourceWindow; }
    void setSourceWindow(QWidget* vData) { m_sourceWindow = vData; }
    // The tip as given, whole: the icon shows only what fits.
    const QString& ToolTip() const { return m_toolTip; }
    QIcon Icon() const { return m_icon.icon(); }
    // Whether a double click gives the window back before LButtonDblClk is raised.
    bool DefaultDblClk() const { return m_defaultDblClk; }
    void setDefaultDblClk(bool value) { m_defaultDblClk = value; }
    bool isInSysTray() const { return m_icon.isVisible(); }

    // Without a notification area a hidden window could not be reached again.
    virtual bool notificationAreaAvailable() const;
    // Whether the icon went to a StatusNotifierItem host (the KDE, Xfce and LXQt panels, GNOME with
    // its AppIndicator extension) rather than to an XEmbed tray. Such a host reports a click as one
    // activation and never a double click.
    virtual bool onStatusNotifierHost() const { return m_statusNotifierHost; }

    void RemoveFromSysTray();
    void IconInSysTray();
    void MinToSysTray();
    void ChangeIcon(const QIcon& toNewIcon);
    void ChangeToolTip(const QString& cNewTip);
    // A passing notice beside the icon, or through the desktop's notification service.
    void ShowNotice(const QString& title, const QString& text);
    // The text of the last notice given, whole, as ToolTip is the last tip given.
    const QString& lastNotice() const { return m_lastNotice; }
    // The window back in its normal state and in the task list, and the icon out of the area: the
    // default double-click action.
    void giveWindowBack();
    // Whether the window was given back and has not been on the screen since. A window taken out
    // of the minimised state while hidden reaches the window manager with hints that may still say
    // minimised: one that reads them first minimises it again before it is ever seen, which is
    // then no wish of the user's.
    bool windowGivenBackUnseen() const { return m_givenBackUnseen; }

    // A pointer move on the icon, as the notification area reports it.
    void notify(double xTwips);
    // What the real icon reports, turned into the pointer moves a click is made of.
    void activate(QSystemTrayIcon::ActivationReason reason);

    // 1440 / the primary screen's horizontal dots per inch: 15 at 96 dpi.
    static double screenTwipsPerPixel();

signals:
    void LButtonDblClk();
    void LButtonDown();
    void LButtonUp();
    void RButtonDblClk();
    void RButtonDown();
    void RButtonUp();

protected:
    // Hears when the window given back is on the screen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void act(TrayAction action);
    static bool statusNotifierHostRegistered();

    QSystemTrayIcon m_icon;
    // Asked right after the icon is made, as Qt does when it makes it.
    bool m_statusNotifierHost = statusNotifierHostRegistered();
    QPointer<QWidget> m_sourceWindow;
    QString m_toolTip;
    QString m_lastNotice;
    bool m_defaultDblClk = true;
    bool m_givenBackUnseen = false;
    TrayMessageDecoder m_decoder;
};
