// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/choose_code_dialog.h"
#include "gui/pictures.h"
#include "gui/priority_messages.h"
#include "gui/settings_lock_window.h"
#include "gui/sys_tray.h"
#include "gui_fixture.h"
#include "lock_dialog.h"
#include "modal.h"
#include "qt_printers.h"
#include "store/settings_record.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

bool showsPicture(const QPushButton* button, const QString& pictureName)
{
    const QSize size(32, 32);
    return button->icon().pixmap(size).toImage() == pictureIcon(pictureName).pixmap(size).toImage();
}

class ControlPanelTest : public GuiFixture {
protected:
    void SetUp() override { window = loadedMainWindow(); }

    // Opened as a parent opens it, or brought forward when it is open.
    Form2& dialog() { return openLockDialog(*window); }

    QPushButton* button(const char* name) { return named<QPushButton>(dialog(), name); }
    // The code in the dialog's entry, and what the dialog says above it.
    QString typed() { return named<QLineEdit>(dialog(), "Text1")->text(); }
    QString said() { return named<QLabel>(dialog(), "Label1")->text(); }

    QAction* item(const char* name) { return named<QAction>(*window, name); }

    void press(const char* button, const QString& typed) { pressWithCode(dialog(), button, typed); }

    SettingsRecord stored() { return readSettingsRecord(*data.openSites()); }

    std::vector<QObject*> protectedSet()
    {
        std::vector<QObject*> set{button("Command2"), button("Command3"), button("Command5")};
        for (const char* name :
             {"m_reglage", "m_plan", "m_activer", "m_desactiver", "m_capture", "m_cap_prog", "m_interdit",
              "m_programme", "m_liste_blanche", "m_vider_journal", "m_priorite", "m_niv_ctr"})
            set.push_back(item(name));
        return set;
    }

    bool allEnabled(bool enabled)
    {
        for (QObject* control : protectedSet()) {
            const bool isEnabled = control->property("enabled").toBool();
            if (isEnabled != enabled)
                return false;
        }
        return true;
    }

    std::unique_ptr<Form1> window;
};

TEST_F(ControlPanelTest, TheRightCodeInAnyCaseUnlocksEverythingAndLockingNeedsNoCode)
{
    EXPECT_TRUE(allEnabled(false));
    EXPECT_EQ(button("Command4")->text(), QStringLiteral("Enable setting"));

    press("Command4", QStringLiteral("wrong"));
    EXPECT_TRUE(allEnabled(false));
    EXPECT_EQ(typed(), QStringLiteral("wrong")); // kept, and no message
    EXPECT_TRUE(dialogs.shown().isEmpty());

    press("Command4", QStringLiteral("maison42"));
    EXPECT_TRUE(allEnabled(true));
    EXPECT_EQ(button("Command4")->text(), QStringLiteral("Disable setting"));
    EXPECT_TRUE(typed().isEmpty());

    press("Command4", QStringLiteral("anything"));
    EXPECT_TRUE(allEnabled(false));
    EXPECT_TRUE(typed().isEmpty());
    EXPECT_EQ(button("Command4")->text(), QStringLiteral("Enable setting"));
}

TEST_F(ControlPanelTest, ReopenedTheDialogShowsTheLockAsItStands)
{
    press("Command4", QStringLiteral("MAISON42"));
    dialog().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button("Command4")->text(), QStringLiteral("Disable setting"));
    for (QPushButton* button : {button("Command2"), button("Command3"), button("Command5")})
        EXPECT_TRUE(button->isEnabled());
    // Both filter switches stay reachable until the next lock, whatever their ticks.
    item("m_desactiver")->trigger();
    EXPECT_TRUE(item("m_activer")->isEnabled());
    EXPECT_TRUE(item("m_desactiver")->isEnabled());
}

