// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QDBusConnection>
#include <QString>

// The action a caller other than root needs polkit's authorisation for, to administer Sentrel.
inline const QString kManageAction = QStringLiteral("org.sentrel.manage");

// Whether polkit authorises the caller on `bus` named `busName` for `action`, asking nobody: a
// question that waits for a password would hold the service and every account it watches. The
// authorisation comes from polkit's rules, or from one the caller obtained itself a moment before.
Result<bool> polkitAuthorises(const QDBusConnection& bus, const QString& busName, const QString& action);
