// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>

// Whether the process still runs: there, and not a zombie waiting for whoever adopted it.
inline bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}
