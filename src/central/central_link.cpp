// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/central_link.h"

#include "core/whole_file.h"

#include <QDir>
#include <QFile>

namespace {

constexpr QFileDevice::Permissions kRootsAlone = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

CentralLink::CentralLink(const QString& stateFolder)
    : m_folder(stateFolder + QStringLiteral("/.central"))
{
}

Result<std::optional<CentralAddress>> CentralLink::read() const
{
    using Read = Result<std::optional<CentralAddress>>;
    QFile file(linkFile());
    if (!file.exists())
        return Read(std::nullopt);
    if (!file.open(QIODevice::ReadOnly))
        return Read::failure(
            QStringLiteral("The link to the central server cannot be read: %1").arg(file.errorString()));
    const Result<CentralAddress> address = parseCentralAddress(QString::fromUtf8(file.readAll()).trimmed());
    if (!address.ok())
        return Read::failure(QStringLiteral("The link to the central server in %1 is damaged: %2")
                                 .arg(linkFile(), address.error()));
    return Read(address.value());
}

Result<CentralAddress> CentralLink::write(CentralAddress address, const QByteArray& authority) const
{
    using Kept = Result<CentralAddress>;
    if (!QDir().mkpath(m_folder) || !QFile::setPermissions(m_folder, kRootsAlone | QFileDevice::ExeOwner))
        return Kept::failure(QStringLiteral("The folder %1 cannot be made.").arg(m_folder));
    address.authority = authorityFile();
    for (const auto& [file, bytes] :
         {std::pair{authorityFile(), authority}, std::pair{linkFile(), address.url().toUtf8() + '\n'}}) {
        if (const Status kept = writeWholeFile(file, bytes, kRootsAlone); !kept.ok())
            return Kept::failure(kept.error());
    }
    return address;
}

Status CentralLink::remove() const
{
    if (QFile::exists(linkFile()) && !QFile::remove(linkFile()))
        return Status::failure(QStringLiteral("The link %1 cannot be removed.").arg(linkFile()));
    // A later join starts from fresh copies and an empty queue.
    for (const QString& file :
         {authorityFile(), versionsFile(), usageFile(), usageFile() + QStringLiteral(".sent")})
        QFile::remove(file);
    return Status::success();
}
