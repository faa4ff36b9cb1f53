// SPDX-License-Identifier: GPL-3.0-or-later
#include "category_index_wait.h"
#include "list_files.h"
#include "qt_printers.h"
#include "store/category_import.h"
#include "store/category_index.h"
#include "temp_data_folder.h"
#include "ut1_list.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = CategoryEntryKind;

bool named(SiteDatabase& sites, const QString& address)
{
    const Result<bool> found = sites.namedByCategory(address);
    EXPECT_TRUE(found.ok()) << found.error().toStdString();
    return found.ok() && found.value();
}

TEST(CategoryIndex, HoldsEachEntryOnceUnderItsKindWithinTheRoomMade)
{
    const std::string_view entries[] = {"casino.example", "tumblr.com/blog/x", "a.example"};
    std::size_t bytes = 0;
    for (std::string_view entry : entries)
        bytes += entry.size();
    CategoryIndex index(3, bytes);
    ASSERT_TRUE(index.add(Kind::Domain, entries[0]));
    ASSERT_TRUE(index.add(Kind::Domain, entries[0]));
    ASSERT_TRUE(index.add(Kind::Url, entries[1]));
    EXPECT_EQ(index.size(), 2u);
    EXPECT_TRUE(index.contains(Kind::Domain, "casino.example"));
    EXPECT_FALSE(index.contains(Kind::Url, "casino.example"));
    EXPECT_FALSE(index.contains(Kind::Domain, "casino.exampl"));
    EXPECT_FALSE(index.contains(Kind::Domain, "casino.example.org"));
    EXPECT_TRUE(index.contains(Kind::Url, "tumblr.com/blog/x"));
    EXPECT_FALSE(index.contains(Kind::Url, "tumblr.com/blog"));

    ASSERT_TRUE(index.add(Kind::Domain, entries[2]));
    // The room was made for these three; a fourth does not fit and changes nothing.
    EXPECT_FALSE(index.add(Kind::Domain, "more.example"));
    EXPECT_FALSE(index.contains(Kind::Domain, "more.example"));
    EXPECT_EQ(index.size(), 3u);
}

// The addresses that put an entry's rules to the test: first those it must stop, its own pages and
// the pages below it (none below a page with a query), then the look-alikes, which pass unless
// another entry stops them.
struct Probes {
    QStringList addresses;
    int stopped;
};

Probes probesOf(Kind kind, const QString& entry)
{
    if (kind == Kind::Domain)
        return {{QStringLiteral("https://www.%1/").arg(entry), QStringLiteral("http://%1./x").arg(entry),
                 QStringLiteral("https://not%1/").arg(entry),
                 QStringLiteral("https://%1.evil.test/").arg(entry),
                 QStringLiteral("http://a.b.%1:8080/p?q").arg(entry)},
                2};
    const QString host = entry.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('?'), 0, 0);
    return {{QStringLiteral("https://") + entry, QStringLiteral("https://%1/deeper").arg(entry),
             QStringLiteral("https://%1x").arg(entry), QStringLiteral("https://%1/other-page").arg(host),
             QStringLiteral("http://www.") + entry},
            entry.contains(QLatin1Char('?')) ? 1 : 2};
}

// The index must give the table's answer, and both the rules' answer, on real lists.
TEST(CategoryIndexUt1, TheIndexAnswersAsTheTableOnEveryUt1Category)
{
    const Result<CategoryLists> lists = CategoryLists::read(ut1Archive());
    // As for the black list's own differential test: without the shared data, say so and skip.
    if (!lists.ok())
        GTEST_SKIP() << lists.error().toStdString();
    QStringList names;
    for (const CategoryLists::Category& category : lists.value().categories())
        names << category.name;
    TempDataFolder data;
    const Result<CategoryImportCount> count =
        importCategories(data.folder().sitesDatabase(), lists.value(), names, [](qint64) { return true; });
    ASSERT_TRUE(count.ok()) << count.error().toStdString();

    struct Probe {
        QString address;
        // Whether the entry it was made from must stop it; nothing when another entry may.
        std::optional<bool> expected;
    };
    std::vector<Probe> probes;
    {
        auto connection =
            SqliteConnection::open(data.folder().sitesDatabase(), SqliteConnection::Mode::OpenExisting);
        Statement rows(*connection.value(), QStringLiteral("SELECT domaine, URL FROM categorie"));
        for (int row = 0; rows.step(); ++row) {
            if (row % 211 != 0)
                continue;
            const Kind kind = rows.column(0).toInt() != 0 ? Kind::Domain : Kind::Url;
            const Probes made = probesOf(kind, rows.column(1).toString());
            for (int i = 0; i < made.addresses.size(); ++i)
                probes.push_back(
                    {made.addresses[i], i < made.stopped ? std::optional<bool>(true) : std::nullopt});
        }
        ASSERT_FALSE(rows.failed()) << rows.error().toStdString();
    }
    ASSERT_GT(probes.size(), 10000u);

    auto sites = data.openSites();
    std::vector<bool> fromTable;
    for (const Probe& probe : probes)
        fromTable.push_back(named(*sites, probe.address));
    ASSERT_FALSE(sites->categoryIndexInStep());
    ASSERT_TRUE(categoryIndexInStep(*sites));
    std::size_t disagreements = 0;
    std::size_t passed = 0;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const bool fromIndex = named(*sites, probes[i].address);
        if (fromIndex != fromTable[i] && ++disagreements <= 5)
            ADD_FAILURE() << probes[i].address.toStdString() << ": table " << fromTable[i] << ", index "
                          << fromIndex;
        if (probes[i].expected && *probes[i].expected != fromIndex)
            ADD_FAILURE() << probes[i].address.toStdString() << " passes";
        passed += fromIndex ? 0 : 1;
    }
    EXPECT_EQ(disagreements, 0u);
    // The look-alikes pass, nearly all: a few are on the lists themselves.
    EXPECT_GT(passed, probes.size() / 3);
}

TEST(CategoryIndexInStep, AnImportOfAnotherConnectionIsAnsweredFromTheNextTickOn)
{
    TempDataFolder data;
    auto sites = data.openSites();
    ASSERT_TRUE(categoryIndexInStep(*sites));
    const QString page = QStringLiteral("https://www.casino.example/");
    EXPECT_FALSE(named(*sites, page));

    const QTemporaryDir root;
    writeListFiles(root.path(), {{"gambling/domains", "casino.example\n"}});
    const Result<CategoryImportCount> imported =
        importCategories(data.folder().sitesDatabase(), CategoryLists::read(root.path()).value(),
                         {QStringLiteral("gambling")}, [](qint64) { return true; });
    ASSERT_TRUE(imported.ok()) << imported.error().toStdString();
    sites->keepUrlIndexesInStep();
    EXPECT_FALSE(sites->categoryIndexInStep());
    EXPECT_TRUE(named(*sites, page));
    ASSERT_TRUE(categoryIndexInStep(*sites));
    EXPECT_TRUE(named(*sites, page));

    ASSERT_TRUE(removeCategory(data.folder().sitesDatabase(), QStringLiteral("gambling"), [](qint64) {
                    return true;
                }).ok());
    sites->keepUrlIndexesInStep();
    EXPECT_FALSE(named(*sites, page));
    ASSERT_TRUE(categoryIndexInStep(*sites));
    EXPECT_FALSE(named(*sites, page));
}

} // namespace
