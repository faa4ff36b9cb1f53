// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/data_folder.h"

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

// The real tolvane, run on a home of its own.
class SentrelProcess {
public:
    enum class Home {
        // XDG_DATA_HOME names a folder of the test's own; the rest of the environment is the test's.
        DataHomeOnly,
        // As in an account just made: HOME is an empty folder of the test's own, XDG_DATA_HOME unset.
        NewAccount,
    };

    // The tolvane of this build.
    SentrelProcess();
    // Another tolvane, such as the one of an unpacked package.
    SentrelProcess(QString program, Home home);
    ~SentrelProcess();

    const DataFolder& folder() const { return m_folder; }
    // A data folder as a first start leaves it, with the secret code already chosen, so that
    // Sentrel starts without asking anything, and a plan that allows every hour. Near midnight it
    // first waits until browsing for `browsing` from then on meets no moment the plan forbids.
    void prepareDataFolder(std::chrono::seconds browsing = std::chrono::minutes(2));
    enum class DriverPort { Open, Closed };
    // Has tolvane start the test desktop's Chromium (scripts/e2e-env --chromium), with a DevTools
    // port of its own choosing opened for the test's driver, or with none at all, as in use.
    void useTestBrowser(DriverPort driverPort = DriverPort::Open);
    QString browserProfile() const;
    // Asks the running tolvane for a window on each address, as tolvane-browser does.
    bool askForBrowserWindows(const QStringList& addresses);
    // The same, then waits for the browser's driver port: 0 when none came.
    unsigned short openBrowser(const QStringList& addresses = {});
    // The port the browser chose for the driver, as it wrote it in its profile: 0 before it did.
    unsigned short driverPort() const;
    // Starts tolvane with `arguments`; `extra` adds to or replaces the test's environment.
    void start(const QProcessEnvironment& extra = {}, const QStringList& arguments = {});
    // What tolvane writes to its standard error goes to `file` from its next start on, rather than
    // to the test's.
    void sendErrorOutputTo(const QString& file);
    // Leaves the start to the test desktop's session bus instead, as the package's service file
    // does: the bus starts this tolvane, on this home, once something asks for it by its name.
    void leaveTheStartToTheBus();
    // Ends the tolvane started here, or by the bus, and waits for the browser it started to end.
    void stop();
    // Waits for the icon in the notification area. When it does not come, the failure tells whether
    // tolvane still runs and where it is stuck, and which of its windows the desktop holds.
    testing::AssertionResult reachesTray(int timeoutMs = 20000);
    // Looks at the process itself: this test program runs no event loop to hear of its end.
    bool running() { return m_process.state() == QProcess::Running && !m_process.waitForFinished(0); }
    // Waits for the process to end by itself: its exit status, or none when it still runs or crashed.
    std::optional<int> endsWithin(int timeoutMs);
    qint64 processId() const { return m_process.processId(); }
    // Seconds of processor time the process has used so far, in all its threads, as the kernel
    // counts them (in ticks of 10 ms on Debian); 0 when it is not running.
    double cpuSeconds() const;
    // Its resident size now and the highest it reached so far, in bytes, as the kernel counts
    // them (VmRSS and VmHWM); 0 when it is not running.
    struct Resident {
        qint64 now = 0;
        qint64 highest = 0;
    };
    Resident resident() const;
    // Waits until the process has used at most `allowanceSeconds` of processor time over the last
    // `window`, and at least for `window`. False when it is still busy at the deadline.
    bool waitUntilQuiet(std::chrono::steady_clock::duration window, double allowanceSeconds,
                        std::chrono::steady_clock::duration timeout) const;

private:
    QString whereItIs();
    static void reloadBusServices();
    static void endTheOneTheBusStarted();

    // Where the service file for the bus was written; empty when the start is not the bus's.
    QString m_busService;
    QString m_program;
    Home m_homeKind;
    QTemporaryDir m_home;
    // Where the test browser keeps its files, once it is Sentrel's.
    QProcessEnvironment m_browserScratch;
    DataFolder m_folder;
    QProcess m_process;
};
