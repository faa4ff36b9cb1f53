// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/polkit_authority.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>

namespace {

// polkit answers from its rules at once; one slower than this is stuck.
constexpr int kAnswerTimeoutMs = 5000;

enum CheckFlags : uint { kNoInteraction = 0, kAllowUserInteraction = 1 };

// The subject (sa{sv}): a caller on the system bus, by its unique name.
QDBusArgument busNameSubject(const QString& busName)
{
    QDBusArgument subject;
    subject.beginStructure();
    subject << QStringLiteral("system-bus-name");
    subject.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    subject.beginMapEntry();
    subject << QStringLiteral("name") << QDBusVariant(busName);
    subject.endMapEntry();
    subject.endMap();
    subject.endStructure();
    return subject;
}

QDBusMessage checkAuthorization(const QString& busName, const QString& action, CheckFlags flags)
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage check = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.PolicyKit1"), QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
        QStringLiteral("org.freedesktop.PolicyKit1.Authority"), QStringLiteral("CheckAuthorization"));
    check << QVariant::fromValue(busNameSubject(busName)) << action
          << QVariant::fromValue(QMap<QString, QString>()) << static_cast<uint>(flags) << QString();
    return check;
}

} // namespace

Result<PolkitAnswer> polkitAuthorises(const QDBusConnection& bus, const QString& busName,
                                      const QString& action)
{
    return polkitAnswer(
        bus.call(checkAuthorization(busName, action, kNoInteraction), QDBus::Block, kAnswerTimeoutMs));
}

QDBusPendingCall askPolkitForAPassword(const QDBusConnection& bus, const QString& busName,
                                       const QString& action)
{
    return bus.asyncCall(checkAuthorization(busName, action, kAllowUserInteraction), kPasswordTimeoutMs);
}

Result<PolkitAnswer> polkitAnswer(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return Result<PolkitAnswer>::failure(
            QStringLiteral("polkit cannot say who may administer Sentrel: %1").arg(reply.errorMessage()));
    // (bba{ss}): authorised, a challenge would authorise, details.
    const QDBusArgument result = reply.arguments().at(0).value<QDBusArgument>();
    bool authorised = false;
    bool challenge = false;
    QMap<QString, QString> details;
    result.beginStructure();
    result >> authorised >> challenge >> details;
    result.endStructure();
    if (authorised)
        return PolkitAnswer::Authorised;
    if (challenge)
        return PolkitAnswer::AfterAPassword;
    return details.value(QStringLiteral("polkit.dismissed")) == QLatin1String("true")
               ? PolkitAnswer::Dismissed
               : PolkitAnswer::Refused;
}
