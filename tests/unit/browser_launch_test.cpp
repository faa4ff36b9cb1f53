// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/browser_table.h"
#include "platform/chromium/browser_launch.h"
#include "platform/chromium/devtools_client.h"
#include "platform/chromium/pipe_transport.h"
#include "qt_printers.h"
#include "store/data_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Stands in for Chromium: writes down its arguments and its environment, then answers the first
// DevTools call it reads on fd 3 with a reply on fd 4, as Chromium does on its pipe.
const char* const kBrowserStandIn = R"(#!/bin/bash
printf '%s\n' "$@" > "$0.arguments"
env > "$0.environment"
IFS= read -r -d '' call <&3
id=${call#*\"id\":}; id=${id%%,*}
printf '{"id":%s,"result":{"heard":"on the pipe"}}\0' "$id" >&4
)";

// What the child may put first in its PATH: a "chromium" that leaves a mark when it runs.
const char* const kChildsOwnChromium = R"(#!/bin/sh
touch "$0.ran"
)";

void writeProgram(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Sets an environment variable for the test's time.
class VariableForTheTest {
public:
    VariableForTheTest(const char* name, const QByteArray& value)
        : m_name(name)
        , m_before(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~VariableForTheTest() { m_wasSet ? qputenv(m_name, m_before) : qunsetenv(m_name); }

private:
    const char* m_name;
    QByteArray m_before;
    bool m_wasSet;
};

class BrowserLaunch : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(writeProgram(dir.filePath(QStringLiteral("browser")), kBrowserStandIn));
        settings.program = dir.filePath(QStringLiteral("browser"));
        settings.arguments = {QStringLiteral("--parents-own")};
        settings.profileFolder = dir.filePath(QStringLiteral("child/profile"));
    }

    QTemporaryDir dir;
    BrowserSettings settings;
};

TEST_F(BrowserLaunch, TheBrowserSpeaksOnThePipeWithTheParentsArgumentsAndTheAddressesAsAddresses)
{
    // An address from whoever typed it stays an address even when it looks like a switch.
    const QString address = QStringLiteral("--renderer-cmd-prefix=touch /tmp/owned");
    Result<LaunchedBrowser> launched = launchBrowser(settings, {address});
    ASSERT_TRUE(launched.ok()) << launched.error().toStdString();

    boost::asio::io_context io;
    auto client = DevToolsClient::create(
        io, PipeTransport::create(io, launched.value().socket), [](auto&&...) {}, [] {});
    std::optional<DevToolsClient::Json> reply;
    bool done = false;
    client->call("Browser.getVersion", DevToolsClient::Json::object(), {}, 10s, [&](auto result) {
        reply = std::move(result);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!done && std::chrono::steady_clock::now() < deadline)
        io.run_for(10ms);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["heard"], "on the pipe");
    client->close();
    waitpid(launched.value().processId, nullptr, 0);

    QFile arguments(dir.filePath(QStringLiteral("browser.arguments")));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("--parents-own"),
                           QStringLiteral("--user-data-dir=") + settings.profileFolder,
                           QStringLiteral("--remote-debugging-pipe"), QStringLiteral("--"), address}));
    // The profile holds the child's cookies and saved passwords.
    EXPECT_EQ(QFile::permissions(settings.profileFolder) & 0x0077, QFile::Permissions());
}

// The child's PATH, its own "chromium" first, and a library it would have every program load:
// the browser started is the table's file, and neither reaches it.
TEST_F(BrowserLaunch, TheTablesProgramStartsWithoutTheChildsPathOrPreloadedLibraries)
{
    const QString childsBin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(childsBin));
    ASSERT_NO_FATAL_FAILURE(writeProgram(childsBin + QStringLiteral("/chromium"), kChildsOwnChromium));
    const VariableForTheTest path("PATH", (childsBin + QStringLiteral(":/usr/bin:/bin")).toUtf8());
    const VariableForTheTest preload("LD_PRELOAD", QByteArrayLiteral("/nonexistent/libowned.so"));
    const VariableForTheTest display("DISPLAY", QByteArrayLiteral(":7"));

    const DataFolder folder(dir.filePath(QStringLiteral("rules")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    QFile conf(folder.settingsFile());
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[browser]\ncommand=chromium --parents-own\n");
    conf.close();
    const BrowserSettings read =
        readBrowserSettings(folder, StartableBrowsers({{QStringLiteral("chromium"), settings.program}}));
    ASSERT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();

    const Result<LaunchedBrowser> launched = launchBrowser(read, {});
    ASSERT_TRUE(launched.ok()) << launched.error().toStdString();
    close(launched.value().socket);
    waitpid(launched.value().processId, nullptr, 0);
    EXPECT_FALSE(QFile::exists(childsBin + QStringLiteral("/chromium.ran"))) << "the child's chromium ran";
    const QStringList environment = fileText(settings.program + QStringLiteral(".environment"))
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(environment.contains(QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin")))
        << environment.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(environment.contains(QStringLiteral("DISPLAY=:7")));
    EXPECT_FALSE(environment.join(QLatin1Char('\n')).contains(QLatin1String("LD_PRELOAD")));
}

TEST_F(BrowserLaunch, ACommandThatCannotStartSaysWhy)
{
    const struct {
        const char* label;
        QString program;
        const char* said;
    } cases[] = {
        {"missing", QStringLiteral("/nonexistent/chromium"), "/nonexistent/chromium"},
        {"none in the table", QString(), "names no Chromium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        settings.program = c.program;
        const Result<LaunchedBrowser> launched = launchBrowser(settings, {});
        ASSERT_FALSE(launched.ok());
        EXPECT_TRUE(launched.error().contains(QLatin1String(c.said))) << launched.error().toStdString();
    }
}

} // namespace
