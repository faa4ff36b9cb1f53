// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_files.h"
#include "qt_printers.h"
#include "store/category_import.h"
#include "store/category_lists.h"
#include "temp_data_folder.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two categories laid out as the published lists are, with the blanks, comments, capitals and
// stray spaces such lists hold, and a file that is no list.
void writeLists(const QString& root)
{
    writeListFiles(root + QStringLiteral("/blacklists"),
                   {{"gambling/domains", "casino.example\n  Poker.Example  \n\n# a comment\n"},
                    {"gambling/urls", "bets.example/today\n"},
                    {"adult/domains", "adult.example\r\ncasino.example\r\n"},
                    {"adult/usage", "not a list\n"}});
}

QStringList names(const CategoryLists& lists)
{
    QStringList names;
    for (const CategoryLists::Category& category : lists.categories())
        names << QStringLiteral("%1 %2").arg(category.name).arg(category.lines);
    return names;
}

// Each entry as "domain ..." or "url ...", in list order.
QStringList entries(const CategoryLists& lists, const QString& category)
{
    QStringList entries;
    lists.forEachEntry(category, [&](CategoryEntryKind kind, QByteArrayView entry) {
        entries << (kind == CategoryEntryKind::Domain ? QStringLiteral("domain ") : QStringLiteral("url ")) +
                       QString::fromUtf8(entry);
    });
    return entries;
}

const GoOn kAlways = [](qint64) { return true; };

class ListImportTest : public testing::Test {
protected:
    QString archive(const char* flags, const QString& name)
    {
        const QString path = work.filePath(name);
        EXPECT_EQ(QProcess::execute(QStringLiteral("tar"),
                                    {QString::fromLatin1(flags), path, QStringLiteral("-C"),
                                     work.filePath(QStringLiteral("src")), QStringLiteral("blacklists")}),
                  0);
        return path;
    }

    CategoryLists listsOf(std::initializer_list<std::pair<const char*, QByteArray>> files)
    {
        const QTemporaryDir root;
        writeListFiles(root.path(), files);
        Result<CategoryLists> read = CategoryLists::read(root.path());
        EXPECT_TRUE(read.ok()) << read.error().toStdString();
        return std::move(read.value());
    }

    Result<CategoryImportCount> import(const CategoryLists& lists, const QStringList& names,
                                       const GoOn& goOn = kAlways)
    {
        return importCategories(data.folder().sitesDatabase(), lists, names, goOn);
    }

    // Every row of a table, its fields joined by blanks, in key order.
    QStringList rows(const QString& sql)
    {
        auto connection =
            SqliteConnection::open(data.folder().sitesDatabase(), SqliteConnection::Mode::OpenExisting);
        Statement select(*connection.value(), sql);
        QStringList rows;
        while (select.step()) {
            QStringList fields;
            for (int column = 0; column < select.columnCount(); ++column)
                fields << select.column(column).toString();
            rows << fields.join(u' ');
        }
        EXPECT_FALSE(select.failed()) << select.error().toStdString();
        return rows;
    }

    QStringList categorie()
    {
        return rows(QStringLiteral("SELECT nom, domaine, URL FROM categorie ORDER BY 1, 2, 3"));
    }

    QTemporaryDir work;
    TempDataFolder data;
};

TEST_F(ListImportTest, ArchivesAndFoldersReadAsTheirCategoriesWithTheKindOfEachEntry)
{
    writeLists(work.filePath(QStringLiteral("src")));
    const QStringList expected{QStringLiteral("adult 2"), QStringLiteral("gambling 3")};
    for (const QString& path :
         {archive("-czf", QStringLiteral("lists.tar.gz")), archive("-cf", QStringLiteral("lists.tar")),
          work.filePath(QStringLiteral("src"))}) {
        const Result<CategoryLists> lists = CategoryLists::read(path);
        ASSERT_TRUE(lists.ok()) << lists.error().toStdString();
        EXPECT_EQ(names(lists.value()), expected) << path.toStdString();
        QStringList gambling = entries(lists.value(), QStringLiteral("gambling"));
        gambling.sort();
        EXPECT_EQ(gambling, (QStringList{QStringLiteral("domain Poker.Example"),
                                         QStringLiteral("domain casino.example"),
                                         QStringLiteral("url bets.example/today")}));
    }
}

TEST_F(ListImportTest, APlainTextFileIsOneCategoryAndWhatHoldsNoListIsRefused)
{
    const QString plain = work.filePath(QStringLiteral("my-sites.txt"));
    writeListFiles(work.path(),
                   {{"my-sites.txt", "a.example\nB.example\nc.example/page\nhttp://d.example/\n"}});
    const Result<CategoryLists> lists = CategoryLists::read(plain);
    ASSERT_TRUE(lists.ok()) << lists.error().toStdString();
    EXPECT_EQ(names(lists.value()), QStringList{QStringLiteral("my-sites 4")});
    // A line with a page below its site is an address, any other a whole domain.
    EXPECT_EQ(
        entries(lists.value(), QStringLiteral("my-sites")),
        (QStringList{QStringLiteral("domain a.example"), QStringLiteral("domain B.example"),
                     QStringLiteral("url c.example/page"), QStringLiteral("domain http://d.example/")}));

    EXPECT_FALSE(CategoryLists::read(work.filePath(QStringLiteral("missing"))).ok());
    QDir().mkpath(work.filePath(QStringLiteral("empty")));
    EXPECT_FALSE(CategoryLists::read(work.filePath(QStringLiteral("empty"))).ok());
    // An archive cut short is refused rather than half read.
    writeLists(work.filePath(QStringLiteral("src")));
    const QString whole = archive("-cf", QStringLiteral("whole.tar"));
    QFile cut(whole);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    cut.resize(700);
    cut.close();
    EXPECT_FALSE(CategoryLists::read(whole).ok());
}

