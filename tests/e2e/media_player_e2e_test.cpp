// SPDX-License-Identifier: GPL-3.0-or-later
// The real player: Qt Multimedia on its GStreamer backend, playing into the test desktop's own
// silent sound server.
#include "platform/media/qt_media_player.h"
#include "test_clips.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 15'000;

// The streams the test's sound server is playing right now.
int soundStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10'000))
        return -1;
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
}

class QtMediaPlayerE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run under scripts/e2e-env --sound";
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(QtMediaPlayerE2E, AnMp3PlaysIntoTheSoundServerToItsEndAndStops)
{
    ASSERT_TRUE(makeToneMp3(path(QStringLiteral("tone.mp3")), 2.0));
    QtMediaPlayer player;
    int durationHeard = 0;
    player.onDurationChanged([&] { ++durationHeard; });
    player.setVolume(-600);
    player.setFileName(path(QStringLiteral("tone.mp3")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::kPlaying; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 0.3; }, kWaitMs));
    EXPECT_GE(soundStreams(), 1) << "the tone is not reaching the sound server";
    EXPECT_GE(durationHeard, 1);
    EXPECT_NEAR(player.duration(), 2.0, 0.2);

    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::kStopped; }, kWaitMs));
}

TEST_F(QtMediaPlayerE2E, GivingTheSameFileAgainStartsItAfresh)
{
    ASSERT_TRUE(makeToneMp3(path(QStringLiteral("tone.mp3")), 3.0));
    QtMediaPlayer player;
    player.setFileName(path(QStringLiteral("tone.mp3")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 1.0; }, kWaitMs));

    player.setFileName(path(QStringLiteral("tone.mp3")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player.playState() == MediaPlayer::kPlaying && player.currentPosition() < 0.9; }, kWaitMs));
}

TEST_F(QtMediaPlayerE2E, NoFileOpenIsNeitherStoppedNorPlaying)
{
    // An empty player must not set a play list moving by itself.
    QtMediaPlayer player;
    EXPECT_NE(player.playState(), MediaPlayer::kStopped);
    EXPECT_NE(player.playState(), MediaPlayer::kPlaying);
}

TEST_F(QtMediaPlayerE2E, WhatCannotBePlayedEndsStoppedSoThatTheListMovesOn)
{
    QFile text(path(QStringLiteral("notes.mp3")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound at all\n");
    text.close();

    // A file that is no sound, one that is not there, and the folder alone that the players give
    // after the last title.
    for (const QString& name : {QStringLiteral("notes.mp3"), QStringLiteral("missing.mp3"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        QtMediaPlayer player;
        player.setFileName(path(QString()) + name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::kStopped; }, kWaitMs));
        EXPECT_NE(player.playState(), MediaPlayer::kPlaying);
    }
}

TEST_F(QtMediaPlayerE2E, AFilmShowsItsPictureInTheVideoWidget)
{
    ASSERT_TRUE(makeTestFilm(path(QStringLiteral("ball.avi")), 2.0));
    QVideoWidget picture;
    picture.resize(320, 240);
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    int frames = 0;
    QObject::connect(picture.videoSink(), &QVideoSink::videoFrameChanged, &picture,
                     [&](const QVideoFrame& frame) { frames += frame.isValid() ? 1 : 0; });

    QtMediaPlayer player(&picture);
    player.setFileName(path(QStringLiteral("ball.avi")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::kPlaying; }, kWaitMs));
    EXPECT_NEAR(player.duration(), 2.0, 0.2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::kStopped; }, kWaitMs));
    // Of its 50 pictures a loaded machine may paint fewer than half (21 were seen beside the other
    // test lanes); what is tested is that they come while it plays, not how fast.
    EXPECT_GE(frames, 10) << "the film's pictures did not reach the window";
}

TEST(LinearVolume, HundredthsOfADecibelBecomeQtsLinearFactor)
{
    const struct {
        int hundredths;
        float linear;
    } cases[] = {{0, 1.0F}, {-600, 0.5012F}, {-2000, 0.1F}, {-2500, 0.0562F}, {300, 1.0F}};
    for (const auto& c : cases)
        EXPECT_NEAR(linearVolume(c.hundredths), c.linear, 0.0005F) << c.hundredths;
}

} // namespace

int main(int argc, char* argv[])
{
    forceGStreamerBackend();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
