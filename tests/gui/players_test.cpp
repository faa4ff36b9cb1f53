// SPDX-License-Identifier: GPL-3.0-or-later
#include "empty_files.h"
#include "gui/maker_site.h"
#include "gui/players/movie_player_window.h"
#include "gui/players/mp3_player_window.h"
#include "gui_fixture.h"
#include "qt_printers.h"
#include "row_click.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVideoWidget>

namespace {

class PlayersTest : public GuiFixture {
protected:
    ~PlayersTest() override
    {
        for (const QPointer<QWidget>& window : m_windows)
            delete window.data();
    }

    template <typename Window> Window& openWindow()
    {
        auto* window = new Window(services());
        m_windows.emplace_back(window);
        window->show();
        return *window;
    }

    QString music(const QString& rest = QString()) const
    {
        return data.folder().path() + QStringLiteral("/music") + rest;
    }
    QString clip() const { return data.folder().path() + QStringLiteral("/clip"); }

    static QStringList rows(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    static void moveOver(QWidget* widget)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

    FakeMediaPlayer& player() { return *players.back(); }

private:
    std::vector<QPointer<QWidget>> m_windows;
};

TEST_F(PlayersTest, TheButtonsAndTheMenuOpenOnePlayerOfEach)
{
    auto main = loadedMainWindow();
    struct Case {
        QPushButton* button;
        QAction* item;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {named<QPushButton>(*main, "Command1"), named<QAction>(*main, "mm_lecteurmp3"),
         [&] { return main->findChild<Form3*>(); }},
        {named<QPushButton>(*main, "Command3"), named<QAction>(*main, "m_lecteurclip"),
         [&] { return main->findChild<Form6*>(); }},
    };
    for (const Case& c : cases) {
        const std::size_t made = players.size();
        c.button->click();
        QPointer<QWidget> first = c.open();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->isModal());
        c.item->trigger();
        c.button->click();
        EXPECT_EQ(c.open(), first.data());
        EXPECT_EQ(players.size(), made + 1);

        // Closing unloads the window and the player it owns; the next one starts afresh.
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull());
        EXPECT_EQ(c.open(), nullptr);
        c.item->trigger();
        ASSERT_NE(c.open(), nullptr);
        EXPECT_EQ(players.size(), made + 2);
    }
    EXPECT_EQ(main->findChildren<Form3*>().size(), 1);
    EXPECT_EQ(main->findChildren<Form6*>().size(), 1);
    // The MP3 player plays its welcome sound again; the movie player plays nothing.
    EXPECT_EQ(players[1]->files, QStringList{music(QStringLiteral("/welcome.wav"))});
    EXPECT_TRUE(players[3]->files.isEmpty());
}

