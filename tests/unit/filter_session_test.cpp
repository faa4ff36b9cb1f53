// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_browser.h"
#include "fake_desktop.h"
#include "qt_printers.h"
#include "session/filter_session.h"
#include "store/settings_record.h"
#include "temp_data_folder.h"
#include "test_monday.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUrl>

#include <functional>

#include <gtest/gtest.h>

namespace {

class FilterSessionTest : public testing::Test {
protected:
    // A session on the test's data folder, loaded as at a start.
    FilterSession& loaded()
    {
        session = std::make_unique<FilterSession>(data.openSites(),
                                                  SessionGround{data.folder(), browser, desktop, beeper});
        session->load();
        return *session;
    }

    // The parent's code; hashing is slow, so it is made once.
    static const SecretCode& parentsCode()
    {
        static const SecretCode code = SecretCode::fromCode(QStringLiteral("Maison42"));
        return code;
    }

    SettingsRecord stored() { return readSettingsRecord(*data.openSites()); }

    TempDataFolder data;
    QStringList log;
    FakeBrowser browser{log};
    FakeBeeper beeper{log};
    FakeDesktop desktop;
    std::unique_ptr<FilterSession> session;
};

TEST_F(FilterSessionTest, StartsAsTheFilterExpects)
{
    FilterSession& s = loaded();
    EXPECT_EQ(s.timeLimit(), 1440);
    EXPECT_EQ(s.level(), 3);
    EXPECT_TRUE(s.popupKilling());
    EXPECT_FALSE(s.whiteListMode());
    EXPECT_FALSE(s.outOfPlan().has_value());
    EXPECT_EQ(s.pageMarkup(), QStringLiteral("Text3"));
    EXPECT_TRUE(s.history().text().isEmpty());
    EXPECT_FALSE(s.settingsLock().unlocked());
    EXPECT_TRUE(s.filterOn());
    EXPECT_TRUE(s.connectionClockRunning());
    EXPECT_EQ(s.elapsedMinutes(), 0);
    EXPECT_NE(s.sites(), nullptr);
}

TEST_F(FilterSessionTest, ThePlanAndTheProgramsTextAreTakenWhole)
{
    data.writeFile(QStringLiteral("plan.don"), "2-08:00:00 - 12:00:00;3-09:00:00 - 10:00:00;");
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    FilterSession& s = loaded();
    EXPECT_EQ(s.plan(), (QStringList{QStringLiteral("2-08:00:00 - 12:00:00"),
                                     QStringLiteral("3-09:00:00 - 10:00:00"), QString()}));
    EXPECT_EQ(s.planText(), QStringLiteral("2-08:00:00 - 12:00:00\r\n3-09:00:00 - 10:00:00\r\n\r\n"));
    EXPECT_EQ(s.programsText(), QStringLiteral("Solitaire\n\r\r\n"));
}

TEST_F(FilterSessionTest, MissingOrUnreadablePlanAndProgramsFilesLeaveThemEmpty)
{
    QFile::remove(data.folder().planFile());
    QFile::remove(data.folder().programFile());
    // A folder in place of the file opens but cannot be read, whoever runs the test.
    ASSERT_TRUE(QDir().mkdir(data.folder().programFile()));
    FilterSession& s = loaded();
    EXPECT_TRUE(s.plan().isEmpty());
    EXPECT_TRUE(s.planText().isEmpty());
    EXPECT_TRUE(s.programsText().isEmpty());
}

struct StoredSettingsCase {
    const char* label;
    const char* values; // empty: the settings record is missing
    qint16 level;
    bool popups, whiteList;
    friend void PrintTo(const StoredSettingsCase& c, std::ostream* out) { *out << c.label; }
};

class StoredSettingsTest : public FilterSessionTest,
                           public testing::WithParamInterface<StoredSettingsCase> {};

TEST_P(StoredSettingsTest, AreTakenAtTheStart)
{
    const StoredSettingsCase& c = GetParam();
    data.executeSql(QStringLiteral("DELETE FROM parametre"));
    if (*c.values != '\0')
        data.executeSql(
            QStringLiteral("INSERT INTO parametre VALUES (%1)").arg(QString::fromLatin1(c.values)));
    FilterSession& s = loaded();
    EXPECT_EQ(s.level(), c.level);
    EXPECT_EQ(s.popupKilling(), c.popups);
    EXPECT_EQ(s.whiteListMode(), c.whiteList);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSettingsTest,
    testing::Values(StoredSettingsCase{"above_high", "1, 0, 1", 1, false, true},
                    StoredSettingsCase{"high", "2, 1, 0", 2, true, false},
                    StoredSettingsCase{"seven", "7, 1, 0", 7, true, false},
                    StoredSettingsCase{"unreadable_fields", "NULL, NULL, NULL", 0, true, true},
                    StoredSettingsCase{"no_record", "", 0, true, true}),
    [](const testing::TestParamInfo<StoredSettingsCase>& info) { return std::string(info.param.label); });

TEST_F(FilterSessionTest, SettingsAreStoredAtOnceAndTakenAgainAtTheNextStart)
{
    FilterSession& s = loaded();
    QSignalSpy levels(&s, &FilterSession::levelChanged);
    for (qint16 level : {2, 2, 1}) {
        s.setLevel(level);
        EXPECT_EQ(s.level(), level);
        EXPECT_EQ(stored().level, std::optional<qint16>(level));
    }
    EXPECT_EQ(levels.count(), 2); // the second 2 changed nothing

    s.setWhiteListMode(true);
    EXPECT_TRUE(stored().whiteList);
    s.choosePopupKilling(false);
    EXPECT_FALSE(s.popupKilling());
    EXPECT_FALSE(stored().popup);
    // The check box alone changes the running filter only.
    s.setPopupKilling(true);
    EXPECT_TRUE(s.popupKilling());
    EXPECT_FALSE(stored().popup);

    FilterSession& next = loaded();
    EXPECT_EQ(next.level(), 1);
    EXPECT_TRUE(next.whiteListMode());
    EXPECT_FALSE(next.popupKilling());
}

TEST_F(FilterSessionTest, SettingsThatCannotBeStoredStillChangeTheRunningFilter)
{
    FilterSession& s = loaded();
    data.executeSql(QStringLiteral("DROP TABLE parametre"));
    s.setLevel(2);
    s.choosePopupKilling(false);
    s.setWhiteListMode(true);
    EXPECT_EQ(s.level(), 2);
    EXPECT_FALSE(s.popupKilling());
    EXPECT_TRUE(s.whiteListMode());
}

TEST_F(FilterSessionTest, ThePlanTickFollowsThePlanToTheSecond)
{
    data.writeFile(QStringLiteral("plan.don"), "2-08:00:00 - 12:00:00;\r\n");
    FilterSession& s = loaded();
    QSignalSpy moments(&s, &FilterSession::momentChanged);
    struct Case {
        QDateTime now;
        int outOfPlan;
    };
    for (const Case& c : {Case{monday(8, 0, 0), 1}, Case{monday(8, 0, 1), 0}, Case{monday(12, 0, 0), 1}}) {
        s.planTick(c.now.addMSecs(400));
        EXPECT_EQ(s.outOfPlan(), std::optional<int>(c.outOfPlan)) << c.now.toString().toStdString();
        EXPECT_EQ(s.currentMoment(), std::optional<QDateTime>(c.now)); // to the second
    }
    EXPECT_EQ(moments.count(), 3);
}

TEST_F(FilterSessionTest, ThePlanTickWarnsBeforeTheCutOffOnlyWhileTheFilterRuns)
{
    data.writeFile(QStringLiteral("plan.don"), "2-08:00:00 - 12:00:00;\r\n");
    FilterSession& s = loaded();
    QSignalSpy warnings(&s, &FilterSession::cutOffNear);
    s.setFilterOn(false);
    s.planTick(monday(11, 55, 0));
    EXPECT_EQ(warnings.count(), 0);
    s.setFilterOn(true);
    for (const QDateTime& now :
         {monday(11, 55, 1), monday(11, 55, 2), monday(11, 59, 0), monday(12, 0, 0), monday(12, 0, 1)})
        s.planTick(now);
    ASSERT_EQ(warnings.count(), 2);
    EXPECT_EQ(warnings.at(0).at(0).toInt(), 5);
    EXPECT_EQ(warnings.at(1).at(0).toInt(), 1);
}

TEST_F(FilterSessionTest, TheTimeLimitIsWarnedOfFromTheConnectionStart)
{
    FilterSession& s = loaded(); // the delivered plan allows the whole day
    QSignalSpy warnings(&s, &FilterSession::cutOffNear);
    s.setTimeLimit(10);
    s.markConnectionStart(monday(10, 0, 30));
    for (int second = 0; second < 12 * 60; second += 30)
        s.planTick(monday(10, 0, 0).addSecs(second));
    ASSERT_EQ(warnings.count(), 2);
    EXPECT_EQ(warnings.at(0).at(0).toInt(), 5); // at 10:06, five minutes before 10:11
    EXPECT_EQ(warnings.at(1).at(0).toInt(), 1);
}

TEST_F(FilterSessionTest, TheCutOffIsToldOnceAsTheScanStartsClosingTheBrowser)
{
    data.writeFile(QStringLiteral("plan.don"), "2-08:00:00 - 12:00:00;2-14:00:00 - 18:00:00;\r\n");
    FilterSession& s = loaded();
    QSignalSpy notices(&s, &FilterSession::cutOff);
    const auto toldAt = [&](const QDateTime& now) {
        const qsizetype before = notices.count();
        s.planTick(now);
        return notices.count() > before ? notices.last().at(0).toString() : QString();
    };
    // Already outside the plan when Sentrel starts: nothing stops at that moment.
    EXPECT_EQ(toldAt(monday(7, 0, 0)), QString());
    EXPECT_EQ(toldAt(monday(11, 59, 59)), QString());
    EXPECT_EQ(toldAt(monday(12, 0, 0)),
              QStringLiteral("Internet is over until 14:00\nInternet est coupé jusqu'à 14:00"));
    EXPECT_EQ(toldAt(monday(12, 0, 1)), QString());
    EXPECT_EQ(toldAt(monday(13, 0, 0)), QString());

    // A filter turned off stops nothing; turned on outside the plan, it stops browsing from then.
    EXPECT_EQ(toldAt(monday(14, 0, 1)), QString());
    s.setFilterOn(false);
    EXPECT_EQ(toldAt(monday(18, 0, 0)), QString());
    s.setFilterOn(true);
    EXPECT_EQ(toldAt(monday(18, 0, 1)), QStringLiteral("Internet is over until next Monday at 08:00\n"
                                                       "Internet est coupé jusqu'à lundi prochain à 08:00"));
    EXPECT_EQ(notices.count(), 2);
}

TEST_F(FilterSessionTest, TheTimeLimitsCutOffIsToldOnceWhenTheMinutesPassIt)
{
    FilterSession& s = loaded(); // the delivered plan allows the whole day
    QSignalSpy notices(&s, &FilterSession::cutOff);
    s.setTimeLimit(10);
    s.markConnectionStart(monday(10, 0, 30));
    for (int second = 0; second < 12 * 60; second += 30) {
        s.planTick(monday(10, 0, 0).addSecs(second));
        // Browsing stops at 10:11:00, the eleventh minute boundary.
        EXPECT_EQ(notices.count(), second >= 11 * 60 ? 1 : 0) << second;
    }
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(),
              QStringLiteral("Internet is over until tomorrow\nInternet est coupé jusqu'à demain"));
}

