#include "qt_printers.h"
#include "store/category_lists.h"
#include "store/url_import.h"
#include "temp_data_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two categories laid out as the published lists are, with the blanks, comments, capitals and
// stray spaces such lists hold.
void writeLists(const QString& root)
{
    const auto write = [&](const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root + name).path());
        QFile file(root + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("/blacklists/gambling/domains"),
          "casino.example\n  Poker.Example  \n\n# a comment\n");
    write(QStringLiteral("/blacklists/gambling/urls"), "bets.example/today\n");
    write(QStringLiteral("/blacklists/adult/domains"), "adult.example\r\ncasino.example\r\n");
    write(QStringLiteral("/blacklists/adult/usage"), "not a list\n");
}

QStringList names(const CategoryLists& lists)
{
    QStringList names;
    for (const CategoryLists::Category& category : lists.categories())
        names << QStringLiteral("%1 %2").arg(category.name).arg(category.lines);
    return names;
}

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

    QStringList liste()
    {
        auto cursor = sites->OpenRecordset(QStringLiteral("liste"));
        QStringList urls;
        if (!cursor.ok() || cursor.value()->isEOF())
            return urls;
        const Result<QVariantList> read = cursor.value()->readOn(QStringLiteral("URL"), 1 << 20);
        for (const QVariant& url : read.value())
            urls << url.toString();
        return urls;
    }

    QTemporaryDir work;
    TempDataFolder data;
    std::unique_ptr<SiteDatabase> sites = data.openSites();
};

TEST_F(ListImportTest, ArchivesAndFoldersReadAsTheirCategoriesWithTheirEntries)
{
    writeLists(work.filePath(QStringLiteral("src")));
    const QStringList expected{QStringLiteral("adult 2"), QStringLiteral("gambling 3")};
    for (const QString& path :
         {archive("-czf", QStringLiteral("lists.tar.gz")), archive("-cf", QStringLiteral("lists.tar")),
          work.filePath(QStringLiteral("src"))}) {
        const Result<CategoryLists> lists = CategoryLists::read(path);
        ASSERT_TRUE(lists.ok()) << lists.error().toStdString();
        EXPECT_EQ(names(lists.value()), expected) << path.toStdString();
        QStringList gambling = lists.value().entries(QStringLiteral("gambling"));
        gambling.sort();
        EXPECT_EQ(gambling, (QStringList{QStringLiteral("bets.example/today"),
                                         QStringLiteral("casino.example"), QStringLiteral("poker.example")}));
    }
}

TEST_F(ListImportTest, APlainTextFileIsOneCategoryAndWhatHoldsNoListIsRefused)
{
    const QString plain = work.filePath(QStringLiteral("my-sites.txt"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a.example\nB.example\n");
    file.close();
    const Result<CategoryLists> lists = CategoryLists::read(plain);
    ASSERT_TRUE(lists.ok()) << lists.error().toStdString();
    EXPECT_EQ(names(lists.value()), QStringList{QStringLiteral("my-sites 2")});
    EXPECT_EQ(lists.value().entries(QStringLiteral("my-sites")),
              (QStringList{QStringLiteral("a.example"), QStringLiteral("b.example")}));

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

TEST_F(ListImportTest, TheImportSkipsAndCountsDuplicatesInOneTransaction)
{
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('already.example')"));
    const QStringList entries{QStringLiteral(" New.example "), QStringLiteral("ALREADY.example"),
                              QStringLiteral("new.example"), QStringLiteral("other.example"),
                              QStringLiteral("  ")};
    QList<qint64> heard;
    const Result<ImportCount> count =
        importUrls(data.folder().sitesDatabase(), QStringLiteral("liste"), entries, [&](qint64 done) {
            heard << done;
            return true;
        });
    ASSERT_TRUE(count.ok()) << count.error().toStdString();
    EXPECT_EQ(count.value().added, 2);
    EXPECT_EQ(count.value().duplicates, 2);
    EXPECT_FALSE(count.value().cancelled);
    EXPECT_EQ(heard.last(), entries.size());
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("already.example"), QStringLiteral("new.example"),
                                    QStringLiteral("other.example")}));
}

TEST_F(ListImportTest, ACancelOrAFailureLeavesTheTableAsItWas)
{
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('kept.example')"));
    QStringList entries;
    for (int i = 0; i < 5000; ++i)
        entries << QStringLiteral("site%1.example").arg(i);
    // Cancelled once thousands of rows are in: they all go again.
    const Result<ImportCount> cancelled = importUrls(data.folder().sitesDatabase(), QStringLiteral("liste"),
                                                     entries, [](qint64 done) { return done < 3000; });
    ASSERT_TRUE(cancelled.ok()) << cancelled.error().toStdString();
    EXPECT_TRUE(cancelled.value().cancelled);
    EXPECT_EQ(liste(), QStringList{QStringLiteral("kept.example")});

    // Cancelled after the last look, just before the commit: still nothing.
    const Result<ImportCount> late = importUrls(data.folder().sitesDatabase(), QStringLiteral("liste"),
                                                entries, [&](qint64 done) { return done < entries.size(); });
    EXPECT_TRUE(late.value().cancelled);
    EXPECT_EQ(liste(), QStringList{QStringLiteral("kept.example")});

    EXPECT_FALSE(
        importUrls(data.folder().sitesDatabase(), QStringLiteral("nosuchtable"), entries, [](qint64) {
            return true;
        }).ok());
    EXPECT_FALSE(
        importUrls(work.filePath(QStringLiteral("none.db")), QStringLiteral("liste"), entries, [](qint64) {
            return true;
        }).ok());
}

} // namespace
