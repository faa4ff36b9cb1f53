// SPDX-License-Identifier: GPL-3.0-or-later
#include "polkit_daemon.h"

#include "file_bytes.h"

#include <QDir>
#include <QFile>

namespace {

// polkitd reads its folders as its own account once it has dropped root's rights.
constexpr QFile::Permissions kReadableByAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther;

void writeReadable(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

PolkitDaemon::PolkitDaemon(const ServiceMachine& machine, const QByteArray& rules)
    : m_machine(machine)
{
    for (const QString& folder : {m_folders.path(), actionsFolder(), rulesFolder()}) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, kReadableByAll);
    }
    writeReadable(actionsFolder() + QStringLiteral("/org.sentrel.manage.policy"),
                  fileBytes(QStringLiteral(SENTREL_POLKIT_ACTION)));
    if (!rules.isEmpty())
        addRules(QStringLiteral("test"), rules);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), machine.busAddress());
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
    m_daemon.start(QStringLiteral("unshare"),
                   {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                    QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                    QStringLiteral("mount --bind \"$1\" /usr/share/polkit-1/actions && "
                                   "mount --bind \"$2\" /etc/polkit-1/rules.d && "
                                   "exec /usr/lib/polkit-1/polkitd --no-debug"),
                    QStringLiteral("sh"), actionsFolder(), rulesFolder()});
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
    return m_machine.waitForName(QStringLiteral("org.freedesktop.PolicyKit1"));
}

void PolkitDaemon::addRules(const QString& purpose, const QByteArray& rules) const
{
    writeReadable(rulesFolder() + QStringLiteral("/49-sentrel-%1.rules").arg(purpose), rules);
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

QString PolkitDaemon::actionsFolder() const
{
    return m_folders.filePath(QStringLiteral("actions"));
}

QString PolkitDaemon::rulesFolder() const
{
    return m_folders.filePath(QStringLiteral("rules.d"));
}
