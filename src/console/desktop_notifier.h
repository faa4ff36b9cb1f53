// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/notifier.h"

#include <QDBusConnection>
#include <QObject>

#include <map>
#include <optional>

// The desktop's notification server (org.freedesktop.Notifications) on the parent's session bus.
class DesktopNotifier final : public QObject, public Notifier {
    Q_OBJECT

public:
    DesktopNotifier(const QDBusConnection& session, const QString& applicationName);

    void show(const Notice& notice, std::function<void(const QString& key)> chosen) override;

signals:
    // The notice could not be shown (no server runs, or it refused it): the parent must be told
    // some other way.
    void unshown(const QString& why);

private slots:
    void takeAction(uint id, const QString& key);
    void forget(uint id, uint reason);

private:
    bool showsMarkup();

    QDBusConnection m_session;
    QString m_applicationName;
    // Whether the server reads the body as markup, asked until it answers.
    std::optional<bool> m_showsMarkup;
    // What each notice still on the desktop does with the parent's choice, by its id.
    std::map<uint, std::function<void(const QString&)>> m_choices;
};
