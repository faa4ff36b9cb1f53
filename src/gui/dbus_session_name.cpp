// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dbus_session_name.h"

#include "gui/session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QMetaClassInfo>

namespace {

// A Sentrel that takes longer than this to answer is taken for a hung one.
constexpr int kAnswerTimeoutMs = 5000;

QString interfaceName()
{
    const QMetaObject& meta = DBusSessionName::staticMetaObject;
    return QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("D-Bus Interface")).value());
}

} // namespace

SessionBusName::Claim DBusSessionName::claim()
{
    if (!sessionBusAnnounced())
        return Claim::Unavailable;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::Unavailable;
    // The object is there before the name, so that the first request is already answered.
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots))
        return Claim::Unavailable;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::Ours;
    bus.unregisterObject(kObjectPath);
    return reply.isValid() ? Claim::HeldByAnother : Claim::Unavailable;
}

bool DBusSessionName::askHolderToComeForward()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, interfaceName(),
                                                             QStringLiteral("ShowMainWindow"));
    return QDBusConnection::sessionBus().call(call, QDBus::Block, kAnswerTimeoutMs).type() ==
           QDBusMessage::ReplyMessage;
}

void DBusSessionName::ShowMainWindow()
{
    emit comeForwardAsked();
}

void DBusSessionName::OpenAddresses(const QStringList& addresses)
{
    emit addressesToOpen(addresses);
}
