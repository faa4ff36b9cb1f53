// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chromium/browser_launch.h"
#include "platform/chromium/devtools_client.h"
#include "platform/chromium/pipe_transport.h"
#include "qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Stands in for Chromium: writes down its arguments, then answers the first DevTools call it
// reads on fd 3 with a reply on fd 4, as Chromium does on its pipe.
const char* const kBrowserStandIn = R"(#!/bin/bash
printf '%s\n' "$@" > "$0.arguments"
IFS= read -r -d '' call <&3
id=${call#*\"id\":}; id=${id%%,*}
printf '{"id":%s,"result":{"heard":"on the pipe"}}\0' "$id" >&4
)";

class BrowserLaunch : public testing::Test {
protected:
    void SetUp() override
    {
        QFile file(dir.filePath(QStringLiteral("browser")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBrowserStandIn);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        settings.command =
            QStringLiteral("\"%1\" --parents-own").arg(dir.filePath(QStringLiteral("browser")));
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

TEST_F(BrowserLaunch, ACommandThatCannotStartSaysWhy)
{
    const struct {
        const char* label;
        QString command;
        const char* said;
    } cases[] = {
        {"missing", QStringLiteral("/nonexistent/chromium"), "/nonexistent/chromium"},
        {"empty", QStringLiteral("  "), "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        settings.command = c.command;
        const Result<LaunchedBrowser> launched = launchBrowser(settings, {});
        ASSERT_FALSE(launched.ok());
        EXPECT_TRUE(launched.error().contains(QLatin1String(c.said))) << launched.error().toStdString();
    }
}

} // namespace
