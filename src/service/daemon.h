// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"
#include "core/login_sessions.h"
#include "core/user_accounts.h"
#include "service/managed_account.h"
#include "service/state_folder.h"

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <map>
#include <memory>

// sentreld's one object on the system bus (org.sentrel.Daemon1): it holds the managed accounts'
// rules and counts their time. Every caller is named by the bus, never by an argument.
class Daemon : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kTick{5};
    // A session outside the allowed time that is in front again this long after it was stopped
    // is stopped again.
    static constexpr std::chrono::seconds kStopAgainAfter{30};

    struct Ground {
        Clock& clock;
        UserAccounts& accounts;
        LoginSessions& sessions;
    };
    Daemon(Ground ground, StateFolder state, QString deliveredContent);

    // Counts the time of every managed account once, and stops the sessions in front of the
    // screen of those whose allowed time is over; the timer runs it every kTick.
    void tick();

public slots:
    QString Manage(const QString& account);
    void Unmanage(const QString& account);
    void SetCode(const QString& account, const QString& code);
    QStringList ManagedAccounts();
    QVariantMap GetStatus(const QString& account);
    QString RulesFolder();
    void Heartbeat();
    void CheckCode(const QString& code);

signals:
    void RulesChanged(const QString& account);

private:
    // The caller's account, or nothing (an error reply is then on its way).
    std::optional<UserAccount> caller();
    bool callerIsRoot();
    // The caller's own managed account, or nothing (an error reply is then on its way).
    ManagedAccount* callersManagedAccount();
    ManagedAccount* managed(const QString& account);
    void fail(const QString& error, const QString& text);
    void stopSessions(const ManagedAccount& account, const QList<LoginSession>& sessions,
                      const QDateTime& now);

    Ground m_ground;
    StateFolder m_state;
    QString m_deliveredContent;
    std::map<QString, std::unique_ptr<ManagedAccount>> m_accounts;
    bool m_sessionsFailing = false;
    std::map<QString, QDateTime> m_lastStop;
    QTimer m_ticks;
};
