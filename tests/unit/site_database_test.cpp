// SPDX-License-Identifier: GPL-3.0-or-later
#include "category_index_wait.h"
#include "core/freed_memory.h"
#include "core_application.h"
#include "qt_printers.h"
#include "store/sqlite_connection.h"
#include "temp_data_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Every URL from the cursor's first row on.
template <typename Cursor> QStringList urlsOf(Cursor& cursor)
{
    QStringList urls;
    if (!cursor.MoveFirst().ok())
        return urls;
    for (; !cursor.isEOF(); cursor.MoveNext())
        urls << cursor.field(QStringLiteral("URL")).value().toString();
    return urls;
}

void add(TableCursor& cursor, const QString& url)
{
    ASSERT_TRUE(cursor.AddNew().ok());
    ASSERT_TRUE(cursor.setField(QStringLiteral("URL"), url).ok());
    const Status stored = cursor.Update();
    ASSERT_TRUE(stored.ok()) << stored.error().toStdString();
}

// Lets the background builds run until the table answers from its index.
bool indexInStep(SiteDatabase& sites, SiteDatabase::UrlTable table)
{
    for (int waited = 0; waited < 30000; waited += 10) {
        sites.keepUrlIndexesInStep();
        if (sites.urlIndexInStep(table))
            return true;
        QThread::msleep(10);
    }
    return false;
}

class SiteDatabaseTest : public testing::Test {
protected:
    std::unique_ptr<TableCursor> table(const QString& name)
    {
        auto cursor = sites->OpenRecordset(name);
        EXPECT_TRUE(cursor.ok()) << cursor.error().toStdString();
        return std::move(cursor.value());
    }

    TempDataFolder data;
    std::unique_ptr<SiteDatabase> sites = data.openSites();
};

TEST_F(SiteDatabaseTest, ANewDatabaseHoldsEmptyListsAndOneSettingsRecord)
{
    for (const char* name : {"liste", "blanche", "Favoris"})
        EXPECT_TRUE(urlsOf(*table(QString::fromLatin1(name))).isEmpty()) << name;
    auto settings = table(QStringLiteral("parametre"));
    ASSERT_FALSE(settings->isEOF());
    EXPECT_EQ(settings->field(QStringLiteral("nvctr")).value().toInt(), 3);
    EXPECT_TRUE(settings->field(QStringLiteral("popup")).value().toBool());
    EXPECT_FALSE(settings->field(QStringLiteral("blanche")).value().toBool());
    ASSERT_TRUE(settings->MoveNext().ok());
    EXPECT_TRUE(settings->isEOF());
}

struct LookupCase {
    const char* label;
    SiteDatabase::UrlTable table;
    SiteDatabase::UrlMatch match;
    const char* value;
    QStringList expected;
    friend void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.label; }
};

class LookupTest : public SiteDatabaseTest, public testing::WithParamInterface<LookupCase> {
protected:
    void SetUp() override
    {
        auto liste = table(QStringLiteral("liste"));
        for (const char* url :
             {"http://site.com/page", "bad.example.com", "HTTP://CAPS.COM/X", "http://q.com/axb",
              "http://l'ecole.fr/", "http://x.com/[a", "http://d.com/v7"})
            add(*liste, QString::fromUtf8(url));
        add(*table(QStringLiteral("blanche")), QStringLiteral("www.good.org"));
    }
};

TEST_P(LookupTest, SelectsWhatThePatternSelects)
{
    const LookupCase& c = GetParam();
    auto found = sites->selectUrls(c.table, c.match, QString::fromUtf8(c.value));
    ASSERT_TRUE(found.ok()) << found.error().toStdString();
    EXPECT_EQ(found.value()->RecordCount() != 0, !c.expected.isEmpty());
    EXPECT_EQ(urlsOf(*found.value()), c.expected);

    // The same answer from the table while its index is being built, and from the index.
    ASSERT_FALSE(sites->urlIndexInStep(c.table));
    EXPECT_EQ(sites->anyUrl(c.table, c.match, QString::fromUtf8(c.value)).value(), !c.expected.isEmpty());
    ASSERT_TRUE(indexInStep(*sites, c.table));
    EXPECT_EQ(sites->anyUrl(c.table, c.match, QString::fromUtf8(c.value)).value(), !c.expected.isEmpty());
}

