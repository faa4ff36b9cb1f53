// SPDX-License-Identifier: GPL-3.0-or-later
#include "empty_files.h"
#include "fake_media_player.h"
#include "media/file_list.h"
#include "media/mounted_volumes.h"
#include "media/movie_player_model.h"
#include "media/music_player_model.h"
#include "media/player_folders.h"
#include "qt_printers.h"
#include "temp_data_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList copies(const QString& text, qsizetype times)
{
    QStringList list;
    for (qsizetype i = 0; i < times; ++i)
        list << text;
    return list;
}

TEST(FileList, ListsMatchingPlainFilesSortedByNameWhateverTheCase)
{
    QTemporaryDir dir;
    makeEmptyFiles(dir.path(),
                   {QStringLiteral("b.mp3"), QStringLiteral("A.MP3"), QStringLiteral("c.Mp3"),
                    QStringLiteral("notes.txt"), QStringLiteral(".hidden.mp3"), QStringLiteral("mp3")});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mp3")));

    FileList files;
    files.setPatterns(QStringLiteral("*.mp3"));
    ASSERT_TRUE(files.setFolder(dir.path()));
    EXPECT_EQ(files.files(),
              (QStringList{QStringLiteral("A.MP3"), QStringLiteral("b.mp3"), QStringLiteral("c.Mp3")}));
    EXPECT_EQ(files.folder(), dir.path());
    EXPECT_EQ(files.title(3), QString());

    files.setPatterns(QStringLiteral("*.txt;*.mp3"));
    EXPECT_EQ(files.count(), 4);

    makeEmptyFiles(dir.path(), {QStringLiteral("a.txt")});
    files.refresh();
    EXPECT_EQ(files.title(1), QStringLiteral("a.txt"));
    EXPECT_EQ(files.count(), 5);
}

TEST(FileList, AFolderThatCannotBeListedLeavesTheListAsItWas)
{
    QTemporaryDir dir;
    makeEmptyFiles(dir.path(), {QStringLiteral("song.mp3")});
    FileList files;
    files.setPatterns(QStringLiteral("*.mp3"));
    ASSERT_TRUE(files.setFolder(dir.path()));

    const QString refused[] = {
        dir.path() + QStringLiteral("/missing"),
        dir.path() + QStringLiteral("/song.mp3"), // a file, not a folder
        QString(),
        QStringLiteral("D:"), // a drive of old, relative here
        QStringLiteral("."),
    };
    for (const QString& folder : refused) {
        EXPECT_FALSE(files.setFolder(folder)) << folder.toStdString();
        EXPECT_EQ(files.folder(), dir.path());
        EXPECT_EQ(files.files(), QStringList{QStringLiteral("song.mp3")});
    }
}

TEST(PlayerFolders, CUpperCaseAloneNamesTheDataFolder)
{
    const QString data = QStringLiteral("/home/kid/.local/share/vardel");
    struct Case {
        const char* drive;
        const char* category;
        const char* recitations;
    };
    const Case cases[] = {
        {"C:", "/home/kid/.local/share/vardel/music/rai", "/home/kid/.local/share/vardel/music/Coran"},
        {"c:", "c:/rai", "c:"},
        {"D:", "D:/rai", "D:"},
        {"/media/usb", "/media/usb/rai", "/media/usb"},
        {"C: ", "C: /rai", "C: "},
    };
    for (const Case& c : cases) {
        const QString drive = QString::fromLatin1(c.drive);
        EXPECT_EQ(categoryFolder(drive, data, QStringLiteral("rai")), QString::fromLatin1(c.category))
            << c.drive;
        EXPECT_EQ(recitationsFolder(drive, data), QString::fromLatin1(c.recitations)) << c.drive;
    }
    EXPECT_EQ(welcomeSound(data), QStringLiteral("/home/kid/.local/share/vardel/music/welcome.wav"));

    struct MovieCase {
        const char* drive;
        bool videoCd;
        const char* folder;
    };
    const MovieCase movies[] = {
        {"C:", false, "/home/kid/.local/share/vardel/clip"},
        {"C:", true, "/home/kid/.local/share/vardel/clip"},
        {"E:", true, "E:/mpegav"},
        {"E:", false, "E:"},
        {"/media/cdrom", true, "/media/cdrom/mpegav"},
        {"c:", false, "c:"},
    };
    for (const MovieCase& c : movies)
        EXPECT_EQ(movieFolder(QString::fromLatin1(c.drive), data, c.videoCd), QString::fromLatin1(c.folder))
            << c.drive << " " << c.videoCd;
}

