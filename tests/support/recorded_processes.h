// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account_processes.h"

#include <QMap>
#include <QStringList>

// A process as a test lists it, its program file in /usr/bin unless told.
inline RunningProgram program(qint64 pid, const char* name, qint64 parentPid = 0,
                              const char* commandName = "", const char* file = nullptr)
{
    return {pid, QString::fromUtf8(name), parentPid, QString::fromUtf8(commandName),
            file ? QString::fromUtf8(file) : QStringLiteral("/usr/bin/") + QString::fromUtf8(name)};
}

// A process of Debian's Chromium itself, the program file the table of startable browsers names.
inline RunningProgram chromium(qint64 pid, qint64 parentPid)
{
    return program(pid, "chromium", parentPid, "chromium", "/usr/lib/chromium/chromium");
}

// The processes of each account as the test lists them, keeping those asked to end, as
// "PID term" or "PID kill".
class RecordedProcesses final : public AccountProcesses {
public:
    QList<RunningProgram> programsOf(uint uid) const override { return running.value(uid); }
    std::optional<RunningProgram> programOf(qint64 pid, uint uid) const override
    {
        ++lookups;
        for (const RunningProgram& program : running.value(uid)) {
            if (program.pid == pid)
                return program;
        }
        return std::nullopt;
    }
    Status runsUnaltered(qint64, const QString&) const override
    {
        return Status::failure(QStringLiteral("a listed process runs nothing"));
    }
    void end(qint64 pid, bool firmly) override
    {
        ended << QStringLiteral("%1 %2").arg(pid).arg(firmly ? QStringLiteral("kill")
                                                             : QStringLiteral("term"));
    }

    QMap<uint, QList<RunningProgram>> running;
    QStringList ended;
    // How many single processes were looked up.
    mutable int lookups = 0;
};
