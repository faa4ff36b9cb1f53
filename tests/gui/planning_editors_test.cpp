// SPDX-License-Identifier: GPL-3.0-or-later
#include "blocker/program_list.h"
#include "gui/planning_window.h"
#include "gui/programs_editor_window.h"
#include "gui/settings_lock_window.h"
#include "gui_fixture.h"
#include "lock_dialog.h"
#include "planning_cells.h"
#include "qt_printers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Icon = Dialogs::Icon;
using Buttons = Dialogs::Buttons;

const QString kWrongCode = QStringLiteral("Operation is not authorized...Enter your Password and try again");

void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window loaded and unlocked, as a parent has it before opening the editors.
class EditorsTest : public GuiFixture {
protected:
    void SetUp() override
    {
        main = loadedMainWindow();
        ASSERT_TRUE(lastSession().settingsLock().unlock(QString::fromLatin1(kCode), clock.now()));
    }

    Form9& planning()
    {
        named<QAction>(*main, "m_plan")->trigger();
        return *main->findChild<Form9*>();
    }

    // Through the secret-code dialog, as a parent opens it.
    Form7& programsEditor()
    {
        named<QPushButton>(openLockDialog(*main), "Command3")->click();
        return *main->findChild<Form7*>();
    }

    QByteArray planBytes() const { return data.readFile(QStringLiteral("plan.don")); }

    std::unique_ptr<Form1> main;
};

bool painted(const QPushButton* cell, quint32 bgr)
{
    const QString rgb = QStringLiteral("#%1%2%3")
                            .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
    return cell->styleSheet().contains(QStringLiteral("background-color: ") + rgb);
}

TEST_F(EditorsTest, ThePlanningWindowShowsTheGridAsDrawn)
{
    Form9& form = planning();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Planning of connection"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(named<QLabel>(form, "Label1", 0)->text(), QStringLiteral("01:00"));
    EXPECT_EQ(named<QLabel>(form, "Label1", 11)->text(), QStringLiteral("12:00"));
    EXPECT_EQ(named<QLabel>(form, "Label1", 23)->text(), QStringLiteral("00:00"));
    QStringList headers;
    for (int day = 0; day < PlanningGrid::kDays; ++day)
        headers << named<QLabel>(form, "Label2", day)->text();
    EXPECT_EQ(headers, QStringLiteral("M T W T F S S").split(u' '));
    EXPECT_EQ(named<QLabel>(form, "Label4")->text(), QStringLiteral("Week"));
    EXPECT_EQ(named<QLabel>(form, "Label8")->text(), QStringLiteral("Caption :"));
    EXPECT_EQ(named<QLabel>(form, "Label5", 0)->text(), QStringLiteral("Authorized"));
    EXPECT_EQ(named<QLabel>(form, "Label5", 1)->text(), QStringLiteral("Authorized"));
    EXPECT_EQ(named<QLabel>(form, "Label5", 2)->text(), QStringLiteral("Not authorized"));
    EXPECT_EQ(named<QLabel>(form, "Label3")->text(), QStringLiteral("Enter your password"));
    EXPECT_EQ(named<QLineEdit>(form, "Text2")->echoMode(), QLineEdit::Password);
    QStringList captions;
    for (const char* button : {"Command1", "Command2", "Command3", "Command4", "Command5"})
        captions << named<QPushButton>(form, button)->text();
    EXPECT_EQ(captions,
              QStringLiteral("&Validate|&Close|&Load|Total &Authorization|Total &Prohibition").split(u'|'));
    // A cell of row i sits on the row of hour label i, day columns left to right.
    EXPECT_EQ(named<QPushButton>(form, "Mer", 7)->geometry().top(),
              named<QLabel>(form, "Label1", 7)->geometry().top());
    EXPECT_LT(named<QPushButton>(form, "Lun", 0)->geometry().left(),
              named<QPushButton>(form, "Dima", 0)->geometry().left());

    for (int day = 0; day < PlanningGrid::kDays; ++day) {
        for (int row = 0; row < PlanningGrid::kHours; ++row)
            EXPECT_TRUE(painted(planCell(form, day, row), 0x00FFFFFF)) << day << ' ' << row;
    }
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(control) || qobject_cast<QLineEdit*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        }
    }
    EXPECT_EQ(named<QPushButton>(form, "Lun", 7)->accessibleName(), QStringLiteral("Monday 08:00"));

    named<QPushButton>(form, "Lun", 7)->click();
    named<QPushButton>(form, "Lun", 11)->click();
    EXPECT_TRUE(painted(named<QPushButton>(form, "Lun", 7), 0x0000FF00));
    EXPECT_TRUE(painted(named<QPushButton>(form, "Lun", 9), 0x0080FFFF));
    EXPECT_TRUE(painted(named<QPushButton>(form, "Lun", 11), 0x0000FF00));
    EXPECT_TRUE(painted(named<QPushButton>(form, "Lun", 12), 0x00FFFFFF));
}

