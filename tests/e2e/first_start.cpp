// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_start.h"

#include "desktop.h"

#include <QFile>

#include <gtest/gtest.h>

namespace first_start {

QString codeDialog()
{
    QStringList dialogs;
    desktop::waitFor([&] { return !(dialogs = desktop::windowsNamed(kCodeDialogTitle)).isEmpty(); }, 20000);
    return dialogs.value(0);
}

void chooseCode(const SentrelProcess& sentrel, const QString& dialog, const QString& code)
{
    desktop::typeInto(dialog, {code, QStringLiteral("Tab"), code, QStringLiteral("Return")});
    ASSERT_TRUE(desktop::waitFor([&] { return QFile::exists(sentrel.folder().secretCodeFile()); }, 10000))
        << "no code file after the code was chosen";
}

void expectStartUpPicture()
{
    EXPECT_TRUE(desktop::waitFor([] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
        << "the start-up picture never showed";
}

void expectSettledInTheTray(SentrelProcess& sentrel)
{
    EXPECT_TRUE(sentrel.reachesTray(10000));
    EXPECT_TRUE(desktop::waitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
        << "a window of Sentrel stays on the screen";
    EXPECT_TRUE(sentrel.running()) << "Sentrel ended when its start-up picture closed";
    EXPECT_TRUE(desktop::hasTrayIcon(kProgram));
}

} // namespace first_start
