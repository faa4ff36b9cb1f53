// SPDX-License-Identifier: GPL-3.0-or-later
// What Sentrel does for the service in a managed account, and nothing else: it tells the service
// every few seconds, on one connection to the system bus, that it runs, and, given a program and
// its arguments, runs it as its own browser, printing its process id. With "blocked REASON
// ADDRESS" (or "visited HOST") instead, it reports a page it blocked (a site visited), as the scan
// does, and ends once the service answered. With "ask MINUTES REASON", it asks for more time and prints the
// answer. With "place PID", it asks the service to give that process the network of its browser,
// and prints the answer. Run as the account.
#include "service/client/agent_heartbeat.h"
#include "service/client/browser_placement_request.h"
#include "service/client/bus_rules_service.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const AgentHeartbeat heartbeat(QDBusConnection::systemBus());
    QStringList browser = QCoreApplication::arguments().mid(1);
    if ((browser.value(0) == QLatin1String("blocked") && browser.size() == 3) ||
        (browser.value(0) == QLatin1String("visited") && browser.size() == 2)) {
        const std::unique_ptr<BusRulesService> service =
            BusRulesService::forThisAccount(QDBusConnection::systemBus());
        if (!service)
            return 2;
        if (browser.size() == 3)
            service->reportBlocked(browser[1], browser[2]);
        else
            service->reportVisited(browser[1]);
        // The report waits for no answer; the code wait does, so it comes after the report.
        service->codeWait();
        return 0;
    }
    if (browser.value(0) == QLatin1String("ask") && browser.size() == 3) {
        const std::unique_ptr<BusRulesService> service =
            BusRulesService::forThisAccount(QDBusConnection::systemBus());
        if (!service)
            return 2;
        const Status asked = service->askForTime(browser[1].toInt(), browser[2]);
        std::printf("%s\n", asked.ok() ? "asked" : qPrintable(asked.error()));
        return asked.ok() ? 0 : 1;
    }
    if (browser.value(0) == QLatin1String("place") && browser.size() == 2) {
        const Status placed = askTheServiceToPlaceBrowser(QDBusConnection::systemBus(), browser[1].toLongLong());
        std::printf("%s\n", placed.ok() ? "placed" : qPrintable(placed.error()));
        return placed.ok() ? 0 : 1;
    }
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