TEST_F(FilterSessionTest, ASavedPlanAppliesOnlyOnceItIsLoaded)
{
    FilterSession& s = loaded();
    s.planTick(monday(10, 0, 0));
    EXPECT_EQ(s.outOfPlan(), std::optional<int>(0)); // the delivered plan allows every day
    data.writeFile(QStringLiteral("plan.don"), "3-01:00:00 - 00:00:00;\r\n");
    s.planTick(monday(10, 0, 1));
    EXPECT_EQ(s.outOfPlan(), std::optional<int>(0));
    s.reloadPlan();
    EXPECT_EQ(s.planText(), QStringLiteral("3-01:00:00 - 00:00:00\r\n\r\n\r\n"));
    s.planTick(monday(10, 0, 2));
    EXPECT_EQ(s.outOfPlan(), std::optional<int>(1));
}

TEST_F(FilterSessionTest, MinutesAreCountedFromTheConnectionStartAndOddValuesRefused)
{
    FilterSession& s = loaded();
    QSignalSpy minutes(&s, &FilterSession::elapsedMinutesChanged);
    s.planTick(monday(10, 0, 59));
    EXPECT_EQ(s.elapsedMinutes(), 0); // no start yet
    s.markConnectionStart(monday(10, 0, 59).addMSecs(700));
    EXPECT_EQ(s.connectionStart(), std::optional<QDateTime>(monday(10, 0, 59)));
    struct Case {
        QDateTime now;
        int elapsed;
    };
    for (const Case& c : {Case{monday(10, 1, 0), 1}, Case{monday(9, 0, 0), 1}, // the clock was set back
                          Case{monday(10, 0, 59).addDays(1).addSecs(1), 1441},
                          Case{monday(10, 0, 59).addDays(2), 1441}}) { // past the longest counted
        s.planTick(c.now);
        EXPECT_EQ(s.elapsedMinutes(), c.elapsed) << c.now.toString().toStdString();
    }
    EXPECT_EQ(minutes.count(), 2);
}