using Table = SiteDatabase::UrlTable;
using Match = SiteDatabase::UrlMatch;

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    testing::Values(LookupCase{"full_address_by_prefix",
                               Table::Liste,
                               Match::StartsWith,
                               "http://site.com/page",
                               {QStringLiteral("http://site.com/page")}},
                    LookupCase{"same_host_by_host",
                               Table::Liste,
                               Match::Contains,
                               "site.com",
                               {QStringLiteral("http://site.com/page")}},
                    LookupCase{"deeper_page_is_not_a_prefix",
                               Table::Liste,
                               Match::StartsWith,
                               "http://site.com/page/deeper",
                               {}},
                    LookupCase{"entry_without_first_label_misses_full_host",
                               Table::Liste,
                               Match::Contains,
                               "www.bad.example.com",
                               {}},
                    LookupCase{"capitals_found_by_lower_case",
                               Table::Liste,
                               Match::StartsWith,
                               "http://caps.com/x",
                               {QStringLiteral("HTTP://CAPS.COM/X")}},
                    LookupCase{"question_mark_is_any_character",
                               Table::Liste,
                               Match::StartsWith,
                               "http://q.com/a?b",
                               {QStringLiteral("http://q.com/axb")}},
                    LookupCase{"hash_is_any_digit",
                               Table::Liste,
                               Match::StartsWith,
                               "http://d.com/v#",
                               {QStringLiteral("http://d.com/v7")}},
                    LookupCase{"apostrophe_is_looked_up_like_any_character",
                               Table::Liste,
                               Match::StartsWith,
                               "http://l'ecole.fr/",
                               {QStringLiteral("http://l'ecole.fr/")}},
                    LookupCase{"unclosed_bracket_matches_itself",
                               Table::Liste,
                               Match::StartsWith,
                               "http://x.com/[a",
                               {QStringLiteral("http://x.com/[a")}},
                    LookupCase{"quote_and_sql_stay_data", Table::Liste, Match::Contains, "x' OR '1'='1", {}},
                    LookupCase{"white_list_contains_host",
                               Table::Blanche,
                               Match::Contains,
                               "good.org",
                               {QStringLiteral("www.good.org")}},
                    LookupCase{
                        "white_list_misses_other_host", Table::Blanche, Match::Contains, "evil.org", {}}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.label); });

TEST_F(SiteDatabaseTest, AnAddressIsStoredOnceWhateverItsCase)
{
    auto favoris = table(QStringLiteral("Favoris"));
    add(*favoris, QStringLiteral("http://a.com/"));
    for (const QString& again : {QStringLiteral("http://a.com/"), QStringLiteral("HTTP://A.COM/")}) {
        ASSERT_TRUE(favoris->AddNew().ok());
        ASSERT_TRUE(favoris->setField(QStringLiteral("URL"), again).ok());
        const Status duplicate = favoris->Update();
        EXPECT_FALSE(duplicate.ok());
        EXPECT_EQ(duplicate.error(), kKeyTakenError);
    }
    EXPECT_EQ(urlsOf(*favoris), QStringList{QStringLiteral("http://a.com/")});
}

TEST_F(SiteDatabaseTest, TheCursorWalksStoredOrderThenKeyOrderAndSeesChangesMadeMeanwhile)
{
    auto liste = table(QStringLiteral("liste"));
    for (const char* url : {"c.com", "a.com", "B.com"})
        add(*liste, QString::fromLatin1(url));
    EXPECT_EQ(urlsOf(*liste),
              (QStringList{QStringLiteral("c.com"), QStringLiteral("a.com"), QStringLiteral("B.com")}));

    ASSERT_TRUE(liste->setIndex(QStringLiteral("PK_url")).ok());
    ASSERT_TRUE(liste->MoveFirst().ok());
    EXPECT_EQ(liste->field(QStringLiteral("URL")).value().toString(), QStringLiteral("a.com"));
    add(*liste, QStringLiteral("b0.com"));
    ASSERT_TRUE(liste->MoveNext().ok());
    EXPECT_EQ(liste->field(QStringLiteral("URL")).value().toString(), QStringLiteral("B.com"));
    ASSERT_TRUE(liste->MoveNext().ok());
    EXPECT_EQ(liste->field(QStringLiteral("URL")).value().toString(), QStringLiteral("b0.com"));
}

