// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks the parent for a new secret code of `account`, typed twice and hidden as they type it;
// nothing when they gave up.
std::optional<QString> askNewCode(QWidget* parent, const QString& account);
