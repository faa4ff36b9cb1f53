// SPDX-License-Identifier: GPL-3.0-or-later
#include "blocker/unwatched_browser_closer.h"
#include "core/browser_table.h"
#include "core/clock.h"
#include "core/freed_memory.h"
#include "gui/dbus_session_name.h"
#include "gui/dialogs.h"
#include "gui/service_wait_window.h"
#include "gui/startup_window.h"
#include "gui/system_beeper.h"
#include "platform/chromium/chromium_windows.h"
#include "platform/heap.h"
#include "platform/local_time.h"
#include "platform/media/qt_media_player.h"
#include "platform/system/logind_own_session.h"
#include "platform/system/posix_user_accounts.h"
#include "platform/system/proc_account_processes.h"
#include "platform/x11/x11_desktop_windows.h"
#include "service/client/agent_heartbeat.h"
#include "service/client/browser_placement_request.h"
#include "service/client/bus_rules_service.h"
#include "service/state/state_folder.h"
#include "store/data_folder.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The login entry starts Sentrel in every account that logs in, a parent's too. It stays only
// where it has something to watch: an account the service manages, or one where Sentrel was set
// up on purpose (its data folder exists). Elsewhere it would ask whoever logs in first for the
// code and close the parent's own browsers.
bool startedByTheLoginEntryForNothing(int argc, char* argv[])
{
    const bool atLogin = std::any_of(
        argv + 1, argv + argc, [](const char* argument) { return std::strcmp(argument, "--at-login") == 0; });
    if (!atLogin)
        return false;
    const std::optional<UserAccount> self = PosixUserAccounts().byUid(getuid());
    const bool managed = self && StateFolder::keepsRulesOf(self->name);
    return !managed && !QFileInfo::exists(DataFolder::defaultPath());
}

} // namespace

int main(int argc, char* argv[])
{
    if (startedByTheLoginEntryForNothing(argc, argv))
        return 0;
    forceGStreamerBackend();
    readTheTimeZoneOnce();
    keepLargeBlocksMapped();
    setFreedMemoryReturner(&trimHeap);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sentrel"));

    // A second start in the session (the menu entry beside the autostarted one) shows the running
    // Sentrel rather than a second icon and a second watcher.
    DBusSessionName sessionName;
    if (decideStart(sessionName) == StartDecision::LeaveItToTheRunningOne)
        return 0;

    MessageBoxDialogs dialogs;
    SystemClock clock;
    SystemBeeper beeper;
    const QString delivered =
        findDeliveredContent({QApplication::applicationDirPath() + QStringLiteral("/../share/tolvane/data"),
                              QStringLiteral(TOLVANE_SOURCE_DATA_DIR)});
    // Where sentreld manages this account, the rules are its copy, read here and never written,
    // and each change a parent makes goes to it; the account keeps only its own files. While it
    // does not answer, the account's own folder is no way round it: nothing starts until it does.
    std::unique_ptr<BusRulesService> rulesService =
        BusRulesService::forThisAccount(QDBusConnection::systemBus());
    const std::optional<UserAccount> self = PosixUserAccounts().byUid(getuid());
    if (!rulesService && self && StateFolder::keepsRulesOf(self->name)) {
        ServiceWaitWindow waiting([&rulesService] {
            rulesService = BusRulesService::forThisAccount(QDBusConnection::systemBus());
            return rulesService != nullptr;
        });
        QEventLoop answered;
        QObject::connect(&waiting, &ServiceWaitWindow::serviceAnswered, &answered, &QEventLoop::quit);
        waiting.waitForTheService();
        answered.exec();
    }
    const QString ownFolder = DataFolder::defaultPath();
    const DataFolder folder = rulesService ? DataFolder(rulesService->rulesFolder(), delivered, ownFolder)
                                           : DataFolder(ownFolder, delivered);
    const Status provisioned =
        rulesService ? makeOwnFilesFolder(folder) : provisionDataFolder(folder, delivered);
    if (!provisioned.ok()) {
        dialogs.show({QStringLiteral("Sentrel cannot prepare its data folder %1.\n\n%2")
                          .arg(folder.ownFiles(), provisioned.error()),
                      QStringLiteral("Sentrel"), Dialogs::Icon::Critical});
        return 1;
    }

    const StartableBrowsers startable =
        StartableBrowsers::read(delivered + QStringLiteral("/startable-browsers.txt"));
    BrowserSettings browserSettings = readBrowserSettings(folder, startable);
    if (rulesService)
        browserSettings.giveNetwork = [](qint64 processId) {
            return askTheServiceToPlaceBrowser(QDBusConnection::systemBus(), processId);
        };
    // The filter must start whatever the file holds, so no box waits for an answer here.
    if (!browserSettings.problem.isEmpty())
        std::fprintf(stderr, "tolvane: %s; the browser settings are the defaults.\n",
                     qPrintable(browserSettings.problem));
    ChromiumWindows browser(browserSettings);
    X11DesktopWindows desktop;
    ProcAccountProcesses processes;
    UnwatchedBrowserCloser unwatchedBrowsers(
        desktop, processes, readBrowserTable(delivered + QStringLiteral("/browsers.txt")),
        startable.programFiles(), getuid(), QCoreApplication::applicationPid());
    Form8 form8({{folder, browser, desktop, beeper, rulesService.get(), &unwatchedBrowsers},
                 dialogs,
                 clock,
                 [](int status) { QCoreApplication::exit(status); },
                 [](QObject* pictureOutput) { return std::make_unique<QtMediaPlayer>(pictureOutput); }});
    QObject::connect(&sessionName, &DBusSessionName::comeForwardAsked, &form8,
                     &Form8::bringMainWindowForward);
    const LogindOwnSession ownSession(QDBusConnection::systemBus());
    QObject::connect(&ownSession, &LogindOwnSession::leftTheScreen, &form8, &Form8::lockTheSettings);
    QObject::connect(&sessionName, &DBusSessionName::addressesToOpen, &form8,
                     [&browser](const QStringList& addresses) {
                         if (addresses.isEmpty())
                             browser.openWindow(QString());
                         for (const QString& address : addresses)
                             browser.openWindow(address);
                     });
    // Where sentreld manages this account, it watches for this; elsewhere it costs a refused call.
    const AgentHeartbeat heartbeat(QDBusConnection::systemBus());
    QTimer::singleShot(0, &form8, &Form8::Form_Load);
    return QApplication::exec();
}
