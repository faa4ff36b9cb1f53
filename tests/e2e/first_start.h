// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sentrel_process.h"

#include <QString>

// What a parent meets when Sentrel starts on the test desktop, checked as a test of the real program.
namespace first_start {

inline const QString kProgram = QStringLiteral("tolvane");
inline const QString kCodeDialogTitle = QStringLiteral("^Sentrel - Secret code$");

// The id of the code dialog once it is up, or an empty text.
QString codeDialog();
// Types the code and its confirmation as a person would, and waits for the code file.
void chooseCode(const SentrelProcess& sentrel, const QString& dialog, const QString& code);
void expectStartUpPicture();
// Once the start-up picture has closed itself, Sentrel shows nothing but its icon.
void expectSettledInTheTray(SentrelProcess& sentrel);

} // namespace first_start