TEST_F(ControlPanelTest, QuitWithAWrongCodeOnlyClosesTheDialog)
{
    press("Command1", QStringLiteral("wrong"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(endedWith.empty());
    EXPECT_NE(lastSession().sites(), nullptr);
    EXPECT_TRUE(typed().isEmpty());

    press("Command1", QStringLiteral("maison42"));
    EXPECT_EQ(endedWith, std::vector<int>{0});
    EXPECT_EQ(lastSession().sites(), nullptr);
}

TEST_F(ControlPanelTest, AfterThreeWrongCodesTheDialogSaysToWaitAndTakesNoCodeUntilThen)
{
    const QString prompt = QStringLiteral("Enter your secret Code");
    EXPECT_EQ(said(), prompt);
    press("Command4", QStringLiteral("wrong"));
    press("Command4", QStringLiteral("wrong"));
    EXPECT_EQ(said(), prompt);
    press("Command4", QStringLiteral("wrong"));
    EXPECT_EQ(said(), QStringLiteral("Too many wrong codes: wait 1 s"));
    EXPECT_EQ(typed(), QStringLiteral("wrong"));

    // The right code does nothing during the wait, through either button, and the dialog stays.
    press("Command4", QStringLiteral("maison42"));
    EXPECT_TRUE(allEnabled(false));
    EXPECT_EQ(typed(), QStringLiteral("maison42"));
    Form2* shown = window->findChild<Form2*>();
    press("Command1", QStringLiteral("maison42"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<Form2*>(), shown);
    EXPECT_TRUE(endedWith.empty());
    EXPECT_NE(lastSession().sites(), nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    clock.set(clock.now().addSecs(1));
    press("Command4", QStringLiteral("wrong"));
    EXPECT_EQ(said(), QStringLiteral("Too many wrong codes: wait 2 s"));
    clock.set(clock.now().addMSecs(1500));
    // Opened again, the dialog shows the wait still running.
    dialog().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(said(), QStringLiteral("Too many wrong codes: wait 1 s"));

    clock.set(clock.now().addMSecs(500));
    press("Command4", QStringLiteral("maison42"));
    EXPECT_TRUE(allEnabled(true));
    EXPECT_EQ(said(), prompt);
    EXPECT_TRUE(typed().isEmpty());
}

TEST_F(ControlPanelTest, LevelCommandsStoreTheLevelAndTickOnlyTheirOwn)
{
    struct Case {
        QAction* item;
        qint16 level;
    };
    for (const Case& c : {Case{item("m_niv_elv"), 2}, Case{item("m_niv_elv"), 2}, Case{item("m_niv_svr"), 1},
                          Case{item("m_niv_moy"), 3}}) {
        c.item->trigger();
        EXPECT_EQ(lastSession().level(), c.level);
        EXPECT_EQ(stored().level, std::optional<qint16>(c.level));
        EXPECT_EQ(item("m_niv_svr")->isChecked(), c.level == 1);
        EXPECT_EQ(item("m_niv_elv")->isChecked(), c.level == 2);
        EXPECT_EQ(item("m_niv_moy")->isChecked(), c.level == 3);
    }
}

TEST_F(ControlPanelTest, TheWhiteListAndPopupSwitchesAreStoredAndReadBackAtTheNextStart)
{
    press("Command4", QStringLiteral("maison42"));
    item("m_liste_blanche")->trigger();
    EXPECT_TRUE(item("m_liste_blanche")->isChecked());
    EXPECT_TRUE(stored().whiteList);
    item("m_liste_blanche")->trigger();
    EXPECT_FALSE(stored().whiteList);

    item("m_eliminer")->trigger();
    EXPECT_FALSE(named<QCheckBox>(*window, "pop")->isChecked());
    EXPECT_FALSE(stored().popup);
    item("m_eliminer")->trigger();
    EXPECT_TRUE(named<QCheckBox>(*window, "pop")->isChecked());
    EXPECT_TRUE(stored().popup);

    // The check box alone changes the running filter only.
    named<QCheckBox>(*window, "pop")->click();
    EXPECT_FALSE(item("m_eliminer")->isChecked());
    EXPECT_TRUE(stored().popup);

    item("m_niv_svr")->trigger();
    item("m_liste_blanche")->trigger();
    window->findChild<Form2*>()->close();
    window.reset();
    window = loadedMainWindow();
    EXPECT_EQ(lastSession().level(), 1);
    EXPECT_TRUE(item("m_niv_svr")->isChecked());
    EXPECT_TRUE(item("m_liste_blanche")->isChecked());
    EXPECT_TRUE(named<QCheckBox>(*window, "pop")->isChecked());
}

TEST_F(ControlPanelTest, SettingsThatCannotBeStoredStillChangeTheRunningFilter)
{
    data.executeSql(QStringLiteral("DROP TABLE parametre"));
    item("m_niv_elv")->trigger();
    EXPECT_EQ(lastSession().level(), 2);
    EXPECT_TRUE(item("m_niv_elv")->isChecked());
    item("m_eliminer")->trigger();
    EXPECT_FALSE(named<QCheckBox>(*window, "pop")->isChecked());
}

TEST_F(ControlPanelTest, SwitchingTheFilterOffAndOnKeepsTheScanInterval)
{
    press("Command4", QStringLiteral("maison42"));
    named<QSlider>(*window, "Slider1")->setValue(600);
    item("m_desactiver")->trigger();
    EXPECT_FALSE(named<QTimer>(*window, "Timer3")->isActive());
    EXPECT_FALSE(item("m_activer")->isChecked());
    EXPECT_TRUE(item("m_desactiver")->isChecked());
    EXPECT_TRUE(showsPicture(named<QPushButton>(*window, "Command8"), QStringLiteral("secicon")));
    item("m_activer")->trigger();
    EXPECT_TRUE(named<QTimer>(*window, "Timer3")->isActive());
    EXPECT_EQ(named<QTimer>(*window, "Timer3")->interval(), 600);
    EXPECT_TRUE(item("m_activer")->isChecked());
    EXPECT_FALSE(item("m_desactiver")->isChecked());
    EXPECT_TRUE(showsPicture(named<QPushButton>(*window, "Command8"), QStringLiteral("newicon")));
}

TEST_F(ControlPanelTest, PriorityCommandsRewriteTheStartupScriptWhole)
{
    item("m_elevee")->trigger();
    item("m_moyenne")->trigger();
    const QString program = QCoreApplication::applicationFilePath();
    EXPECT_EQ(data.readFile(QStringLiteral("lancer.sh")),
              (QStringLiteral("#!/bin/sh\nexec ") + program + QLatin1Char('\n')).toUtf8());
    ASSERT_EQ(dialogs.shown().size(), 2);
    // Whether this account may have the raised priority decides the first answer.
    if (accountMayRaisePriority())
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("Passage à la priorité élevée effectué.\rIl prendera "
                                 "effet au prochain démarrage de votre PC"));
    else
        EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(
        dialogs.shown()[1].text,
        QStringLiteral(
            "Passage à la priorité normale effectué.\rIl prendera effet au prochain démarrage de votre PC"));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Priorité..."));
    EXPECT_EQ(dialogs.shown()[1].icon, Dialogs::Icon::Information);
}

TEST_F(ControlPanelTest, AStartupScriptThatCannotBeWrittenIsReportedNotConfirmed)
{
    ASSERT_TRUE(QDir().mkdir(data.folder().startupScript()));
    item("m_moyenne")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Critical);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Priorité..."));
    EXPECT_TRUE(dialogs.lastText().contains(data.folder().startupScript()));
    EXPECT_FALSE(dialogs.lastText().contains(QStringLiteral("effectué")));
}

TEST(PriorityMessage, PromisesOnlyWhatTheScriptWillDo)
{
    const Status written = Status::success();
    const Status refused = Status::failure(QStringLiteral("Permission denied"));
    struct Case {
        StartPriority priority;
        const Status& written;
        bool mayRaise;
        const char* begins;
        Dialogs::Icon icon;
    };
    const Case cases[] = {
        {StartPriority::High, written, true, "Passage à la priorité élevée effectué.",
         Dialogs::Icon::Information},
        {StartPriority::High, written, false,
         "La priorité élevée est enregistrée, mais ce compte ne peut pas", Dialogs::Icon::Warning},
        {StartPriority::Normal, written, false, "Passage à la priorité normale effectué.",
         Dialogs::Icon::Information},
        {StartPriority::High, refused, true,
         "Le fichier de démarrage /d/lancer.sh n'a pas pu être écrit : "
         "Permission denied.",
         Dialogs::Icon::Critical},
    };
    for (const Case& c : cases) {
        const Dialogs::Message message =
            priorityMessage(c.priority, c.written, QStringLiteral("/d/lancer.sh"), c.mayRaise);
        EXPECT_TRUE(message.text.startsWith(QString::fromUtf8(c.begins))) << message.text.toStdString();
        EXPECT_EQ(message.icon, c.icon) << c.begins;
        EXPECT_EQ(message.title, QStringLiteral("Priorité..."));
    }
}

TEST_F(ControlPanelTest, TheLinkOpensTheMakersSiteInANewBrowserWindow)
{
    emit named<QLabel>(*window, "Label5")->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(desktopLog.size(), 1);
    EXPECT_TRUE(desktopLog.first().startsWith(QStringLiteral("open https://")));
}

TEST_F(ControlPanelTest, EveryCodeEntryShowsAStarForEachCharacter)
{
    ChooseCodeDialog chooser(dialogs, nullptr, &lastSession().settingsLock().secretCode());
    QList<QLineEdit*> entries = chooser.findChildren<QLineEdit*>();
    entries << named<QLineEdit>(dialog(), "Text1");
    ASSERT_EQ(entries.size(), 4);
    for (QLineEdit* entry : entries) {
        entry->setText(QStringLiteral("Maison"));
        EXPECT_EQ(entry->displayText(), QStringLiteral("******")) << entry->objectName().toStdString();
    }
}

TEST_F(ControlPanelTest, WhileUnlockedTheParentCanChangeTheCodeGivingTheOneInForce)
{
    EXPECT_FALSE(button("changeCodeButton")->isEnabled());
    press("Command4", QStringLiteral("maison42"));
    ASSERT_TRUE(button("changeCodeButton")->isEnabled());

    const auto answer = [](const char* current, const char* code) {
        return [current, code](QWidget* modal) {
            for (const auto& [name, text] :
                 {std::pair{"currentCodeEntry", current}, std::pair{"codeEntry", code},
                  std::pair{"confirmationEntry", code}})
                modal->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
            auto* chooser = qobject_cast<QDialog*>(modal);
            chooser->accept();
            if (chooser->isVisible())
                chooser->reject();
        };
    };
    onNextModal(answer("guess", "Chat"));
    button("changeCodeButton")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The code in force is not right."));
    EXPECT_TRUE(lastSession().settingsLock().secretCode().accepts(QStringLiteral("maison42")));

    onNextModal(answer("MAISON42", "Chat"));
    button("changeCodeButton")->click();
    EXPECT_TRUE(lastSession().settingsLock().secretCode().accepts(QStringLiteral("chat")));
    EXPECT_FALSE(lastSession().settingsLock().secretCode().accepts(QStringLiteral("maison42")));
    EXPECT_TRUE(readSecretCode(data.folder().secretCodeFile()).code.accepts(QStringLiteral("CHAT")));
}

} // namespace
