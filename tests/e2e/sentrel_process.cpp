// SPDX-License-Identifier: GPL-3.0-or-later
#include "sentrel_process.h"

#include "browser_driver.h"
#include "browser_processes.h"
#include "desktop.h"
#include "filter/secret_code.h"
#include "open_plan.h"
#include "test_browser.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

SentrelProcess::SentrelProcess()
    : SentrelProcess(QStringLiteral(TOLVANE_BINARY), Home::DataHomeOnly)
{
}

SentrelProcess::SentrelProcess(QString program, Home home)
    : m_program(std::move(program))
    , m_homeKind(home)
    , m_folder(m_home.path() + (home == Home::NewAccount ? QStringLiteral("/.local/share/vardel")
                                                         : QStringLiteral("/vardel")))
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
}

void SentrelProcess::sendErrorOutputTo(const QString& file)
{
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process.setStandardErrorFile(file);
}

SentrelProcess::~SentrelProcess()
{
    stop();
}

void SentrelProcess::prepareDataFolder(std::chrono::seconds browsing)
{
    if (!provisionDataFolder(m_folder, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).ok() ||
        !writeSecretCode(m_folder.secretCodeFile(), SecretCode::fromCode(QStringLiteral("Maison42"))).ok())
        throw std::runtime_error("cannot prepare the data folder");
    // A test of the plan writes its own.
    QFile plan(m_folder.planFile());
    if (!plan.open(QIODevice::WriteOnly) || plan.write(kPlanOpenAllDay) < 0)
        throw std::runtime_error("cannot write the plan");
    waitClearOfMidnight(browsing);
}

void SentrelProcess::useTestBrowser(DriverPort driverPort)
{
    QSettings settings(m_folder.settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("browser/command"), testBrowserCommand(driverPort == DriverPort::Open));
    m_browserScratch = testBrowserScratch();
}

QString SentrelProcess::browserProfile() const
{
    return m_folder.ownFiles() + QStringLiteral("/browser-profile");
}

bool SentrelProcess::askForBrowserWindows(const QStringList& addresses)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.sentrel.Tolvane"), QStringLiteral("/org/sentrel/Tolvane"),
        QStringLiteral("org.sentrel.Tolvane1"), QStringLiteral("OpenAddresses"));
    call << addresses;
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

void SentrelProcess::reloadBusServices()
{
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                                      QStringLiteral("org.freedesktop.DBus"),
                                                                      QStringLiteral("ReloadConfig")),
                                       QDBus::Block, 10000);
}

void SentrelProcess::endTheOneTheBusStarted()
{
    const QDBusReply<uint> pid =
        QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.sentrel.Tolvane"));
    if (!pid.isValid())
        return;
    ::kill(static_cast<pid_t>(pid.value()), SIGTERM);
    if (!desktop::waitFor([&] { return ::kill(static_cast<pid_t>(pid.value()), 0) != 0; }, 5000))
        ::kill(static_cast<pid_t>(pid.value()), SIGKILL);
}

unsigned short SentrelProcess::driverPort() const
{
    return driverPortIn(browserProfile());
}

unsigned short SentrelProcess::openBrowser(const QStringList& addresses)
{
    // A browser that ended left the port it had.
    QFile::remove(browserProfile() + QStringLiteral("/DevToolsActivePort"));
    if (!askForBrowserWindows(addresses))
        return 0;
    unsigned short port = 0;
    desktop::waitFor([&] { return (port = driverPort()) != 0; }, 30000);
    return port;
}

void SentrelProcess::start(const QProcessEnvironment& extra, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    if (m_homeKind == Home::NewAccount) {
        environment.insert(QStringLiteral("HOME"), m_home.path());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(name));
    } else {
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
    }
    environment.insert(m_browserScratch);
    m_process.setProcessEnvironment(environment);
    m_process.start(m_program, arguments);
    if (!m_process.waitForStarted())
        throw std::runtime_error("tolvane does not start");
}

