// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>

// Loads an nft script (see confinement_table.h) into the kernel's rules, in one transaction: all
// of it, or, on an error, none. Run by the system's own nft program.
Status loadNftScript(const QString& script);
