// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_processes.h"

#include "desktop.h"
#include "process_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <stdexcept>

QList<qint64> browserProcessesOn(const QString& profile)
{
    const QByteArray profileArgument = "--user-data-dir=" + profile.toLocal8Bit();
    // Chromium writes the command lines of its helpers over as one text, the arguments apart by
    // blanks rather than zeros.
    const auto namesTheProfile = [&](QByteArray commandLine) {
        commandLine.replace('\0', ' ');
        return (commandLine + ' ').contains(profileArgument + ' ');
    };
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (isProcess && commandLine.open(QIODevice::ReadOnly) && namesTheProfile(commandLine.readAll()) &&
            processRuns(pid))
            found << pid;
    }
    return found;
}

void endBrowsersOn(const QString& profile)
{
    if (desktop::waitFor([&] { return browserProcessesOn(profile).isEmpty(); }, 10000))
        return;
    for (const qint64 pid : browserProcessesOn(profile))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    desktop::waitFor([&] { return browserProcessesOn(profile).isEmpty(); }, 5000);
}

BrowserProfile::BrowserProfile()
{
    QTemporaryDir made;
    if (!made.isValid())
        throw std::runtime_error("cannot make a browser profile folder");
    made.setAutoRemove(false);
    m_path = made.path();
}

BrowserProfile::~BrowserProfile()
{
    endBrowsersOn(m_path);
    QDir(m_path).removeRecursively();
}