struct SaveCase {
    const char* label;
    std::function<void(Form9&)> draw;
    QByteArray bytes;
    friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.label; }
};

class PlanSavingTest : public EditorsTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(PlanSavingTest, ValidateWritesTheMarksPairedOverTheWeek)
{
    const QStringList inForce = lastSession().plan();
    data.writeFile(QStringLiteral("plan.don"), "7-10:00:00 - 11:00:00;\r\n");
    Form9& form = planning();
    GetParam().draw(form);
    // The code is taken in any letter case.
    named<QLineEdit>(form, "Text2")->setText(QString::fromLatin1(kCode).toLower());
    named<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(planBytes(), GetParam().bytes);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Nothing of the temporary file is left beside the plan.
    EXPECT_EQ(QDir(QFileInfo(data.folder().planFile()).path())
                  .entryList({QStringLiteral("plan.don*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("plan.don")});
    // The running filter keeps its plan until it is loaded.
    EXPECT_EQ(lastSession().plan(), inForce);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanSavingTest,
    testing::Values(SaveCase{"monday_8_to_12",
                             [](Form9& f) {
                                 named<QPushButton>(f, "Lun", 7)->click();
                                 named<QPushButton>(f, "Lun", 11)->click();
                             },
                             "2-08:00:00 - 12:00:00;\r\n"},
                    SaveCase{"monday_12_then_8",
                             [](Form9& f) {
                                 named<QPushButton>(f, "Lun", 11)->click();
                                 named<QPushButton>(f, "Lun", 7)->click();
                             },
                             "2-08:00:00 - 12:00:00;\r\n"},
                    SaveCase{"total_authorization",
                             [](Form9& f) { named<QPushButton>(f, "Command4")->click(); },
                             "2-01:00:00 - 00:00:00;3-01:00:00 - 00:00:00;4-01:00:00 - 00:00:00;"
                             "5-01:00:00 - 00:00:00;6-01:00:00 - 00:00:00;7-01:00:00 - 00:00:00;"
                             "1-01:00:00 - 00:00:00;\r\n"},
                    SaveCase{"total_prohibition",
                             [](Form9& f) {
                                 named<QPushButton>(f, "Command3")->click();
                                 named<QPushButton>(f, "Command5")->click();
                             },
                             "\r\n"},
                    SaveCase{"single_tuesday_mark",
                             [](Form9& f) { named<QPushButton>(f, "Mar", 8)->click(); }, "3-09:00:00 - \r\n"},
                    SaveCase{"loaded_plan_saved_again",
                             [](Form9& f) { named<QPushButton>(f, "Command3")->click(); },
                             "7-10:00:00 - 11:00:00;\r\n"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.label); });

TEST_F(EditorsTest, WrongCodesAreRefusedAndSlowedLikeTheOtherCodeEntries)
{
    data.writeFile(QStringLiteral("plan.don"), "old");
    Form9& form = planning();
    named<QPushButton>(form, "Command4")->click();
    for (int wrong = 0; wrong < 3; ++wrong) {
        named<QLineEdit>(form, "Text2")->setText(QStringLiteral("nope"));
        named<QPushButton>(form, "Command1")->click();
        ASSERT_EQ(dialogs.shown().size(), wrong + 1);
        EXPECT_EQ(dialogs.shown().last().text, kWrongCode);
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Error"));
        EXPECT_EQ(dialogs.shown().last().buttons, Buttons::Ok);
    }
    EXPECT_EQ(planBytes(), QByteArray("old"));

    // Now even the right code waits, and the wait counts for the lock dialog too.
    named<QLineEdit>(form, "Text2")->setText(QString::fromLatin1(kCode));
    named<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Error"));
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("wait 1 s")));
    EXPECT_EQ(planBytes(), QByteArray("old"));
    EXPECT_GT(lastSession().settingsLock().codeWait(clock.now()).count(), 0);

    clock.set(clock.now().addSecs(2));
    named<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(dialogs.shown().size(), 4);
    EXPECT_TRUE(planBytes().startsWith("2-01:00:00 - 00:00:00;"));
    // The grid and the entry stay as they are.
    EXPECT_TRUE(painted(named<QPushButton>(form, "Lun", 0), 0x0000FF00));
    EXPECT_EQ(named<QLineEdit>(form, "Text2")->text(), QString::fromLatin1(kCode));
}

TEST_F(EditorsTest, APlanThatCannotBeWrittenSaysSoAndTheOldOneStays)
{
    // A folder in the plan file's place: nothing can be renamed over it.
    QFile::remove(data.folder().planFile());
    ASSERT_TRUE(QDir().mkpath(data.folder().planFile()));
    Form9& form = planning();
    named<QPushButton>(form, "Mer", 3)->click();
    named<QLineEdit>(form, "Text2")->setText(QString::fromLatin1(kCode));
    named<QPushButton>(form, "Command1")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Sentrel"));
    EXPECT_EQ(dialogs.shown().last().icon, Icon::Critical);
    EXPECT_TRUE(
        dialogs.lastText().startsWith(QStringLiteral("The planning of connection could not be saved")));
    EXPECT_TRUE(QFileInfo(data.folder().planFile()).isDir());
}

TEST_F(EditorsTest, LoadPaintsThePlanReadOnOpeningAndClosingKeepsThePairing)
{
    data.writeFile(QStringLiteral("plan.don"), "4-14:00:00 - 00:00:00;\r\n");
    Form9& form = planning();
    // Opening reads the file, yet paints nothing until "Load".
    EXPECT_TRUE(painted(named<QPushButton>(form, "Mer", 13), 0x00FFFFFF));
    data.writeFile(QStringLiteral("plan.don"), "2-01:00:00 - 02:00:00;\r\n");
    named<QPushButton>(form, "Command3")->click();
    EXPECT_TRUE(painted(named<QPushButton>(form, "Mer", 13), 0x0000FF00));
    EXPECT_TRUE(painted(named<QPushButton>(form, "Mer", 14), 0x0080FFFF));
    EXPECT_TRUE(painted(named<QPushButton>(form, "Mer", 22), 0x0080FFFF));
    EXPECT_TRUE(painted(named<QPushButton>(form, "Mer", 23), 0x0000FF00));
    EXPECT_TRUE(painted(named<QPushButton>(form, "Lun", 0), 0x00FFFFFF));

    // A start mark left alone; closing keeps the window object and its pairing.
    named<QPushButton>(form, "Jeu", 2)->click();
    Form9* const kept = &form;
    named<QPushButton>(form, "Command2")->click();
    deleteClosedWindows();
    EXPECT_FALSE(kept->isVisible());
    ASSERT_EQ(main->findChild<Form9*>(), kept);
    named<QAction>(*main, "m_plan")->trigger();
    named<QAction>(*main, "m_plan")->trigger();
    EXPECT_EQ(main->findChildren<Form9*>().size(), 1);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(painted(named<QPushButton>(*kept, "Jeu", 2), 0x00FFFFFF));
    // The reopened window read the file again, and the next mark ends the period begun before.
    named<QPushButton>(*kept, "Ven", 6)->click();
    EXPECT_TRUE(painted(named<QPushButton>(*kept, "Ven", 3), 0x0080FFFF));
    EXPECT_TRUE(painted(named<QPushButton>(*kept, "Ven", 5), 0x0080FFFF));
    named<QPushButton>(*kept, "Command3")->click();
    EXPECT_TRUE(painted(named<QPushButton>(*kept, "Lun", 0), 0x0000FF00));
    EXPECT_TRUE(painted(named<QPushButton>(*kept, "Lun", 1), 0x0000FF00));
}

TEST_F(EditorsTest, TheProgramsEditorShowsAndSavesTheFileCharacterForCharacter)
{
    data.writeFile(QStringLiteral("programme.don"), "Jeu\n\r\r\n");
    Form2& lock = openLockDialog(*main);
    named<QPushButton>(lock, "Command3")->click();
    named<QPushButton>(lock, "Command3")->click();
    ASSERT_NE(main->findChild<Form7*>(), nullptr);
    EXPECT_EQ(main->findChildren<Form7*>().size(), 1);
    Form7& form = *main->findChild<Form7*>();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Prohibited programs"));
    EXPECT_EQ(named<QPushButton>(form, "Command1")->text(), QStringLiteral("&Save"));
    // A lone LF and a lone CR show as their pictures, CR LF as a line break.
    const QString shown = QStringLiteral("Jeu\u240A\u240D\n");
    const QPlainTextEdit* list = named<QPlainTextEdit>(form, "Text1");
    EXPECT_EQ(list->toPlainText(), shown);
    EXPECT_FALSE(list->accessibleName().isEmpty());

    // One line end a save, not a growing number, while the window stays open.
    named<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("Jeu\n\r\r\n\r\n"));
    EXPECT_EQ(lastSession().programsText(), QStringLiteral("Jeu\n\r\r\n\r\n"));
    named<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("Jeu\n\r\r\n\r\n"));
    EXPECT_EQ(list->toPlainText(), shown);

