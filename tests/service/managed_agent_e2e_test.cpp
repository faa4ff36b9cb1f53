// SPDX-License-Identifier: GPL-3.0-or-later
// The real Sentrel in a throw-away child's account on the test desktop, as the agent of the real
// sentreld, with a stand-in for logind: what the child tries against it from its own account.
#include "core_application.h"
#include "desktop.h"
#include "logind_stand_in_process.h"
#include "open_plan.h"
#include "screen_reader.h"
#include "sentreld_fixture.h"
#include "tray_menu.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("tolvane");

class ManagedAgentE2E : public SentreldTest {
protected:
    void SetUp() override
    {
        SentreldTest::SetUp();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under scripts/e2e-env";
        ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
        ASSERT_EQ(sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Tulip 7\nTulip 7\n").exitCode,
                  0);
    }

    void TearDown() override
    {
        for (QProcess* process : {&m_agent, &m_browser}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        SentreldTest::TearDown();
    }

    // The child's session c1 is in front of the screen, as the login manager's stand-in tells.
    void childAtTheScreen()
    {
        m_logind = std::make_unique<LogindStandInProcess>(
            QStringLiteral(LOGIND_STAND_IN), busAddress(),
            QStringList{QStringLiteral("c1:%1:x11:active").arg(m_child.uid())});
        ASSERT_TRUE(m_logind->ready());
    }

    // ... with a plan open all day, and its Sentrel running.
    void childAtTheScreenInTheAllowedTime(const QProcessEnvironment& extra = {})
    {
        ASSERT_NO_FATAL_FAILURE(openThePlanAllDay());
        ASSERT_NO_FATAL_FAILURE(childAtTheScreen());
        ASSERT_NO_FATAL_FAILURE(startAgent(extra));
    }

    // The child's desktop session has its assistive technologies on: what Sentrel shows can be
    // read as a screen reader reads it.
    void startScreenReader()
    {
        ensureCoreApplication();
        m_reader = std::make_unique<ScreenReader>(
            m_child.home(),
            [this](QProcess& process, const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& extra) { startAsChild(process, program, arguments, extra); });
        ASSERT_TRUE(m_reader->ready()) << "the child's session bus or its accessibility bus did not come up "
                                          "(at-spi2-core installed?)";
    }

    // The tip a person reads on resting the pointer on Sentrel's icon, as the screen reader tells
    // it; empty when none shows. Qt tells a screen reader nothing of the icon itself, a window
    // embedded in the notification area's: its tip is read off the one it shows.
    QString tipOnTheIcon()
    {
        const auto shownTip = [&] {
            const auto isTip = [](const ScreenReader::Accessible& shown) {
                return shown.role == QLatin1String("tool tip");
            };
            return m_reader->find(
                m_agent.processId(),
                [&](const ScreenReader::Accessible& shown) { return isTip(shown) && shown.showing; }, isTip);
        };
        // Away first, until the tip of an earlier rest is gone: the one read is shown anew.
        tray::pointAwayFromIcon();
        desktop::waitFor([&] { return !shownTip(); }, 5000);
        tray::pointAtIcon(kProgram);
        std::optional<ScreenReader::Accessible> tip;
        desktop::waitFor([&] { return (tip = shownTip()).has_value(); }, 5000);
        return tip ? tip->name : QString();
    }

    static int minutesIn(const QString& tip)
    {
        static const QRegularExpression minutesLeft(QStringLiteral("^Sentrel: (\\d+) min left today$"));
        const QRegularExpressionMatch found = minutesLeft.match(tip);
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    }

    // The minutes left of `allowed` today, as the tip is to tell them: fewer when the plan's end at
    // midnight comes first.
    int minutesLeftOf(int allowed)
    {
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 untilMidnight = now.secsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
        return std::min(allowed - minutesToday(), static_cast<int>((untilMidnight + 59) / 60));
    }

    // Waits until the tip tells what is left of `allowed` minutes today.
    ::testing::AssertionResult tipTellsWhatIsLeftOf(int allowed)
    {
        QString tip;
        int expected = -1;
        if (desktop::waitFor(
                [&] {
                    tip = tipOnTheIcon();
                    expected = minutesLeftOf(allowed);
                    return minutesIn(tip) == expected;
                },
                30000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the tip says \"" << qPrintable(tip) << "\", not " << expected
                                             << " min left of " << allowed;
    }

    // Whether Sentrel shows a notice that says `text`.
    bool showsNotice(const QString& text)
    {
        return m_reader
            ->find(m_agent.processId(),
                   [&](const ScreenReader::Accessible& shown) { return shown.showing && shown.name == text; })
            .has_value();
    }

    void startAgent(const QProcessEnvironment& extra = {})
    {
        m_agent.setProcessChannelMode(QProcess::ForwardedChannels);
        startAsChild(m_agent, QStringLiteral(TOLVANE_BINARY), {}, extra);
        ASSERT_TRUE(m_agent.waitForStarted());
    }

    // A program the table of browsers names, run by the child beside Sentrel: sleep, under a
    // browser's name.
    void startBrowser()
    {
        const QString browserFile = m_scratch.filePath(QStringLiteral("chromium"));
        if (!QFileInfo::exists(browserFile)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/bin/sleep"), browserFile));
        }
        startAsChild(m_browser, browserFile, {QStringLiteral("600")});
        ASSERT_TRUE(m_browser.waitForStarted());
    }

    // A number that sentrelctl status tells of the child, found by `pattern`; -1 when not told.
    int statusNumber(const QString& pattern)
    {
        const Outcome status = sentrelctl({QStringLiteral("status"), m_child.name()});
        const QRegularExpressionMatch found = QRegularExpression(pattern).match(status.out);
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    }

    // How long ago the service last heard the agent; -1 when never.
    int agentHeardAgo() { return statusNumber(QStringLiteral("Agent seen: (\\d+) s ago")); }
    int minutesToday() { return statusNumber(QStringLiteral("Minutes used today: (\\d+)")); }

    bool agentHeardWithin(int milliseconds)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < milliseconds) {
            const int ago = agentHeardAgo();
            if (ago >= 0 && ago < 5)
                return true;
            QThread::msleep(500);
        }
        return false;
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<LogindStandInProcess> m_logind;
    QProcess m_agent;
    QProcess m_browser;
    std::unique_ptr<ScreenReader> m_reader;
};

TEST_F(ManagedAgentE2E, KillingTheRealSentrelCostsTheBrowsersThenTheSessionAndNoMinutes)
{
    ASSERT_NO_FATAL_FAILURE(childAtTheScreenInTheAllowedTime());
    LogindStandInProcess& logind = *m_logind;
    ASSERT_TRUE(agentHeardWithin(60000)) << "the child's Sentrel never spoke to the service";
    // It took the service's rules: the child's own folder holds none of them.
    const DataFolder own(m_child.home() + QStringLiteral("/.local/share/vardel"));
    EXPECT_FALSE(QFileInfo::exists(own.sitesDatabase()));
    EXPECT_FALSE(QFileInfo::exists(own.secretCodeFile()));

    // A browser Sentrel did not start cannot be watched: it is ended while Sentrel runs, and
    // the session is left alone.
    ASSERT_NO_FATAL_FAILURE(startBrowser());
    EXPECT_TRUE(m_browser.waitForFinished(15000)) << "a browser Sentrel did not start lived on beside it";
    QThread::sleep(5);
    EXPECT_FALSE(logind.waitForCall("c1", 0).contains("c1"));

    // The child ends its Sentrel, as it may any process of its own, and starts a browser.
    EXPECT_EQ(run(QStringLiteral("kill"), {QString::number(m_agent.processId())}, true).exitCode, 0);
    QElapsedTimer silent;
    silent.start();
    EXPECT_TRUE(m_agent.waitForFinished(10000));
    ASSERT_NO_FATAL_FAILURE(startBrowser());
    EXPECT_TRUE(m_browser.waitForFinished(25000)) << "the browser outlived a silent agent";
    EXPECT_TRUE(logind.waitForCall("Terminate c1", 75000 - static_cast<int>(silent.elapsed()))
                    .contains("Terminate c1"));

    // Over a minute in front of the screen is counted, and a new start of Sentrel (a new login)
    // gives none of it back.
    const int used = minutesToday();
    EXPECT_GE(used, 1);
    startAgent();
    ASSERT_TRUE(agentHeardWithin(60000));
    EXPECT_GE(minutesToday(), used);
}

TEST_F(ManagedAgentE2E, ATimeZoneOfTheChildsChoiceMovesNoPlan)
{
    // The plan allows only the hour it is twelve hours from now, on that day: what the clock of
    // a session with TZ=Etc/GMT-12 says now.
    const QDateTime there = QDateTime::currentDateTime().addSecs(12 * 3600);
    const int day = there.date().dayOfWeek() % 7 + 1;
    const QString hour = there.time().toString(QStringLiteral("HH"));
    setPlan(QStringLiteral("%1-%2:00:00 - %2:59:59;").arg(day).arg(hour));
    ASSERT_NO_FATAL_FAILURE(childAtTheScreen());
    QProcessEnvironment shifted;
    shifted.insert(QStringLiteral("TZ"), QStringLiteral("Etc/GMT-12"));
    ASSERT_EQ(sentrelctl({QStringLiteral("when-over"), m_child.name(), QStringLiteral("lock")}).exitCode, 0);
    startAgent(shifted);
    ASSERT_TRUE(agentHeardWithin(60000));
    EXPECT_TRUE(m_logind->waitForCall("Lock c1", 15000).contains("Lock c1"));
}

TEST_F(ManagedAgentE2E, TheLockOfTheRealSentrelIsTheServicesAndItsQuitIsMeant)
{
    ASSERT_NO_FATAL_FAILURE(childAtTheScreenInTheAllowedTime());
    LogindStandInProcess& logind = *m_logind;
    const QString program = QStringLiteral("tolvane");
    ASSERT_TRUE(desktop::waitFor([&] { return desktop::hasTrayIcon(program); }, 60000))
        << qPrintable(desktop::windowsOfProgram(program));
    const QString attempts = childsRules() + QStringLiteral("/attempts");
    const QByteArray noneWrong = fileBytes(attempts);

    // A wrong code in Sentrel's own dialog is counted by the service, on its disk.
    ASSERT_FALSE(tray::openTheLock(program).isEmpty()) << "the secret-code dialog did not open from the menu";
    tray::typeCodeAndPress(QStringLiteral("tulip"), 2);
    EXPECT_TRUE(desktop::waitFor([&] { return fileBytes(attempts) != noneWrong; }, 10000));
    EXPECT_EQ(m_agent.state(), QProcess::Running);

    // The right one quits: the service hears that the silence to come is meant, and leaves the
    // session's browsers and the session alone.
    ASSERT_FALSE(tray::openTheLock(program).isEmpty());
    tray::typeCodeAndPress(QStringLiteral("TULIP 7"), 2);
    EXPECT_TRUE(m_agent.waitForFinished(15000)) << "Sentrel did not end";
    ASSERT_NO_FATAL_FAILURE(startBrowser());
    EXPECT_FALSE(m_browser.waitForFinished(25000)) << "the browser was ended after a meant quit";
    EXPECT_FALSE(logind.waitForCall("c1", 0).contains("c1"));
}

// The child asks for time in its own Sentrel, the parent grants less than asked, and the child's
// tray tells the time the service now allows; the limit its window shows is the service's.
TEST_F(ManagedAgentE2E, TimeAskedForInTheTrayAndGrantedReachesTheTipAndTheWindowShowsTheServicesLimit)
{
    ASSERT_NO_FATAL_FAILURE(startScreenReader());
    ASSERT_EQ(sentrelctl({QStringLiteral("limit"), m_child.name(), QStringLiteral("20")}).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(childAtTheScreenInTheAllowedTime(m_reader->sessionEnvironment()));
    ASSERT_TRUE(desktop::waitFor([&] { return desktop::hasTrayIcon(kProgram); }, 60000))
        << qPrintable(desktop::windowsOfProgram(kProgram));
    EXPECT_TRUE(tipTellsWhatIsLeftOf(20));

    const QString reason = QStringLiteral("Our class film is not finished");
    ASSERT_FALSE(tray::openAskForTime(kProgram).isEmpty()) << "the dialog to ask for time did not open";
    desktop::run(QStringLiteral("xdotool"),
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), reason});
    // 60 minutes is two below the first choice; the button to ask follows the choice.
    desktop::pressKeys({QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Down"),
                        QStringLiteral("Tab"), QStringLiteral("space")});
    EXPECT_TRUE(desktop::waitFor(
        [&] { return showsNotice(QStringLiteral("Your request went to your parents.")); }, 15000));
    const QString requests = sentrelctl({QStringLiteral("requests"), m_child.name()}).out;
    EXPECT_TRUE(requests.contains(QStringLiteral("  60 min  waiting  ") + reason + QLatin1Char('\n')))
        << qPrintable(requests);

    // The parent gives half of it: the tip grows by that, not by what was asked.
    ASSERT_EQ(sentrelctl({QStringLiteral("grant"), m_child.name(), QStringLiteral("30")}).exitCode, 0);
    EXPECT_TRUE(
        desktop::waitFor([&] { return showsNotice(QStringLiteral("A parent gave you more time.")); }, 15000));
    EXPECT_TRUE(tipTellsWhatIsLeftOf(50));

    // The window comes back from the tray with the limit the service keeps, granted time apart, and
    // follows the parent's change of it.
    const auto limitShown = [&] {
        const auto slider = m_reader->find(m_agent.processId(), [](const ScreenReader::Accessible& shown) {
            return shown.role == QLatin1String("slider") &&
                   shown.name == QLatin1String("End of Connection afterwards") && shown.showing;
        });
        return slider && slider->value ? static_cast<int>(*slider->value) : -1;
    };
    ASSERT_TRUE(tray::clickIconUntil(
        kProgram,
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")},
        [&] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }));
    EXPECT_TRUE(desktop::waitFor([&] { return limitShown() == 20; }, 15000)) << limitShown();
    ASSERT_EQ(sentrelctl({QStringLiteral("limit"), m_child.name(), QStringLiteral("45")}).exitCode, 0);
    EXPECT_TRUE(desktop::waitFor([&] { return limitShown() == 45; }, 15000)) << limitShown();
}

