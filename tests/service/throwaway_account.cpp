// SPDX-License-Identifier: GPL-3.0-or-later
#include "throwaway_account.h"

#include <QCoreApplication>
#include <QProcess>

#include <pwd.h>

ThrowawayAccount::ThrowawayAccount(const QString& home, const QString& kind, const QString& group,
                                   const QString& shell)
    : m_home(home)
{
    const QString name = QStringLiteral("sentrel%1%2").arg(kind).arg(QCoreApplication::applicationPid());
    QStringList arguments{QStringLiteral("--create-home"), QStringLiteral("--home-dir"), home,
                          QStringLiteral("--shell"), shell};
    if (!group.isEmpty())
        arguments << QStringLiteral("--groups") << group;
    const int made = QProcess::execute(QStringLiteral("useradd"), arguments << name);
    const passwd* entry = made == 0 ? getpwnam(name.toLocal8Bit().constData()) : nullptr;
    if (!entry)
        return;
    m_name = name;
    m_uid = entry->pw_uid;
    m_gid = entry->pw_gid;
}

ThrowawayAccount::~ThrowawayAccount()
{
    if (!m_name.isEmpty())
        QProcess::execute(QStringLiteral("userdel"), {m_name});
}
