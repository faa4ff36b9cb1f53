// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/polkit_authority.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>

namespace {

// polkit answers from its rules at once; one slower than this is stuck.
constexpr int kAnswerTimeoutMs = 5000;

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

} // namespace

Result<bool> polkitAuthorises(const QDBusConnection& bus, const QString& busName, const QString& action)
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage check = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.PolicyKit1"), QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
        QStringLiteral("org.freedesktop.PolicyKit1.Authority"), QStringLiteral("CheckAuthorization"));
    constexpr uint kNoInteraction = 0;
    check << QVariant::fromValue(busNameSubject(busName)) << action
          << QVariant::fromValue(QMap<QString, QString>()) << kNoInteraction << QString();
    const QDBusMessage reply = bus.call(check, QDBus::Block, kAnswerTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return Result<bool>::failure(
            QStringLiteral("polkit cannot say who may administer Sentrel: %1").arg(reply.errorMessage()));
    // (bba{ss}): authorised, a challenge would authorise, details.
    const QDBusArgument result = reply.arguments().at(0).value<QDBusArgument>();
    bool authorised = false;
    result.beginStructure();
    result >> authorised;
    result.endStructure();
    return authorised;
}
