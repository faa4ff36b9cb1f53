// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "placed_file.h"
#include "service_machine.h"

#include <QProcess>
#include <QStringList>

// The real polkitd on the bus of a test's machine, with Sentrel's action where polkit reads it, as
// the package installs it.
class PolkitDaemon {
public:
    static const QString kActionFile;
    static const QString kRulesFolder;

    explicit PolkitDaemon(const ServiceMachine& machine);
    ~PolkitDaemon();
    PolkitDaemon(const PolkitDaemon&) = delete;
    PolkitDaemon& operator=(const PolkitDaemon&) = delete;

    // Whether the action is in place and polkitd took its name on the bus.
    bool ready() const;

    // A rules file, in polkit's language, that authorises `users` for Sentrel's action without a
    // question.
    static QByteArray ruleAuthorising(const QStringList& users);
    // Where a test puts a rules file of its own, named by `purpose` and the test's process.
    static QString testRulesFile(const QString& purpose);

private:
    const ServiceMachine& m_machine;
    PlacedFile m_action;
    QProcess m_daemon;
};