// Reading a slice must leave the cursor where MoveNext would have: the rows of a listing come
// in slices, and Save or Delete may run between two of them.
TEST_F(SiteDatabaseTest, ASliceReadsOnFromTheCurrentRowAsMoveNextWould)
{
    auto liste = table(QStringLiteral("liste"));
    for (const char* url : {"e.com", "c.com", "a.com", "d.com", "B.com"})
        add(*liste, QString::fromLatin1(url));
    const auto slice = [&](int count) {
        QStringList urls;
        const Result<QVariantList> read = liste->readOn(QStringLiteral("URL"), count);
        EXPECT_TRUE(read.ok()) << read.error().toStdString();
        for (const QVariant& url : read.value())
            urls << url.toString();
        return urls;
    };

    ASSERT_TRUE(liste->MoveFirst().ok());
    EXPECT_EQ(slice(2), (QStringList{QStringLiteral("e.com"), QStringLiteral("c.com")}));
    EXPECT_EQ(liste->field(QStringLiteral("URL")).value().toString(), QStringLiteral("a.com"));
    // The row the cursor stands on, deleted meanwhile, is not read; a row added is.
    auto other = table(QStringLiteral("liste"));
    ASSERT_TRUE(other->setIndex(QStringLiteral("PK_url")).ok());
    ASSERT_TRUE(other->Seek(QStringLiteral("="), QStringLiteral("a.com")).ok());
    ASSERT_TRUE(other->Delete().ok());
    add(*other, QStringLiteral("f.com"));
    EXPECT_EQ(slice(10),
              (QStringList{QStringLiteral("d.com"), QStringLiteral("B.com"), QStringLiteral("f.com")}));
    EXPECT_TRUE(liste->isEOF());
    EXPECT_FALSE(liste->readOn(QStringLiteral("URL"), 10).ok());

    // In key order once the index is chosen, exactly as many as asked at the end of the table.
    ASSERT_TRUE(liste->setIndex(QStringLiteral("PK_url")).ok());
    ASSERT_TRUE(liste->MoveFirst().ok());
    EXPECT_EQ(slice(3),
              (QStringList{QStringLiteral("B.com"), QStringLiteral("c.com"), QStringLiteral("d.com")}));
    EXPECT_EQ(slice(2), (QStringList{QStringLiteral("e.com"), QStringLiteral("f.com")}));
    EXPECT_TRUE(liste->isEOF());

    ASSERT_TRUE(liste->MoveFirst().ok());
    EXPECT_FALSE(liste->readOn(QStringLiteral("nofield"), 2).ok());
    sites->Close();
    EXPECT_EQ(liste->readOn(QStringLiteral("URL"), 2).error(), kClosedDatabaseError);
}

TEST_F(SiteDatabaseTest, SeekFindsTheKeyIgnoringCaseAndDeleteRemovesIt)
{
    auto liste = table(QStringLiteral("liste"));
    add(*liste, QStringLiteral("keep.com"));
    add(*liste, QStringLiteral("gone.com"));
    ASSERT_TRUE(liste->setIndex(QStringLiteral("PK_url")).ok());
    ASSERT_TRUE(liste->Seek(QStringLiteral("="), QStringLiteral("GONE.com")).ok());
    EXPECT_FALSE(liste->NoMatch());
    ASSERT_TRUE(liste->Delete().ok());
    EXPECT_EQ(liste->field(QStringLiteral("URL")).error(), QStringLiteral("Record is deleted."));
    EXPECT_EQ(urlsOf(*liste), QStringList{QStringLiteral("keep.com")});
}

