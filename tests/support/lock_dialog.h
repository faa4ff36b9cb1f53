// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/settings_lock_window.h"
#include "named_child.h"

#include <QLineEdit>
#include <QPushButton>

// The secret-code dialog of the main window, opened by its button as a parent opens it, or
// brought forward when it is open.
inline Form2& openLockDialog(QWidget& main)
{
    named<QPushButton>(main, "Command2")->click();
    return *main.findChild<Form2*>();
}

// Types `code` in the dialog's entry and presses `button`: "Command4" unlocks or locks the
// settings, "Command1" quits.
inline void pressWithCode(Form2& lock, const char* button, const QString& code)
{
    named<QLineEdit>(lock, "Text1")->setText(code);
    named<QPushButton>(lock, button)->click();
}