TEST_F(FilterSessionTest, TheProgramCloserRunsWithThePlanTickOnlyWhileTheFilterRuns)
{
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    FilterSession& s = loaded();
    desktop.title = QStringLiteral("Solitaire");
    s.planTick(monday(10, 0, 0));
    s.planTick(monday(10, 0, 1));
    EXPECT_EQ(desktop.keystrokes, 2); // again on every tick while it stays in front
    s.setFilterOn(false);
    s.planTick(monday(10, 0, 2));
    EXPECT_EQ(desktop.keystrokes, 2);
    s.setFilterOn(true);
    s.planTick(monday(10, 0, 3));
    EXPECT_EQ(desktop.keystrokes, 3);
}

// The ticks come many times a second: within one second the closers still run at every tick, the
// moment is told once, and a new plan or connection start counts at the very next tick.
TEST_F(FilterSessionTest, TicksWithinOneSecondStillCloseProgramsAndTakeWhatChangedAtOnce)
{
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    FilterSession& s = loaded();
    desktop.title = QStringLiteral("Solitaire");
    QSignalSpy moments(&s, &FilterSession::momentChanged);
    const QDateTime second = monday(10, 0, 0);
    s.planTick(second);
    s.planTick(second.addMSecs(50));
    EXPECT_EQ(desktop.keystrokes, 2);
    EXPECT_EQ(moments.count(), 1);
    EXPECT_EQ(s.outOfPlan(), std::optional<int>(0));

    data.writeFile(QStringLiteral("plan.don"), "3-01:00:00 - 00:00:00;\r\n");
    s.reloadPlan();
    s.planTick(second.addMSecs(100));
    EXPECT_EQ(s.outOfPlan(), std::optional<int>(1));
    s.markConnectionStart(monday(9, 0, 0));
    s.planTick(second.addMSecs(150));
    EXPECT_EQ(s.elapsedMinutes(), 60);
    EXPECT_EQ(desktop.keystrokes, 4);
    EXPECT_EQ(moments.count(), 1);
}

