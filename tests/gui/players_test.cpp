// SPDX-License-Identifier: GPL-3.0-or-later
#include "empty_files.h"
#include "gui/maker_site.h"
#include "gui/players/movie_player_window.h"
#include "gui/players/mp3_player_window.h"
#include "gui_fixture.h"
#include "qt_printers.h"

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

    static void clickRow(QListWidget* list, int row)
    {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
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
    EXPECT_TRUE(form.Combo1->isEditable());
    EXPECT_EQ(form.Combo1->currentText(), QStringLiteral("C:"));
    ASSERT_GE(form.Combo1->count(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(form.Combo1->itemText(i),
                  QString(QLatin1Char(static_cast<char>('A' + i))) + QLatin1Char(':'));

    const std::pair<QPushButton*, const char*> buttons[] = {
        {form.Command5, "Arabic"},     {form.Command6, "Rharbi"}, {form.Command7, "Rai"},
        {form.Command8, "Chaabi"},     {form.Command9, "Hindi"},  {form.Command1, "Add all"},
        {form.Command4, "Remove all"}, {form.Command2, "Add >>"}, {form.Command3, "<< Remove"},
    };
    for (const auto& [button, caption] : buttons)
        EXPECT_EQ(button->text(), QString::fromLatin1(caption));
    EXPECT_LT(form.Command5->x(), form.Command6->x());
    EXPECT_LT(form.Command8->x(), form.Command9->x());
    EXPECT_EQ(form.Command1->parentWidget(), form.Picture1);
    EXPECT_LT(form.Command1->y(), form.Command4->y());
    EXPECT_LT(form.Command2->y(), form.Command3->y());

    const std::pair<QLabel*, const char*> labels[] = {
        {form.Label8, "Drive"},
        {form.Label1, "List selected songs..."},
        {form.Label2, "In progress..."},
        {form.Label5, "Duration"},
        {form.Label6, "Run out"},
        {form.Label3, "2 Titres"},
        {form.Label4, ""},
        {form.Label7, ""},
    };
    for (const auto& [label, caption] : labels)
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
    EXPECT_EQ(form.Label11->text(), makerSite());

    EXPECT_EQ(rows(form.File1), (QStringList{QStringLiteral("A.mp3"), QStringLiteral("b.mp3")}));
    EXPECT_EQ(form.List1->count(), 0);
    EXPECT_FALSE(form.List2->isVisible());
    EXPECT_TRUE(form.Text1->isReadOnly());
    EXPECT_TRUE(form.Text1->text().isEmpty());
    EXPECT_FALSE(form.Picture3->isVisible());
    EXPECT_TRUE(form.Picture2->isVisible());
    EXPECT_EQ(form.Picture3->geometry(), form.Picture2->geometry());

    EXPECT_EQ(form.Slider1->minimum(), 1);
    EXPECT_EQ(form.Slider1->maximum(), 2501);
    EXPECT_EQ(form.Slider1->value(), 1901);
    EXPECT_EQ(form.Slider1->singleStep(), 1);
    EXPECT_EQ(form.Slider1->pageStep(), 5);
    EXPECT_EQ(form.Slider1->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_EQ(form.Timer2->interval(), 100);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_EQ(form.reduire->toolTip(), QStringLiteral("Minimise"));
    EXPECT_EQ(form.fermer->toolTip(), QStringLiteral("Close"));
    EXPECT_GT(form.fermer->x(), form.width() - 60);

    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(player().files, QStringList{music(QStringLiteral("/welcome.wav"))});
    EXPECT_EQ(player().volumes, std::vector<int>{-600});
    // The welcome sound's length is not a title's.
    player().learnDuration(3);
    EXPECT_TRUE(form.Label4->text().isEmpty());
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
    EXPECT_EQ(mp3.findChild<QTimer*>(QStringLiteral("Timer1")), mp3.Timer1);
    EXPECT_EQ(movie.Label8->accessibleName(), QStringLiteral("Minimise"));
    EXPECT_EQ(movie.Label1->accessibleName(), QStringLiteral("Close"));
}

TEST_F(PlayersTest, ChosenTitlesPlayInTurnWithTheirNameTypedAndTheLightBlinking)
{
    makeEmptyFiles(music(QStringLiteral("/rai")),
                   {QStringLiteral("one.mp3"), QStringLiteral("three.mp3"), QStringLiteral("two.mp3")});
    Form3& form = openWindow<Form3>();
    form.Command7->click();
    EXPECT_EQ(form.Label3->text(), QStringLiteral("3 Titres"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Liste des chansons choisies..."));
    form.Command1->click();
    EXPECT_EQ(rows(form.List2), QStringList(3, music(QStringLiteral("/rai"))));

    clickRow(form.List1, 1);
    const QString rai = music(QStringLiteral("/rai/"));
    EXPECT_EQ(player().files.last(), rai + QStringLiteral("three.mp3"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("three.mp3"));
    EXPECT_EQ(form.Label4->text(), QStringLiteral(" 0:00"));
    player().learnDuration(185);
    EXPECT_EQ(form.Label4->text(), QStringLiteral(" 3:05"));

    // Typed from nothing, while the light blinks every tick and the time played shows.
    player().position = 42;
    const bool lit = form.Shape1->isHidden();
    const char* typed[] = {"", "t", "th", "thr"};
    for (std::size_t tick = 0; tick < std::size(typed); ++tick) {
        form.Timer2_Timer();
        EXPECT_EQ(form.Text1->text(), QString::fromLatin1(typed[tick]));
        EXPECT_EQ(form.Shape1->isHidden(), tick % 2 == 0 ? !lit : lit);
    }
    EXPECT_EQ(form.Label7->text(), QStringLiteral(" 0:42"));
    player().state = 1;
    const bool held = form.Shape1->isHidden();
    form.Timer2_Timer();
    EXPECT_EQ(form.Shape1->isHidden(), held);

    form.Timer1_Timer();
    EXPECT_EQ(player().files.last(), rai + QStringLiteral("three.mp3")) << "moved on from a paused title";
    player().finish();
    form.Timer1_Timer();
    EXPECT_EQ(form.List1->currentRow(), 2);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("two.mp3"));
    EXPECT_EQ(player().files.last(), rai + QStringLiteral("two.mp3"));

    player().finish();
    form.Timer1_Timer();
    EXPECT_EQ(form.Text1->text(), QString());
    EXPECT_TRUE(form.List1->selectedItems().isEmpty());
    EXPECT_EQ(player().files.last(), QStringLiteral("/"));
    const qsizetype given = player().files.size();
    player().finish();
    form.Timer1_Timer();
    form.Timer2_Timer();
    EXPECT_EQ(player().files.size(), given);
    EXPECT_EQ(form.Text1->text(), QString());
}

TEST_F(PlayersTest, SelectionButtonsEditBothListsAlike)
{
    makeEmptyFiles(music(), {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
    makeEmptyFiles(music(QStringLiteral("/Coran")), {QStringLiteral("s.mp3")});
    Form3& form = openWindow<Form3>();

    form.Command2->click(); // no file selected
    EXPECT_EQ(form.List1->count(), 0);
    form.File1->setCurrentRow(1);
    form.Command2->click();
    form.Command1->click();
    form.Command1->click();
    EXPECT_EQ(rows(form.List1),
              (QStringList{QStringLiteral("b.mp3"), QStringLiteral("a.mp3"), QStringLiteral("b.mp3"),
                           QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));

    form.Picture1_Click();
    EXPECT_TRUE(form.Picture3->isVisible());
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Liste des Sourets choisies..."));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("1 Titres"));
    form.File1->setCurrentRow(0);
    form.Command2->click();
    EXPECT_EQ(form.List2->item(5)->text(), music(QStringLiteral("/Coran")));

    form.Command3->click(); // nothing selected in the selection
    EXPECT_EQ(form.List1->count(), 6);
    form.List1->setCurrentRow(0);
    form.Command3->click();
    EXPECT_EQ(rows(form.List1).first(), QStringLiteral("a.mp3"));
    EXPECT_EQ(form.List1->count(), form.List2->count());
    EXPECT_EQ(form.List2->item(4)->text(), music(QStringLiteral("/Coran")));

    form.Command9->click();
    EXPECT_FALSE(form.Picture3->isVisible());
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Liste des chansons choisies..."));
    form.Command4->click();
    EXPECT_EQ(form.List1->count(), 0);
    EXPECT_EQ(form.List2->count(), 0);
}

TEST_F(PlayersTest, ATypedFolderStandsForADriveAndAMissingOneKeepsTheList)
{
    makeEmptyFiles(music(), {QStringLiteral("home.mp3")});
    QTemporaryDir usb;
    makeEmptyFiles(usb.path() + QStringLiteral("/arabic"),
                   {QStringLiteral("x.mp3"), QStringLiteral("y.mp3")});
    Form3& form = openWindow<Form3>();

    form.Combo1->setEditText(usb.path());
    form.Command5->click();
    EXPECT_EQ(rows(form.File1), (QStringList{QStringLiteral("x.mp3"), QStringLiteral("y.mp3")}));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("2 Titres"));

    form.Combo1->setEditText(QStringLiteral("c:"));
    form.Command5->click();
    EXPECT_EQ(rows(form.File1), (QStringList{QStringLiteral("x.mp3"), QStringLiteral("y.mp3")}));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("2 Titres"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Liste des chansons choisies..."));

    form.Combo1->setEditText(QStringLiteral("C:"));
    form.Command5->click();
    EXPECT_EQ(form.File1->count(), 0);
    EXPECT_EQ(form.Label3->text(), QStringLiteral("0 Titres"));
}

TEST_F(PlayersTest, TheVolumeFollowsTheSlider)
{
    Form3& form = openWindow<Form3>();
    form.Slider1->setValue(1);
    form.Slider1->setValue(2501);
    EXPECT_EQ(player().volumes, (std::vector<int>{-600, -2500, 0}));
}

TEST_F(PlayersTest, TheLinkOpensTheMakersSiteAndLightsUnderThePointer)
{
    Form6& form = openWindow<Form6>();
    QTest::mouseClick(form.Label11, Qt::LeftButton);
    EXPECT_EQ(desktopLog, QStringList{QStringLiteral("open ") + makerSite()});

    const QColor white(Qt::white);
    EXPECT_EQ(form.Label11->palette().color(QPalette::WindowText), white);
    moveOver(form.Label11);
    EXPECT_EQ(form.Label11->palette().color(QPalette::WindowText),
              form.palette().color(QPalette::Active, QPalette::Highlight));
    moveOver(&form);
    EXPECT_EQ(form.Label11->palette().color(QPalette::WindowText), white);
}

TEST_F(PlayersTest, TheHotSpotsMinimiseAndClose)
{
    Form3& form = openWindow<Form3>();
    QPointer<Form3> alive(&form);
    QTest::mouseClick(form.reduire, Qt::LeftButton);
    EXPECT_TRUE(form.isMinimized());
    QTest::mouseClick(form.fermer, Qt::LeftButton);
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
    EXPECT_EQ(outputs[0], form.player);
    EXPECT_GE(form.player->width(), 400);
    EXPECT_FALSE(form.Combo1->isEditable());
    EXPECT_EQ(form.Combo1->currentIndex(), -1);
    QStringList drives;
    for (int i = 0; i < 12; ++i)
        drives << form.Combo1->itemText(i);
    EXPECT_EQ(drives.join(QLatin1Char(' ')), QStringLiteral("G: H: I: J: K: L: M: N: C: D: E: F:"));
    EXPECT_FALSE(form.vcd->isChecked());
    const std::pair<QLabel*, const char*> labels[] = {
        {form.Label3, "Drive"},     {form.Label9, "VCD"},      {form.Label2, "Current movie"},
        {form.Label5, "Duration:"}, {form.Label6, "Run out:"}, {form.Label4, ""},
    };
    for (const auto& [label, caption] : labels)
        EXPECT_EQ(label->text(), QString::fromLatin1(caption));
    EXPECT_EQ(form.Label4->parentWidget(), form.Picture1);
    EXPECT_EQ(rows(form.File1),
              (QStringList{QStringLiteral("a.wma"), QStringLiteral("b.avi"), QStringLiteral("c.mp4")}));
    EXPECT_TRUE(player().files.isEmpty());
    EXPECT_EQ(player().volumes, std::vector<int>{-600});
}

TEST_F(PlayersTest, TheFilmsOfTheFolderFollowTheOneClicked)
{
    makeEmptyFiles(clip(), {QStringLiteral("1.avi"), QStringLiteral("2.avi"), QStringLiteral("3.avi")});
    Form6& form = openWindow<Form6>();
    const QString c = clip() + QLatin1Char('/');

    clickRow(form.File1, 0);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1.avi"));
    player().learnDuration(5025);
    EXPECT_EQ(form.Label4->text(), QStringLiteral(" 83:45"));
    for (const char* next : {"2.avi", "3.avi"}) {
        player().finish();
        form.Timer1_Timer();
        EXPECT_EQ(form.File1->currentItem()->text(), QString::fromLatin1(next));
        EXPECT_EQ(player().files.last(), c + QString::fromLatin1(next));
    }
    player().finish();
    form.Timer1_Timer();
    EXPECT_EQ(form.Text1->text(), QString());
    EXPECT_TRUE(form.File1->selectedItems().isEmpty());
    EXPECT_EQ(player().files.last(), c);
    player().finish();
    form.Timer1_Timer();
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
    // As a mounted volume would be listed.
    form.Combo1->addItem(cd.path());
    const int mounted = form.Combo1->count() - 1;

    struct Case {
        int index;
        bool videoCd;
        QStringList listed;
    };
    const Case cases[] = {
        {mounted, true, {QStringLiteral("avseq01.dat")}},
        {mounted, false, {QStringLiteral("film.mkv"), QStringLiteral("other.mpg")}},
        {form.Combo1->findText(QStringLiteral("E:")),
         true,
         {QStringLiteral("film.mkv"), QStringLiteral("other.mpg")}},
        {form.Combo1->findText(QStringLiteral("C:")), true, {QStringLiteral("home.avi")}},
    };
    for (const Case& c : cases) {
        const QStringList before = rows(form.File1);
        form.vcd->setChecked(c.videoCd);
        EXPECT_EQ(rows(form.File1), before) << "the tick alone changed the list";
        form.Combo1->setCurrentIndex(c.index);
        form.Combo1_Click();
        EXPECT_EQ(rows(form.File1), c.listed) << c.index;
    }
}

TEST_F(PlayersTest, WithoutAPlayerToBeHadTheWindowsStillOpenAndPlayNothing)
{
    makeEmptyFiles(music(), {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
    makeEmptyFiles(clip(), {QStringLiteral("film.avi")});
    makePlayer = nullptr;
    Form3& mp3 = openWindow<Form3>();
    Form6& movie = openWindow<Form6>();
    EXPECT_EQ(rows(movie.File1), QStringList{QStringLiteral("film.avi")});

    mp3.Command1->click();
    clickRow(mp3.List1, 0);
    EXPECT_EQ(mp3.Text1->text(), QStringLiteral("a.mp3"));
    // A file that opens, for ever: the next title waits for a click.
    mp3.Timer1_Timer();
    EXPECT_EQ(mp3.List1->currentRow(), 0);
    mp3.Slider1->setValue(1);
    clickRow(movie.File1, 0);
    EXPECT_EQ(movie.Text1->text(), QStringLiteral("film.avi"));
}

} // namespace
