// SPDX-License-Identifier: GPL-3.0-or-later
// Both player windows with the real player, on the test desktop, playing into the test's own
// silent sound server: titles play to their end and the next one follows, films show their
// pictures.
#include "captured_errors.h"
#include "core/clock.h"
#include "fake_browser.h"
#include "fake_desktop.h"
#include "gui/players/movie_player_window.h"
#include "gui/players/mp3_player_window.h"
#include "gui/system_beeper.h"
#include "named_child.h"
#include "platform/media/qt_media_player.h"
#include "row_click.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "test_clips.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr int kPlayingWaitMs = 20'000;

class PlayerWindowsE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run under scripts/e2e-env --sound";
    }

    SystemServices services()
    {
        return {{data.folder(), browser, desktop, beeper},
                dialogs,
                clock,
                [](int) {},
                [](QObject* pictureOutput) { return std::make_unique<QtMediaPlayer>(pictureOutput); }};
    }

    QString dataPath(const QString& rest) const { return data.folder().path() + rest; }

    TempDataFolder data;
    QStringList log;
    FakeBrowser browser{log};
    SystemBeeper beeper;
    FakeDesktop desktop;
    ScriptedDialogs dialogs;
    SystemClock clock;
};

TEST_F(PlayerWindowsE2E, AChosenMp3PlaysToItsEndAndTheNextTitleFollows)
{
    const QString arabic = dataPath(QStringLiteral("/music/arabic"));
    ASSERT_TRUE(makeToneMp3(arabic + QStringLiteral("/first.mp3"), 2.0));
    ASSERT_TRUE(makeToneMp3(arabic + QStringLiteral("/second.mp3"), 2.0));
    Form3 form(services());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QListWidget* selection = named<QListWidget>(form, "List1");
    const QLabel* length = named<QLabel>(form, "Label4");
    const QLineEdit* title = named<QLineEdit>(form, "Text1");

    named<QPushButton>(form, "Command5")->click(); // "Arabic"
    named<QPushButton>(form, "Command1")->click(); // "Add all"
    ASSERT_EQ(selection->count(), 2);
    clickRow(selection, 0);

    // The length arrives once the real player has opened the file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return length->text() == QStringLiteral(" 0:02"); }, kPlayingWaitMs))
        << length->text().toStdString();
    const QLabel* played = named<QLabel>(form, "Label7");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !played->text().isEmpty(); }, kPlayingWaitMs));

    // Timer1 notices the end and starts the second title by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selection->currentRow() == 1; }, kPlayingWaitMs));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return title->text() == QStringLiteral("second.mp3"); }, kPlayingWaitMs));

    // After the last one, nothing more plays and the title is cleared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selection->selectedItems().isEmpty(); }, kPlayingWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->text().isEmpty(); }, kPlayingWaitMs));
}

TEST_F(PlayerWindowsE2E, AFilmPlaysInTheMoviePlayersPictureAndTheNextFollows)
{
    const QString clips = dataPath(QStringLiteral("/clip"));
    ASSERT_TRUE(makeTestFilm(clips + QStringLiteral("/a-ball.avi"), 2.0));
    ASSERT_TRUE(makeTestFilm(clips + QStringLiteral("/b-ball.avi"), 2.0));
    Form6 form(services());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QListWidget* films = named<QListWidget>(form, "File1");
    ASSERT_EQ(films->count(), 2);
    int frames = 0;
    QObject::connect(named<QVideoWidget>(form, "player")->videoSink(), &QVideoSink::videoFrameChanged, &form,
                     [&](const QVideoFrame& frame) { frames += frame.isValid() ? 1 : 0; });

    CapturedErrors errors;
    clickRow(films, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return films->currentRow() == 1; }, kPlayingWaitMs));
    const int firstFilms = frames;
    EXPECT_GE(firstFilms, 25) << "the first film's pictures did not reach the window";
    EXPECT_TRUE(QTest::qWaitFor([&] { return films->selectedItems().isEmpty(); }, kPlayingWaitMs));
    // The next film is given to the player twice as it is chosen: its pictures must come all the same.
    EXPECT_GE(frames - firstFilms, 25) << "the second film's pictures did not reach the window";
    // Given again while its pictures were being set up, the film must not hold this thread until
    // Qt's video output gives up on it.
    const QByteArray said = errors.text();
    EXPECT_FALSE(said.contains("Failed to start video surface")) << said.constData();
}

} // namespace