TEST_F(FilterSessionTest, TheScanRecordsPassedPagesAndFixesTheConnectionStart)
{
    FilterSession& s = loaded();
    QSignalSpy history(&s, &FilterSession::historyChanged);
    QSignalSpy clock(&s, &FilterSession::connectionClockRunningChanged);
    browser.open(QStringLiteral("w"), pageAt(QStringLiteral("http://ok.com/")));
    s.scanOnce();
    EXPECT_EQ(s.history().text(), QStringLiteral("http://ok.com/\r\n"));
    EXPECT_FALSE(s.connectionClockRunning());
    EXPECT_EQ(clock.count(), 1);
    s.scanOnce(); // nothing new
    EXPECT_EQ(history.count(), 1);

    s.clearHistory();
    EXPECT_TRUE(s.history().text().isEmpty());
    EXPECT_EQ(history.count(), 2);
}

TEST_F(FilterSessionTest, TheScanFollowsTheSettingsAndTheLimit)
{
    FilterSession& s = loaded();
    s.setWhiteListMode(true);
    browser.open(QStringLiteral("w"), pageAt(QStringLiteral("http://unlisted.org/")));
    s.scanOnce();
    const QString warningPage = QUrl::fromLocalFile(data.folder().warningPage()).toString();
    EXPECT_EQ(log, (QStringList{QStringLiteral("hide w"), QStringLiteral("navigate w ") + warningPage,
                                QStringLiteral("show w")}));

    s.setWhiteListMode(false);
    s.setTimeLimit(1);
    s.markConnectionStart(monday(10, 0, 0));
    s.planTick(monday(10, 2, 0));
    browser.open(QStringLiteral("v"), pageAt(QStringLiteral("http://ok.com/")));
    log.clear();
    s.scanOnce();
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("beep"), QStringLiteral("quit v")}));
}

