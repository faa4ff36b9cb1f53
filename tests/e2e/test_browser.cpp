// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_browser.h"

#include <QProcess>

#include <stdexcept>

namespace {

QString environmentOfTheDesktop(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error("no test browser: run under scripts/e2e-env --chromium");
    return value;
}

QString driverPortSwitch()
{
    return QStringLiteral("--remote-debugging-port=0");
}

} // namespace

QString testBrowserCommand(bool driverPort)
{
    QString command = QStringLiteral("chromium ") + environmentOfTheDesktop("TOLVANE_E2E_BROWSER_SWITCHES");
    if (driverPort)
        command += QLatin1Char(' ') + driverPortSwitch();
    return command;
}

BrowserSettings testBrowserSettings(const QString& profileFolder)
{
    QStringList arguments = QProcess::splitCommand(environmentOfTheDesktop("TOLVANE_E2E_BROWSER_SWITCHES"));
    arguments << driverPortSwitch();
    return {profileFolder, QStringLiteral("/usr/lib/chromium/chromium"), arguments, QString()};
}

QProcessEnvironment testBrowserScratch()
{
    const QString scratch = environmentOfTheDesktop("TOLVANE_E2E_BROWSER_SCRATCH");
    QProcessEnvironment variables;
    for (const char* name : {"TMPDIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        variables.insert(QString::fromLatin1(name), scratch);
    return variables;
}
