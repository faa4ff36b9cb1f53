// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chromium/chromium_windows.h"
#include "qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// With no browser on the port, a new window starts the browser command; a script stands in for
// Chromium and writes down the arguments it was given.
TEST(ChromiumStart, AnAddressThatLooksLikeASwitchReachesTheBrowserAsAnAddress)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("browser"));
    const QString written = dir.filePath(QStringLiteral("arguments"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                   .arg(written)
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Port 1 is reserved: no browser ever answers there.
    ChromiumWindows browser(BrowserSettings{1, dir.filePath(QStringLiteral("profile")), script, QString()});
    const QString address = QStringLiteral("--renderer-cmd-prefix=touch /tmp/owned");
    ASSERT_TRUE(browser.openWindow(address));
    for (int waited = 0; waited < 5000 && !QFile::exists(written); waited += 20)
        QThread::msleep(20);
    QFile arguments(written);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                           QStringLiteral("--remote-debugging-port=1"), QStringLiteral("--"), address}));
}

} // namespace