TEST_F(FilterSessionTest, TheRightCodeInAnyCaseUnlocksAndLockingNeedsNone)
{
    FilterSession& s = loaded();
    s.settingsLock().setSecretCode(parentsCode());
    QSignalSpy lock(&s.settingsLock(), &SettingsLock::lockChanged);
    EXPECT_FALSE(s.settingsLock().unlock(QStringLiteral("wrong"), monday(10, 0, 0)));
    EXPECT_FALSE(s.settingsLock().unlocked());
    EXPECT_TRUE(s.settingsLock().unlock(QStringLiteral("maison42"), monday(10, 0, 0)));
    EXPECT_TRUE(s.settingsLock().unlocked());
    s.settingsLock().lock();
    EXPECT_FALSE(s.settingsLock().unlocked());
    EXPECT_EQ(lock.count(), 2);
    EXPECT_EQ(lock.at(0).at(0).toBool(), true);
    EXPECT_EQ(lock.at(1).at(0).toBool(), false);
}

// A parent who walks away from unlocked settings leaves them to the child only ten minutes after
// the unlocking or the last change they made.
TEST_F(FilterSessionTest, SettingsLeftUnlockedTenMinutesWithoutAChangeLockThemselves)
{
    FilterSession& s = loaded();
    s.settingsLock().setSecretCode(parentsCode());
    ASSERT_TRUE(s.settingsLock().unlock(QStringLiteral("Maison42"), monday(10, 0, 0)));
    s.planTick(monday(10, 9, 59));
    EXPECT_TRUE(s.settingsLock().unlocked());
    s.setLevel(2);
    s.planTick(monday(10, 19, 58));
    EXPECT_TRUE(s.settingsLock().unlocked()) << "a change made at 10:09:59 should keep them open";
    EXPECT_TRUE(s.changeRules(rule_change::WritePlan{QStringLiteral("2-10:00:00 - 11:00:00;")}).ok());
    s.planTick(monday(10, 29, 57));
    EXPECT_TRUE(s.settingsLock().unlocked());
    QSignalSpy lock(&s.settingsLock(), &SettingsLock::lockChanged);
    s.planTick(monday(10, 29, 58));
    EXPECT_FALSE(s.settingsLock().unlocked());
    ASSERT_EQ(lock.count(), 1);
    EXPECT_FALSE(lock.at(0).at(0).toBool());
}

