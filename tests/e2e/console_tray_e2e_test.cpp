// SPDX-License-Identifier: GPL-3.0-or-later
// The real parents' console started as its autostart entry starts it, in the notification area of
// the test desktop: its icon opens the window, closing the window puts it back, and the icon's
// menu ends it.
#include "desktop.h"
#include "tray_menu.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral("sentrel-console");

// The icon's menu on the screen: of two items, it is lower than what counts as a window, and wider
// than the icon.
bool menuShown()
{
    const QStringList windows =
        desktop::run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--classname"), kProgram})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::any_of(windows.begin(), windows.end(), [](const QString& window) {
        const desktop::WindowState state = desktop::stateOf(window);
        return state.viewable && state.width >= 100 && state.height < 100;
    });
}

class ConsoleTrayE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under scripts/e2e-env";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        m_console.setProcessEnvironment(environment);
        m_console.setProcessChannelMode(QProcess::ForwardedChannels);
        m_console.start(QStringLiteral(SENTREL_CONSOLE_BINARY), {QStringLiteral("--in-tray")});
        ASSERT_TRUE(m_console.waitForStarted());
    }
    void TearDown() override
    {
        if (m_console.state() == QProcess::NotRunning)
            return;
        m_console.kill();
        m_console.waitForFinished();
    }
    bool running() const { return m_console.state() == QProcess::Running; }

    QTemporaryDir m_config;
    QProcess m_console;
};

TEST_F(ConsoleTrayE2E, TheIconOpensTheWindowClosingItHidesItAndTheMenuQuits)
{
    ASSERT_TRUE(desktop::waitFor([] { return desktop::hasTrayIcon(kProgram); }, 15000))
        << qPrintable(desktop::windowsOfProgram(kProgram));
    EXPECT_TRUE(desktop::visibleWindowsOfProgram(kProgram).isEmpty())
        << "started in the tray, with no window";

    QStringList shown;
    ASSERT_TRUE(tray::clickIconUntil(kProgram, {QStringLiteral("click"), QStringLiteral("1")}, [&] {
        return !(shown = desktop::visibleWindowsOfProgram(kProgram)).isEmpty();
    }));
    EXPECT_FALSE(desktop::windowsNamed(QStringLiteral("^Sentrel for parents$")).isEmpty());
    desktop::run(QStringLiteral("xdotool"),
                 {QStringLiteral("windowactivate"), QStringLiteral("--sync"), shown.first()});
    desktop::pressKeys({QStringLiteral("alt+F4")});
    EXPECT_TRUE(desktop::waitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 5000));
    EXPECT_TRUE(running()) << "closing the window ended the console";
    EXPECT_TRUE(desktop::hasTrayIcon(kProgram));

    // Quit is the menu's last item. A menu shown before it took the keyboard lets the keys go by, as
    // on a loaded machine: it is opened again, as a person would.
    for (int attempt = 0; attempt < 3 && running(); ++attempt) {
        ASSERT_TRUE(
            tray::clickIconUntil(kProgram, {QStringLiteral("click"), QStringLiteral("3")}, menuShown));
        QThread::msleep(300);
        desktop::pressKeys({QStringLiteral("Up"), QStringLiteral("Return")});
        if (!m_console.waitForFinished(5000))
            desktop::pressKeys({QStringLiteral("Escape")});
    }
    EXPECT_FALSE(running()) << "Quit in the icon's menu did not end the console";
    EXPECT_EQ(m_console.exitCode(), 0);
}

} // namespace
