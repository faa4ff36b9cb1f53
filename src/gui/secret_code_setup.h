// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filter/secret_code.h"

#include <optional>

class Dialogs;
class QWidget;

// The code Sentrel holds for this run: the stored one; on a first start, one the parent chooses
// now (and that is stored); or, when the stored one cannot be used, a code that accepts nothing,
// after saying so. Nothing when the parent declines to choose one: Sentrel cannot run unprotected.
std::optional<SecretCode> obtainSecretCode(const QString& path, Dialogs& dialogs, QWidget* parent);
