// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Sentrel's icon in the notification area of the test desktop, used as a parent would.
namespace tray {

// Clicks the icon of `program` as xdotool names the clicks ("click", "3").
void clickIcon(const QString& program, const QStringList& clicks);
// Rests the pointer on the icon, as a person does to read its tip, or off it, on the empty desktop.
void pointAtIcon(const QString& program);
void pointAwayFromIcon();
// Clicks again when the desktop missed a click, as a person would; three tries at most. Each try
// waits long enough for a loaded machine: a click taken for missed while its menu is still coming
// opens a second menu, which the keys meant for the first then miss.
bool clickIconUntil(const QString& program, const QStringList& clicks, const std::function<bool()>& happened);
// Opens the secret-code dialog from the tray menu, whose last items are "Sentrel help", "Contact
// us", "Quit or Setting", and gives it the focus: its window, or an empty text.
QString openTheLock(const QString& program);
// In an account the service manages, opens the dialog that asks a parent for time, the item above
// "Give more time...", which only a parent's code makes available, and gives it the focus.
QString openAskForTime(const QString& program);
// Types the code into the focused dialog and presses the button `tabsToButton` tabs away.
void typeCodeAndPress(const QString& code, int tabsToButton);

} // namespace tray
