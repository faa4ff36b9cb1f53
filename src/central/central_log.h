// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the link to a central server has to say: a server that answers or not, a copy that failed.
// Debug messages (what the server itself says along the way) are off unless QT_LOGGING_RULES turns
// them on.
Q_DECLARE_LOGGING_CATEGORY(lcCentral)
