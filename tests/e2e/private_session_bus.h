#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

// A session bus of the test's own: the desktop the tests run from must not see what Sentrel puts
// on it, nor answer in its place. It goes down with the test, even when a crash skips the
// destructor.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // Empty when dbus-daemon could not start.
    const QString& address() const { return m_address; }
    // The test's own connection to it.
    QDBusConnection connection() const;

private:
    QProcess m_daemon;
    QString m_address;
};
