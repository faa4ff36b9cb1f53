#include "desktop.h"
#include "qt_printers.h"
#include "sentrel_process.h"
#include "store/settings_record.h"
#include "store/site_database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral("tolvane");
const QString kCodeDialogTitle = QStringLiteral("^Sentrel - Secret code$");

class StartupE2E : public testing::Test {
protected:
    void expectStartUpPicture()
    {
        EXPECT_TRUE(
            desktop::waitFor([] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
            << "the start-up picture never showed";
    }

    // Once the start-up picture has closed itself, Sentrel shows nothing but its icon.
    void expectSettledInTheTray()
    {
        EXPECT_TRUE(desktop::waitFor([] { return desktop::hasTrayIcon(kProgram); }, 10000));
        EXPECT_TRUE(
            desktop::waitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
            << "a window of Sentrel stays on the screen";
        EXPECT_TRUE(sentrel.running()) << "Sentrel ended when its start-up picture closed";
        EXPECT_TRUE(desktop::hasTrayIcon(kProgram));
    }

    // The id of the code dialog once it is up, or an empty text.
    QString codeDialog()
    {
        QStringList dialogs;
        desktop::waitFor([&] { return !(dialogs = desktop::windowsNamed(kCodeDialogTitle)).isEmpty(); },
                         20000);
        return dialogs.value(0);
    }

    void chooseCode(const QString& dialog, const QString& code)
    {
        desktop::typeInto(dialog, {code, QStringLiteral("Tab"), code, QStringLiteral("Return")});
        ASSERT_TRUE(
            desktop::waitFor([&] { return QFile::exists(sentrel.folder().secretCodeFile()); }, 10000));
    }

    SentrelProcess sentrel;
};

TEST_F(StartupE2E, AFirstStartAsksForTheCodeCreatesTheDataAndSettlesInTheTray)
{
    sentrel.start();
    const QString dialog = codeDialog();
    ASSERT_FALSE(dialog.isEmpty()) << "no code dialog at the first start";
    expectStartUpPicture();
    chooseCode(dialog, QStringLiteral("Maison42"));

    QFile code(sentrel.folder().secretCodeFile());
    ASSERT_TRUE(code.open(QIODevice::ReadOnly));
    EXPECT_TRUE(code.readAll().startsWith("$argon2id$"));

    auto sites = SiteDatabase::open(sentrel.folder().sitesDatabase());
    ASSERT_TRUE(sites.ok()) << sites.error().toStdString();
    const SettingsRecord settings = readSettingsRecord(*sites.value());
    EXPECT_EQ(settings.level, std::optional<qint16>(3));
    EXPECT_TRUE(settings.popup);
    EXPECT_FALSE(settings.whiteList);

    expectSettledInTheTray();
}

TEST_F(StartupE2E, ALaterStartAsksNothingAndSettlesInTheTray)
{
    sentrel.start();
    chooseCode(codeDialog(), QStringLiteral("Chat"));
    sentrel.stop();

    sentrel.start();
    expectStartUpPicture();
    expectSettledInTheTray();
    EXPECT_TRUE(desktop::windowsNamed(kCodeDialogTitle).isEmpty());
}

} // namespace
