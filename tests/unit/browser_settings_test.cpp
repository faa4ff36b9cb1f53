// SPDX-License-Identifier: GPL-3.0-or-later
#include "bad_files.h"
#include "core/browser_table.h"
#include "platform/chromium/browser_settings.h"
#include "store/data_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kChromium = QStringLiteral("/usr/lib/chromium/chromium");
const StartableBrowsers
    kStartable({{QStringLiteral("chromium"), kChromium},
                {QStringLiteral("google-chrome"), QStringLiteral("/opt/google/chrome/chrome")}});

void writeSettings(const DataFolder& folder, const QByteArray& text)
{
    QFile file(folder.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(BrowserSettings, AreReadFromTolvaneConf)
{
    QTemporaryDir dir;
    const DataFolder folder(dir.path());
    // devtools_port is left from an older file: the browser Sentrel starts opens no port.
    ASSERT_NO_FATAL_FAILURE(writeSettings(
        folder, "[browser]\ndevtools_port=9333\nprofile_folder=kid\ncommand=google-chrome --incognito\n"));
    const BrowserSettings settings = readBrowserSettings(folder, kStartable);
    EXPECT_EQ(settings.profileFolder, dir.filePath(QStringLiteral("kid")));
    EXPECT_EQ(settings.program, QStringLiteral("/opt/google/chrome/chrome"));
    EXPECT_EQ(settings.arguments, QStringList{QStringLiteral("--incognito")});
    EXPECT_TRUE(settings.problem.isEmpty());
}

// The command only chooses a browser of the table and adds arguments: a program of the child's,
// or a name PATH would look up, gives the table's Chromium, and says why.
TEST(BrowserSettings, ACommandOfABrowserOutsideTheTableGivesTheDefaultOne)
{
    const struct {
        const char* command;
        QString program;
        QStringList arguments;
        const char* problem;
    } cases[] = {
        {"", kChromium, {}, nullptr},
        {"/usr/lib/chromium/chromium --lang=fr", kChromium, {QStringLiteral("--lang=fr")}, nullptr},
        {"/home/anna/bin/chromium",
         kChromium,
         {},
         "\"/home/anna/bin/chromium\" is not a browser Sentrel may start"},
        {"sh -c 'firefox'", kChromium, {}, "name one of chromium, google-chrome"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QTemporaryDir dir;
        const DataFolder folder(dir.path());
        ASSERT_NO_FATAL_FAILURE(writeSettings(folder, QByteArray("[browser]\ncommand=") + c.command + '\n'));
        const BrowserSettings settings = readBrowserSettings(folder, kStartable);
        EXPECT_EQ(settings.program, c.program);
        EXPECT_EQ(settings.arguments, c.arguments);
        if (c.problem)
            EXPECT_TRUE(settings.problem.contains(QLatin1String(c.problem)))
                << settings.problem.toStdString();
        else
            EXPECT_TRUE(settings.problem.isEmpty()) << settings.problem.toStdString();
    }
}

TEST(BrowserSettings, AnythingButARegularFileOfAtMost1MBGivesTheDefaults)
{
    const BadFiles bad;
    for (const BadFile& badFile : bad.files()) {
        QTemporaryDir dir;
        const DataFolder folder(dir.path());
        ASSERT_TRUE(QFile::link(badFile.path, folder.settingsFile()));
        const BrowserSettings settings =
            readWithoutWaiting(badFile, [&] { return readBrowserSettings(folder, kStartable); });
        EXPECT_EQ(settings.profileFolder, dir.filePath(QStringLiteral("browser-profile"))) << badFile.label;
        EXPECT_EQ(settings.program, kChromium) << badFile.label;
        EXPECT_TRUE(settings.problem.contains(badFile.reason)) << badFile.label;
    }
}

} // namespace
