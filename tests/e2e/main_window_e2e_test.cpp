// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_driver.h"
#include "browser_processes.h"
#include "core/clock.h"
#include "filter/secret_code.h"
#include "gui/editors/black_list_window.h"
#include "gui/main_window.h"
#include "gui/planning_window.h"
#include "gui/settings_lock_window.h"
#include "gui/system_beeper.h"
#include "lock_dialog.h"
#include "named_child.h"
#include "open_plan.h"
#include "planning_cells.h"
#include "platform/chromium/chromium_windows.h"
#include "platform/x11/x11_desktop_windows.h"
#include "qt_printers.h"
#include "scripted_dialogs.h"
#include "session/filter_session.h"
#include "temp_data_folder.h"
#include "test_browser.h"
#include "titled_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The main window, drawn nowhere, watching the test desktop's real Chromium and windows.
class MainWindowE2E : public testing::Test {
protected:
    void SetUp() override
    {
        // The browser this process starts takes them from its environment, as Sentrel's does.
        const QProcessEnvironment scratch = testBrowserScratch();
        for (const QString& name : scratch.keys())
            qputenv(name.toLatin1().constData(), scratch.value(name).toUtf8());
        ASSERT_TRUE(
            writeSecretCode(data.folder().secretCodeFile(), SecretCode::fromCode(QStringLiteral("x"))).ok());
        data.writeFile(QStringLiteral("plan.don"), kPlanOpenAllDay);
        waitClearOfMidnight();
    }

    // Loads the window once the test has put its files in the data folder.
    Form1& load()
    {
        const SessionGround ground{data.folder(), browser, desktop, beeper};
        session = std::make_unique<FilterSession>(data.openSites(), ground);
        form = std::make_unique<Form1>(*session, SystemServices{ground, dialogs, clock, [](int) {}, {}});
        EXPECT_TRUE(form->Form_Load());
        return *form;
    }

    // The window's browser, started as a window on it is asked for, and the driver on it.
    void startBrowser()
    {
        browser.openWindow(QStringLiteral("about:blank"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.connect(driverPortIn(profile.path())); }, 30000))
            << "the browser does not answer";
    }

    TempDataFolder data;
    BrowserProfile profile;
    ChromiumWindows browser{testBrowserSettings(profile.path())};
    BrowserDriver driver;
    X11DesktopWindows desktop;
    ScriptedDialogs dialogs;
    SystemClock clock;
    SystemBeeper beeper;
    std::unique_ptr<FilterSession> session;
    std::unique_ptr<Form1> form;
};

TEST_F(MainWindowE2E, APagePassedInTheRealBrowserIsShownInTheHistory)
{
    const QString address = qEnvironmentVariable("TOLVANE_E2E_PAGES_URL") + QStringLiteral("/clean.html");
    startBrowser();
    Form1& window = load();

    driver.openTab(address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return session->history().contains(address); }, 10000));
    EXPECT_TRUE(
        named<QPlainTextEdit>(window, "journal")->toPlainText().split(QLatin1Char('\n')).contains(address));
}

// A page that makes its own address longer than any a person types, and a new one again and again:
// what Sentrel reads of it is its start, and the history keeps to its budget, journal with it.
TEST_F(MainWindowE2E, AnAddressAPageKeepsMakingIsCutToItsStartAndTheHistoryKeepsToItsBudget)
{
    const QString page = qEnvironmentVariable("TOLVANE_E2E_PAGES_URL") + QStringLiteral("/pushes.html");
    startBrowser();
    Form1& window = load();
    const std::string tab = driver.openTab(page.toStdString());

    // Lines have left the history once its first line is no longer the first ever recorded.
    const auto linesLeft = [&] { return session->history().mark().startLine > 0; };
    // The page's addresses are "?n=" and a number, "&" and 10,000 x: what is read must be the
    // start of one.
    const QRegularExpression startOfAnAddress(QLatin1Char('^') + QRegularExpression::escape(page) +
                                              QStringLiteral("(\\?n=\\d+&x*)?$"));
    qsizetype longestRead = 0;
    QStringList notAStart;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<BrowserWindowList> windows = browser.windows();
            for (const auto& seen : *windows) {
                const QString address = seen->LocationURL().value_or(QString());
                if (!address.startsWith(page))
                    continue;
                longestRead = std::max(longestRead, address.size());
                if (!startOfAnAddress.match(address).hasMatch())
                    notAStart << address.left(80);
            }
            return linesLeft() && driver.addressOf(tab).size() > 10000;
        },
        120000))
        << "history: " << session->history().text().size() << " characters";
    EXPECT_TRUE(notAStart.isEmpty()) << notAStart.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(longestRead, 4096);

    const VisitHistory& history = session->history();
    EXPECT_LE(history.text().size() * 2, VisitHistory::kBudgetBytes);
    EXPECT_GT(history.text().size() * 2, VisitHistory::kBudgetBytes / 2);
    // journal shows the history as it is, the lines that left taken out.
    EXPECT_EQ(named<QPlainTextEdit>(window, "journal")->toPlainText(),
              QString(history.text()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

TEST_F(MainWindowE2E, AnAddressSavedInTheBlackListEditorIsBlockedInTheRealBrowser)
{
    const QString address = qEnvironmentVariable("TOLVANE_E2E_PAGES_URL") + QStringLiteral("/later.html");
    startBrowser();
    Form1& window = load();

    Form2& lock = openLockDialog(window);
    pressWithCode(lock, "Command4", QStringLiteral("x"));
    named<QPushButton>(lock, "Command2")->click();
    ASSERT_NE(window.findChild<Form4*>(), nullptr);
    Form4& editor = *window.findChild<Form4*>();
    named<QLineEdit>(editor, "Text2")->setText(address);
    named<QPushButton>(editor, "Command1")->click();
    ASSERT_EQ(dialogs.lastText(), QStringLiteral("The Web site is added..."));

    const std::string tab = driver.openTab(address.toStdString());
    const std::string warningPage = QUrl::fromLocalFile(data.folder().warningPage()).toString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.addressOf(tab) == warningPage; }, 10000))
        << driver.addressOf(tab);
}

