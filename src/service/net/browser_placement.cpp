// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/net/browser_placement.h"

#include "service/net/unix_socket_peer.h"

#include <QDir>
#include <QFile>

namespace {

// Where Chromium reads and writes its DevTools pipe.
constexpr int kPipeReads = 3;
constexpr int kPipeWrites = 4;

QString descriptorsOf(qint64 pid)
{
    return QStringLiteral("/proc/%1/fd").arg(pid);
}

std::optional<quint64> socketNamed(const QString& link)
{
    // /proc names a socket "socket:[inode]".
    const QString target = QFile::symLinkTarget(link).section(QLatin1Char('/'), -1);
    if (!target.startsWith(QLatin1String("socket:[")) || !target.endsWith(QLatin1Char(']')))
        return std::nullopt;
    bool ok = false;
    const quint64 inode = target.mid(8, target.size() - 9).toULongLong(&ok);
    return ok ? std::optional<quint64>(inode) : std::nullopt;
}

} // namespace

std::optional<quint64> socketAt(qint64 pid, int fd)
{
    return socketNamed(descriptorsOf(pid) + QLatin1Char('/') + QString::number(fd));
}

bool holdsSocket(qint64 pid, quint64 inode)
{
    const QDir descriptors(descriptorsOf(pid));
    const QStringList all = descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(all.cbegin(), all.cend(),
                       [&](const QString& fd) { return socketNamed(descriptors.filePath(fd)) == inode; });
}

Status mayPlaceBrowser(const AccountProcesses& processes, uint uid, qint64 agent, qint64 browser,
                       const QSet<QString>& browserFiles)
{
    const std::optional<RunningProgram> program = processes.programOf(browser, uid);
    if (!program)
        return Status::failure(QStringLiteral("The process %1 is no process of the account.").arg(browser));
    if (program->parentPid != agent)
        return Status::failure(QStringLiteral("The process %1 was not started by Sentrel.").arg(browser));
    const bool aKnownBrowser =
        std::any_of(browserFiles.cbegin(), browserFiles.cend(),
                    [&](const QString& file) { return processes.runsUnaltered(browser, file).ok(); });
    if (!aKnownBrowser)
        return Status::failure(QStringLiteral("The process %1 runs %2, which is no browser Sentrel starts.")
                                   .arg(browser)
                                   .arg(program->file));
    const std::optional<quint64> reads = socketAt(browser, kPipeReads);
    if (!reads || socketAt(browser, kPipeWrites) != reads)
        return Status::failure(QStringLiteral("The process %1 has no DevTools pipe.").arg(browser));
    const Result<std::optional<quint64>> peer = unixSocketPeerOf(*reads);
    if (!peer.ok())
        return Status::failure(peer.error());
    if (!peer.value() || !holdsSocket(agent, *peer.value()))
        return Status::failure(
            QStringLiteral("The DevTools pipe of the process %1 does not lead to Sentrel.").arg(browser));
    return Status::success();
}

QList<qint64> processTreeOf(qint64 browser)
{
    QList<qint64> tree{browser};
    for (qsizetype next = 0; next < tree.size(); ++next) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(tree[next]));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks.filePath(task) + QStringLiteral("/children"));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& child : children.readAll().split(' ')) {
                bool ok = false;
                const qint64 pid = child.trimmed().toLongLong(&ok);
                if (ok && !tree.contains(pid))
                    tree << pid;
            }
        }
    }
    return tree;
}