TEST(PlayerFolders, TheSliderRunsFromMostAttenuatedToFullVolume)
{
    EXPECT_EQ(volumeForSlider(1901), -600);
    EXPECT_EQ(volumeForSlider(1), -2500);
    EXPECT_EQ(volumeForSlider(2501), 0);
}

TEST(MountedVolumes, OffersMountedMediaButNotTheSystemRootNorPseudoFileSystems)
{
    const std::vector<MountedVolume> volumes = {
        {QStringLiteral("/"), "ext4", true, true},
        {QStringLiteral("/proc"), "proc", true, true},
        {QStringLiteral("/run"), "tmpfs", true, true},
        {QStringLiteral("/media/usb"), "vfat", true, true},
        {QStringLiteral("/media/cdrom"), "iso9660", true, true},
        {QStringLiteral("/media/gone"), "vfat", false, false},
        {QStringLiteral("/media/busy"), "ext4", true, false},
        {QStringLiteral("/home"), "ext4", true, true},
        {QStringLiteral("/media/usb"), "vfat", true, true},
    };
    EXPECT_EQ(driveRoots(volumes), (QStringList{QStringLiteral("/media/usb"), QStringLiteral("/media/cdrom"),
                                                QStringLiteral("/home")}));
    EXPECT_FALSE(mountedDriveRoots().contains(QStringLiteral("/")));
}

class MusicPlayerModelTest : public testing::Test {
protected:
    MusicPlayerModelTest()
    {
        auto owned = std::make_unique<FakeMediaPlayer>();
        player = owned.get();
        model = std::make_unique<MusicPlayerModel>(std::move(owned), data.folder().path());
    }

    QString music(const QString& rest = QString()) const
    {
        return data.folder().path() + QStringLiteral("/music") + rest;
    }

    // Clicks a title of the selection, as the window does.
    void click(int index) { model->nowPlaying().play(index); }

    TempDataFolder data;
    FakeMediaPlayer* player;
    std::unique_ptr<MusicPlayerModel> model;
};