TEST_F(MainWindowE2E, WithTheFilterOffNoProgramIsClosed)
{
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    load();
    session->setFilterOn(false);

    TitledWindow solitaire(QStringLiteral("Solitaire"));
    QTest::qWait(1500);
    EXPECT_TRUE(solitaire.open()) << "closed while the filter was off";
    session->setFilterOn(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !solitaire.open(); }, 5000))
        << "not closed once the filter was on";
}

TEST_F(MainWindowE2E, AProgramTitleCapturedIsClosedByTheRunningCloser)
{
    Form1& window = load();
    ASSERT_TRUE(session->settingsLock().unlock(QStringLiteral("x"), clock.now()));
    TitledWindow notes(QStringLiteral("Bloc-notes"));
    // The process counts as running once the event loop has heard that it started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notes.open(); }, 5000));

    // The scripted box answers Yes.
    named<QAction>(window, "m_cap_prog")->trigger();
    ASSERT_TRUE(named<QTimer>(window, "Timer5")->isActive());
    const QString question =
        QStringLiteral("Voulez vous ajouter ce fichier ou ce programme à votre liste noire\n\rBloc-notes");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.shown().size() > 0; }, 10000));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().first().text, question);
    EXPECT_TRUE(data.readFile(QStringLiteral("programme.don")).startsWith("Bloc-notes\n\r\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notes.open(); }, 5000)) << "the captured program stayed open";
    named<QAction>(window, "m_cap_prog")->trigger();
}

TEST_F(MainWindowE2E, APlanSavedWithoutTodayClosesTheRealBrowserPageOnceLoaded)
{
    const QTime now = QTime::currentTime();
    if (now < QTime(1, 0, 30) || now > QTime(23, 59, 0))
        GTEST_SKIP() << "the whole-day plan does not allow this moment";
    const QString address = qEnvironmentVariable("TOLVANE_E2E_PAGES_URL") + QStringLiteral("/clean.html");
    data.writeFile(QStringLiteral("plan.don"),
                   "2-01:00:00 - 00:00:00;3-01:00:00 - 00:00:00;4-01:00:00 - 00:00:00;5-01:00:00 - 00:00:00;"
                   "6-01:00:00 - 00:00:00;7-01:00:00 - 00:00:00;1-01:00:00 - 00:00:00;\r\n");
    startBrowser();
    Form1& window = load();
    const std::string tab = driver.openTab(address.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->history().contains(address); }, 10000));

    ASSERT_TRUE(session->settingsLock().unlock(QStringLiteral("x"), clock.now()));
    named<QAction>(window, "m_plan")->trigger();
    ASSERT_NE(window.findChild<Form9*>(), nullptr);
    Form9& planning = *window.findChild<Form9*>();
    named<QPushButton>(planning, "Command3")->click();
    // Today's two marks cleared: the plan leaves out today.
    const int today = QDate::currentDate().dayOfWeek() - 1;
    planCell(planning, today, 0)->click();
    planCell(planning, today, 23)->click();
    named<QLineEdit>(planning, "Text2")->setText(QStringLiteral("X"));
    named<QPushButton>(planning, "Command1")->click();
    const QByteArray written = data.readFile(QStringLiteral("plan.don"));
    const QByteArray todayCode = QByteArray::number(PlanningGrid::dayCode(today)) + '-';
    EXPECT_FALSE(written.startsWith(todayCode) || written.contains(';' + todayCode)) << written.constData();
    EXPECT_TRUE(written.endsWith(";\r\n"));

    // The running filter keeps the plan it has until it is told to load the new one.
    QTest::qWait(1000);
    EXPECT_EQ(driver.addressOf(tab), address.toStdString());
    named<QAction>(window, "m_charger_plan")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.addressOf(tab).empty(); }, 10000))
        << driver.addressOf(tab);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
