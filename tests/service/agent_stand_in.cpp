// SPDX-License-Identifier: GPL-3.0-or-later
// What Sentrel does for the service in a managed account, and nothing else: it tells the service
// every few seconds, on one connection to the system bus, that it runs. Run as the account.
#include "service/agent_heartbeat.h"

#include <QCoreApplication>
#include <QDBusConnection>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const AgentHeartbeat heartbeat(QDBusConnection::systemBus());
    return QCoreApplication::exec();
}