TEST_F(SiteDatabaseTest, DeleteAfterASeekThatFoundNothingFailsAndRemovesNothing)
{
    auto liste = table(QStringLiteral("liste"));
    add(*liste, QStringLiteral("keep.com"));
    ASSERT_TRUE(liste->setIndex(QStringLiteral("PK_url")).ok());
    ASSERT_TRUE(liste->Seek(QStringLiteral("="), QStringLiteral("absent.com")).ok());
    EXPECT_TRUE(liste->NoMatch());
    EXPECT_EQ(liste->Delete().error(), QStringLiteral("No current record."));
    EXPECT_EQ(urlsOf(*liste), QStringList{QStringLiteral("keep.com")});
}

TEST_F(SiteDatabaseTest, MisuseFailsWithADescription)
{
    auto liste = table(QStringLiteral("liste"));
    EXPECT_TRUE(liste->isEOF());
    EXPECT_EQ(liste->MoveFirst().error(), QStringLiteral("No current record."));
    EXPECT_EQ(liste->MoveNext().error(), QStringLiteral("No current record."));
    EXPECT_EQ(liste->Update().error(), QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    EXPECT_EQ(liste->setIndex(QStringLiteral("other")).error(),
              QStringLiteral("'other' isn't an index in this table."));
    EXPECT_EQ(sites->OpenRecordset(QStringLiteral("nope")).error(), QStringLiteral("no such table: nope"));
    auto settings = table(QStringLiteral("parametre"));
    EXPECT_EQ(settings->field(QStringLiteral("nope")).error(), QStringLiteral("no such column: nope"));
}

TEST_F(SiteDatabaseTest, AnEditedSettingIsStoredAtOnce)
{
    auto settings = table(QStringLiteral("parametre"));
    ASSERT_TRUE(settings->Edit().ok());
    ASSERT_TRUE(settings->setField(QStringLiteral("nvctr"), 1).ok());
    ASSERT_TRUE(settings->Update().ok());
    settings->Close();

    auto reopened = data.openSites()->OpenRecordset(QStringLiteral("parametre"));
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.value()->field(QStringLiteral("nvctr")).value().toInt(), 1);
}

TEST_F(SiteDatabaseTest, AnEditOfARowDeletedMeanwhileIsReportedNotLost)
{
    auto editor = table(QStringLiteral("Favoris"));
    add(*editor, QStringLiteral("http://a.com/"));
    ASSERT_TRUE(editor->MoveFirst().ok());
    auto other = table(QStringLiteral("Favoris"));
    ASSERT_TRUE(other->Delete().ok());
    ASSERT_TRUE(editor->Edit().ok());
    ASSERT_TRUE(editor->setField(QStringLiteral("URL"), QStringLiteral("http://b.com/")).ok());
    EXPECT_EQ(editor->Update().error(), QStringLiteral("Record is deleted."));
}

TEST_F(SiteDatabaseTest, CursorsFailCleanlyOnceTheDatabaseIsClosed)
{
    auto liste = table(QStringLiteral("liste"));
    sites->Close();
    EXPECT_FALSE(liste->MoveFirst().ok());
    EXPECT_FALSE(liste->AddNew().ok());
    EXPECT_FALSE(sites->OpenRecordset(QStringLiteral("liste")).ok());
}

TEST(SiteDatabaseOpen, AFileThatIsNoDatabaseIsReportedAndLeftAsItWas)
{
    TempDataFolder data;
    const QByteArray garbage(4096, 'x');
    data.writeFile(QStringLiteral("sites.db"), garbage);
    const auto opened = SiteDatabase::open(data.folder().sitesDatabase());
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), QStringLiteral("file is not a database"));
    EXPECT_EQ(data.readFile(QStringLiteral("sites.db")), garbage);
}