    // Opened again, the window shows the added line end, and a save adds one more.
    form.close();
    deleteClosedWindows();
    EXPECT_EQ(main->findChild<Form7*>(), nullptr);
    named<QPushButton>(programsEditor(), "Command1")->click();
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("Jeu\n\r\r\n\r\n\r\n"));

    // Lines typed are lines of the file; letters keep their case.
    named<QPlainTextEdit>(*main->findChild<Form7*>(), "Text1")
        ->setPlainText(QStringLiteral("jeu\nSolitaire\u00A0Pro"));
    named<QPushButton>(*main->findChild<Form7*>(), "Command1")->click();
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("jeu\r\nSolitaire\xC2\xA0Pro\r\n"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(EditorsTest, SavingAnEmptyListWritesOneLineEnd)
{
    Form7& form = programsEditor();
    EXPECT_TRUE(named<QPlainTextEdit>(form, "Text1")->toPlainText().isEmpty());
    named<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("\r\n"));
    EXPECT_EQ(lastSession().programsText(), QStringLiteral("\r\n"));
}

TEST_F(EditorsTest, AListThatCannotBeSavedSaysSoAndTheCloserFollowsTheFile)
{
    data.writeFile(QStringLiteral("programme.don"), "Jeu\r\n");
    Form7& form = programsEditor();
    ASSERT_TRUE(QFile::remove(data.folder().programFile()));
    ASSERT_TRUE(QDir().mkpath(data.folder().programFile()));
    named<QPlainTextEdit>(form, "Text1")->setPlainText(QStringLiteral("Solitaire"));
    named<QPushButton>(form, "Command1")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().last().icon, Icon::Critical);
    EXPECT_TRUE(
        dialogs.lastText().startsWith(QStringLiteral("The list of prohibited programs could not be saved")));
    EXPECT_TRUE(lastSession().programsText().isEmpty());
    EXPECT_EQ(named<QPlainTextEdit>(form, "Text1")->toPlainText(), QStringLiteral("Solitaire"));
}

