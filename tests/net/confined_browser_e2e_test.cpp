// SPDX-License-Identifier: GPL-3.0-or-later
// The real Sentrel and its real Chromium in a throw-away child's account on the test desktop,
// the real sentreld confining the child's network, all in a network and mount namespace this test
// makes for itself, with a web server of its own on the namespace's one address.
#include "console/bus_parents_service.h"
#include "core_application.h"
#include "desktop.h"
#include "logind_stand_in_process.h"
#include "open_plan.h"
#include "private_network.h"
#include "screen_reader.h"
#include "sentreld_fixture.h"
#include "service/net/browser_cgroup.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ConfinedBrowserE2E : public SentreldTest {
protected:
    ConfinedBrowserE2E() { m_machine.confineTheNetwork(); }

    void SetUp() override
    {
        ensureCoreApplication();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under scripts/e2e-env";
        SentreldTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(serveThePages());
        ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
        ASSERT_EQ(sentrelctl({QStringLiteral("code"), m_child.name()}, false, "Tulip 7\nTulip 7\n").exitCode,
                  0);
        ASSERT_NO_FATAL_FAILURE(openThePlanAllDay());
        m_logind = std::make_unique<LogindStandInProcess>(
            QStringLiteral(LOGIND_STAND_IN), busAddress(),
            QStringList{QStringLiteral("c1:%1:x11:active").arg(m_child.uid())});
        ASSERT_TRUE(m_logind->ready());
        // The child's session bus, on which its launcher reaches its Sentrel.
        m_reader = std::make_unique<ScreenReader>(
            m_child.home(),
            [this](QProcess& process, const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& extra) { startAsChild(process, program, arguments, extra); });
        ASSERT_TRUE(m_reader->ready());
    }

    void TearDown() override
    {
        for (QProcess* process : {&m_agent, &m_pages}) {
            process->kill();
            process->waitForFinished();
        }
        // The browser outlives its killed agent: every process of the child goes before its account.
        run(QStringLiteral("pkill"), {QStringLiteral("-KILL"), QStringLiteral("-u"), m_child.name()});
        desktop::waitFor(
            [&] {
                return run(QStringLiteral("pgrep"), {QStringLiteral("-u"), m_child.name()}).exitCode != 0;
            },
            10000);
        SentreldTest::TearDown();
        BrowserCgroups::remove(m_child.uid());
        if (!m_sliceWasThere)
            QDir().rmdir(QStringLiteral("/sys/fs/cgroup/sentrel.slice"));
    }

    // The test pages, served on the namespace's address by a server that logs each request.
    void serveThePages()
    {
        m_pages.setStandardErrorFile(m_scratch.filePath(QStringLiteral("requests.log")));
        m_pages.start(QStringLiteral("python3"),
                      {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                       kTestServer, QStringLiteral("8765"), QStringLiteral("--directory"),
                       QStringLiteral(TEST_PAGES)});
        ASSERT_TRUE(m_pages.waitForStarted());
        ASSERT_TRUE(desktop::waitFor(
            [] {
                return QProcess::execute(QStringLiteral("bash"),
                                         {QStringLiteral("-c"),
                                          QStringLiteral("exec 3<>/dev/tcp/%1/8765").arg(kTestServer)}) == 0;
            },
            10000));
    }
    static QString page(const QString& name)
    {
        return QStringLiteral("http://%1:8765/%2").arg(kTestServer, name);
    }
    // A page of another host: the black list stops every page of a host one of its entries names.
    static QString listedPage() { return QStringLiteral("http://listed.example:8765/listed.html"); }
    bool requested(const QString& path) const
    {
        QFile log(m_scratch.filePath(QStringLiteral("requests.log")));
        return log.open(QIODevice::ReadOnly) &&
               log.readAll().contains((QStringLiteral("GET /") + path).toUtf8());
    }

    QProcessEnvironment childsSession() const { return m_reader->sessionEnvironment(); }

    std::unique_ptr<LogindStandInProcess> m_logind;
    std::unique_ptr<ScreenReader> m_reader;
    QProcess m_agent;
    QProcess m_pages;
    const bool m_sliceWasThere = QDir(QStringLiteral("/sys/fs/cgroup/sentrel.slice")).exists();
};

