// SPDX-License-Identifier: GPL-3.0-or-later
#include "logind_stand_in_process.h"

#include <QElapsedTimer>

LogindStandInProcess::LogindStandInProcess(const QString& program, const QString& busAddress,
                                           const QStringList& sessions)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, sessions);
    m_ready = m_process.waitForReadyRead(10000) && m_process.readLine().trimmed() == "ready";
}

LogindStandInProcess::~LogindStandInProcess()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished();
}

QByteArray LogindStandInProcess::waitForCall(const QByteArray& call, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!m_calls.contains(call) && waited.elapsed() < milliseconds) {
        m_process.waitForReadyRead(200);
        m_calls += m_process.readAll();
    }
    return m_calls;
}

void LogindStandInProcess::logIn(const QString& session)
{
    m_process.write((session + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten();
}

void LogindStandInProcess::setLocked(const QString& id, bool locked)
{
    logIn((locked ? QStringLiteral("lock ") : QStringLiteral("unlock ")) + id);
}

void LogindStandInProcess::sendAway(const QString& id)
{
    logIn(QStringLiteral("away ") + id);
}