// The editors on their own, without the main window that opens them.
class LoneEditorTest : public GuiFixture {
protected:
    FilterSession& session()
    {
        if (sessions.empty())
            newSession().load();
        return *sessions.front();
    }
};

TEST_F(LoneEditorTest, ClosingThePlanningWindowForgetsTheCodeTyped)
{
    Form9 form(session(), services());
    form.show();
    named<QLineEdit>(form, "Text2")->setText(QString::fromLatin1(kCode));
    named<QPushButton>(form, "Command2")->click();
    EXPECT_TRUE(named<QLineEdit>(form, "Text2")->text().isEmpty());
    form.show();
    EXPECT_TRUE(named<QLineEdit>(form, "Text2")->text().isEmpty());

    // Closed by the window manager too.
    named<QLineEdit>(form, "Text2")->setText(QString::fromLatin1(kCode));
    form.close();
    form.show();
    EXPECT_TRUE(named<QLineEdit>(form, "Text2")->text().isEmpty());
}

TEST_F(LoneEditorTest, AProgramsFileThatCannotBeShownIsNeverSavedOver)
{
    const QByteArray tooLarge = QByteArray("Jeu\r\n") + QByteArray(1024 * 1024, ' ');
    data.writeFile(QStringLiteral("programme.don"), tooLarge);
    {
        Form7 form(session(), services());
        form.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown().size() == 1; }, 5000));
        EXPECT_EQ(dialogs.shown().last().icon, Icon::Critical);
        EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral(
            "The list of prohibited programs cannot be shown: programme.don is larger than 1 MB.")))
            << dialogs.lastText().toStdString();
        EXPECT_TRUE(named<QPlainTextEdit>(form, "Text1")->isReadOnly());

        named<QPushButton>(form, "Command1")->click();
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Nothing is saved")));
        EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), tooLarge);
    }

    // Back in bounds, the next opening shows the list and saves it.
    data.writeFile(QStringLiteral("programme.don"), "Jeu\r\n");
    Form7 again(session(), services());
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(named<QPlainTextEdit>(again, "Text1")->toPlainText(), QStringLiteral("Jeu\n"));
    named<QPushButton>(again, "Command1")->click();
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("Jeu\r\n\r\n"));
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(EditorsTest, TheCaptureItemsSwitchTheirTimers)
{
    for (const auto& [itemName, timerName] :
         {std::pair{"m_capture", "Timer4"}, std::pair{"m_cap_prog", "Timer5"}}) {
        QAction* item = named<QAction>(*main, itemName);
        const QTimer* timer = named<QTimer>(*main, timerName);
        item->trigger();
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(timer->isActive());
        EXPECT_FALSE(item->isChecked());
    }
    for (const char* item : {"m_interdit", "m_programme"}) {
        if (auto* open = main->findChild<Form2*>())
            open->close();
        deleteClosedWindows();
        named<QAction>(*main, item)->trigger();
        ASSERT_NE(main->findChild<Form2*>(), nullptr);
        EXPECT_TRUE(main->findChild<Form2*>()->isVisible());
    }
}

