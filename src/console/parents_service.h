// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the service tells the console of one account.
struct ChildStatus {
    bool managed = false;
    // How long ago the account's Sentrel last told the service it runs; none when never.
    std::optional<int> agentSecondsAgo;
    int minutesToday = 0;
    int limitToday = 0;
    bool planAllows = true;
    bool codeSet = false;
};

// The system service as the parents' console reaches it, through its administrators' interface.
// Every answer comes later: polkit may first ask the parent for their password, and the window
// must stay alive meanwhile. A refusal says why, in the service's words.
class ParentsService {
public:
    virtual ~ParentsService() = default;

    virtual void managedAccounts(std::function<void(const Result<QStringList>&)> answer) = 0;
    virtual void status(const QString& account, std::function<void(const Result<ChildStatus>&)> answer) = 0;
    // Puts the account under the service; the answer is a warning to show, empty when none.
    virtual void protect(const QString& account, std::function<void(const Result<QString>&)> answer) = 0;
    virtual void stopProtecting(const QString& account, std::function<void(const Status&)> answer) = 0;
    virtual void setCode(const QString& account, const QString& code,
                         std::function<void(const Status&)> answer) = 0;
};
