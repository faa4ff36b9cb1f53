// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/net/nft_table.h"

#include <QProcess>

namespace {

// The program of the package the service depends on, never one found in a PATH.
const QString kNft = QStringLiteral("/usr/sbin/nft");
constexpr int kPatienceMs = 10000;

} // namespace

Status loadNftScript(const QString& script)
{
    QProcess nft;
    nft.setProcessChannelMode(QProcess::SeparateChannels);
    nft.start(kNft, {QStringLiteral("-f"), QStringLiteral("-")});
    if (!nft.waitForStarted(kPatienceMs))
        return Status::failure(QStringLiteral("The network rules cannot be set: %1 does not start (%2).")
                                   .arg(kNft, nft.errorString()));
    nft.write(script.toUtf8());
    nft.closeWriteChannel();
    if (!nft.waitForFinished(kPatienceMs)) {
        nft.kill();
        nft.waitForFinished();
        return Status::failure(
            QStringLiteral("The network rules cannot be set: %1 did not finish.").arg(kNft));
    }
    if (nft.exitStatus() != QProcess::NormalExit || nft.exitCode() != 0)
        return Status::failure(QStringLiteral("The network rules cannot be set: %1")
                                   .arg(QString::fromLocal8Bit(nft.readAllStandardError()).trimmed()));
    return Status::success();
}
