#include "browser_driver.h"
#include "core/clock.h"
#include "filter/secret_code.h"
#include "gui/editors/black_list_window.h"
#include "gui/main_window.h"
#include "gui/settings_lock_window.h"
#include "gui/system_beeper.h"
#include "platform/chromium/chromium_windows.h"
#include "platform/x11/x11_desktop_windows.h"
#include "qt_printers.h"
#include "scripted_dialogs.h"
#include "session/filter_session.h"
#include "temp_data_folder.h"
#include "titled_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

unsigned short devtoolsPort()
{
    return static_cast<unsigned short>(qEnvironmentVariableIntValue("TOLVANE_E2E_DEVTOOLS_PORT"));
}

// The main window, drawn nowhere, watching the test desktop's real Chromium and windows.
class MainWindowE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            writeSecretCode(data.folder().secretCodeFile(), SecretCode::fromCode(QStringLiteral("x"))).ok());
    }

    // Loads the window once the test has put its files in the data folder.
    Form1& load()
    {
        const SessionGround ground{data.folder(), browser, desktop, beeper};
        session = std::make_unique<FilterSession>(data.openSites(), ground);
        form = std::make_unique<Form1>(*session, SystemServices{ground, dialogs, clock, [](int) {}});
        EXPECT_TRUE(form->Form_Load());
        return *form;
    }

    TempDataFolder data;
    ChromiumWindows browser{
        BrowserSettings{devtoolsPort(), QString(), QStringLiteral("chromium"), QString()}};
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
    BrowserDriver driver(devtoolsPort());
    ASSERT_TRUE(driver.connected());
    driver.closeAllTabs();
    Form1& window = load();

    driver.openTab(address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.session().history().contains(address); }, 10000));
    EXPECT_TRUE(window.journal->toPlainText().split(QLatin1Char('\n')).contains(address));
}

TEST_F(MainWindowE2E, AnAddressSavedInTheBlackListEditorIsBlockedInTheRealBrowser)
{
    const QString address = qEnvironmentVariable("TOLVANE_E2E_PAGES_URL") + QStringLiteral("/later.html");
    BrowserDriver driver(devtoolsPort());
    ASSERT_TRUE(driver.connected());
    driver.closeAllTabs();
    Form1& window = load();

    window.showForm2();
    Form2& lock = *window.form2();
    lock.Text1->setText(QStringLiteral("x"));
    lock.Command4->click();
    lock.Command2->click();
    ASSERT_NE(window.form4(), nullptr);
    Form4& editor = *window.form4();
    editor.Text2->setText(address);
    editor.Command1->click();
    ASSERT_EQ(dialogs.lastText(), QStringLiteral("The Web site is added..."));

    const std::string tab = driver.openTab(address.toStdString());
    const std::string warningPage = QUrl::fromLocalFile(data.folder().warningPage()).toString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.addressOf(tab) == warningPage; }, 10000))
        << driver.addressOf(tab);
}

TEST_F(MainWindowE2E, WithTheFilterOffNoProgramIsClosed)
{
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    Form1& window = load();
    window.session().setFilterOn(false);

    TitledWindow solitaire(QStringLiteral("Solitaire"));
    QTest::qWait(1500);
    EXPECT_TRUE(solitaire.open()) << "closed while the filter was off";
    window.session().setFilterOn(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !solitaire.open(); }, 5000))
        << "not closed once the filter was on";
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
