// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A child's account made for one test and removed after it, with its home in the test's folder.
// Needs root, as the tests run in CI. A test that needs a parent too makes one of another `kind`,
// in the administrators' `group`. No one logs in to it unless it is given a `shell`: only then do
// the programs that list the people of the computer count it among them.
class ThrowawayAccount {
public:
    explicit ThrowawayAccount(const QString& home, const QString& kind = QStringLiteral("kid"),
                              const QString& group = {},
                              const QString& shell = QStringLiteral("/usr/sbin/nologin"));
    ~ThrowawayAccount();
    ThrowawayAccount(const ThrowawayAccount&) = delete;
    ThrowawayAccount& operator=(const ThrowawayAccount&) = delete;

    // Empty when the account could not be made.
    const QString& name() const { return m_name; }
    const QString& home() const { return m_home; }
    uint uid() const { return m_uid; }
    uint gid() const { return m_gid; }

private:
    QString m_name;
    QString m_home;
    uint m_uid = 0;
    uint m_gid = 0;
};
