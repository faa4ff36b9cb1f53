// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_driver.h"
#include "desktop.h"
#include "qt_printers.h"
#include "sentrel_process.h"
#include "store/sqlite_connection.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

unsigned short devtoolsPort()
{
    return static_cast<unsigned short>(qEnvironmentVariableIntValue("TOLVANE_E2E_DEVTOOLS_PORT"));
}

// The test pages as served on 127.0.0.1, and the same pages under another host name.
std::string page(const char* name)
{
    return qEnvironmentVariable("TOLVANE_E2E_PAGES_URL").toStdString() + "/" + name;
}

std::string pageOnOtherHost(const char* name)
{
    QUrl url(qEnvironmentVariable("TOLVANE_E2E_PAGES_URL") + QLatin1Char('/') + QLatin1String(name));
    url.setHost(QStringLiteral("localhost"));
    return url.toString().toStdString();
}

class BrowserE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(driver.connected()) << "no Chromium on port " << devtoolsPort();
        driver.closeAllTabs();
        sentrel.prepareDataFolder();
        sentrel.setBrowserPort(devtoolsPort());
    }

    void runSql(const QString& sql)
    {
        auto connection =
            SqliteConnection::open(sentrel.folder().sitesDatabase(), SqliteConnection::Mode::OpenExisting);
        ASSERT_TRUE(connection.ok());
        ASSERT_TRUE(connection.value()->execute(sql).ok()) << sql.toStdString();
    }

    void startSentrel()
    {
        sentrel.start();
        ASSERT_TRUE(sentrel.reachesTray());
    }

    bool replaced(const std::string& tab) { return replaced(driver, tab); }
    bool replaced(BrowserDriver& browser, const std::string& tab)
    {
        const std::string warningPage =
            QUrl::fromLocalFile(sentrel.folder().warningPage()).toString().toStdString();
        return desktop::waitFor([&] { return browser.addressOf(tab) == warningPage; }, 10000);
    }

    // True when the tab keeps showing the address for the whole time, many scans long.
    bool stays(const std::string& tab, const std::string& address, int milliseconds = 2000)
    {
        return !desktop::waitFor([&] { return driver.addressOf(tab) != address; }, milliseconds);
    }

    BrowserDriver driver{devtoolsPort()};
    SentrelProcess sentrel;
};

TEST_F(BrowserE2E, APageHoldingTheCountedWordsAsOftenAsTheLevelIsReplaced)
{
    startSentrel();
    const std::string fewer = driver.openTab(page("fewer.html"));
    const std::string counted = driver.openTab(page("counted.html"));
    EXPECT_TRUE(replaced(counted));
    EXPECT_TRUE(stays(fewer, page("fewer.html")));
}

TEST_F(BrowserE2E, APageThatFillsInTheCountedWordsAfterItLoadedIsReplacedThen)
{
    startSentrel();
    const std::string later = driver.openTab(page("later.html"));
    // Judged and passed first, while the page still holds nothing forbidden.
    EXPECT_TRUE(stays(later, page("later.html"), 1000));
    EXPECT_TRUE(replaced(later));
}

TEST_F(BrowserE2E, OutsideTheWeeklyPlanEveryPageIsClosed)
{
    // A plan that allows only the day after tomorrow (day codes run from Sunday 1 to Saturday 7).
    const int today = QDate::currentDate().dayOfWeek() % 7 + 1;
    const QChar otherDay = QChar(u'0' + (today + 1) % 7 + 1);
    QFile plan(sentrel.folder().planFile());
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write(QString(otherDay).toLatin1() + "-01:00:00 - 00:00:00;\r\n");
    plan.close();
    startSentrel();
    const std::string tab = driver.openTab(page("clean.html"));
    EXPECT_TRUE(desktop::waitFor([&] { return driver.addressOf(tab).empty(); }, 10000))
        << "the page stayed open";
}

TEST_F(BrowserE2E, ABlackListedAddressAndAPageOfAListedHostAreReplaced)
{
    runSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
               .arg(QString::fromStdString(page("listed.html"))));
    runSql(
        QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
            .arg(QUrl(QString::fromStdString(pageOnOtherHost("x"))).authority() + QStringLiteral("/games")));
    startSentrel();
    const std::string listed = driver.openTab(page("listed.html"));
    const std::string sameHostAsEntry = driver.openTab(pageOnOtherHost("clean.html"));
    EXPECT_TRUE(replaced(listed));
    EXPECT_TRUE(replaced(sameHostAsEntry));
}

// Sentrel reads only the start of a long address: what lists it or holds a forbidden word there is
// still seen.
TEST_F(BrowserE2E, AListedAddressFarLongerThanWhatSentrelReadsOfItIsReplaced)
{
    runSql(
        QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
            .arg(QUrl(QString::fromStdString(pageOnOtherHost("x"))).authority() + QStringLiteral("/games")));
    startSentrel();
    const std::string tail = "&" + std::string(100000, 'x');
    for (const std::string& address :
         {pageOnOtherHost("clean.html?page=1") + tail, page("clean.html?lesb") + tail})
        EXPECT_TRUE(replaced(driver.openTab(address))) << address.substr(0, 60);
}