TEST_F(EditorsTest, CaptureTicksAskInFrenchAndActOnYes)
{
    FakePage page;
    page.address = QStringLiteral("http://Jeux.Example/");
    browser.open(QStringLiteral("w"), page);
    tick(named<QTimer>(*main, "Timer4"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Voulez vous ajouter ce site à votre liste noire\n\rhttp://jeux.example/"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Liste Noire..."));
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNo);

    desktop.title = QStringLiteral("Bloc-notes");
    tick(named<QTimer>(*main, "Timer5"));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(
        dialogs.shown()[1].text,
        QStringLiteral("Voulez vous ajouter ce fichier ou ce programme à votre liste noire\n\rBloc-notes"));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Liste Noire..."));
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("Bloc-notes\n\r\r\n"));
    EXPECT_EQ(lastSession().programsText(), QStringLiteral("Bloc-notes\n\r\r\n"));
}

// Answers each question after running the ticks that come while it is open.
class ReenteringDialogs final : public Dialogs {
public:
    Answer show(const Message& message, QWidget*) override
    {
        shown << message.text;
        if (whileOpen)
            whileOpen();
        return Answer::No;
    }
    QStringList shown;
    std::function<void()> whileOpen;
};

TEST_F(EditorsTest, ATickWhileACaptureQuestionIsOpenDoesNothing)
{
    ReenteringDialogs questions;
    SystemServices withQuestions = services();
    SystemServices reentering{withQuestions.ground, questions, clock, withQuestions.endProcess,
                              withQuestions.makeMediaPlayer};
    Form1 form(newSession(), reentering);
    ASSERT_TRUE(form.Form_Load());
    questions.whileOpen = [&] {
        tick(named<QTimer>(form, "Timer4"));
        tick(named<QTimer>(form, "Timer5"));
    };
    FakePage page;
    page.address = QStringLiteral("http://a.example/");
    browser.open(QStringLiteral("a"), page);
    page.address = QStringLiteral("http://b.example/");
    browser.open(QStringLiteral("b"), page);
    desktop.title = QStringLiteral("Bloc-notes");

    tick(named<QTimer>(form, "Timer4"));
    EXPECT_EQ(questions.shown.size(), 2);
    tick(named<QTimer>(form, "Timer5"));
    EXPECT_EQ(questions.shown.size(), 3);
}

} // namespace