TEST_F(ListImportTest, EachCategoryIsStoredApartFromTheBlackListInTheFormPagesAreComparedIn)
{
    const CategoryLists lists =
        listsOf({{"gambling/domains", "Casino.Example.\ncasino.example\n:8080\nb\xc3\xbc"
                                      "cher.example\n"},
                 {"gambling/urls", "http://Bets.Example:80/Today/\nbets.example/a#part\n"},
                 {"adult/domains", "casino.example\n"}});
    QList<qint64> heard;
    const Result<CategoryImportCount> count =
        import(lists, {QStringLiteral("gambling"), QStringLiteral("adult")}, [&](qint64 done) {
            heard << done;
            return true;
        });
    ASSERT_TRUE(count.ok()) << count.error().toStdString();
    EXPECT_EQ(count.value().stored, 5);
    EXPECT_EQ(count.value().refused, 1);
    EXPECT_FALSE(count.value().cancelled);
    EXPECT_EQ(heard.last(), 7);
    EXPECT_EQ(categorie(), (QStringList{QStringLiteral("adult 1 casino.example"),
                                        QStringLiteral("gambling 0 bets.example/a"),
                                        QStringLiteral("gambling 0 bets.example/today"),
                                        QStringLiteral("gambling 1 casino.example"),
                                        QStringLiteral("gambling 1 xn--bcher-kva.example")}));
    EXPECT_TRUE(rows(QStringLiteral("SELECT URL FROM liste")).isEmpty());
}

TEST_F(ListImportTest, AReimportReplacesTheCategoryAndARemovalTakesItAway)
{
    ASSERT_TRUE(import(listsOf({{"gambling/domains", "old.example\nkept.example\n"},
                                {"adult/domains", "adult.example\n"}}),
                       {QStringLiteral("gambling"), QStringLiteral("adult")})
                    .ok());
    const Result<CategoryImportCount> again =
        import(listsOf({{"gambling/domains", "kept.example\nnew.example\n"}}), {QStringLiteral("gambling")});
    ASSERT_TRUE(again.ok()) << again.error().toStdString();
    EXPECT_EQ(again.value().stored, 2);
    EXPECT_EQ(categorie(),
              (QStringList{QStringLiteral("adult 1 adult.example"), QStringLiteral("gambling 1 kept.example"),
                           QStringLiteral("gambling 1 new.example")}));

    const Result<CategoryImportCount> removed =
        removeCategory(data.folder().sitesDatabase(), QStringLiteral("gambling"), kAlways);
    ASSERT_TRUE(removed.ok()) << removed.error().toStdString();
    EXPECT_EQ(removed.value().stored, 2);
    EXPECT_EQ(categorie(), QStringList{QStringLiteral("adult 1 adult.example")});
}

TEST_F(ListImportTest, ACancelOrAFailureLeavesTheCategoriesAsTheyWere)
{
    ASSERT_TRUE(import(listsOf({{"gambling/domains", "kept.example\n"}}), {QStringLiteral("gambling")}).ok());
    const QStringList before = categorie();
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += QStringLiteral("site%1.example\n").arg(i).toUtf8();
    const CategoryLists lists = listsOf({{"gambling/domains", many}, {"dating/domains", many}});
    const QStringList both{QStringLiteral("gambling"), QStringLiteral("dating")};

    // Cancelled once thousands of rows are in, the old rows of the category already gone: all
    // comes back.
    const Result<CategoryImportCount> cancelled =
        import(lists, both, [](qint64 done) { return done < 7000; });
    ASSERT_TRUE(cancelled.ok()) << cancelled.error().toStdString();
    EXPECT_TRUE(cancelled.value().cancelled);
    EXPECT_EQ(categorie(), before);

    // Cancelled after the last look, just before the commit: still nothing.
    const Result<CategoryImportCount> late = import(lists, both, [](qint64 done) { return done < 10000; });
    EXPECT_TRUE(late.value().cancelled);
    EXPECT_EQ(categorie(), before);

    // A row the file refuses halfway.
    data.executeSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON categorie WHEN NEW.URL = "
                                   "'site4000.example' BEGIN SELECT RAISE(ABORT, 'refused here'); END"));
    const Result<CategoryImportCount> failed = import(lists, both);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), QStringLiteral("refused here"));
    EXPECT_EQ(categorie(), before);

    const Result<CategoryImportCount> removalCancelled = removeCategory(
        data.folder().sitesDatabase(), QStringLiteral("gambling"), [](qint64) { return false; });
    EXPECT_TRUE(removalCancelled.value().cancelled);
    EXPECT_EQ(categorie(), before);

    EXPECT_FALSE(importCategories(work.filePath(QStringLiteral("none.db")), lists, both, kAlways).ok());
}

} // namespace
