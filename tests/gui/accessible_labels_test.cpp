// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_checks.h"
#include "gui/choose_code_dialog.h"
#include "gui/editors/black_list_window.h"
#include "gui/editors/favourites_window.h"
#include "gui/editors/import_dialog.h"
#include "gui/editors/white_list_window.h"
#include "gui/help_browser.h"
#include "gui/help_window.h"
#include "gui/players/mp3_player_window.h"
#include "gui/settings_lock_window.h"
#include "gui/startup_window.h"
#include "gui_fixture.h"
#include "lock_dialog.h"
#include "named_child.h"
#include "qt_printers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class AccessibleLabelsTest : public GuiFixture {};

TEST_F(AccessibleLabelsTest, EveryLabelOfEveryWindowIsReadAsItShows)
{
    auto main = loadedMainWindow();
    Form2& lock = openLockDialog(*main);
    pressWithCode(lock, "Command4", QString::fromLatin1(kCode));
    for (const char* editor : {"Command2", "Command5", "Command3"})
        named<QPushButton>(lock, editor)->click();
    for (const char* item : {"m_favoris", "m_plan", "m_contact", "mm_lecteurmp3", "m_lecteurclip"})
        named<QAction>(*main, item)->trigger();
    named<QPushButton>(*main, "Command5")->click();
    named<QPushButton>(*main->findChild<Form12*>(), "Command1")->click();
    // The MP3 player's count shows a value once it has listed its titles.
    const QLabel* count = named<QLabel>(*main->findChild<Form3*>(), "Label3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !count->text().isEmpty(); }, 5000));

    QList<const QWidget*> windows{main.get()};
    for (QWidget* child : main->findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible())
            windows << child;
    }
    // The main window, the code dialog, the three list editors, the programs editor, the planning
    // editor, the two players, About, Help and the manual.
    QStringList kinds;
    for (const QWidget* window : windows)
        kinds << QString::fromLatin1(window->metaObject()->className());
    EXPECT_EQ(windows.size(), 12) << kinds.join(QLatin1Char(' ')).toStdString();
    for (const QWidget* window : windows)
        expectLabelsReadAsShown(*window);

    ImportDialog import(services());
    expectLabelsReadAsShown(import);
    ChooseCodeDialog choose(dialogs);
    expectLabelsReadAsShown(choose);
    Form8 startup(services());
    expectLabelsReadAsShown(startup);
}

} // namespace