TEST(SiteDatabaseOpen, AMissingFileIsReportedAndNotCreated)
{
    TempDataFolder data;
    QFile::remove(data.folder().sitesDatabase());
    const auto opened = SiteDatabase::open(data.folder().sitesDatabase());
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), QStringLiteral("unable to open database file"));
    EXPECT_FALSE(QFile::exists(data.folder().sitesDatabase()));
}

} // namespace

namespace {

class UrlIndexInStepTest : public SiteDatabaseTest {
protected:
    bool listed(const char* address)
    {
        const Result<bool> found = sites->anyUrl(Table::Liste, Match::StartsWith, QString::fromUtf8(address));
        EXPECT_TRUE(found.ok()) << found.error().toStdString();
        return found.ok() && found.value();
    }
};

TEST_F(UrlIndexInStepTest, OurOwnWritesAreAnsweredAtOnceAndTheIndexFollows)
{
    // Each table's index is built on its own: both must be in step before one is written.
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    ASSERT_TRUE(indexInStep(*sites, Table::Blanche));
    add(*table(QStringLiteral("liste")), QStringLiteral("http://new.example/"));
    EXPECT_FALSE(sites->urlIndexInStep(Table::Liste));
    EXPECT_TRUE(sites->urlIndexInStep(Table::Blanche)); // the other table was not written
    EXPECT_TRUE(listed("http://new.example/"));
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    EXPECT_TRUE(listed("http://new.example/"));

    auto liste = table(QStringLiteral("liste"));
    ASSERT_TRUE(liste->MoveFirst().ok());
    ASSERT_TRUE(liste->Delete().ok());
    EXPECT_FALSE(listed("http://new.example/"));
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    EXPECT_FALSE(listed("http://new.example/"));
}

TEST_F(UrlIndexInStepTest, AnotherProgramsWritesAreAnsweredFromTheNextTickOn)
{
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('http://theirs.example/')"));
    sites->keepUrlIndexesInStep();
    EXPECT_TRUE(listed("http://theirs.example/"));
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    EXPECT_TRUE(listed("http://theirs.example/"));

    // Emptied whole by another program, which SQLite does without looking at each row.
    data.executeSql(QStringLiteral("DELETE FROM liste"));
    sites->keepUrlIndexesInStep();
    EXPECT_FALSE(listed("http://theirs.example/"));
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    EXPECT_FALSE(listed("http://theirs.example/"));
}

// The Sentrel service gives a managed account each new copy of its rules in a new file, renamed
// over the one open: the running program takes the new file, as it is told of it by the system
// or at the next call, and goes on following the new file's changes.
TEST_F(UrlIndexInStepTest, AFilePutInThePlaceOfTheOpenOneIsTaken)
{
    ensureCoreApplication();
    for (const bool fileEvents : {false, true}) {
        SCOPED_TRACE(fileEvents ? "told by the system" : "asked at each call");
        TempDataFolder published;
        std::unique_ptr<SiteDatabase> open = published.openSites();
        if (fileEvents)
            open->followOtherWritesByFileEvents();
        const QString copy = published.folder().sitesDatabase() + QStringLiteral(".new");
        ASSERT_TRUE(QFile::copy(published.folder().sitesDatabase(), copy));
        {
            auto writer = SqliteConnection::open(copy, SqliteConnection::Mode::OpenExisting);
            ASSERT_TRUE(writer.ok());
            ASSERT_TRUE(
                writer.value()
                    ->execute(QStringLiteral("INSERT INTO liste (URL) VALUES ('http://new.example/')"))
                    .ok());
        }
        ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(),
                              QFile::encodeName(published.folder().sitesDatabase()).constData()),
                  0);
        const auto listedThere = [&](const char* address) {
            open->keepUrlIndexesInStep();
            const Result<bool> found =
                open->anyUrl(Table::Liste, SiteDatabase::UrlMatch::StartsWith, QString::fromLatin1(address));
            return found.ok() && found.value();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return listedThere("http://new.example/"); }, 5000));
        // The new file's own changes are followed too.
        published.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('http://later.example/')"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return listedThere("http://later.example/"); }, 5000));
    }
}

