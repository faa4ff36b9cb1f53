// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fake_browser.h"
#include "fake_desktop.h"
#include "fake_media_player.h"
#include "filter/secret_code.h"
#include "fixed_clock.h"
#include "gui/main_window.h"
#include "named_child.h"
#include "scripted_dialogs.h"
#include "session/filter_session.h"
#include "temp_data_folder.h"

#include <deque>

#include <gtest/gtest.h>

// A data folder of its own, scripted message boxes, a fixed clock, a fake browser and beeper
// that log what is done to them, and a record of how the process was asked to end.
class GuiFixture : public testing::Test {
protected:
    static constexpr const char* kCode = "Maison42";

    SystemServices services()
    {
        const auto recordEnd = [this](int status) { endedWith.push_back(status); };
        return {{data.folder(), browser, desktop, beeper}, dialogs, clock, recordEnd, makePlayer};
    }

    // The code the parent chose at an earlier start; hashing is slow, so it is done once.
    void storeSecretCode()
    {
        static const SecretCode code = SecretCode::fromCode(QString::fromLatin1(kCode));
        ASSERT_TRUE(writeSecretCode(data.folder().secretCodeFile(), code).ok());
    }

    // A session on the test's data folder, as the start-up window makes one; it lives as long as
    // the fixture, so a window loaded on it may outlive the test's own handle.
    FilterSession& newSession()
    {
        sessions.push_back(std::make_unique<FilterSession>(data.openSites(), services().ground));
        return *sessions.back();
    }

    // The session made last: the one of the window loaded last.
    FilterSession& lastSession() { return *sessions.back(); }

    std::unique_ptr<Form1> loadedMainWindow()
    {
        storeSecretCode();
        auto form = std::make_unique<Form1>(newSession(), services());
        EXPECT_TRUE(form->Form_Load());
        return form;
    }

    TempDataFolder data;
    ScriptedDialogs dialogs;
    FixedClock clock;
    QStringList desktopLog;
    FakeBrowser browser{desktopLog};
    FakeBeeper beeper{desktopLog};
    FakeDesktop desktop;
    std::vector<int> endedWith;
    std::deque<std::unique_ptr<FilterSession>> sessions;
    // Every player a window made, oldest first; the windows own them.
    std::vector<FakeMediaPlayer*> players;
    MediaPlayerMaker makePlayer = [this](QObject*) {
        auto player = std::make_unique<FakeMediaPlayer>();
        players.push_back(player.get());
        return player;
    };
};