TEST_F(FilterSessionTest, AnUnusableCodeUnlocksNothing)
{
    FilterSession& s = loaded();
    s.settingsLock().setSecretCode(SecretCode());
    for (const QString& entry : {QString(), QStringLiteral("MAISON42")}) {
        EXPECT_FALSE(s.settingsLock().unlock(entry, monday(10, 0, 0)));
        EXPECT_FALSE(s.quit(entry, monday(10, 0, 0)));
    }
    EXPECT_NE(s.sites(), nullptr);
}

TEST_F(FilterSessionTest, QuitNeedsTheCodeAndThenClosesTheDatabase)
{
    FilterSession& s = loaded();
    s.settingsLock().setSecretCode(parentsCode());
    QSignalSpy ended(&s, &FilterSession::ended);
    EXPECT_FALSE(s.quit(QStringLiteral("wrong"), monday(10, 0, 0)));
    EXPECT_NE(s.sites(), nullptr);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(s.quit(QStringLiteral("MAISON42"), monday(10, 0, 0)));
    EXPECT_EQ(s.sites(), nullptr);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(FilterSessionTest, WrongCodesInARowMakeTheNextEntriesWaitUncheckedUntilARightOne)
{
    FilterSession& s = loaded();
    s.settingsLock().setSecretCode(parentsCode());
    QSignalSpy ended(&s, &FilterSession::ended);
    enum class Door { Unlock, Quit };
    struct Attempt {
        qint64 atMs;
        Door door;
        const char* entry;
        bool accepted;
        qint64 waitAfterMs;
    };
    const Attempt attempts[] = {
        {0, Door::Unlock, "guess1", false, 0},
        {100, Door::Quit, "guess2", false, 0}, // both doors count in one row
        {200, Door::Unlock, "guess3", false, 1000},
        {700, Door::Unlock, "maison42", false, 500}, // the right code, refused unchecked
        {1199, Door::Quit, "guess", false, 1},       // refused, and no further failure
        {1200, Door::Quit, "guess4", false, 2000},
        {3200, Door::Unlock, "guess5", false, 4000},
        {7200, Door::Unlock, "MAISON42", true, 0},
        {7300, Door::Unlock, "guess", false, 0}, // the right code began a new row
        {7400, Door::Quit, "guess", false, 0},
        {7500, Door::Quit, "guess", false, 1000},
        {8500, Door::Quit, "Maison42", true, 0},
    };
    const QDateTime start = monday(10, 0, 0);
    for (const Attempt& a : attempts) {
        const QDateTime now = start.addMSecs(a.atMs);
        const QString entry = QString::fromLatin1(a.entry);
        const bool accepted =
            a.door == Door::Unlock ? s.settingsLock().unlock(entry, now) : s.quit(entry, now);
        EXPECT_EQ(accepted, a.accepted) << "at " << a.atMs << " ms";
        EXPECT_EQ(s.settingsLock().codeWait(now).count(), a.waitAfterMs) << "at " << a.atMs << " ms";
    }
    EXPECT_TRUE(s.settingsLock().unlocked());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(FilterSessionTest, AChangedCodeIsStoredBeforeItIsHeld)
{
    FilterSession& s = loaded();
    s.settingsLock().setSecretCode(parentsCode());
    ASSERT_TRUE(s.settingsLock().changeSecretCode(QStringLiteral("Chat")).ok());
    EXPECT_TRUE(s.settingsLock().secretCode().accepts(QStringLiteral("chat")));
    EXPECT_TRUE(readSecretCode(data.folder().secretCodeFile()).code.accepts(QStringLiteral("CHAT")));

    // A folder in the file's place cannot be replaced: the code in force stays.
    QFile::remove(data.folder().secretCodeFile());
    ASSERT_TRUE(QDir().mkdir(data.folder().secretCodeFile()));
    EXPECT_FALSE(s.settingsLock().changeSecretCode(QStringLiteral("other")).ok());
    EXPECT_TRUE(s.settingsLock().secretCode().accepts(QStringLiteral("chat")));
}

// What the capture questions asked, answering each from a script (No once it runs out).
struct ScriptedQuestions {
    std::function<bool(const QString&)> asker()
    {
        return [this](const QString& question) {
            asked << question;
            if (answers.isEmpty())
                return false;
            return answers.takeFirst();
        };
    }
    QStringList asked;
    QList<bool> answers;
};

QStringList blackListed(SiteDatabase& sites)
{
    QStringList urls;
    auto cursor = sites.OpenRecordset(QStringLiteral("liste"));
    if (!cursor.ok() || cursor.value()->isEOF())
        return urls;
    const Result<QVariantList> read = cursor.value()->readOn(QStringLiteral("URL"), 1000);
    if (read.ok()) {
        for (const QVariant& url : read.value())
            urls << url.toString();
    }
    return urls;
}

const QString kSiteQuestion = QStringLiteral("Voulez vous ajouter ce site à votre liste noire\n\r");
const QString kProgramQuestion =
    QStringLiteral("Voulez vous ajouter ce fichier ou ce programme à votre liste noire\n\r");

TEST_F(FilterSessionTest, TheSiteCaptureOffersEveryWebPageInTurn)
{
    FilterSession& s = loaded();
    browser.open(QStringLiteral("a"), pageAt(QStringLiteral("http://jeux.example/")));
    browser.open(QStringLiteral("file"), pageAt(QStringLiteral("file:///home/enfant/page.html")));
    FakePage other = pageAt(QStringLiteral("http://not-a-page.example/"));
    other.isBrowser = false;
    browser.open(QStringLiteral("other"), other);
    // A window that cannot say what it is still has its address tested.
    FakePage unknown = pageAt(QStringLiteral("HTTPS://Casino.Example/Jouer"));
    unknown.isBrowser = std::nullopt;
    browser.open(QStringLiteral("b"), unknown);
    FakePage unreadable;
    browser.open(QStringLiteral("c"), unreadable);

    ScriptedQuestions questions;
    s.captureSites(questions.asker());
    EXPECT_EQ(questions.asked, (QStringList{kSiteQuestion + QStringLiteral("http://jeux.example/"),
                                            kSiteQuestion + QStringLiteral("https://casino.example/jouer")}));
    EXPECT_TRUE(blackListed(*s.sites()).isEmpty());

    // Nothing is remembered: the next tick asks again.
    questions.asked.clear();
    s.captureSites(questions.asker());
    EXPECT_EQ(questions.asked.size(), 2);
}

TEST_F(FilterSessionTest, ASiteCapturedIsListedInLowerCaseAndTheHistoryEmptied)
{
    FilterSession& s = loaded();
    browser.open(QStringLiteral("v"), pageAt(QStringLiteral("http://ok.com/")));
    s.scanOnce();
    ASSERT_FALSE(s.history().text().isEmpty());
    browser.open(QStringLiteral("w"), pageAt(QStringLiteral("HTTP://Jeux.Example/Salle")));

    QSignalSpy history(&s, &FilterSession::historyChanged);
    ScriptedQuestions questions;
    questions.answers = {false, true};
    s.captureSites(questions.asker());
    EXPECT_EQ(blackListed(*s.sites()), QStringList{QStringLiteral("http://jeux.example/salle")});
    EXPECT_TRUE(s.history().text().isEmpty());
    EXPECT_EQ(history.count(), 1);
}

TEST_F(FilterSessionTest, ARefusedDuplicateStillEmptiesTheHistory)
{
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('http://jeux.example/')"));
    FilterSession& s = loaded();
    browser.open(QStringLiteral("v"), pageAt(QStringLiteral("http://ok.com/")));
    s.scanOnce();
    browser.windows().value().front()->Navigate(QStringLiteral("http://Jeux.Example/"));

    ScriptedQuestions questions;
    questions.answers = {true};
    s.captureSites(questions.asker());
    EXPECT_EQ(questions.asked, QStringList{kSiteQuestion + QStringLiteral("http://jeux.example/")});
    EXPECT_EQ(blackListed(*s.sites()), QStringList{QStringLiteral("http://jeux.example/")});
    EXPECT_TRUE(s.history().text().isEmpty());
}

TEST_F(FilterSessionTest, AProgramTitleCapturedReachesTheFileAndTheCloser)
{
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    FilterSession& s = loaded();
    ScriptedQuestions questions;

    desktop.title = std::nullopt;
    EXPECT_FALSE(s.captureProgramTitle(questions.asker()));
    EXPECT_TRUE(questions.asked.isEmpty());

    desktop.title = QStringLiteral("Bloc-notes");
    EXPECT_FALSE(s.captureProgramTitle(questions.asker()));
    EXPECT_EQ(questions.asked, QStringList{kProgramQuestion + QStringLiteral("Bloc-notes")});
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray("Solitaire\n\r\r\n"));

    questions.answers = {true};
    EXPECT_TRUE(s.captureProgramTitle(questions.asker()));
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")),
              QByteArray("Solitaire\n\r\r\nBloc-notes\n\r\r\n"));
    EXPECT_EQ(s.programsText(), QStringLiteral("Solitaire\n\r\r\nBloc-notes\n\r\r\n"));
    s.planTick(monday(10, 0, 0));
    EXPECT_EQ(desktop.keystrokes, 1);
}

