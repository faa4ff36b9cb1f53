// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "service_machine.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The real polkitd on the bus of a test's machine, reading Sentrel's action as the package installs
// it, and rules of the test's own. It sees them in place of the machine's folders, in a mount
// namespace of its own: tests that run side by side each have their own, and the machine's
// folders are never written.
class PolkitDaemon {
public:
    // `rules`, in polkit's language, are in place before polkitd reads any.
    explicit PolkitDaemon(const ServiceMachine& machine, const QByteArray& rules = {});
    ~PolkitDaemon();
    PolkitDaemon(const PolkitDaemon&) = delete;
    PolkitDaemon& operator=(const PolkitDaemon&) = delete;

    // Whether polkitd took its name on the bus.
    bool ready() const;
    // Adds a rules file named by `purpose`; polkitd reads its rules again once it sees the folder
    // change, a moment later.
    void addRules(const QString& purpose, const QByteArray& rules) const;

    // A rules file that authorises `users` for Sentrel's action without a question.
    static QByteArray ruleAuthorising(const QStringList& users);

private:
    QString actionsFolder() const;
    QString rulesFolder() const;

    const ServiceMachine& m_machine;
    QTemporaryDir m_folders;
    QProcess m_daemon;
};