TEST_F(ConfinedBrowserE2E, SentrelsOwnChromiumReachesTheWebAndNoOtherProgramOfTheChildDoes)
{
    // A listed page, which Sentrel's warning page replaces before any request leaves.
    BusParentsService console(QDBusConnection::connectToBus(busAddress(), QStringLiteral("console")));
    std::optional<Status> listed;
    console.changeRules(m_child.name(), rule_change::AddAddress{AddressList::Black, listedPage()},
                        [&](const Status& done) { listed = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed.has_value(); }, 20000));
    ASSERT_TRUE(listed->ok()) << listed->error().toStdString();

    m_agent.setProcessChannelMode(QProcess::ForwardedChannels);
    startAsChild(m_agent, QStringLiteral(TOLVANE_BINARY), {}, childsSession());
    ASSERT_TRUE(m_agent.waitForStarted());
    ASSERT_TRUE(desktop::waitFor(
        [&] {
            return sentrelctl({QStringLiteral("status"), m_child.name()})
                .out.contains(QRegularExpression(QStringLiteral("Agent seen: \\d+ s ago")));
        },
        60000))
        << "the child's Sentrel never spoke to the service";
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    startAsChild(launcher, QStringLiteral(TOLVANE_SOURCE_DIR "/scripts/tolvane-browser"),
                 {QStringLiteral("--"), page(QStringLiteral("clean.html")), listedPage()}, childsSession());
    ASSERT_TRUE(launcher.waitForFinished(90000));
    EXPECT_EQ(launcher.exitCode(), 0);
    EXPECT_TRUE(desktop::waitFor([&] { return requested(QStringLiteral("clean.html")); }, 60000))
        << "Sentrel's Chromium never reached the test's server";
    EXPECT_TRUE(sentrelctl({QStringLiteral("net"), QStringLiteral("status"), m_child.name()})
                    .out.contains(QRegularExpression(QStringLiteral("Browser processes on the web: [1-9]"))));
    // The clean page shows, and the warning page in place of the listed one, which was never asked for.
    EXPECT_TRUE(desktop::waitFor(
        [] { return !desktop::windowsNamed(QStringLiteral("Homework - Chromium")).isEmpty(); }, 30000));
    EXPECT_TRUE(desktop::waitFor(
        [] {
            return !desktop::windowsNamed(
                        QStringLiteral("Sentrel - Page interdite / Page blocked - Chromium"))
                        .isEmpty();
        },
        30000));
    EXPECT_FALSE(requested(QStringLiteral("listed.html"))) << "the listed page was fetched";

    // The child's other programs reach nothing: curl, and Chromium's own program copied under
    // another name, with its files linked beside it.
    const Outcome curl = run(QStringLiteral("curl"),
                             {QStringLiteral("-sS"), QStringLiteral("-m"), QStringLiteral("5"),
                              page(QStringLiteral("clean.html?curl"))},
                             true);
    EXPECT_NE(curl.exitCode, 0);
    EXPECT_TRUE(curl.err.contains(QStringLiteral("Couldn't connect"))) << curl.err.toStdString();
    const QString copy = m_child.home() + QStringLiteral("/webview");
    ASSERT_EQ(
        run(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("mkdir -p %1 && ln -sf /usr/lib/chromium/* %1/ && rm "
                                                  "%1/chromium && cp /usr/lib/chromium/chromium %1/webview")
                                       .arg(copy)},
            true)
            .exitCode,
        0);
    const Outcome copied =
        run(copy + QStringLiteral("/webview"),
            {QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--user-data-dir=") + m_child.home() + QStringLiteral("/copy-profile"),
             QStringLiteral("--dump-dom"), page(QStringLiteral("clean.html?copy"))},
            true);
    EXPECT_FALSE(requested(QStringLiteral("clean.html?copy")))
        << qPrintable(copied.out) << qPrintable(copied.err);
    EXPECT_FALSE(requested(QStringLiteral("clean.html?curl")));
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything else: a process with threads cannot enter a mount namespace of its own.
    if (const QString failed = enterPrivateNetwork(); !failed.isEmpty()) {
        fprintf(stderr, "cannot make the test's own network: %s\n", qPrintable(failed));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
