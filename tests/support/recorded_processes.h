// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account_processes.h"

#include <QMap>
#include <QStringList>

// A process as a test lists it.
inline RunningProgram program(qint64 pid, const char* name, qint64 parentPid = 0,
                              const char* commandName = "")
{
    return {pid, QString::fromUtf8(name), parentPid, QString::fromUtf8(commandName)};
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
    QString programFileOf(qint64) const override { return {}; }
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
