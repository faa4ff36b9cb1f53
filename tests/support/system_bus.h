// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// A message bus of the test's own, configured as the machine's system bus is (every account may
// connect, nothing may be owned or called unless a policy file allows it) with Sentrel's policy
// file, as the package installs it, included, and the rules of logind and polkit for a stand-in
// of the one and the real other.
class SystemBus {
public:
    static const QString kPackagePolicy;

    // The socket is made in `folder`, which every account must be able to reach; `policy` is
    // Sentrel's policy file.
    explicit SystemBus(const QString& folder, const QString& policy = kPackagePolicy);
    ~SystemBus();

    // Empty when the bus did not start.
    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