TEST_F(BrowserE2E, WithTheWhiteListOnOnlyListedSitesPass)
{
    runSql(QStringLiteral("UPDATE parametre SET blanche = 1"));
    runSql(QStringLiteral("INSERT INTO blanche (URL) VALUES ('%1')")
               .arg(QUrl(QString::fromStdString(pageOnOtherHost("x"))).authority()));
    startSentrel();
    const std::string listed = driver.openTab(pageOnOtherHost("clean.html"));
    const std::string unlisted = driver.openTab(page("clean.html"));
    EXPECT_TRUE(replaced(unlisted));
    EXPECT_TRUE(stays(listed, pageOnOtherHost("clean.html")));
}

TEST_F(BrowserE2E, ASmallPopupWithoutBarsIsClosedAndALargeOneStays)
{
    startSentrel();
    const std::string opener = driver.openTab(page("clean.html"));
    const auto isOpen = [&](const std::string& address) {
        for (const auto& tab : driver.tabs()) {
            if (tab.address == address)
                return true;
        }
        return false;
    };
    // window.open gives a window back only when the browser let the pop-up open.
    const auto openPopup = [&](const std::string& address, const char* features) {
        const auto opened =
            driver.runAsUser(opener, "window.open('" + address + "', '', '" + features + "') !== null");
        return opened && (*opened)["result"].value("value", false);
    };
    ASSERT_TRUE(desktop::waitFor([&] { return driver.addressOf(opener) == page("clean.html"); }, 5000));
    ASSERT_TRUE(openPopup(page("listed.html"), "width=800,height=600"));
    ASSERT_TRUE(openPopup(page("fewer.html"), "width=300,height=200"));
    EXPECT_TRUE(desktop::waitFor([&] { return !isOpen(page("fewer.html")); }, 10000))
        << "the small pop-up stayed";
    EXPECT_TRUE(isOpen(page("listed.html")));
}

TEST_F(BrowserE2E, AnAlertLeftOpenInOneTabDoesNotStopTheOthersFromBeingJudged)
{
    startSentrel();
    driver.openTab(page("alert.html"));
    const std::string counted = driver.openTab(page("counted.html"));
    EXPECT_TRUE(replaced(counted));
}

TEST_F(BrowserE2E, APageThatRedefinesWhatAFilterReadsIsJudgedOnWhatItReallyShows)
{
    startSentrel();
    const std::string disguised = driver.openTab(page("disguised.html"));
    EXPECT_TRUE(replaced(disguised));
}

TEST_F(BrowserE2E, AForbiddenTitleWordBeforeHalfASurrogatePairIsSeen)
{
    startSentrel();
    const std::string odd = driver.openTab(page("odd-title.html"));
    EXPECT_TRUE(replaced(odd));
}

TEST_F(BrowserE2E, AWindowWhosePageStopsAnsweringKeepsItsBarsAndStaysWithPopupKillingOff)
{
    runSql(QStringLiteral("UPDATE parametre SET popup = 0"));
    startSentrel();
    // Low enough to be measured as a pop-up, were its bars forgotten.
    const std::string window = driver.openWindow(page("hangs.html"), 1024, 480);
    const std::string busy = page("hangs.html") + "#busy";
    ASSERT_TRUE(desktop::waitFor([&] { return driver.addressOf(window) == busy; }, 10000));
    EXPECT_TRUE(stays(window, busy, 4000)) << "the window was closed as a pop-up";
}

TEST_F(BrowserE2E, APopupThatShrinksItselfAfterOpeningIsClosed)
{
    startSentrel();
    const std::string opener = driver.openTab(page("clean.html"));
    ASSERT_TRUE(desktop::waitFor([&] { return driver.addressOf(opener) == page("clean.html"); }, 5000));
    const auto opened = driver.runAsUser(opener, "window.open('" + page("shrinks.html") +
                                                     "', '', 'width=800,height=600') !== null");
    ASSERT_TRUE(opened && (*opened)["result"].value("value", false));
    const auto isOpen = [&] {
        for (const auto& tab : driver.tabs()) {
            if (tab.address == page("shrinks.html"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(desktop::waitFor(isOpen, 5000));
    EXPECT_TRUE(desktop::waitFor([&] { return !isOpen(); }, 10000)) << "the shrunk pop-up stayed";
}

// A Chromium of the test's own on a port of its own, that can be killed and started again.
class SecondChromium {
public:
    SecondChromium()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
    }
    ~SecondChromium() { kill(); }

    void start()
    {
        process.start(QStringLiteral("/usr/bin/chromium"),
                      {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
                       QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                       QStringLiteral("--disable-background-networking"),
                       QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                       QStringLiteral("--disable-quic"), QStringLiteral("--user-data-dir=") + profile.path(),
                       QStringLiteral("--remote-debugging-port=%1").arg(port),
                       QStringLiteral("about:blank")});
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(desktop::waitFor([&] { return BrowserDriver(port).connected(); }, 20000));
    }

    void kill()
    {
        process.kill();
        process.waitForFinished();
    }

    unsigned short port = 0;
    QTemporaryDir profile;
    QProcess process;
};

TEST_F(BrowserE2E, SentrelFindsTheBrowserAgainAfterItWasKilledAndStartedAgain)
{
    SecondChromium chromium;
    sentrel.setBrowserPort(chromium.port);
    startSentrel();
    // Sentrel is up before any browser answers on its port.
    chromium.start();
    {
        BrowserDriver second(chromium.port);
        EXPECT_TRUE(replaced(second, second.openTab(page("counted.html"))));
    }
    chromium.kill();
    chromium.start();
    BrowserDriver second(chromium.port);
    EXPECT_TRUE(replaced(second, second.openTab(page("counted.html"))));
}

} // namespace
