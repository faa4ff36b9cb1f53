// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "blocker/desktop_windows.h"

// A foreground window whose title the test sets, counting the Alt+F4 keystrokes it gets.
class FakeDesktop final : public DesktopWindows {
public:
    std::optional<QString> GetForegroundTitle() override { return title; }
    void sendCloseKeystroke() override { ++keystrokes; }

    std::optional<QString> title;
    int keystrokes = 0;
};
