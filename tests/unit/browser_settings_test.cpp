// SPDX-License-Identifier: GPL-3.0-or-later
#include "bad_files.h"
#include "platform/chromium/browser_settings.h"
#include "store/data_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(BrowserSettings, AreReadFromTolvaneConf)
{
    QTemporaryDir dir;
    const DataFolder folder(dir.path());
    QFile file(folder.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // devtools_port is left from an older file: the browser Sentrel starts opens no port.
    file.write("[browser]\ndevtools_port=9333\nprofile_folder=kid\ncommand=chromium --incognito\n");
    file.close();
    const BrowserSettings settings = readBrowserSettings(folder);
    EXPECT_EQ(settings.profileFolder, dir.filePath(QStringLiteral("kid")));
    EXPECT_EQ(settings.command, QStringLiteral("chromium --incognito"));
    EXPECT_TRUE(settings.problem.isEmpty());
}

TEST(BrowserSettings, AnythingButARegularFileOfAtMost1MBGivesTheDefaults)
{
    const BadFiles bad;
    for (const BadFile& badFile : bad.files()) {
        QTemporaryDir dir;
        const DataFolder folder(dir.path());
        ASSERT_TRUE(QFile::link(badFile.path, folder.settingsFile()));
        const BrowserSettings settings =
            readWithoutWaiting(badFile, [&] { return readBrowserSettings(folder); });
        EXPECT_EQ(settings.profileFolder, dir.filePath(QStringLiteral("browser-profile"))) << badFile.label;
        EXPECT_EQ(settings.command, QStringLiteral("chromium")) << badFile.label;
        EXPECT_TRUE(settings.problem.contains(badFile.reason)) << badFile.label;
    }
}

} // namespace
