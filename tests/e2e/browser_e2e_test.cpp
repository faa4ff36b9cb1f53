// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_driver.h"
#include "desktop.h"
#include "process_state.h"
#include "qt_printers.h"
#include "sentrel_process.h"
#include "store/sqlite_connection.h"
#include "test_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every process that descends from `ancestor`, as /proc tells.
std::vector<int> descendantsOf(int ancestor)
{
    std::map<int, int> parentOf;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (entry.toInt() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parentOf[entry.toInt()] = fields[1].toInt();
    }
    std::vector<int> found;
    for (const auto& [pid, parent] : parentOf) {
        int up = parent;
        for (int steps = 0; up > 1 && up != ancestor && steps < 64; ++steps)
            up = parentOf.contains(up) ? parentOf[up] : 0;
        if (up == ancestor)
            found.push_back(pid);
    }
    return found;
}

// The socket inodes that listen for TCP connections, on IPv4 and IPv6.
std::set<QByteArray> listeningTcpSockets()
{
    std::set<QByteArray> inodes;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            // State 0A is LISTEN; the inode is the tenth field.
            if (fields.size() > 9 && fields[3] == "0A")
                inodes.insert(fields[9]);
        }
    }
    return inodes;
}

// The programs among `processes` that hold one of `sockets`.
QStringList holdersOf(const std::vector<int>& processes, const std::set<QByteArray>& sockets)
{
    QStringList holders;
    for (const int pid : processes) {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
            char link[64] = {};
            const ssize_t size = readlink(qPrintable(fds + QLatin1Char('/') + fd), link, sizeof link - 1);
            const QByteArray target(link, size > 0 ? size : 0);
            if (target.startsWith("socket:[") && sockets.contains(target.mid(8, target.size() - 9)))
                holders << QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        }
    }
    return holders;
}

class BrowserE2E : public testing::Test {
protected:
    void SetUp() override
    {
        sentrel.prepareDataFolder();
        sentrel.useTestBrowser();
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

    // Sentrel, and the child's browser it starts when a window is asked for.
    void startSentrelAndBrowser()
    {
        startSentrel();
        ASSERT_TRUE(driver.connect(sentrel.openBrowser())) << "the browser Sentrel starts does not answer";
    }

    bool replaced(const std::string& tab) { return replaced(driver, tab); }
    bool replaced(BrowserDriver& browser, const std::string& tab)
    {
        const std::string warningPage =
            QUrl::fromLocalFile(sentrel.folder().warningPage()).toString().toStdString();
        return desktop::waitFor([&] { return browser.addressOf(tab) == warningPage; }, 10000);
    }

    // Success when the tab keeps showing the address for the whole time, many scans long; else
    // what it showed instead.
    testing::AssertionResult stays(const std::string& tab, const std::string& address,
                                   int milliseconds = 2000)
    {
        std::string shown = address;
        const bool left = desktop::waitFor(
            [&] {
                shown = driver.addressOf(tab);
                return shown != address;
            },
            milliseconds);
        if (left)
            return testing::AssertionFailure() << "the tab showed \"" << shown << "\" instead";
        return testing::AssertionSuccess();
    }

    BrowserDriver driver;
    SentrelProcess sentrel;
};

TEST_F(BrowserE2E, APageHoldingTheCountedWordsAsOftenAsTheLevelIsReplaced)
{
    startSentrelAndBrowser();
    const std::string fewer = driver.openTab(testPage("fewer.html"));
    const std::string counted = driver.openTab(testPage("counted.html"));
    EXPECT_TRUE(replaced(counted));
    EXPECT_TRUE(stays(fewer, testPage("fewer.html")));
}

TEST_F(BrowserE2E, TheCountedWordsInsideOpenShadowRootsAreCounted)
{
    startSentrelAndBrowser();
    EXPECT_TRUE(replaced(driver.openTab(testPage("shadowed.html"))));
}

TEST_F(BrowserE2E, APageThatFillsInTheCountedWordsAfterItLoadedIsReplacedThen)
{
    startSentrelAndBrowser();
    const std::string later = driver.openTab(testPage("later.html"));
    // Judged and passed first, while the page still holds nothing forbidden.
    EXPECT_TRUE(stays(later, testPage("later.html"), 1000));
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
    startSentrelAndBrowser();
    const std::string tab = driver.openTab(testPage("clean.html"));
    EXPECT_TRUE(desktop::waitFor([&] { return driver.addressOf(tab).empty(); }, 10000))
        << "the page stayed open";
}

TEST_F(BrowserE2E, ABlackListedAddressAndAPageOfAListedHostAreReplaced)
{
    runSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
               .arg(QString::fromStdString(testPage("listed.html"))));
    runSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
               .arg(QUrl(QString::fromStdString(testPageOnOtherHost("x"))).authority() +
                    QStringLiteral("/games")));
    startSentrelAndBrowser();
    const std::string listed = driver.openTab(testPage("listed.html"));
    const std::string sameHostAsEntry = driver.openTab(testPageOnOtherHost("clean.html"));
    EXPECT_TRUE(replaced(listed));
    EXPECT_TRUE(replaced(sameHostAsEntry));
}

