// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/central_log.h"

Q_LOGGING_CATEGORY(lcCentral, "sentrel.central", QtInfoMsg)
