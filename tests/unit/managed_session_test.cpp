// SPDX-License-Identifier: GPL-3.0-or-later
// Sentrel in an account the system service manages: the data folder is the service's copy, and
// every change a parent makes goes to the service, which writes it there.
#include "fake_browser.h"
#include "fake_desktop.h"
#include "fake_rules_service.h"
#include "qt_printers.h"
#include "session/address_list_editor.h"
#include "session/filter_session.h"
#include "store/settings_record.h"
#include "temp_data_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ManagedSessionTest : public testing::Test {
protected:
    ManagedSessionTest() { session->load(); }

    TempDataFolder data;
    QStringList log;
    FakeBrowser browser{log};
    FakeBeeper beeper{log};
    FakeDesktop desktop;
    FakeRulesService service{data.folder(), log};
    std::unique_ptr<FilterSession> session = std::make_unique<FilterSession>(
        data.openSites(), SessionGround{data.folder(), browser, desktop, beeper, &service});
};

TEST_F(ManagedSessionTest, EveryChangeOfAParentGoesToTheServiceAndNoneToTheFiles)
{
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
    const QByteArray planBefore = data.readFile(QStringLiteral("plan.don"));
    const QByteArray programsBefore = data.readFile(QStringLiteral("programme.don"));
    SettingsLock& lock = session->settingsLock();

    EXPECT_FALSE(lock.unlock(QStringLiteral("guess"), now));
    ASSERT_TRUE(lock.unlock(QStringLiteral("parent"), now));
    session->setLevel(1);
    session->setWhiteListMode(true);
    session->choosePopupKilling(false);
    EXPECT_TRUE(session->changeRules(rule_change::WritePlan{QStringLiteral("2-10:00:00 - 11:00:00;")}).ok());
    EXPECT_TRUE(session->changeRules(rule_change::WritePrograms{QStringLiteral("solitaire")}).ok());
    desktop.title = QStringLiteral("Mines");
    EXPECT_TRUE(session->captureProgramTitle([](const QString&) { return true; }));
    EXPECT_TRUE(lock.changeSecretCode(QStringLiteral("new")).ok());
    lock.lock();
    session->setLevel(2);
    EXPECT_TRUE(session->quit(QStringLiteral("parent"), now));

    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("check guess"),
                       QStringLiteral("check parent"),
                       QStringLiteral("setting nvctr 1"),
                       QStringLiteral("setting blanche 1"),
                       QStringLiteral("setting popup 0"),
                       QStringLiteral("plan 2-10:00:00 - 11:00:00;"),
                       QStringLiteral("programs solitaire"),
                       QStringLiteral("title Mines"),
                       QStringLiteral("code new"),
                       QStringLiteral("forget"),
                       // A change made while locked carries no code: the service refuses it.
                       QStringLiteral("setting nvctr 2 (no code)"),
                       QStringLiteral("check parent"),
                       QStringLiteral("quit"),
                   }));
    // The running filter follows each setting, even the refused one, for this run.
    EXPECT_EQ(session->level(), 2);
    EXPECT_TRUE(session->whiteListMode());
    // Nothing was written by the agent itself: the files are the service's to change.
    EXPECT_EQ(data.readFile(QStringLiteral("plan.don")), planBefore);
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), programsBefore);
    EXPECT_FALSE(QFileInfo::exists(data.folder().secretCodeFile()));
    const SettingsRecord stored = readSettingsRecord(*data.openSites());
    EXPECT_EQ(stored.level, std::optional<qint16>(3));
    EXPECT_FALSE(stored.whiteList);
}

TEST_F(ManagedSessionTest, TheCodeWaitIsTheServicesOwn)
{
    service.wait = std::chrono::milliseconds(16000);
    EXPECT_EQ(session->settingsLock().codeWait(QDateTime()).count(), 16000);
}

TEST_F(ManagedSessionTest, AListEditorWritesThroughTheServiceAndSeesWhatItWrote)
{
    ASSERT_TRUE(session->settingsLock().unlock(QStringLiteral("parent"), QDateTime::currentDateTime()));
    AddressListEditor liste(*session, QStringLiteral("liste"));
    ASSERT_TRUE(liste.add(QStringLiteral("  Listed.Example ")).ok());
    const Status again = liste.add(QStringLiteral("listed.example"));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), kAddressAlreadyListed);
    ASSERT_TRUE(liste.find(QStringLiteral("listed.example")).value());
    ASSERT_TRUE(liste.removeFound().ok());
    EXPECT_FALSE(liste.find(QStringLiteral("listed.example")).value());
    EXPECT_EQ(log.mid(1),
              (QStringList{QStringLiteral("add listed.example"), QStringLiteral("add listed.example"),
                           QStringLiteral("remove listed.example")}));
}

TEST_F(ManagedSessionTest, RulesTheServiceChangedAreTakenWhenItSaysSo)
{
    data.writeFile(QStringLiteral("plan.don"), "3-07:00:00 - 08:00:00;\r\n");
    data.writeFile(QStringLiteral("programme.don"), "poker\r\n");
    service.announceChange();
    EXPECT_EQ(session->plan().value(0), QStringLiteral("3-07:00:00 - 08:00:00"));
    EXPECT_EQ(session->programsText(), QStringLiteral("poker\r\n"));

    // A session gone no longer listens.
    session.reset();
    EXPECT_FALSE(service.listens());
}

TEST_F(ManagedSessionTest, TheServiceHearsOfEachBlockedPageOnceAndOfEachSiteVisited)
{
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('jeux.example')"));
    FakePage listed;
    listed.address = QStringLiteral("http://jeux.example/cartes");
    FakePage plain;
    plain.address = QStringLiteral("http://school.example/a");
    const auto window = browser.open(QStringLiteral("w"), plain);
    const auto reports = [&] {
        QStringList found;
        for (const QString& line : std::as_const(log)) {
            if (line.startsWith(QStringLiteral("blocked")) || line.startsWith(QStringLiteral("visited")))
                found << line;
        }
        return found;
    };
    const auto show = [&](const FakePage& page) {
        window->page = page;
        session->scanOnce();
    };
    show(plain);
    window->page.address = QStringLiteral("http://school.example/b");
    session->scanOnce();
    // Still there at the next pass, before the warning page replaced it: the same block.
    show(listed);
    show(listed);
    show(plain);
    show(listed);
    EXPECT_EQ(reports(), (QStringList{QStringLiteral("visited school.example"),
                                      QStringLiteral("blocked black list: http://jeux.example/cartes"),
                                      QStringLiteral("blocked black list: http://jeux.example/cartes")}));
}

} // namespace