// A page outside the web is replaced, whatever it holds; the pages a browser needs stay.
TEST_F(BrowserE2E, APageOutsideTheWebIsReplacedWhileTheNewTabPageAndABlankOneStay)
{
    startSentrelAndBrowser();
    // The browser opened on its new-tab page.
    ASSERT_EQ(driver.tabs().size(), 1u);
    const BrowserDriver::Tab newTab = driver.tabs().front();
    const std::string blank = driver.openTab("about:blank");
    const std::string framed =
        driver.openTab("data:text/html,<iframe src=\"" + testPage("counted.html") + "\"></iframe>");
    EXPECT_TRUE(replaced(framed));
    EXPECT_TRUE(stays(blank, "about:blank"));
    // Chromium itself takes it on to the page of the search engine it has.
    EXPECT_FALSE(
        desktop::waitFor([&] { return driver.addressOf(newTab.id).rfind("chrome://new", 0) != 0; }, 2000))
        << newTab.address << " became " << driver.addressOf(newTab.id);
}

// A frame the address rules stop blocks the page around it, whether it runs in the page's own
// process or, from another site, in one of its own; a page whose frame passes stays.
TEST_F(BrowserE2E, AFrameTheAddressRulesStopBlocksItsPageWhateverProcessItRunsIn)
{
    runSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
               .arg(QString::fromStdString(testPageOnOtherHost("listed.html"))));
    startSentrelAndBrowser();
    const std::string passing = testPage("framed.html?frame=fewer.html");
    const std::string passingTab = driver.openTab(passing);
    EXPECT_TRUE(replaced(driver.openTab(testPage("framed.html?host=localhost&frame=listed.html"))));
    EXPECT_TRUE(replaced(driver.openTab(testPage("framed.html?frame=clean.html%3Fs-e-x"))));
    EXPECT_TRUE(stays(passingTab, passing));
}

// The scan goes on judging what it last saw of a page until a look shows the new one: the
// warning page is loaded once all the same.
TEST_F(BrowserE2E, AReplacedPageLoadsTheWarningPageOnce)
{
    startSentrelAndBrowser();
    const std::string tab = driver.openTab("about:blank");
    const std::string session = driver.watch(tab);
    const std::string warningPage =
        QUrl::fromLocalFile(sentrel.folder().warningPage()).toString().toStdString();
    driver.navigate(session, testPage("framed.html?frame=clean.html%3Fs-e-x"));
    ASSERT_TRUE(replaced(tab));
    const auto warningPageLoads = [&] {
        return driver
            .takeEvents([&](const BrowserDriver::Event& event) {
                const BrowserDriver::Json& frame = event.params.value("frame", BrowserDriver::Json());
                return event.sessionId == session && event.method == "Page.frameNavigated" &&
                       frame.is_object() && !frame.contains("parentId") &&
                       frame.value("url", std::string()) == warningPage;
            })
            .size();
    };
    // Long enough for many scans and several looks.
    driver.waitForEvent([](const BrowserDriver::Event&) { return false; }, std::chrono::seconds(3));
    EXPECT_EQ(warningPageLoads(), 1U);
}

