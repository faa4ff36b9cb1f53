// SPDX-License-Identifier: GPL-3.0-or-later
// What Sentrel does for the service in a managed account, and nothing else: it tells the service
// every few seconds, on one connection to the system bus, that it runs, and, given a program and
// its arguments, runs it as its own browser, printing its process id. Run as the account.
#include "service/agent_heartbeat.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const AgentHeartbeat heartbeat(QDBusConnection::systemBus());
    QStringList browser = QCoreApplication::arguments().mid(1);
    QProcess ownBrowser;
    if (!browser.isEmpty()) {
        ownBrowser.start(browser.takeFirst(), browser);
        if (!ownBrowser.waitForStarted())
            return 1;
        std::printf("browser %lld\n", ownBrowser.processId());
        std::fflush(stdout);
    }
    return QCoreApplication::exec();
}
