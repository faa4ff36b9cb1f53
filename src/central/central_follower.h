// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_address.h"
#include "central/central_connection.h"
#include "store/data_folder.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class ServerAnnouncements;

// How often a link catches up with the server, and how long it waits at most between two tries
// when the server does not answer.
struct CentralPace {
    std::chrono::milliseconds catchUp{std::chrono::seconds(15)};
    std::chrono::milliseconds longestWait{std::chrono::seconds(30)};
};

// A machine's link to the central server, as the service holds it: a connection as the machine's
// own role, the group each of its accounts follows, and the copy of each group's policy into
// those accounts' rules. A copy is brought up to date as soon as the server announces a change of
// the group, and at every `Pace::catchUp` besides, which also finds a server gone. Without the
// server the accounts keep their last copy, and the link tries again, more and more slowly, up to
// `Pace::longestWait` apart.
//
// The service moves it to a thread of its own, where it waits on the server: the group of an
// account and the problem may be asked from any thread, everything else on its own.
class CentralFollower : public QObject {
    Q_OBJECT

public:
    using Pace = CentralPace;

    // The rules folder of an account the service manages; nothing for any other account.
    using RulesOf = std::function<std::optional<DataFolder>(const QString& account)>;
    // `versions` is the file where the version of each account's copy is kept.
    CentralFollower(CentralAddress address, QString versions, RulesOf rulesOf, Pace pace = {},
                    QObject* parent = nullptr);
    ~CentralFollower() override;

    // Connects and copies at once; then follows on its own.
    void start();
    const CentralAddress& address() const { return m_address; }
    // The connection while the server answers, else nothing.
    const CentralConnection* connection() const { return m_connection.get(); }
    // The group `account` follows, as the server last said; empty when none.
    QString groupOf(const QString& account) const;
    // Why the server cannot be reached, while it cannot.
    QString problem() const;
    // When the copies were last found up to date with the server; invalid before the first time.
    QDateTime lastCaughtUp() const;
    // Runs `work` on the link's own thread, where the connection may be used, and returns at once.
    void onItsThread(std::function<void(CentralFollower&)> work);
    // Brings the account's copy up to date now: after a change this machine sent, so that the
    // parent who made it sees it at once.
    void copyNow(const QString& account);

signals:
    // The account's rules took a change of its group.
    void rulesCopied(const QString& account);
    // The server answers, or fails (`problem` says why): told at the first try, then at each change.
    void reachedChanged(bool reached, const QString& problem);
    // Each time the copies were found up to date with the server: what the server must hear
    // may be sent now.
    void caughtUp();

private:
    // The wait before the first try again after a failure.
    std::chrono::milliseconds firstWait() const;
    void connectNow();
    // Reads which group each account follows, listens for those groups and copies what changed.
    void catchUp();
    void copyFor(const QString& account);
    void lost(const QString& problem);
    void announced(const QString& channel);

    CentralAddress m_address;
    QString m_versions;
    RulesOf m_rulesOf;
    std::unique_ptr<CentralConnection> m_connection;
    // Ends before the connection it reads.
    std::unique_ptr<ServerAnnouncements> m_announcements;
    // Guards the groups and the problem, which other threads ask for.
    mutable QMutex m_shared;
    // Each account's group: its number and its name.
    std::map<QString, std::pair<int, QString>> m_groups;
    QSet<int> m_listened;
    // Children, so that they follow the link to the thread it is moved to.
    QTimer m_catchUp{this};
    QTimer m_retry{this};
    Pace m_pace;
    std::chrono::milliseconds m_wait;
    QString m_problem;
    QDateTime m_lastCaughtUp;
    // Whether the server answered at the last try; nothing before the first.
    std::optional<bool> m_reached;
};