// A frame inside a frame of another process, in that frame's own process, and framed long after it:
// nothing but a look inside that frame finds it.
TEST_F(BrowserE2E, AFrameInsideAFrameOfAnotherProcessIsJudgedToo)
{
    startSentrelAndBrowser();
    EXPECT_TRUE(replaced(driver.openTab(testPage("framed.html?host=localhost&inner=clean.html%3Fs-e-x"))));
}

// A listed address, of a window or of a frame, is answered with the warning page before the
// browser sends its request: the listed page never reaches the browser, let alone its screen.
TEST_F(BrowserE2E, AListedAddressIsStoppedBeforeItsRequestIsSent)
{
    runSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
               .arg(QString::fromStdString(testPageOnOtherHost("listed.html"))));
    startSentrelAndBrowser();
    for (int visit = 0; visit < 10; ++visit)
        EXPECT_TRUE(
            replaced(driver.openTab(testPageOnOtherHost("listed.html") + "?visit=" + std::to_string(visit))));
    EXPECT_TRUE(replaced(driver.openTab(testPage("framed.html?host=localhost&frame=listed.html"))));
    QFile served(qEnvironmentVariable("TOLVANE_E2E_PAGES_LOG"));
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    const QByteArray requests = served.readAll();
    EXPECT_TRUE(requests.contains("GET /framed.html")) << requests.constData();
    EXPECT_FALSE(requests.contains("GET /listed.html")) << requests.constData();
}

// The address a browser not yet running is started for is judged as any other: a listed one never
// reaches the browser, though the browser had just started.
TEST_F(BrowserE2E, TheFirstAddressOfANewBrowserIsJudgedBeforeItIsFetched)
{
    runSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
               .arg(QString::fromStdString(testPageOnOtherHost("listed.html"))));
    startSentrel();
    const std::string first = testPageOnOtherHost("listed.html") + "?first";
    ASSERT_TRUE(driver.connect(sentrel.openBrowser({QString::fromStdString(first)})))
        << "the browser Sentrel starts does not answer";
    const std::string warningPage =
        QUrl::fromLocalFile(sentrel.folder().warningPage()).toString().toStdString();
    EXPECT_TRUE(desktop::waitFor(
        [&] {
            const std::vector<BrowserDriver::Tab> tabs = driver.tabs();
            return std::any_of(tabs.cbegin(), tabs.cend(),
                               [&](const BrowserDriver::Tab& tab) { return tab.address == warningPage; });
        },
        10000))
        << "the first address was not replaced";
    QFile served(qEnvironmentVariable("TOLVANE_E2E_PAGES_LOG"));
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    EXPECT_FALSE(served.readAll().contains("GET /listed.html?first"));
}

// Sentrel reads only the start of a long address: what lists it or holds a forbidden word there is
// still seen.
TEST_F(BrowserE2E, AListedAddressFarLongerThanWhatSentrelReadsOfItIsReplaced)
{
    runSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
               .arg(QUrl(QString::fromStdString(testPageOnOtherHost("x"))).authority() +
                    QStringLiteral("/games")));
    startSentrelAndBrowser();
    const std::string tail = "&" + std::string(100000, 'x');
    for (const std::string& address :
         {testPageOnOtherHost("clean.html?page=1") + tail, testPage("clean.html?lesb") + tail})
        EXPECT_TRUE(replaced(driver.openTab(address))) << address.substr(0, 60);
}