TEST_F(PlayersTest, TheMp3PlayerOpensWithItsControlsAndTheWelcomeSound)
{
    makeEmptyFiles(music(), {QStringLiteral("b.mp3"), QStringLiteral("A.mp3"), QStringLiteral("notes.txt")});
    Form3& form = openWindow<Form3>();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sentrel - Cyber Radio"));
    EXPECT_EQ(form.objectName(), QStringLiteral("Form3"));
    const QComboBox* drives = named<QComboBox>(form, "Combo1");
    EXPECT_TRUE(drives->isEditable());
    EXPECT_EQ(drives->currentText(), QStringLiteral("C:"));
    ASSERT_GE(drives->count(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(drives->itemText(i), QString(QLatin1Char(static_cast<char>('A' + i))) + QLatin1Char(':'));

    const auto button = [&form](const char* name) { return named<QPushButton>(form, name); };
    const std::pair<const char*, const char*> buttons[] = {
        {"Command5", "Arabic"},     {"Command6", "Rharbi"}, {"Command7", "Rai"},
        {"Command8", "Chaabi"},     {"Command9", "Hindi"},  {"Command1", "Add all"},
        {"Command4", "Remove all"}, {"Command2", "Add >>"}, {"Command3", "<< Remove"},
    };
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(button(name)->text(), QString::fromLatin1(caption)) << name;
    EXPECT_LT(button("Command5")->x(), button("Command6")->x());
    EXPECT_LT(button("Command8")->x(), button("Command9")->x());
    EXPECT_EQ(button("Command1")->parentWidget(), named<QLabel>(form, "Picture1"));
    EXPECT_LT(button("Command1")->y(), button("Command4")->y());
    EXPECT_LT(button("Command2")->y(), button("Command3")->y());

    const std::pair<const char*, const char*> labels[] = {
        {"Label8", "Drive"},
        {"Label1", "List selected songs..."},
        {"Label2", "In progress..."},
        {"Label5", "Duration"},
        {"Label6", "Run out"},
        {"Label3", "2 Titres"},
        {"Label4", ""},
        {"Label7", ""},
    };
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(named<QLabel>(form, name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(named<QLabel>(form, "Label11")->text(), makerSite());

    EXPECT_EQ(rows(named<QListWidget>(form, "File1")),
              (QStringList{QStringLiteral("A.mp3"), QStringLiteral("b.mp3")}));
    EXPECT_EQ(named<QListWidget>(form, "List1")->count(), 0);
    EXPECT_FALSE(named<QListWidget>(form, "List2")->isVisible());
    EXPECT_TRUE(named<QLineEdit>(form, "Text1")->isReadOnly());
    EXPECT_TRUE(named<QLineEdit>(form, "Text1")->text().isEmpty());
    const QFrame* recitations = named<QFrame>(form, "Picture3");
    const QLabel* banner = named<QLabel>(form, "Picture2");
    EXPECT_FALSE(recitations->isVisible());
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(recitations->geometry(), banner->geometry());

    const QSlider* volume = named<QSlider>(form, "Slider1");
    EXPECT_EQ(volume->minimum(), 1);
    EXPECT_EQ(volume->maximum(), 2501);
    EXPECT_EQ(volume->value(), 1901);
    EXPECT_EQ(volume->singleStep(), 1);
    EXPECT_EQ(volume->pageStep(), 5);
    EXPECT_EQ(volume->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(named<QTimer>(form, "Timer1")->interval(), 1000);
    EXPECT_EQ(named<QTimer>(form, "Timer2")->interval(), 100);
    EXPECT_TRUE(named<QTimer>(form, "Timer1")->isActive());
    EXPECT_TRUE(named<QTimer>(form, "Timer2")->isActive());
    EXPECT_EQ(named<QLabel>(form, "reduire")->toolTip(), QStringLiteral("Minimise"));
    EXPECT_EQ(named<QLabel>(form, "fermer")->toolTip(), QStringLiteral("Close"));
    EXPECT_GT(named<QLabel>(form, "fermer")->x(), form.width() - 60);

    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(player().files, QStringList{music(QStringLiteral("/welcome.wav"))});
    EXPECT_EQ(player().volumes, std::vector<int>{-600});
    // The welcome sound's length is not a title's.
    player().learnDuration(3);
    EXPECT_TRUE(named<QLabel>(form, "Label4")->text().isEmpty());
}

TEST_F(PlayersTest, EveryControlOfBothPlayersHasItsGivenAndItsAccessibleName)
{
    Form3& mp3 = openWindow<Form3>();
    Form6& movie = openWindow<Form6>();
    const std::pair<QWidget*, QStringList> windows[] = {
        {&mp3,
         {QStringLiteral("Combo1"), QStringLiteral("Label8"), QStringLiteral("Command5"),
          QStringLiteral("Command9"), QStringLiteral("Picture1"), QStringLiteral("Command1"),
          QStringLiteral("Label3"), QStringLiteral("File1"), QStringLiteral("List1"), QStringLiteral("List2"),
          QStringLiteral("Text1"), QStringLiteral("Shape1"), QStringLiteral("Slider1"),
          QStringLiteral("Picture2"), QStringLiteral("Picture3"), QStringLiteral("Image1"),
          QStringLiteral("Label11"), QStringLiteral("reduire"), QStringLiteral("fermer")}},
        {&movie,
         {QStringLiteral("Label3"), QStringLiteral("Combo1"), QStringLiteral("Label9"), QStringLiteral("vcd"),
          QStringLiteral("File1"), QStringLiteral("player"), QStringLiteral("Text1"),
          QStringLiteral("Picture1"), QStringLiteral("Label4"), QStringLiteral("Shape1"),
          QStringLiteral("Slider1"), QStringLiteral("Label11"), QStringLiteral("Label8"),
          QStringLiteral("Label1")}},
    };
    for (const auto& [window, names] : windows) {
        for (const QString& name : names)
            EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name.toStdString();
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // A label is read as it shows: a time not shown yet has nothing to say.
            const auto* label = qobject_cast<const QLabel*>(control);
            if (label && label->text().isEmpty() && label->pixmap().isNull() && !label->movie())
                continue;
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
                << control->objectName().toStdString();
        }
    }
    // The timers carry their names too: the move to the next title, and the typing.
    EXPECT_EQ(named<QTimer>(mp3, "Timer1")->interval(), 1000);
    EXPECT_EQ(named<QTimer>(movie, "Timer2")->interval(), 100);
    EXPECT_EQ(named<QLabel>(movie, "Label8")->accessibleName(), QStringLiteral("Minimise"));
    EXPECT_EQ(named<QLabel>(movie, "Label1")->accessibleName(), QStringLiteral("Close"));
}

TEST_F(PlayersTest, ChosenTitlesPlayInTurnWithTheirNameTypedAndTheLightBlinking)
{
    makeEmptyFiles(music(QStringLiteral("/rai")),
                   {QStringLiteral("one.mp3"), QStringLiteral("three.mp3"), QStringLiteral("two.mp3")});
    Form3& form = openWindow<Form3>();
    QListWidget* selection = named<QListWidget>(form, "List1");
    const QLineEdit* title = named<QLineEdit>(form, "Text1");
    const QLabel* length = named<QLabel>(form, "Label4");
    const QLabel* light = named<QLabel>(form, "Shape1");
    QTimer* moveOn = named<QTimer>(form, "Timer1");
    QTimer* typing = named<QTimer>(form, "Timer2");
    named<QPushButton>(form, "Command7")->click();
    EXPECT_EQ(named<QLabel>(form, "Label3")->text(), QStringLiteral("3 Titres"));
    EXPECT_EQ(named<QLabel>(form, "Label1")->text(), QStringLiteral("Liste des chansons choisies..."));
    named<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(rows(named<QListWidget>(form, "List2")), QStringList(3, music(QStringLiteral("/rai"))));

    clickRow(selection, 1);
    const QString rai = music(QStringLiteral("/rai/"));
    EXPECT_EQ(player().files.last(), rai + QStringLiteral("three.mp3"));
    EXPECT_EQ(title->text(), QStringLiteral("three.mp3"));
    EXPECT_EQ(length->text(), QStringLiteral(" 0:00"));
    player().learnDuration(185);
    EXPECT_EQ(length->text(), QStringLiteral(" 3:05"));

    // Typed from nothing, while the light blinks every tick and the time played shows.
    player().position = 42;
    const bool lit = light->isHidden();
    const char* typed[] = {"", "t", "th", "thr"};
    for (std::size_t step = 0; step < std::size(typed); ++step) {
        tick(typing);
        EXPECT_EQ(title->text(), QString::fromLatin1(typed[step]));
        EXPECT_EQ(light->isHidden(), step % 2 == 0 ? !lit : lit);
    }
    EXPECT_EQ(named<QLabel>(form, "Label7")->text(), QStringLiteral(" 0:42"));
    player().state = 1;
    const bool held = light->isHidden();
    tick(typing);
    EXPECT_EQ(light->isHidden(), held);

    tick(moveOn);
    EXPECT_EQ(player().files.last(), rai + QStringLiteral("three.mp3")) << "moved on from a paused title";
    player().finish();
    tick(moveOn);
    EXPECT_EQ(selection->currentRow(), 2);
    EXPECT_EQ(title->text(), QStringLiteral("two.mp3"));
    EXPECT_EQ(player().files.last(), rai + QStringLiteral("two.mp3"));

    player().finish();
    tick(moveOn);
    EXPECT_EQ(title->text(), QString());
    EXPECT_TRUE(selection->selectedItems().isEmpty());
    EXPECT_EQ(player().files.last(), QStringLiteral("/"));
    const qsizetype given = player().files.size();
    player().finish();
    tick(moveOn);
    tick(typing);
    EXPECT_EQ(player().files.size(), given);
    EXPECT_EQ(title->text(), QString());
}

TEST_F(PlayersTest, SelectionButtonsEditBothListsAlike)
{
    makeEmptyFiles(music(), {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
    makeEmptyFiles(music(QStringLiteral("/Coran")), {QStringLiteral("s.mp3")});
    Form3& form = openWindow<Form3>();
    const auto button = [&form](const char* name) { return named<QPushButton>(form, name); };
    QListWidget* files = named<QListWidget>(form, "File1");
    QListWidget* selection = named<QListWidget>(form, "List1");
    const QListWidget* folders = named<QListWidget>(form, "List2");
    const QLabel* heading = named<QLabel>(form, "Label1");
    const QFrame* recitations = named<QFrame>(form, "Picture3");

    button("Command2")->click(); // no file selected
    EXPECT_EQ(selection->count(), 0);
    files->setCurrentRow(1);
    button("Command2")->click();
    button("Command1")->click();
    button("Command1")->click();
    EXPECT_EQ(rows(selection),
              (QStringList{QStringLiteral("b.mp3"), QStringLiteral("a.mp3"), QStringLiteral("b.mp3"),
                           QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));

    QTest::mouseClick(named<QLabel>(form, "Picture1"), Qt::LeftButton);
    EXPECT_TRUE(recitations->isVisible());
    EXPECT_EQ(heading->text(), QStringLiteral("Liste des Sourets choisies..."));
    EXPECT_EQ(named<QLabel>(form, "Label3")->text(), QStringLiteral("1 Titres"));
    files->setCurrentRow(0);
    button("Command2")->click();
    EXPECT_EQ(folders->item(5)->text(), music(QStringLiteral("/Coran")));

    button("Command3")->click(); // nothing selected in the selection
    EXPECT_EQ(selection->count(), 6);
    selection->setCurrentRow(0);
    button("Command3")->click();
    EXPECT_EQ(rows(selection).first(), QStringLiteral("a.mp3"));
    EXPECT_EQ(selection->count(), folders->count());
    EXPECT_EQ(folders->item(4)->text(), music(QStringLiteral("/Coran")));

    button("Command9")->click();
    EXPECT_FALSE(recitations->isVisible());
    EXPECT_EQ(heading->text(), QStringLiteral("Liste des chansons choisies..."));
    button("Command4")->click();
    EXPECT_EQ(selection->count(), 0);
    EXPECT_EQ(folders->count(), 0);
}

TEST_F(PlayersTest, ATypedFolderStandsForADriveAndAMissingOneKeepsTheList)
{
    makeEmptyFiles(music(), {QStringLiteral("home.mp3")});
    QTemporaryDir usb;
    makeEmptyFiles(usb.path() + QStringLiteral("/arabic"),
                   {QStringLiteral("x.mp3"), QStringLiteral("y.mp3")});
    Form3& form = openWindow<Form3>();
    QComboBox* drive = named<QComboBox>(form, "Combo1");
    QPushButton* arabic = named<QPushButton>(form, "Command5");
    const QListWidget* files = named<QListWidget>(form, "File1");
    const QLabel* count = named<QLabel>(form, "Label3");

    drive->setEditText(usb.path());
    arabic->click();
    EXPECT_EQ(rows(files), (QStringList{QStringLiteral("x.mp3"), QStringLiteral("y.mp3")}));
    EXPECT_EQ(count->text(), QStringLiteral("2 Titres"));

    drive->setEditText(QStringLiteral("c:"));
    arabic->click();
    EXPECT_EQ(rows(files), (QStringList{QStringLiteral("x.mp3"), QStringLiteral("y.mp3")}));
    EXPECT_EQ(count->text(), QStringLiteral("2 Titres"));
    EXPECT_EQ(named<QLabel>(form, "Label1")->text(), QStringLiteral("Liste des chansons choisies..."));

    drive->setEditText(QStringLiteral("C:"));
    arabic->click();
    EXPECT_EQ(files->count(), 0);
    EXPECT_EQ(count->text(), QStringLiteral("0 Titres"));
}

TEST_F(PlayersTest, TheVolumeFollowsTheSlider)
{
    Form3& form = openWindow<Form3>();
    named<QSlider>(form, "Slider1")->setValue(1);
    named<QSlider>(form, "Slider1")->setValue(2501);
    EXPECT_EQ(player().volumes, (std::vector<int>{-600, -2500, 0}));
}

TEST_F(PlayersTest, TheLinkOpensTheMakersSiteAndLightsUnderThePointer)
{
    Form6& form = openWindow<Form6>();
    QLabel* link = named<QLabel>(form, "Label11");
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(desktopLog, QStringList{QStringLiteral("open ") + makerSite()});

    const QColor white(Qt::white);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), white);
    moveOver(link);
    EXPECT_EQ(link->palette().color(QPalette::WindowText),
              form.palette().color(QPalette::Active, QPalette::Highlight));
    moveOver(&form);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), white);
}

TEST_F(PlayersTest, TheHotSpotsMinimiseAndClose)
{
    Form3& form = openWindow<Form3>();
    QPointer<Form3> alive(&form);
    QTest::mouseClick(named<QLabel>(form, "reduire"), Qt::LeftButton);
    EXPECT_TRUE(form.isMinimized());
    QTest::mouseClick(named<QLabel>(form, "fermer"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(PlayersTest, TheMoviePlayerOpensOnTheClipsWithNoDriveChosen)
{
    makeEmptyFiles(clip(), {QStringLiteral("b.avi"), QStringLiteral("a.wma"), QStringLiteral("c.mp4"),
                            QStringLiteral("song.mp3")});
    std::vector<QObject*> outputs;
    makePlayer = [this, &outputs](QObject* output) {
        outputs.push_back(output);
        auto made = std::make_unique<FakeMediaPlayer>();
        players.push_back(made.get());
        return made;
    };
    Form6& form = openWindow<Form6>();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sentrel - Cyber Movies"));
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0], named<QVideoWidget>(form, "player"));
    EXPECT_GE(named<QVideoWidget>(form, "player")->width(), 400);
    const QComboBox* drive = named<QComboBox>(form, "Combo1");
    EXPECT_FALSE(drive->isEditable());
    EXPECT_EQ(drive->currentIndex(), -1);
    QStringList drives;
    for (int i = 0; i < 12; ++i)
        drives << drive->itemText(i);
    EXPECT_EQ(drives.join(QLatin1Char(' ')), QStringLiteral("G: H: I: J: K: L: M: N: C: D: E: F:"));
    EXPECT_FALSE(named<QCheckBox>(form, "vcd")->isChecked());
    const std::pair<const char*, const char*> labels[] = {
        {"Label3", "Drive"},     {"Label9", "VCD"},      {"Label2", "Current movie"},
        {"Label5", "Duration:"}, {"Label6", "Run out:"}, {"Label4", ""},
    };
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(named<QLabel>(form, name)->text(), QString::fromLatin1(caption)) << name;
    EXPECT_EQ(named<QLabel>(form, "Label4")->parentWidget(), named<QLabel>(form, "Picture1"));
    EXPECT_EQ(rows(named<QListWidget>(form, "File1")),
              (QStringList{QStringLiteral("a.wma"), QStringLiteral("b.avi"), QStringLiteral("c.mp4")}));
    EXPECT_TRUE(player().files.isEmpty());
    EXPECT_EQ(player().volumes, std::vector<int>{-600});
}

TEST_F(PlayersTest, TheFilmsOfTheFolderFollowTheOneClicked)
{
    makeEmptyFiles(clip(), {QStringLiteral("1.avi"), QStringLiteral("2.avi"), QStringLiteral("3.avi")});
    Form6& form = openWindow<Form6>();
    QListWidget* films = named<QListWidget>(form, "File1");
    const QLineEdit* title = named<QLineEdit>(form, "Text1");
    QTimer* moveOn = named<QTimer>(form, "Timer1");
    const QString c = clip() + QLatin1Char('/');

    clickRow(films, 0);
    EXPECT_EQ(title->text(), QStringLiteral("1.avi"));
    player().learnDuration(5025);
    EXPECT_EQ(named<QLabel>(form, "Label4")->text(), QStringLiteral(" 83:45"));
    for (const char* next : {"2.avi", "3.avi"}) {
        player().finish();
        tick(moveOn);
        EXPECT_EQ(films->currentItem()->text(), QString::fromLatin1(next));
        EXPECT_EQ(player().files.last(), c + QString::fromLatin1(next));
    }
    player().finish();
    tick(moveOn);
    EXPECT_EQ(title->text(), QString());
    EXPECT_TRUE(films->selectedItems().isEmpty());
    EXPECT_EQ(player().files.last(), c);
    player().finish();
    tick(moveOn);
    EXPECT_EQ(player().files.last(), c);
    EXPECT_EQ(player().files.size(), 6);
}

TEST_F(PlayersTest, ChoosingADriveListsItsRootOrItsVideoCdFolder)
{
    makeEmptyFiles(clip(), {QStringLiteral("home.avi")});
    QTemporaryDir cd;
    makeEmptyFiles(cd.path() + QStringLiteral("/mpegav"), {QStringLiteral("avseq01.dat")});
    makeEmptyFiles(cd.path(), {QStringLiteral("film.mkv"), QStringLiteral("other.mpg")});
    Form6& form = openWindow<Form6>();
    QComboBox* drive = named<QComboBox>(form, "Combo1");
    QCheckBox* videoCd = named<QCheckBox>(form, "vcd");
    const QListWidget* films = named<QListWidget>(form, "File1");
    // As a mounted volume would be listed.
    drive->addItem(cd.path());
    const int mounted = drive->count() - 1;

    struct Case {
        int index;
        bool videoCd;
        QStringList listed;
    };
    const Case cases[] = {
        {mounted, true, {QStringLiteral("avseq01.dat")}},
        {mounted, false, {QStringLiteral("film.mkv"), QStringLiteral("other.mpg")}},
        {drive->findText(QStringLiteral("E:")),
         true,
         {QStringLiteral("film.mkv"), QStringLiteral("other.mpg")}},
        {drive->findText(QStringLiteral("C:")), true, {QStringLiteral("home.avi")}},
    };
    for (const Case& c : cases) {
        const QStringList before = rows(films);
        videoCd->setChecked(c.videoCd);
        EXPECT_EQ(rows(films), before) << "the tick alone changed the list";
        // The drive picked in the list, as the box reports a pick.
        drive->setCurrentIndex(c.index);
        emit drive->activated(c.index);
        EXPECT_EQ(rows(films), c.listed) << c.index;
    }
}

TEST_F(PlayersTest, WithoutAPlayerToBeHadTheWindowsStillOpenAndPlayNothing)
{
    makeEmptyFiles(music(), {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
    makeEmptyFiles(clip(), {QStringLiteral("film.avi")});
    makePlayer = nullptr;
    Form3& mp3 = openWindow<Form3>();
    Form6& movie = openWindow<Form6>();
    EXPECT_EQ(rows(named<QListWidget>(movie, "File1")), QStringList{QStringLiteral("film.avi")});

    named<QPushButton>(mp3, "Command1")->click();
    clickRow(named<QListWidget>(mp3, "List1"), 0);
    EXPECT_EQ(named<QLineEdit>(mp3, "Text1")->text(), QStringLiteral("a.mp3"));
    // A file that opens, for ever: the next title waits for a click.
    tick(named<QTimer>(mp3, "Timer1"));
    EXPECT_EQ(named<QListWidget>(mp3, "List1")->currentRow(), 0);
    named<QSlider>(mp3, "Slider1")->setValue(1);
    clickRow(named<QListWidget>(movie, "File1"), 0);
    EXPECT_EQ(named<QLineEdit>(movie, "Text1")->text(), QStringLiteral("film.avi"));
}

} // namespace
