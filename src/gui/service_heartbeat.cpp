// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/service_heartbeat.h"

#include "core/sentreld_bus.h"

#include <QDBusMessage>

ServiceHeartbeat::ServiceHeartbeat(QDBusConnection systemBus)
    : m_bus(std::move(systemBus))
{
    m_timer.setInterval(kInterval);
    connect(&m_timer, &QTimer::timeout, this, &ServiceHeartbeat::beat);
    m_timer.start();
    beat();
}

void ServiceHeartbeat::beat()
{
    // Sent without waiting for the answer: the UI thread never waits on the service.
    QDBusMessage call = QDBusMessage::createMethodCall(kSentreldService, kSentreldPath, kSentreldInterface,
                                                       QStringLiteral("Heartbeat"));
    call.setAutoStartService(false);
    m_bus.send(call);
}
