// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "gui/dialogs.h"
#include "session/startup_script.h"

// What a priority command tells the parent: the confirmation when lancer.sh was written and will
// do what it says, a warning when this account cannot have the raised priority, and the reason
// when the file could not be written at all.
Dialogs::Message priorityMessage(StartPriority priority, const Status& written, const QString& scriptPath,
                                 bool mayRaisePriority);