TEST_F(FilterSessionTest, AProgramTitleThatCannotBeWrittenLeavesTheListAsItWas)
{
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    FilterSession& s = loaded();
    // A folder where the file should be: the append cannot open it.
    QFile::remove(data.folder().programFile());
    ASSERT_TRUE(QDir().mkpath(data.folder().programFile()));
    desktop.title = QStringLiteral("Bloc-notes");
    ScriptedQuestions questions;
    questions.answers = {true};
    EXPECT_FALSE(s.captureProgramTitle(questions.asker()));
    EXPECT_EQ(s.programsText(), QStringLiteral("Solitaire\n\r\r\n"));
}

// Before the browser sends a request for a page, the session answers it: the warning page for an
// address the rules stop while the filter runs, nothing (let it go) for any other.
TEST_F(FilterSessionTest, ARequestTheAddressRulesStopIsAnsweredWithTheWarningPage)
{
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('games.example')"));
    FilterSession& filter = loaded();
    ASSERT_TRUE(browser.requestCheck);
    const QByteArray warningPage = data.readFile(QStringLiteral("interdit.htm"));
    const struct {
        const char* address;
        bool stopped;
    } cases[] = {
        {"https://games.example/play", true},
        {"HTTP://GAMES.EXAMPLE/", true},
        {"http://ok.example/?q=porn", true},
        {"https://ok.example/", false},
        {"file:///home/child/games.example.html", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<QByteArray> answer = browser.requestCheck(QString::fromUtf8(c.address));
        EXPECT_EQ(answer, c.stopped ? std::optional<QByteArray>(warningPage) : std::nullopt);
    }
    filter.setFilterOn(false);
    EXPECT_EQ(browser.requestCheck(QStringLiteral("https://games.example/play")), std::nullopt);
    session.reset();
    EXPECT_FALSE(browser.requestCheck) << "a session gone still answers";
}

} // namespace