TEST_F(BrowserE2E, WithTheWhiteListOnOnlyListedSitesPass)
{
    runSql(QStringLiteral("UPDATE parametre SET blanche = 1"));
    runSql(QStringLiteral("INSERT INTO blanche (URL) VALUES ('%1')")
               .arg(QUrl(QString::fromStdString(testPageOnOtherHost("x"))).authority()));
    startSentrelAndBrowser();
    const std::string listed = driver.openTab(testPageOnOtherHost("clean.html"));
    const std::string unlisted = driver.openTab(testPage("clean.html"));
    EXPECT_TRUE(replaced(unlisted));
    EXPECT_TRUE(stays(listed, testPageOnOtherHost("clean.html")));
}

TEST_F(BrowserE2E, ASmallPopupWithoutBarsIsClosedAndALargeOneStays)
{
    startSentrelAndBrowser();
    const std::string opener = driver.openTab(testPage("clean.html"));
    const auto tabIds = [&] {
        std::set<std::string> ids;
        for (const auto& tab : driver.tabs())
            ids.insert(tab.id);
        return ids;
    };
    // window.open gives a window back only when the browser let the pop-up open.
    const auto openPopup = [&](const std::string& address, const char* features) {
        const auto opened =
            driver.runAsUser(opener, "window.open('" + address + "', '', '" + features + "') !== null");
        return opened && (*opened)["result"].value("value", false);
    };
    ASSERT_TRUE(desktop::waitFor([&] { return driver.addressOf(opener) == testPage("clean.html"); }, 5000));
    const std::set<std::string> before = tabIds();
    ASSERT_TRUE(openPopup(testPage("listed.html"), "width=800,height=600"));
    ASSERT_TRUE(openPopup(testPage("fewer.html"), "width=300,height=200"));
    // The pop-ups show nothing until Sentrel let their pages' requests go, so they are told apart
    // once the large one shows its page.
    std::vector<std::string> popups;
    std::ranges::set_difference(tabIds(), before, std::back_inserter(popups));
    ASSERT_EQ(popups.size(), 2U);
    std::string large;
    ASSERT_TRUE(desktop::waitFor(
        [&] {
            for (const std::string& popup : popups) {
                if (driver.addressOf(popup) == testPage("listed.html"))
                    large = popup;
            }
            return !large.empty();
        },
        10000))
        << "the large pop-up never showed its page";
    const std::string small = popups[0] == large ? popups[1] : popups[0];
    EXPECT_TRUE(desktop::waitFor([&] { return !tabIds().contains(small); }, 10000))
        << "the small pop-up stayed";
    EXPECT_TRUE(stays(large, testPage("listed.html")));
}

TEST_F(BrowserE2E, AnAlertLeftOpenInOneTabDoesNotStopTheOthersFromBeingJudged)
{
    startSentrelAndBrowser();
    driver.openTab(testPage("alert.html"));
    const std::string counted = driver.openTab(testPage("counted.html"));
    EXPECT_TRUE(replaced(counted));
}

TEST_F(BrowserE2E, APageThatRedefinesWhatAFilterReadsIsJudgedOnWhatItReallyShows)
{
    startSentrelAndBrowser();
    const std::string disguised = driver.openTab(testPage("disguised.html"));
    EXPECT_TRUE(replaced(disguised));
}

TEST_F(BrowserE2E, AForbiddenTitleWordBeforeHalfASurrogatePairIsSeen)
{
    startSentrelAndBrowser();
    const std::string odd = driver.openTab(testPage("odd-title.html"));
    EXPECT_TRUE(replaced(odd));
}

TEST_F(BrowserE2E, AWindowWhosePageStopsAnsweringKeepsItsBarsAndStaysWithPopupKillingOff)
{
    runSql(QStringLiteral("UPDATE parametre SET popup = 0"));
    startSentrelAndBrowser();
    // Low enough to be measured as a pop-up, were its bars forgotten.
    const std::string window = driver.openWindow(testPage("hangs.html"), 1024, 480);
    const std::string busy = testPage("hangs.html") + "#busy";
    ASSERT_TRUE(desktop::waitFor([&] { return driver.addressOf(window) == busy; }, 10000))
        << "the window shows \"" << driver.addressOf(window) << "\"";
    EXPECT_TRUE(stays(window, busy, 4000)) << "the window was closed as a pop-up";
}

