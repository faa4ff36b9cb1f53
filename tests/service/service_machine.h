// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system_bus.h"
#include "throwaway_account.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// One machine as the service sees it: the real sentreld on a message bus of its own configured as
// the system's, with its state folder in `folder`, and the ways to run sentrelctl and other
// programs there as root or, through setpriv, as the child.
class ServiceMachine {
public:
    // `busPolicy` is Sentrel's policy file of the machine's bus.
    ServiceMachine(const QString& folder, const ThrowawayAccount& child,
                   const QString& busPolicy = SystemBus::kPackagePolicy);
    ~ServiceMachine();
    ServiceMachine(const ServiceMachine&) = delete;
    ServiceMachine& operator=(const ServiceMachine&) = delete;

    const QString& busAddress() const { return m_bus.address(); }
    QString stateFolder() const { return m_folder + QStringLiteral("/state"); }
    // The browser's managed policy the service reads and writes in place of the machine's.
    QString browserPolicy() const { return m_folder + QStringLiteral("/chromium-policy.json"); }
    QString childsRules() const { return stateFolder() + QLatin1Char('/') + m_child.name(); }

    // Makes `folder` (and the folders above it up to the test's) reachable and readable by every
    // account: the child must reach the bus's socket and read the service's folder.
    static void openToEveryAccount(const QString& folder);

    // Starts sentreld and waits until it holds its name on the bus. The service confines the
    // managed accounts' network only where told to: in a network of the test's own, never the
    // machine's.
    ::testing::AssertionResult start();
    void confineTheNetwork() { m_confinesTheNetwork = true; }
    // Waits up to ten seconds until `name` has an owner on the machine's bus.
    bool waitForName(const QString& name) const;
    void stop();

    // Starts a program as the child, with the machine's bus as the system's, its own home and none
    // of root's session folders; `extra` adds to that environment.
    void startAsChild(QProcess& process, const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& extra = {}) const;
    // The same as `account`, with the groups it has when it logs in (a parent's sudo among them).
    void startAs(const ThrowawayAccount& account, QProcess& process, const QString& program,
                 const QStringList& arguments, const QProcessEnvironment& extra = {}) const;
    // Runs a program with the machine's bus as the system's, as root or as the child.
    Outcome run(const QString& program, const QStringList& arguments, bool asChild = false,
                const QByteArray& input = {}) const;
    Outcome sentrelctl(const QStringList& arguments, bool asChild = false,
                       const QByteArray& input = {}) const;

private:
    bool m_confinesTheNetwork = false;
    void startWithGroups(const ThrowawayAccount& account, const QString& groups, QProcess& process,
                         const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& extra) const;

    QString m_folder;
    const ThrowawayAccount& m_child;
    SystemBus m_bus;
    QProcess m_daemon;
};
