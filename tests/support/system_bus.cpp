// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_bus.h"

#include <QFile>

namespace {

// The rules of Debian's /usr/share/dbus-1/system.conf that matter to a caller.
const char* const kConfiguration =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
  </policy>
  <!-- What logind's own policy allows, for the test's stand-in. -->
  <policy user="root">
    <allow own="org.freedesktop.login1"/>
  </policy>
  <policy context="default">
    <allow send_destination="org.freedesktop.login1"/>
  </policy>
  <!-- What polkit's own policy allows: polkitd, which runs as its own user, owns its name and
       asks the authentication agents for a password. -->
  <policy user="polkitd">
    <allow own="org.freedesktop.PolicyKit1"/>
    <allow send_interface="org.freedesktop.PolicyKit1.AuthenticationAgent"/>
  </policy>
  <policy context="default">
    <allow send_destination="org.freedesktop.PolicyKit1"/>
  </policy>
  <include>%2</include>
</busconfig>
)";

} // namespace

const QString SystemBus::kPackagePolicy = QStringLiteral(SENTREL_BUS_POLICY);

SystemBus::SystemBus(const QString& folder, const QString& policy)
{
    const QString socket = folder + QStringLiteral("/system_bus_socket");
    const QString configuration = folder + QStringLiteral("/system-bus.conf");
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QString::fromUtf8(kConfiguration).arg(socket, policy).toUtf8());
    file.close();
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + configuration, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address")});
    if (m_daemon.waitForReadyRead(10000))
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

SystemBus::~SystemBus()
{
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000))
        m_daemon.kill();
    m_daemon.waitForFinished();
}