TEST_F(BrowserE2E, APopupThatShrinksItselfAfterOpeningIsClosed)
{
    startSentrelAndBrowser();
    const std::string opener = driver.openTab(testPage("clean.html"));
    ASSERT_TRUE(desktop::waitFor([&] { return driver.addressOf(opener) == testPage("clean.html"); }, 5000));
    const auto opened = driver.runAsUser(opener, "window.open('" + testPage("shrinks.html") +
                                                     "', '', 'width=800,height=600') !== null");
    ASSERT_TRUE(opened && (*opened)["result"].value("value", false));
    const auto isOpen = [&] {
        for (const auto& tab : driver.tabs()) {
            if (tab.address == testPage("shrinks.html"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(desktop::waitFor(isOpen, 5000));
    EXPECT_TRUE(desktop::waitFor([&] { return !isOpen(); }, 10000)) << "the shrunk pop-up stayed";
}

// The browser is Sentrel's: when it ends, Sentrel starts it again only when a window is asked for,
// and watches it then as before.
TEST_F(BrowserE2E, ABrowserThatEndedIsStartedAgainWhenAskedAndWatchedThen)
{
    startSentrelAndBrowser();
    EXPECT_TRUE(replaced(driver.openTab(testPage("counted.html"))));
    const unsigned short ended = sentrel.driverPort();
    driver.closeBrowser();
    ASSERT_TRUE(desktop::waitFor([&] { return !BrowserDriver(ended).connected(); }, 10000))
        << "the browser did not end";
    EXPECT_FALSE(desktop::waitFor([&] { return driver.connect(sentrel.driverPort()); }, 3000))
        << "a browser came back unasked";
    ASSERT_TRUE(driver.connect(sentrel.openBrowser()));
    EXPECT_TRUE(replaced(driver.openTab(testPage("counted.html"))));
}

// What a child's menu entry runs, as it runs it.
int runLauncher(const QStringList& addresses)
{
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(QStringLiteral(TOLVANE_SOURCE_DIR "/scripts/tolvane-browser"),
                   QStringList{QStringLiteral("--")} + addresses);
    return launcher.waitForFinished(30000) ? launcher.exitCode() : -1;
}

// The launcher hands each address whole to the running Sentrel, which opens it in the browser it
// starts.
TEST_F(BrowserE2E, TheLauncherHandsEachAddressWholeToTheBrowserSentrelStarts)
{
    sentrel.start();
    ASSERT_TRUE(sentrel.reachesTray());
    const std::string commas = testPage("clean.html?a,b"), other = testPage("fewer.html");
    ASSERT_EQ(runLauncher({QString::fromStdString(commas), QString::fromStdString(other)}), 0);
    ASSERT_TRUE(desktop::waitFor([&] { return driver.connect(sentrel.driverPort()); }, 30000));
    const auto shows = [&](const std::string& address) {
        for (const auto& tab : driver.tabs()) {
            if (tab.address == address)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(desktop::waitFor([&] { return shows(commas) && shows(other); }, 10000));
}

// Where Sentrel does not run, the session bus starts it for the launcher, as the package's service
// file has it, and the addresses open once it answers.
TEST_F(BrowserE2E, TheLauncherHasTheSessionBusStartSentrelWhenItDoesNotRun)
{
    sentrel.leaveTheStartToTheBus();
    const std::string page = testPage("fewer.html");
    ASSERT_EQ(runLauncher({QString::fromStdString(page)}), 0);
    EXPECT_TRUE(sentrel.reachesTray());
    ASSERT_TRUE(desktop::waitFor([&] { return driver.connect(sentrel.driverPort()); }, 30000))
        << "the browser of the Sentrel the bus started does not answer";
    EXPECT_TRUE(desktop::waitFor(
        [&] {
            const auto tabs = driver.tabs();
            return std::any_of(tabs.cbegin(), tabs.cend(),
                               [&](const auto& tab) { return tab.address == page; });
        },
        10000));
}

// The browser Sentrel starts speaks to it on its pipe only, and ends with it: no other program
// can drive it, and none is left unwatched.
TEST_F(BrowserE2E, TheBrowserSentrelStartsListensOnNoPortAndEndsWithSentrel)
{
    sentrel.useTestBrowser(SentrelProcess::DriverPort::Closed);
    sentrel.start();
    ASSERT_TRUE(sentrel.reachesTray());
    ASSERT_EQ(runLauncher({QString::fromStdString(testPage("fewer.html"))}), 0);
    // Chromium's window carries the title of its page.
    ASSERT_TRUE(
        desktop::waitFor([] { return !desktop::windowsNamed(QStringLiteral("^Biology")).isEmpty(); }, 30000))
        << "the page did not open";
    const std::vector<int> browser = descendantsOf(static_cast<int>(sentrel.processId()));
    ASSERT_FALSE(browser.empty());
    EXPECT_EQ(holdersOf(browser, listeningTcpSockets()), QStringList());

    sentrel.stop();
    EXPECT_TRUE(
        desktop::waitFor([&] { return std::none_of(browser.begin(), browser.end(), processRuns); }, 10000))
        << "the browser outlived Sentrel";
}

// A browser the child starts beside Sentrel's cannot be watched: its windows are closed, whatever
// its family, while Sentrel's own browser goes on being watched.
TEST_F(BrowserE2E, BrowsersSentrelDidNotStartAreClosedWhileItsOwnKeepsWorking)
{
    startSentrelAndBrowser();
    QTemporaryDir profiles;
    QProcess chromium;
    chromium.start(qEnvironmentVariable("TOLVANE_E2E_BROWSER"),
                   {QStringLiteral("--user-data-dir=") + profiles.filePath(QStringLiteral("chromium")),
                    QString::fromStdString(testPage("clean.html"))});
    QProcess firefox;
    QDir(profiles.path()).mkdir(QStringLiteral("firefox"));
    firefox.start(QStringLiteral("firefox-esr"), {QStringLiteral("--no-remote"), QStringLiteral("--profile"),
                                                  profiles.filePath(QStringLiteral("firefox")),
                                                  QString::fromStdString(testPage("clean.html"))});
    ASSERT_TRUE(chromium.waitForStarted() && firefox.waitForStarted());
    EXPECT_TRUE(chromium.waitForFinished(30000)) << "the plain Chromium stayed";
    EXPECT_TRUE(firefox.waitForFinished(30000)) << "Firefox stayed";

    const std::string counted = driver.openTab(testPage("counted.html"));
    const std::string clean = driver.openTab(testPage("clean.html"));
    EXPECT_TRUE(replaced(counted));
    EXPECT_TRUE(stays(clean, testPage("clean.html")));
}

// The managed policy the package delivers, put in Chromium's policy folder for the test's time,
// unless a file of that name is there already; one the test did not put there is left alone.
class DeliveredChromiumPolicy {
public:
    DeliveredChromiumPolicy()
    {
        const QString delivered = QStringLiteral(TOLVANE_SOURCE_DIR "/packaging/chromium-policy.json");
        if (QFile::exists(kInstalled)) {
            m_inForce = fileBytes(kInstalled) == fileBytes(delivered);
            return;
        }
        m_ours = QDir().mkpath(QFileInfo(kInstalled).path()) && QFile::copy(delivered, kInstalled);
        m_inForce = m_ours;
    }
    ~DeliveredChromiumPolicy()
    {
        if (m_ours)
            QFile::remove(kInstalled);
    }
    bool inForce() const { return m_inForce; }

private:
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static inline const QString kInstalled = QStringLiteral("/etc/chromium/policies/managed/sentrel.json");
    bool m_ours = false;
    bool m_inForce = false;
};

// The policy takes the developer tools and incognito windows from the child, and leaves Sentrel's
// pipe working.
TEST_F(BrowserE2E, TheDeliveredPolicyRefusesTheDeveloperToolsAndIncognitoButNotSentrelsPipe)
{
    const DeliveredChromiumPolicy policy;
    if (!policy.inForce())
        GTEST_SKIP() << "another policy file of the same name is in /etc/chromium/policies/managed";
    startSentrelAndBrowser();
    const std::string tab = driver.openTab(testPage("clean.html"));
    EXPECT_EQ(driver.navigate(driver.watch(tab), "devtools://devtools/bundled/inspector.html"),
              "net::ERR_BLOCKED_BY_ADMINISTRATOR");

    // An incognito window asked of the running browser opens as a plain one.
    const std::string ownContext = driver.tabs().front().browserContextId;
    QProcess incognito;
    incognito.start(qEnvironmentVariable("TOLVANE_E2E_BROWSER"),
                    {QStringLiteral("--user-data-dir=") + sentrel.browserProfile(),
                     QStringLiteral("--incognito"), QString::fromStdString(testPage("fewer.html"))});
    ASSERT_TRUE(incognito.waitForFinished(30000));
    std::string context;
    ASSERT_TRUE(desktop::waitFor(
        [&] {
            for (const auto& shown : driver.tabs()) {
                if (shown.address == testPage("fewer.html"))
                    context = shown.browserContextId;
            }
            return !context.empty();
        },
        10000))
        << "no window opened";
    EXPECT_EQ(context, ownContext) << "the window is incognito";

    EXPECT_TRUE(replaced(driver.openTab(testPage("counted.html"))));
}

// A server whose certificate no authority signed, on 127.0.0.1: what a listed site reached by its
// address over HTTPS shows.
class UntrustedHttpsServer {
public:
    UntrustedHttpsServer()
    {
        const QString key = m_folder.filePath(QStringLiteral("key.pem"));
        const QString certificate = m_folder.filePath(QStringLiteral("certificate.pem"));
        if (QProcess::execute(QStringLiteral("openssl"),
                              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                               QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                               QStringLiteral("1"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=listed.example"), QStringLiteral("-keyout"), key,
                               QStringLiteral("-out"), certificate}) != 0)
            return;
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return;
        m_port = probe.serverPort();
        probe.close();
        m_server.start(QStringLiteral("openssl"),
                       {QStringLiteral("s_server"), QStringLiteral("-quiet"), QStringLiteral("-www"),
                        QStringLiteral("-accept"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                        QStringLiteral("-key"), key, QStringLiteral("-cert"), certificate});
        m_server.waitForStarted();
    }
    ~UntrustedHttpsServer()
    {
        m_server.kill();
        m_server.waitForFinished();
    }
    std::string address() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/"; }
    bool running() const { return m_port != 0 && m_server.state() == QProcess::Running; }

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    quint16 m_port = 0;
};

// The warning of a certificate the browser cannot trust offers no way on to the page.
TEST_F(BrowserE2E, TheDeliveredPolicyLetsNoCertificateWarningBeClickedThrough)
{
    const DeliveredChromiumPolicy policy;
    if (!policy.inForce())
        GTEST_SKIP() << "another policy file of the same name is in /etc/chromium/policies/managed";
    const UntrustedHttpsServer server;
    ASSERT_TRUE(server.running()) << "openssl cannot serve the test's certificate";
    startSentrelAndBrowser();
    const std::string tab = driver.openTab("about:blank");
    driver.navigate(driver.watch(tab), server.address());
    // The warning page says of itself whether it lets the child go on, once its strings are in.
    std::string overridable;
    desktop::waitFor(
        [&] {
            const std::optional<BrowserDriver::Json> said = driver.runAsUser(
                tab, "(() => { try { return String(loadTimeData.getBoolean('overridable')); } "
                     "catch (notYet) { return 'no warning yet'; } })()");
            overridable = said ? said->value("result", BrowserDriver::Json::object()).value("value", "") : "";
            return overridable == "true" || overridable == "false";
        },
        10000);
    EXPECT_EQ(overridable, "false");
}

} // namespace