TEST_F(MusicPlayerModelTest, OpeningListsTheMusicFolderAndPlaysTheWelcomeSound)
{
    makeEmptyFiles(music(), {QStringLiteral("b.mp3"), QStringLiteral("a.mp3"), QStringLiteral("cover.jpg")});
    model->open(1901);

    EXPECT_EQ(player->files, QStringList{music(QStringLiteral("/welcome.wav"))});
    EXPECT_EQ(player->volumes, std::vector<int>{-600});
    EXPECT_EQ(model->files().folder(), music());
    EXPECT_EQ(model->files().files(), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
    EXPECT_EQ(model->countText(), QStringLiteral("2 Titres"));
    EXPECT_EQ(model->selectionHeading(), QStringLiteral("List selected songs..."));
    EXPECT_FALSE(model->recitationsChosen());
    EXPECT_EQ(model->nowPlaying().current(), 0);
    EXPECT_FALSE(model->nowPlaying().onTitle());
}

TEST_F(MusicPlayerModelTest, SelectionEditingKeepsTitlesAndFoldersInStep)
{
    makeEmptyFiles(music(QStringLiteral("/rai")), {QStringLiteral("r1.mp3"), QStringLiteral("r2.mp3")});
    makeEmptyFiles(music(QStringLiteral("/Coran")), {QStringLiteral("s1.mp3")});
    model->open(1901);

    ASSERT_TRUE(model->chooseCategory(QStringLiteral("C:"), QStringLiteral("rai")));
    model->addAll();
    model->addAll();
    EXPECT_EQ(model->selection().titles(), (QStringList{QStringLiteral("r1.mp3"), QStringLiteral("r2.mp3"),
                                                        QStringLiteral("r1.mp3"), QStringLiteral("r2.mp3")}));
    EXPECT_EQ(model->selection().folders(), copies(music(QStringLiteral("/rai")), 4));

    ASSERT_TRUE(model->chooseRecitations(QStringLiteral("C:")));
    model->add(0);
    model->add(-1); // no file selected
    model->add(1);  // past the last file
    EXPECT_EQ(model->selection().count(), 5);
    EXPECT_EQ(model->selection().folder(4), music(QStringLiteral("/Coran")));

    model->removeAt(1);
    model->removeAt(-1);
    model->removeAt(9);
    EXPECT_EQ(model->selection().titles(), (QStringList{QStringLiteral("r1.mp3"), QStringLiteral("r1.mp3"),
                                                        QStringLiteral("r2.mp3"), QStringLiteral("s1.mp3")}));
    EXPECT_EQ(model->selection().folder(3), music(QStringLiteral("/Coran")));
    EXPECT_EQ(model->selection().folder(2), music(QStringLiteral("/rai")));

    model->clear();
    EXPECT_EQ(model->selection().count(), 0);
    EXPECT_TRUE(model->selection().folders().isEmpty());
}

TEST_F(MusicPlayerModelTest, TheNextTitleFollowsUntilTheLastHasEnded)
{
    makeEmptyFiles(music(QStringLiteral("/rai")),
                   {QStringLiteral("one.mp3"), QStringLiteral("two.mp3"), QStringLiteral("three.mp3")});
    model->open(1901);
    ASSERT_TRUE(model->chooseCategory(QStringLiteral("C:"), QStringLiteral("rai")));
    model->addAll(); // one, three, two
    const QString rai = music(QStringLiteral("/rai/"));
    NowPlaying& now = model->nowPlaying();

    click(1);
    EXPECT_EQ(player->files.last(), rai + QStringLiteral("three.mp3"));
    EXPECT_EQ(now.text(), QStringLiteral("three.mp3"));
    EXPECT_EQ(now.title(), QStringLiteral("three.mp3"));
    EXPECT_EQ(now.titleLength(), 9);
    EXPECT_FALSE(now.moveOn()) << "moved while the title plays";

    player->finish();
    ASSERT_TRUE(now.moveOn());
    EXPECT_EQ(now.current(), 2);
    EXPECT_TRUE(now.onTitle());
    EXPECT_EQ(now.text(), QStringLiteral("two.mp3"));
    // Once as the selection follows, once more by the move itself.
    EXPECT_EQ(player->files.mid(2), copies(rai + QStringLiteral("two.mp3"), 2));

    player->finish();
    ASSERT_TRUE(now.moveOn());
    EXPECT_EQ(now.current(), 3);
    EXPECT_FALSE(now.onTitle());
    EXPECT_EQ(now.text(), QString());
    EXPECT_EQ(now.titleLength(), 0);
    EXPECT_EQ(player->files.last(), QStringLiteral("/"));

    const qsizetype given = player->files.size();
    player->finish();
    EXPECT_FALSE(now.moveOn());
    EXPECT_EQ(player->files.size(), given);
    // The old title's name is typed no more.
    for (int tick = 0; tick < 12; ++tick) {
        now.tick();
        EXPECT_EQ(now.text(), QString());
    }
}

TEST_F(MusicPlayerModelTest, BeforeAnyClickTheFirstMoveGoesToTheSecondTitle)
{
    struct Case {
        QStringList files;
        const char* played;
    };
    const Case cases[] = {
        {{QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}, "/rai/b.mp3"},
        {{QStringLiteral("a.mp3")}, ""},
    };
    for (const Case& c : cases) {
        TempDataFolder own;
        auto owned = std::make_unique<FakeMediaPlayer>();
        FakeMediaPlayer& fake = *owned;
        MusicPlayerModel fresh(std::move(owned), own.folder().path());
        makeEmptyFiles(own.folder().path() + QStringLiteral("/music/rai"), c.files);
        fresh.open(1901);
        fresh.chooseCategory(QStringLiteral("C:"), QStringLiteral("rai"));
        fresh.addAll();

        EXPECT_FALSE(fresh.nowPlaying().moveOn()) << "moved during the welcome sound";
        fake.finish();
        ASSERT_TRUE(fresh.nowPlaying().moveOn());
        EXPECT_EQ(fresh.nowPlaying().current(), 1);
        const QString played = QString::fromLatin1(c.played);
        EXPECT_EQ(fake.files.last(), played.isEmpty()
                                         ? QStringLiteral("/")
                                         : own.folder().path() + QStringLiteral("/music") + played);
    }
}

TEST_F(MusicPlayerModelTest, TypingShowsTheTitleLetterByLetterAndTheTimeWhilePlaying)
{
    makeEmptyFiles(music(), {QStringLiteral("ab.mp3")});
    model->open(1901);
    model->addAll();
    NowPlaying& now = model->nowPlaying();
    click(0);
    player->position = 65.2;

    // From nothing to the whole name, held one tick, then again.
    const char* typed[] = {"", "a", "ab", "ab.", "ab.m", "ab.mp", "ab.mp3", "ab.mp3", "", "a"};
    for (const char* text : typed) {
        EXPECT_EQ(now.tick(), std::optional<QString>(QStringLiteral(" 1:05")));
        EXPECT_EQ(now.text(), QString::fromLatin1(text));
    }
    player->state = 1; // paused: typing goes on, the time is not shown
    EXPECT_EQ(now.tick(), std::nullopt);
    EXPECT_EQ(now.text(), QStringLiteral("ab"));
    player->finish();
    EXPECT_EQ(now.tick(), std::nullopt);
}

TEST_F(MusicPlayerModelTest, VolumeFollowsTheSlider)
{
    model->open(1901);
    for (const int value : {1, 2501, 1901})
        model->setVolume(value);
    EXPECT_EQ(player->volumes, (std::vector<int>{-600, -2500, 0, -600}));
}

TEST_F(MusicPlayerModelTest, CategoriesAndRecitationsSwitchTheHeadingAndTheBannerCover)
{
    model->open(1901);
    struct Step {
        bool recitations;
        const char* heading;
    };
    const Step steps[] = {
        {true, "Liste des Sourets choisies..."},
        {false, "Liste des chansons choisies..."},
        {true, "Liste des Sourets choisies..."},
        {false, "Liste des chansons choisies..."},
    };
    for (const Step& step : steps) {
        if (step.recitations)
            model->chooseRecitations(QStringLiteral("C:"));
        else
            model->chooseCategory(QStringLiteral("C:"), QStringLiteral("hindi"));
        EXPECT_EQ(model->recitationsChosen(), step.recitations);
        EXPECT_EQ(model->selectionHeading(), QString::fromLatin1(step.heading));
    }
}

TEST_F(MusicPlayerModelTest, AnotherDriveIsAFolderPathAndAMissingOneChangesNothing)
{
    makeEmptyFiles(music(), {QStringLiteral("home.mp3")});
    QTemporaryDir usb;
    makeEmptyFiles(usb.path() + QStringLiteral("/rai"), {QStringLiteral("r.mp3"), QStringLiteral("s.mp3")});
    makeEmptyFiles(usb.path(), {QStringLiteral("root.mp3")});
    model->open(1901);

    struct Case {
        QString drive;
        bool recitations;
        bool listed;
        QString folder;
        const char* count;
    };
    const Case cases[] = {
        {usb.path(), false, true, usb.path() + QStringLiteral("/rai"), "2 Titres"},
        {usb.path(), true, true, usb.path(), "1 Titres"},
        {QStringLiteral("D:"), false, false, usb.path(), "1 Titres"},
        {QStringLiteral("c:"), true, false, usb.path(), "1 Titres"},
        {usb.path() + QStringLiteral("/none"), false, false, usb.path(), "1 Titres"},
        {QStringLiteral("C:"), true, true, music(QStringLiteral("/Coran")), "0 Titres"},
    };
    for (const Case& c : cases) {
        const bool listed = c.recitations ? model->chooseRecitations(c.drive)
                                          : model->chooseCategory(c.drive, QStringLiteral("rai"));
        EXPECT_EQ(listed, c.listed) << c.drive.toStdString();
        EXPECT_EQ(model->files().folder(), c.folder) << c.drive.toStdString();
        EXPECT_EQ(model->countText(), QString::fromLatin1(c.count)) << c.drive.toStdString();
    }
}

class MoviePlayerModelTest : public testing::Test {
protected:
    MoviePlayerModelTest()
    {
        auto owned = std::make_unique<FakeMediaPlayer>();
        player = owned.get();
        model = std::make_unique<MoviePlayerModel>(std::move(owned), data.folder().path());
    }

    QString clip() const { return data.folder().path() + QStringLiteral("/clip"); }

    TempDataFolder data;
    FakeMediaPlayer* player;
    std::unique_ptr<MoviePlayerModel> model;
};

TEST_F(MoviePlayerModelTest, OpeningListsTheClipsOfEveryFormatAndPlaysNothing)
{
    makeEmptyFiles(clip(),
                   {QStringLiteral("a.mpg"), QStringLiteral("b.avi"), QStringLiteral("c.wmf"),
                    QStringLiteral("d.MPEG"), QStringLiteral("e.dat"), QStringLiteral("f.wma"),
                    QStringLiteral("g.wmv"), QStringLiteral("h.mp4"), QStringLiteral("i.webm"),
                    QStringLiteral("j.mkv"), QStringLiteral("song.mp3"), QStringLiteral("readme.txt")});
    model->open(1901);
    EXPECT_EQ(model->files().folder(), clip());
    EXPECT_EQ(model->files().count(), 10);
    EXPECT_FALSE(model->files().files().contains(QStringLiteral("song.mp3")));
    EXPECT_TRUE(player->files.isEmpty());
    EXPECT_EQ(player->volumes, std::vector<int>{-600});

    // A sound file of the list plays like a film.
    model->nowPlaying().play(5);
    EXPECT_EQ(player->files, QStringList{clip() + QStringLiteral("/f.wma")});
}

TEST_F(MoviePlayerModelTest, ADriveListsItsVideoCdFolderOrItsRoot)
{
    makeEmptyFiles(clip(), {QStringLiteral("home.avi")});
    QTemporaryDir cd;
    makeEmptyFiles(cd.path() + QStringLiteral("/mpegav"),
                   {QStringLiteral("avseq01.dat"), QStringLiteral("avseq02.dat")});
    makeEmptyFiles(cd.path(), {QStringLiteral("root.mpg")});
    model->open(1901);

    struct Case {
        QString drive;
        bool videoCd;
        bool listed;
        QString folder;
        int count;
    };
    const Case cases[] = {
        {cd.path(), true, true, cd.path() + QStringLiteral("/mpegav"), 2},
        {cd.path(), false, true, cd.path(), 1},
        {QStringLiteral("C:"), true, true, clip(), 1},
        {QStringLiteral("E:"), false, false, clip(), 1},
        {QStringLiteral("E:"), true, false, clip(), 1},
        {QStringLiteral("C:"), false, true, clip(), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model->chooseDrive(c.drive, c.videoCd), c.listed) << c.drive.toStdString();
        EXPECT_EQ(model->files().folder(), c.folder) << c.drive.toStdString();
        EXPECT_EQ(model->files().count(), c.count) << c.drive.toStdString();
    }
}

TEST_F(MoviePlayerModelTest, TheFilmsOfTheFolderFollowEachOtherThenThePlayerGetsTheFolderAlone)
{
    makeEmptyFiles(clip(), {QStringLiteral("1.avi"), QStringLiteral("2.avi"), QStringLiteral("3.avi")});
    model->open(1901);
    NowPlaying& now = model->nowPlaying();

    now.play(0);
    player->finish();
    ASSERT_TRUE(now.moveOn());
    player->finish();
    ASSERT_TRUE(now.moveOn());
    EXPECT_EQ(now.text(), QStringLiteral("3.avi"));
    player->finish();
    ASSERT_TRUE(now.moveOn());
    EXPECT_EQ(now.text(), QString());
    player->finish();
    EXPECT_FALSE(now.moveOn());

    const QString c = clip() + QLatin1Char('/');
    EXPECT_EQ(player->files, (QStringList{c + QStringLiteral("1.avi"), c + QStringLiteral("2.avi"),
                                          c + QStringLiteral("2.avi"), c + QStringLiteral("3.avi"),
                                          c + QStringLiteral("3.avi"), c}));
}

TEST_F(MoviePlayerModelTest, ChangingFolderKeepsTheIndexTheNextMoveStartsFrom)
{
    makeEmptyFiles(clip(), {QStringLiteral("1.avi"), QStringLiteral("2.avi"), QStringLiteral("3.avi")});
    QTemporaryDir usb;
    makeEmptyFiles(usb.path(), {QStringLiteral("a.mkv"), QStringLiteral("b.mkv"), QStringLiteral("c.mkv"),
                                QStringLiteral("d.mkv")});
    model->open(1901);

    model->nowPlaying().play(1);
    ASSERT_TRUE(model->chooseDrive(usb.path(), false));
    EXPECT_EQ(model->nowPlaying().current(), 1);
    player->finish();
    ASSERT_TRUE(model->nowPlaying().moveOn());
    EXPECT_EQ(model->nowPlaying().current(), 2);
    EXPECT_EQ(player->files.last(), usb.path() + QStringLiteral("/c.mkv"));
}

} // namespace
