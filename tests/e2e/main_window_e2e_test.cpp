#include "browser_driver.h"
#include "core/clock.h"
#include "filter/secret_code.h"
#include "platform/chromium/chromium_windows.h"
#include "platform/x11/x11_desktop_windows.h"
#include "qt_printers.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/system_beeper.h"
#include "temp_data_folder.h"
#include "titled_window.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The main window, drawn nowhere, watching the test desktop's real Chromium and windows.
TEST(MainWindowE2E, APagePassedInTheRealBrowserIsShownInTheHistory)
{
    const auto port = static_cast<unsigned short>(qEnvironmentVariableIntValue("TOLVANE_E2E_DEVTOOLS_PORT"));
    const QString address = qEnvironmentVariable("TOLVANE_E2E_PAGES_URL") + QStringLiteral("/clean.html");
    BrowserDriver driver(port);
    ASSERT_TRUE(driver.connected());
    driver.closeAllTabs();

    TempDataFolder data;
    ASSERT_TRUE(
        writeSecretCode(data.folder().secretCodeFile(), SecretCode::fromCode(QStringLiteral("x"))).ok());
    BrowserSettings settings;
    settings.devtoolsPort = port;
    ChromiumWindows browser(settings);
    ScriptedDialogs dialogs;
    SystemClock clock;
    SystemBeeper beeper;
    X11DesktopWindows desktop;
    Form1 form(data.openSites(), {data.folder(), dialogs, clock, browser, desktop, beeper, [](int) {}});
    ASSERT_TRUE(form.Form_Load());

    driver.openTab(address.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.visitHistory.contains(address); }, 10000));
    EXPECT_TRUE(form.journal->toPlainText().split(QLatin1Char('\n')).contains(address));
}

TEST(MainWindowE2E, WithTheFilterOffNoProgramIsClosed)
{
    TempDataFolder data;
    ASSERT_TRUE(
        writeSecretCode(data.folder().secretCodeFile(), SecretCode::fromCode(QStringLiteral("x"))).ok());
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    ChromiumWindows browser(BrowserSettings{});
    X11DesktopWindows desktop;
    ScriptedDialogs dialogs;
    SystemClock clock;
    SystemBeeper beeper;
    Form1 form(data.openSites(), {data.folder(), dialogs, clock, browser, desktop, beeper, [](int) {}});
    ASSERT_TRUE(form.Form_Load());
    form.Timer3->stop();

    TitledWindow solitaire(QStringLiteral("Solitaire"));
    QTest::qWait(1500);
    EXPECT_TRUE(solitaire.open()) << "closed while the filter was off";
    form.Timer3->start();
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
