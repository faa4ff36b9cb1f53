// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"
#include "first_start.h"
#include "qt_printers.h"
#include "store/settings_record.h"
#include "store/site_database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace first_start;

class StartupE2E : public testing::Test {
protected:
    SentrelProcess sentrel;
};

TEST_F(StartupE2E, AFirstStartAsksForTheCodeCreatesTheDataAndSettlesInTheTray)
{
    sentrel.start();
    const QString dialog = codeDialog();
    ASSERT_FALSE(dialog.isEmpty()) << "no code dialog at the first start";
    expectStartUpPicture();
    chooseCode(sentrel, dialog, QStringLiteral("Maison42"));

    QFile code(sentrel.folder().secretCodeFile());
    ASSERT_TRUE(code.open(QIODevice::ReadOnly));
    EXPECT_TRUE(code.readAll().startsWith("$argon2id$"));

    auto sites = SiteDatabase::open(sentrel.folder().sitesDatabase());
    ASSERT_TRUE(sites.ok()) << sites.error().toStdString();
    const SettingsRecord settings = readSettingsRecord(*sites.value());
    EXPECT_EQ(settings.level, std::optional<qint16>(3));
    EXPECT_TRUE(settings.popup);
    EXPECT_FALSE(settings.whiteList);

    expectSettledInTheTray(sentrel);
}

TEST_F(StartupE2E, ALaterStartAsksNothingAndSettlesInTheTray)
{
    sentrel.start();
    chooseCode(sentrel, codeDialog(), QStringLiteral("Chat"));
    sentrel.stop();

    sentrel.start();
    expectStartUpPicture();
    expectSettledInTheTray(sentrel);
    EXPECT_TRUE(desktop::windowsNamed(kCodeDialogTitle).isEmpty());
}

} // namespace
