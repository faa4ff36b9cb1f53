// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/invitation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QLatin1String kPrefix("sentrel-invitation:");
constexpr auto kEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

Result<Invitation> notAnInvitation(const QString& why)
{
    return Result<Invitation>::failure(
        QStringLiteral("This is no invitation of a central server (%1): copy the whole line "
                       "\"sentrelctl central invite\" printed, starting with %2")
            .arg(why, kPrefix));
}

} // namespace

QString Invitation::text() const
{
    const QJsonObject fields{{QStringLiteral("host"), server.host},
                             {QStringLiteral("port"), server.port},
                             {QStringLiteral("database"), server.database},
                             {QStringLiteral("role"), server.user},
                             {QStringLiteral("token"), server.password},
                             {QStringLiteral("authority"), QString::fromLatin1(authority)}};
    return kPrefix +
           QString::fromLatin1(QJsonDocument(fields).toJson(QJsonDocument::Compact).toBase64(kEncoding));
}

bool looksLikeAnInvitation(const QString& text)
{
    return text.trimmed().startsWith(kPrefix);
}

Result<Invitation> parseInvitation(const QString& text)
{
    // A line pasted from a mail or a terminal may come broken over lines or with spaces around it.
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!compact.startsWith(kPrefix))
        return notAnInvitation(QStringLiteral("it does not start as one"));
    const auto decoded = QByteArray::fromBase64Encoding(compact.mid(kPrefix.size()).toLatin1(),
                                                        kEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return notAnInvitation(QStringLiteral("it is cut or changed"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (!document.isObject())
        return notAnInvitation(QStringLiteral("it is cut or changed"));
    const QJsonObject fields = document.object();
    Invitation invitation;
    invitation.server.host = fields.value(QStringLiteral("host")).toString();
    invitation.server.port = fields.value(QStringLiteral("port")).toInt(0);
    invitation.server.database = fields.value(QStringLiteral("database")).toString();
    invitation.server.user = fields.value(QStringLiteral("role")).toString();
    invitation.server.password = fields.value(QStringLiteral("token")).toString();
    invitation.authority = fields.value(QStringLiteral("authority")).toString().toLatin1();
    if (invitation.server.host.isEmpty() || invitation.server.port <= 0 || invitation.server.port > 65535 ||
        invitation.server.database.isEmpty() || invitation.server.user.isEmpty() ||
        invitation.server.password.isEmpty() || !invitation.authority.contains("BEGIN CERTIFICATE"))
        return notAnInvitation(QStringLiteral("a part of it is missing"));
    return invitation;
}
