// SPDX-License-Identifier: GPL-3.0-or-later
#include "polkit_daemon.h"

#include <QFile>

#include <unistd.h>

const QString PolkitDaemon::kActionFile =
    QStringLiteral("/usr/share/polkit-1/actions/org.sentrel.manage.policy");
const QString PolkitDaemon::kRulesFolder = QStringLiteral("/etc/polkit-1/rules.d");

PolkitDaemon::PolkitDaemon(const ServiceMachine& machine)
    : m_machine(machine)
    , m_action(kActionFile, fileBytes(QStringLiteral(SENTREL_POLKIT_ACTION)))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), machine.busAddress());
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
    m_daemon.start(QStringLiteral("/usr/lib/polkit-1/polkitd"), {QStringLiteral("--no-debug")});
}

PolkitDaemon::~PolkitDaemon()
{
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000))
        m_daemon.kill();
    m_daemon.waitForFinished();
}

bool PolkitDaemon::ready() const
{
    return QFile::exists(kActionFile) && m_machine.waitForName(QStringLiteral("org.freedesktop.PolicyKit1"));
}

QByteArray PolkitDaemon::ruleAuthorising(const QStringList& users)
{
    QStringList subjects;
    for (const QString& user : users)
        subjects << QStringLiteral("subject.user == \"%1\"").arg(user);
    return QStringLiteral("polkit.addRule(function(action, subject) {\n"
                          "    if (action.id == \"org.sentrel.manage\" && (%1))\n"
                          "        return polkit.Result.YES;\n"
                          "});\n")
        .arg(subjects.join(QStringLiteral(" || ")))
        .toUtf8();
}

QString PolkitDaemon::testRulesFile(const QString& purpose)
{
    return kRulesFolder + QStringLiteral("/49-sentrel-test-%1-%2.rules").arg(purpose).arg(getpid());
}