void SentrelProcess::leaveTheStartToTheBus()
{
    const QString services = qEnvironmentVariable("TOLVANE_E2E_BUS_SERVICES");
    if (services.isEmpty() || m_homeKind != Home::DataHomeOnly)
        throw std::runtime_error("no folder of bus services: run under scripts/e2e-env");
    m_busService = services + QStringLiteral("/org.sentrel.Tolvane.service");
    QFile file(m_busService);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral(
                       "[D-BUS Service]\nName=org.sentrel.Tolvane\nExec=/usr/bin/env XDG_DATA_HOME=%1 %2\n")
                       .arg(m_home.path(), m_program)
                       .toUtf8()) < 0)
        throw std::runtime_error("cannot write the bus's service file");
    file.close();
    reloadBusServices();
}

void SentrelProcess::stop()
{
    if (!m_busService.isEmpty()) {
        QFile::remove(m_busService);
        reloadBusServices();
        m_busService.clear();
        endTheOneTheBusStarted();
    }
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    // The browser ends by itself once tolvane's end closes its pipe: a browser started again on
    // the profile, or the removal of the home, must come after it.
    endBrowsersOn(browserProfile());
}

std::optional<int> SentrelProcess::endsWithin(int timeoutMs)
{
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
        return std::nullopt;
    if (m_process.exitStatus() == QProcess::CrashExit)
        return std::nullopt;
    return m_process.exitCode();
}

testing::AssertionResult SentrelProcess::reachesTray(int timeoutMs)
{
    const QString program = QStringLiteral("tolvane");
    if (desktop::waitFor([&] { return desktop::hasTrayIcon(program); }, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "no icon of tolvane in the notification area after " << timeoutMs << " ms\n"
           << whereItIs().toStdString() << "its windows:\n"
           << desktop::windowsOfProgram(program).toStdString();
}

QString SentrelProcess::whereItIs()
{
    if (!running()) {
        return m_process.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("tolvane crashed\n")
                   : QStringLiteral("tolvane ended with exit code %1\n").arg(m_process.exitCode());
    }
    // The main thread's stack shows what holds the event loop: a box waiting for an answer, a
    // call that never returns.
    const QString debuggerOutput = desktop::run(
        QStringLiteral("gdb"),
        {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(processId()), QStringLiteral("-ex"),
         QStringLiteral("thread 1"), QStringLiteral("-ex"), QStringLiteral("bt 40")});
    QStringList frames;
    for (const QString& line : debuggerOutput.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) && !frames.contains(line))
            frames << line;
    }
    return QStringLiteral("tolvane runs; its main thread:\n") + frames.join(QLatin1Char('\n')) +
           QLatin1Char('\n');
}

double SentrelProcess::cpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId()));
    if (processId() == 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // The command name may hold spaces and parentheses, so the fields are counted from its last
    // closing parenthesis: after it the state is field 1, user time field 12, system time field 13.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 1).split(' ');
    return (fields.value(12).toDouble() + fields.value(13).toDouble()) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool SentrelProcess::waitUntilQuiet(std::chrono::steady_clock::duration window, double allowanceSeconds,
                                    std::chrono::steady_clock::duration timeout) const
{
    using Clock = std::chrono::steady_clock;
    struct Sample {
        Clock::time_point at;
        double cpu;
    };
    const Clock::time_point start = Clock::now();
    std::vector<Sample> samples{{start, cpuSeconds()}};
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        samples.push_back({Clock::now(), cpuSeconds()});
        const Sample& last = samples.back();
        // The newest sample at least `window` old.
        const auto first = std::find_if(samples.rbegin(), samples.rend(),
                                        [&](const Sample& sample) { return last.at - sample.at >= window; });
        if (first != samples.rend() && last.cpu - first->cpu <= allowanceSeconds)
            return true;
        if (last.at - start > timeout)
            return false;
    }
}

SentrelProcess::Resident SentrelProcess::resident() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId()));
    if (processId() == 0 || !status.open(QIODevice::ReadOnly))
        return {};
    // Lines such as "VmRSS:    123456 kB".
    const auto kibibytes = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    };
    Resident resident;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            resident.now = kibibytes(line);
        else if (line.startsWith("VmHWM:"))
            resident.highest = kibibytes(line);
    }
    return resident;
}
