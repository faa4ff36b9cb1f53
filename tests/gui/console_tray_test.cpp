// SPDX-License-Identifier: GPL-3.0-or-later
// The parent's choice to keep the console in the notification area: kept as an autostart entry of
// their account (in a scratch configuration folder here), and the window that then only hides.
#include "console/console_tray.h"
#include "console/console_window.h"
#include "console/tray_choice.h"
#include "fake_parents_service.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ConsoleTrayTest : public testing::Test {
protected:
    ConsoleTrayTest()
        : m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    ~ConsoleTrayTest() override
    {
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        QApplication::setQuitOnLastWindowClosed(true);
    }

    static QCheckBox* box(const QWidget& within) { return within.findChild<QCheckBox*>(); }
    QString entryPath() const
    {
        return m_config.filePath(QStringLiteral("autostart/sentrel-console.desktop"));
    }
    QByteArray entry() const
    {
        QFile file(entryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_config;
    QByteArray m_oldConfig;
};

TEST_F(ConsoleTrayTest, TheEntryIsInTheParentsAutostartFolder)
{
    EXPECT_EQ(AutostartEntry::parentsFolder(), m_config.filePath(QStringLiteral("autostart")));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AutostartEntry::parentsFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
}

TEST_F(ConsoleTrayTest, ChoosingWritesTheEntryThatStartsTheConsoleInTheTrayAndUnchoosingRemovesIt)
{
    TrayChoice choice{AutostartEntry(AutostartEntry::parentsFolder())};
    std::vector<bool> told;
    QObject::connect(&choice, &TrayChoice::chosen, &choice, [&](bool inTray) { told.push_back(inTray); });
    EXPECT_FALSE(box(choice)->isChecked());

    box(choice)->click();
    const QByteArray written = entry();
    EXPECT_TRUE(written.startsWith("[Desktop Entry]\n")) << written.constData();
    EXPECT_TRUE(written.contains("\nType=Application\n")) << written.constData();
    EXPECT_TRUE(written.contains("\nExec=sentrel-console --in-tray\n")) << written.constData();
    // The choice shown is what the folder holds, read again by the next console.
    EXPECT_TRUE(box(TrayChoice(AutostartEntry(AutostartEntry::parentsFolder())))->isChecked());

    box(choice)->click();
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_FALSE(box(TrayChoice(AutostartEntry(AutostartEntry::parentsFolder())))->isChecked());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(ConsoleTrayTest, AFolderThatCannotBeMadeLeavesTheChoiceUnmadeAndSaysWhy)
{
    QFile blocking(m_config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    TrayChoice choice{AutostartEntry(AutostartEntry::parentsFolder())};
    bool told = false;
    QObject::connect(&choice, &TrayChoice::chosen, &choice, [&] { told = true; });

    box(choice)->click();
    EXPECT_FALSE(box(choice)->isChecked());
    EXPECT_FALSE(told);
    const QLabel* said = choice.findChild<QLabel*>();
    EXPECT_FALSE(said->isHidden());
    EXPECT_EQ(said->text(), QStringLiteral("The folder %1 cannot be made.").arg(blocking.fileName()));
}

TEST_F(ConsoleTrayTest, InTheTrayClosingTheWindowHidesItAndTheTrayMenuOpensItAgain)
{
    ASSERT_TRUE(AutostartEntry(AutostartEntry::parentsFolder()).write().ok());
    FakeParentsService service;
    ConsoleWindow window({}, service, AutostartEntry(AutostartEntry::parentsFolder()));
    ASSERT_TRUE(window.tray().isShown()) << "the parent chose the tray in an earlier console";
    window.show();

    EXPECT_FALSE(window.close()) << "the console lives on in the tray";
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    const QList<QAction*> items = window.tray().menu().actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first()->text(), QStringLiteral("&Open Sentrel for parents"));
    items.first()->trigger();
    EXPECT_TRUE(window.isVisible());

    box(window.time())->click();
    EXPECT_FALSE(window.tray().isShown());
    EXPECT_TRUE(window.close()) << "without the tray, closing the window ends the console";
}

// Where no notification server took a request's notice, the window comes up where it waits.
TEST_F(ConsoleTrayTest, TheWindowComesUpOnTheTimePageForARequestNoNoticeShowed)
{
    FakeParentsService service;
    service.statuses[QStringLiteral("anna")].managed = true;
    ConsoleWindow window({}, service, AutostartEntry(AutostartEntry::parentsFolder()));
    ASSERT_TRUE(window.isHidden());
    service.requestTime(QStringLiteral("anna"), 30, QStringLiteral("film"));

    window.showTime();
    EXPECT_TRUE(window.isVisible());
    const auto* pages = window.findChild<QTabWidget*>();
    EXPECT_EQ(pages->currentWidget(), &window.time());
    bool shown = false;
    for (const QLabel* label : window.time().findChildren<QLabel*>())
        shown = shown || label->text() == QStringLiteral("Asks for 30 min more: \"film\"");
    EXPECT_TRUE(shown);
}

} // namespace
