// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/net/allowed_destinations.h"

#include "core/text_file.h"
#include "core/whole_file.h"
#include "store/category_address.h"

#include <QFileInfo>

#include <arpa/inet.h>

AllowedDestinations::AllowedDestinations(QString file)
    : m_file(std::move(file))
{
}

namespace {

bool isAnAddress(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    unsigned char address[16];
    return inet_pton(AF_INET, bytes.constData(), address) == 1 ||
           inet_pton(AF_INET6, bytes.constData(), address) == 1;
}

} // namespace

std::optional<QString> AllowedDestinations::keptForm(const QString& domain)
{
    const QString trimmed = domain.trimmed();
    // A bare name: an address with a scheme, a path or a port is no domain, nor is a number.
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char(':')) ||
        isAnAddress(trimmed))
        return std::nullopt;
    const std::optional<std::string> key = categoryEntryKey(CategoryEntryKind::Domain, trimmed.toUtf8());
    if (!key || key->empty() || key->find('.') == std::string::npos)
        return std::nullopt;
    return QString::fromStdString(*key);
}

Result<QStringList> AllowedDestinations::domains() const
{
    if (!QFileInfo::exists(m_file))
        return QStringList();
    Result<QStringList> read = readEntryList(m_file);
    if (!read.ok())
        return Result<QStringList>::failure(
            QStringLiteral("The allowed destinations %1 cannot be read: %2").arg(m_file, read.error()));
    QStringList kept = read.value();
    kept.sort();
    return kept;
}

Status AllowedDestinations::allow(const QString& domain)
{
    const std::optional<QString> kept = keptForm(domain);
    if (!kept)
        return Status::failure(
            QStringLiteral("\"%1\" is no domain: give a name such as school.example.").arg(domain));
    Result<QStringList> domains = this->domains();
    if (!domains.ok())
        return Status::failure(domains.error());
    if (domains.value().contains(*kept))
        return Status::success();
    return write(domains.value() << *kept);
}

Status AllowedDestinations::deny(const QString& domain)
{
    const QString kept = keptForm(domain).value_or(domain.trimmed());
    Result<QStringList> domains = this->domains();
    if (!domains.ok())
        return Status::failure(domains.error());
    if (!domains.value().removeOne(kept))
        return Status::failure(QStringLiteral("%1 is not an allowed destination.").arg(kept));
    return write(domains.value());
}

Status AllowedDestinations::write(const QStringList& domains) const
{
    QStringList sorted = domains;
    sorted.sort();
    QByteArray text;
    for (const QString& domain : sorted)
        text += domain.toUtf8() + '\n';
    return writeWholeFile(m_file, text, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
