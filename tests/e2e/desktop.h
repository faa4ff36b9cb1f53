// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The X desktop the end-to-end tests run on, seen and driven through the standard X tools.
namespace desktop {

// Output of a tool, or an empty text when it fails.
QString run(const QString& program, const QStringList& arguments);
bool waitFor(const std::function<bool()>& condition, int timeoutMs);

// Ids of the windows whose title matches the regular expression `title`.
QStringList windowsNamed(const QString& title);
// Types into the window as a person would, key by key.
void typeInto(const QString& window, const QStringList& keystrokes);

struct WindowState {
    bool viewable = false;
    int width = 0;
    int height = 0;
};
WindowState stateOf(const QString& window);
// Windows of the program (by the instance part of their class) on the screen, larger than an icon.
QStringList visibleWindowsOfProgram(const QString& program);
// The window of the program's icon inside the notification area, or an empty text.
QString trayIconOf(const QString& program);
bool hasTrayIcon(const QString& program);
// Every window of the program in the window tree, one per line with its title and size, wherever
// it is: on the screen, hidden, or inside the notification area.
QString windowsOfProgram(const QString& program);
// Presses keys, as xdotool names them, in the window that has the focus.
void pressKeys(const QStringList& keys);

} // namespace desktop