// The running program hears of the file's changes from the system, and only then asks the file.
TEST_F(UrlIndexInStepTest, FollowedByTheFilesEventsAnotherProgramsWritesAreAnsweredOnceTheyAreTold)
{
    ensureCoreApplication();
    sites->followOtherWritesByFileEvents();
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('http://theirs.example/')"));
    // Before the event loop heard of the change, the file is not asked.
    sites->keepUrlIndexesInStep();
    EXPECT_FALSE(listed("http://theirs.example/"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sites->keepUrlIndexesInStep();
            return listed("http://theirs.example/");
        },
        5000));
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    EXPECT_TRUE(listed("http://theirs.example/"));

    data.executeSql(QStringLiteral("DELETE FROM liste"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sites->keepUrlIndexesInStep();
            return !listed("http://theirs.example/");
        },
        5000));
}

TEST_F(UrlIndexInStepTest, AnIndexThatCannotBeBuiltLeavesTheTableAnsweringUntilOneCan)
{
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    add(*table(QStringLiteral("liste")), QStringLiteral("http://after.example/"));
    // The file moves away: this connection still reads it, a new one cannot open it.
    const QString path = data.folder().sitesDatabase();
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".moved")));
    for (int tick = 0; tick < 20; ++tick) {
        sites->keepUrlIndexesInStep();
        QThread::msleep(10);
    }
    EXPECT_FALSE(sites->urlIndexInStep(Table::Liste));
    EXPECT_TRUE(listed("http://after.example/"));
    EXPECT_FALSE(listed("http://other.example/"));

    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".moved"), path));
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    EXPECT_TRUE(listed("http://after.example/"));
}

// The index is built from the file into arrays sized by what the table says it holds, but folding
// makes some letters longer in UTF-8 (Ⱥ to ⱥ) and others shorter (the Kelvin sign to k): the
// arrays outgrow or fall short of that size, and every answer must stay the table's.
TEST_F(UrlIndexInStepTest, AnIndexBuiltFromTheFileAnswersAsTheTableWhateverFoldingDoesToLengths)
{
    {
        auto liste = table(QStringLiteral("liste"));
        for (int n = 0; n < 300; ++n)
            add(*liste, QStringLiteral("http://ȺȺȺȺ%1.fr/").arg(n));
        add(*liste, QStringLiteral("http://\u212Aelvin.org/"));
        add(*liste, QStringLiteral("http://straße.de/"));
        add(*liste, QStringLiteral("http://x") + QChar(0xD800) + QStringLiteral("y.fr/"));
    }
    const struct {
        Match match;
        QString value;
    } questions[] = {
        {Match::StartsWith, QStringLiteral("http://ⱥⱥⱥⱥ7.fr/")},
        {Match::Contains, QStringLiteral("ⱥⱥⱥⱥ299")},
        {Match::Contains, QStringLiteral("ȺȺȺȺ300")},
        {Match::StartsWith, QStringLiteral("http://kelvin.org/")},
        {Match::Contains, QStringLiteral("KELVIN")},
        {Match::Contains, QStringLiteral("straße")},
        {Match::Contains, QStringLiteral("strasse")},
        {Match::Contains, QStringLiteral("x") + QChar(0xFFFD) + QStringLiteral("y")},
        {Match::Contains, QStringLiteral("x") + QChar(0xD800)},
    };
    std::vector<bool> fromTheTable;
    for (const auto& question : questions) {
        ASSERT_FALSE(sites->urlIndexInStep(Table::Liste));
        fromTheTable.push_back(sites->anyUrl(Table::Liste, question.match, question.value).value());
    }
    EXPECT_TRUE(fromTheTable.front());
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    for (std::size_t i = 0; i < std::size(questions); ++i)
        EXPECT_EQ(sites->anyUrl(Table::Liste, questions[i].match, questions[i].value).value(),
                  fromTheTable[i])
            << questions[i].value.toStdString();
}