// A parent unlocked the settings at the child's screen and walked away: once the session locks, the
// settings are locked again, before the child is back.
TEST_F(ManagedAgentE2E, TheSettingsLockAgainWhenTheChildsSessionIsLocked)
{
    ASSERT_NO_FATAL_FAILURE(startScreenReader());
    QProcessEnvironment inItsSession = m_reader->sessionEnvironment();
    inItsSession.insert(QStringLiteral("XDG_SESSION_ID"), QStringLiteral("c1"));
    ASSERT_NO_FATAL_FAILURE(childAtTheScreenInTheAllowedTime(inItsSession));
    ASSERT_TRUE(desktop::waitFor([&] { return desktop::hasTrayIcon(kProgram); }, 60000))
        << qPrintable(desktop::windowsOfProgram(kProgram));
    const auto buttonReads = [&](const QString& caption) {
        return m_reader
            ->find(m_agent.processId(),
                   [&](const ScreenReader::Accessible& shown) {
                       return shown.showing && shown.role == QLatin1String("push button") &&
                              shown.name == caption;
                   })
            .has_value();
    };

    ASSERT_FALSE(tray::openTheLock(kProgram).isEmpty())
        << "the secret-code dialog did not open from the menu";
    tray::typeCodeAndPress(QStringLiteral("Tulip 7"), 1);
    ASSERT_TRUE(desktop::waitFor([&] { return buttonReads(QStringLiteral("Disable setting")); }, 15000))
        << "the right code did not unlock the settings";
    m_logind->setLocked(QStringLiteral("c1"), true);
    EXPECT_TRUE(desktop::waitFor([&] { return buttonReads(QStringLiteral("Enable setting")); }, 15000))
        << "the settings stayed unlocked behind the lock screen";
}

// The service does not answer: Sentrel takes no rules from the account's own folder and starts
// nothing, saying it waits; once the service is back, it goes on as its agent.
TEST_F(ManagedAgentE2E, WithTheServiceAwaySentrelWaitsForItAndTakesNoRulesOfItsOwn)
{
    stopDaemon();
    ASSERT_NO_FATAL_FAILURE(startAgent());
    const QString waiting = QStringLiteral("^Sentrel waits for its service$");
    EXPECT_TRUE(desktop::waitFor([&] { return !desktop::windowsNamed(waiting).isEmpty(); }, 20000))
        << "Sentrel does not say that it waits";
    EXPECT_FALSE(QFileInfo::exists(DataFolder(childsOwnFolder()).sitesDatabase()))
        << "Sentrel made rules of the account's own";
    EXPECT_TRUE(m_agent.state() == QProcess::Running);

    startDaemon();
    EXPECT_TRUE(agentHeardWithin(20000)) << "Sentrel did not go on once the service was back";
    EXPECT_TRUE(desktop::waitFor([&] { return desktop::windowsNamed(waiting).isEmpty(); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(DataFolder(childsOwnFolder()).sitesDatabase()));
}

} // namespace
