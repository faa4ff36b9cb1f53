// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStringList>

// The logind stand-in (tests/service/logind_stand_in.cpp) running on a test's system bus with
// the sessions given as ID:UID:TYPE:active|idle.
class LogindStandInProcess {
public:
    LogindStandInProcess(const QString& program, const QString& busAddress, const QStringList& sessions);
    ~LogindStandInProcess();

    // Whether it holds logind's name on the bus.
    bool ready() const { return m_ready; }
    // Waits up to `milliseconds` for a line of the calls it saw (such as "Lock c1") to contain
    // `call`; every call seen so far.
    QByteArray waitForCall(const QByteArray& call, int milliseconds);
    // Logs a session in, described as on the stand-in's command line.
    void logIn(const QString& session);
    // Moves the session behind its lock screen, or back.
    void setLocked(const QString& id, bool locked);
    // Takes the session from the front of its screen, as a switch to another one does.
    void sendAway(const QString& id);

private:
    QProcess m_process;
    QByteArray m_calls;
    bool m_ready = false;
};