// The builder thread's heap keeps what a build freed, and a dropped index sits in it too, until the
// wiring gives it back: it is told each time.
TEST_F(UrlIndexInStepTest, FreedMemoryIsGivenBackWhenAnIndexIsDroppedAndWhenABuildIsTaken)
{
    static std::atomic<int> returns = 0;
    setFreedMemoryReturner([] { ++returns; });
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    ASSERT_TRUE(indexInStep(*sites, Table::Blanche));
    // The categories' index is built beside them, and its build taken is told too.
    ASSERT_TRUE(categoryIndexInStep(*sites));
    returns = 0;
    add(*table(QStringLiteral("liste")), QStringLiteral("http://new.example/"));
    sites->keepUrlIndexesInStep();
    EXPECT_EQ(returns, 1) << "the index of the table as it was is dropped";
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    EXPECT_EQ(returns, 2) << "the new build is taken";
    setFreedMemoryReturner(nullptr);
}

TEST_F(UrlIndexInStepTest, AClosedDatabaseAnswersNothing)
{
    ASSERT_TRUE(indexInStep(*sites, Table::Liste));
    sites->Close();
    EXPECT_FALSE(sites->anyUrl(Table::Liste, Match::Contains, QStringLiteral("x")).ok());
    sites->keepUrlIndexesInStep();
}

} // namespace

namespace {

// A site database as the first version of Sentrel made it.
void makeFirstVersion(const QString& path, const QString& extra)
{
    auto connection = SqliteConnection::open(path, SqliteConnection::Mode::Create);
    ASSERT_TRUE(connection.ok()) << connection.error().toStdString();
    for (const QString& statement :
         {QStringLiteral(
              "CREATE TABLE liste (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))"),
          QStringLiteral(
              "CREATE TABLE blanche (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))"),
          QStringLiteral(
              "CREATE TABLE Favoris (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))"),
          QStringLiteral("CREATE TABLE parametre (nvctr INTEGER, popup INTEGER, blanche INTEGER)"),
          QStringLiteral("INSERT INTO parametre (nvctr, popup, blanche) VALUES (1, 0, 1)"),
          QStringLiteral("INSERT INTO liste (URL) VALUES ('kept.example')"),
          QStringLiteral("PRAGMA user_version = 1"), extra}) {
        if (!statement.isEmpty()) {
            ASSERT_TRUE(connection.value()->execute(statement).ok()) << statement.toStdString();
        }
    }
}

int userVersion(const QString& path)
{
    auto connection = SqliteConnection::open(path, SqliteConnection::Mode::OpenExisting);
    Statement version(*connection.value(), QStringLiteral("PRAGMA user_version"));
    return version.step() ? version.column(0).toInt() : -1;
}

TEST(SiteDatabaseSchema, AFileOfTheFirstVersionGetsTheCategoriesAndKeepsItsData)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sites.db"));
    makeFirstVersion(path, QString());
    auto opened = SiteDatabase::open(path);
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    EXPECT_EQ(userVersion(path), 2);
    EXPECT_TRUE(
        opened.value()->anyUrl(Table::Liste, Match::StartsWith, QStringLiteral("kept.example")).value());
    EXPECT_FALSE(opened.value()->namedByCategory(QStringLiteral("https://kept.example/")).value());
    auto settings = opened.value()->OpenRecordset(QStringLiteral("parametre"));
    EXPECT_EQ(settings.value()->field(QStringLiteral("nvctr")).value().toInt(), 1);
    opened.value()->Close();

    // Opened again, it is up to date already.
    EXPECT_TRUE(SiteDatabase::open(path).ok());
    EXPECT_EQ(userVersion(path), 2);
}

TEST(SiteDatabaseSchema, AnUpgradeThatFailsIsReportedAndLeavesTheFileAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sites.db"));
    makeFirstVersion(path, QStringLiteral("CREATE TABLE categorie (x)"));
    const auto opened = SiteDatabase::open(path);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(
        opened.error(),
        QStringLiteral("The site database cannot be brought up to date: table categorie already exists"));
    EXPECT_EQ(userVersion(path), 1);
}

} // namespace
