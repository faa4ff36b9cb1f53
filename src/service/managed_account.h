// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "filter/code_attempts.h"
#include "filter/secret_code.h"
#include "planning/week_limits.h"
#include "service/daily_usage.h"
#include "service/extra_time.h"
#include "service/net/allowed_destinations.h"
#include "service/time_requests.h"
#include "service/usage_store.h"
#include "store/data_folder.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// What the service holds of one managed account while it runs: its rules' folder, the parent's
// code with its count of wrong entries, the minutes used today and when its agent last spoke.
class ManagedAccount {
public:
    // `uid` is the account's, when the machine still has it.
    ManagedAccount(QString name, QString folder, std::optional<uint> uid);

    const QString& name() const { return m_name; }
    const std::optional<uint>& uid() const { return m_uid; }
    // The rules as the service writes them: its own site database, which it publishes.
    const DataFolder& dataFolder() const { return m_folder; }

    enum class CodeCheck { Accepted, Wrong, Waiting, NoCode };
    // Checks an entry of the parent's code, counting the wrong ones on disk; `wait` says how long
    // entries are refused from now.
    CodeCheck checkCode(const QString& entry, const QDateTime& now, std::chrono::milliseconds& wait);
    std::chrono::milliseconds codeWait(const QDateTime& now) const { return m_attempts.wait(now); }
    bool codeIsSet() const { return m_code.state == StoredSecretCode::State::Usable; }
    // Reads the code again, once a copy of its group's rules brought a new one.
    void reloadCode() { m_code = readSecretCode(m_folder.secretCodeFile()); }
    // A code chosen from the root shell: the way out of a forgotten one. It clears the wrong
    // entries counted so far.
    Status setCode(const SecretCode& code);

    void heardFromAgent(const QDateTime& now, qint64 agentPid)
    {
        m_lastHeartbeat = now;
        m_agentPid = agentPid;
    }
    const QDateTime& lastHeartbeat() const { return m_lastHeartbeat; }
    // The process of the agent last heard.
    qint64 agentPid() const { return m_agentPid; }

    DailyUsage& usage() { return m_usage; }
    const DailyUsage& usage() const { return m_usage; }
    // The minutes the parent allows on each day of the week; a whole day where none is set.
    WeekLimits weekLimits() const;
    // The extra time given on this machine; the account's group may give more (see extraOn).
    ExtraTime& extraTime() { return m_extra; }
    // The minutes given beyond the limit on `day`: on this machine, and by its group's parents.
    int extraOn(QDate day) const;
    // The usage kept for the parents' reports, opened for each use: a minute passes between most
    // of them, and a connection kept open for each account would cost its cache all the while.
    Result<std::unique_ptr<UsageStore>> keptUsage() const;
    // How many days the sites visited are kept.
    int siteDays() const;
    Status setSiteDays(int days);
    // The domains the account's programs other than its browser may reach.
    AllowedDestinations allowedDestinations() const;
    TimeRequests& requests() { return m_requests; }
    const TimeRequests& requests() const { return m_requests; }
    // The minutes left on the day of `now`: its limit and the extra time given, less those used.
    int minutesLeft(const QDateTime& now) const;
    // In how many seconds from `now` the account's time is over, by its limit or by the plan:
    // 0 when it is over, none when neither ends it today.
    std::optional<qint64> secondsUntilOver(const QDateTime& now) const;
    // Whether the weekly plan allows browsing at `now`.
    bool planAllows(const QDateTime& now) const;
    // Whether the account may be used at `now`: inside the plan, and with time left today.
    bool allowsUse(const QDateTime& now) const;
    // What becomes of the account's sessions once its time is over: ended after a grace the
    // child sees counted down, unless a parent chose to have them locked as they were before.
    enum class WhenOver { End, Lock };
    WhenOver whenOver() const;
    std::chrono::seconds grace() const;
    static constexpr std::chrono::seconds kDefaultGrace{60};
    static constexpr std::chrono::seconds kLongestGrace{3600};
    Status setWhenOver(WhenOver whenOver, std::chrono::seconds grace);

private:
    QString attemptsFile() const;

    QString m_name;
    std::optional<uint> m_uid;
    DataFolder m_folder;
    StoredSecretCode m_code;
    CodeAttempts m_attempts;
    DailyUsage m_usage;
    ExtraTime m_extra;
    TimeRequests m_requests;
    QString m_keptUsageFile;
    QDateTime m_lastHeartbeat;
    qint64 m_agentPid = 0;
};
