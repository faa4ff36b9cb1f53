// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The running processes of the browsers on `profile`, found by the profile their command lines name.
QList<qint64> browserProcessesOn(const QString& profile);
// Waits for the browsers on `profile` to end, as they do by themselves once the pipe of the Sentrel
// that started them closes, writing the profile on their way out; ends by force those still there
// after ten seconds. A profile is removed only after it, or its removal fails.
void endBrowsersOn(const QString& profile);

// A profile folder of the test's own, removed once the browsers on it have ended.
class BrowserProfile {
public:
    BrowserProfile();
    ~BrowserProfile();
    BrowserProfile(const BrowserProfile&) = delete;
    BrowserProfile& operator=(const BrowserProfile&) = delete;

    QString path() const { return m_path; }

private:
    QString m_path;
};
