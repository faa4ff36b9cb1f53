// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "blocker/desktop_windows.h"

// A foreground window whose title the test sets, counting the Alt+F4 keystrokes it gets, and
// top-level windows the test lists, keeping those asked to close; the list changes when the test
// changes it.
class FakeDesktop final : public DesktopWindows {
public:
    std::optional<QString> GetForegroundTitle() override { return title; }
    void sendCloseKeystroke() override { ++keystrokes; }
    bool windowListChanged() override
    {
        const bool changed = windows != m_listed;
        m_listed = windows;
        return changed;
    }
    QList<OwnedWindow> topLevelWindows() override
    {
        ++listReads;
        return windows;
    }
    void askToClose(quint32 window) override { askedToClose << window; }
    bool seesEveryWindow() const override { return everyWindowSeen; }

    std::optional<QString> title;
    int keystrokes = 0;
    QList<OwnedWindow> windows;
    QList<quint32> askedToClose;
    int listReads = 0;
    bool everyWindowSeen = true;

private:
    QList<OwnedWindow> m_listed;
};
