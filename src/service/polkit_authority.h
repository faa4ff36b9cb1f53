// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "core/sentreld_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>

// The action a caller other than root needs polkit's authorisation for, to administer Sentrel.
inline const QString kManageAction = QStringLiteral("org.sentrel.manage");

// What polkit says of a caller and an action.
enum class PolkitAnswer {
    Authorised,
    // Authorised once the caller gives a password (theirs or an administrator's, as the action
    // wants) to an authentication agent; asked without one, or with no agent to ask it.
    AfterAPassword,
    // The caller dismissed the agent's question.
    Dismissed,
    Refused,
};

// Whether polkit authorises the caller on `bus` named `busName` for `action`, asking nobody: the
// answer comes from polkit's rules, or from an authorisation the caller obtained a moment before,
// at once, so the caller's call waits for it.
Result<PolkitAnswer> polkitAuthorises(const QDBusConnection& bus, const QString& busName,
                                      const QString& action);

// The same question, letting polkit ask the caller's authentication agent for a password: the
// answer comes when the caller has typed it, minutes later perhaps, so it is never waited for.
QDBusPendingCall askPolkitForAPassword(const QDBusConnection& bus, const QString& busName,
                                       const QString& action);
// What polkit answered, or why it did not.
Result<PolkitAnswer> polkitAnswer(const QDBusMessage& reply);
