// SPDX-License-Identifier: GPL-3.0-or-later
#include "category_index_wait.h"
#include "fake_browser.h"
#include "filter/page_verdict.h"
#include "filter/visit_history.h"
#include "list_files.h"
#include "qt_printers.h"
#include "store/category_import.h"
#include "temp_data_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lets the background builds run until the categories answer from their index.
// One imported category as lists hold them, with capitals, a leading dot, an international name
// written in Unicode, another in its ACE form, and addresses with a trailing "/" and a query; a
// typed black-list entry and a white-list entry beside it.
class CategoryVerdictTest : public testing::Test {
protected:
    void SetUp() override
    {
        writeListFiles(lists.path(),
                       {{"gambling/domains", "casino.example\n Poker.EXAMPLE \n.dotted.example\nb\xc3\xbc"
                                             "cher.example\nxn--caf-dma.example\n"},
                        {"gambling/urls", "tumblr.com/blog/x\nnews.example/a/b/\nshop.example/?id=3\n"}});
        const Result<CategoryLists> read = CategoryLists::read(lists.path());
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        const Result<CategoryImportCount> imported =
            importCategories(data.folder().sitesDatabase(), read.value(), {QStringLiteral("gambling")},
                             [](qint64) { return true; });
        ASSERT_TRUE(imported.ok()) << imported.error().toStdString();
        data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('typed.example')"));
        data.executeSql(QStringLiteral("INSERT INTO blanche (URL) VALUES ('casino.example')"));
        sites = data.openSites();
    }

    bool blocked(const QString& address, bool whiteListMode, const QString& recorded)
    {
        QStringList log;
        FakeWindow window(QStringLiteral("w"), FakePage(), log);
        VisitHistory history;
        if (!recorded.isEmpty())
            history.RecordVisit(recorded);
        ScanState state;
        state.level = 3;
        state.whiteListMode = whiteListMode;
        return verdict.CheckPage(window, address, QString(), history.contains(address), state, sites.get())
                   .outcome == PageVerdict::Outcome::Block;
    }

    QTemporaryDir lists;
    TempDataFolder data;
    std::unique_ptr<SiteDatabase> sites;
    PageVerdict verdict{QStringLiteral("file:///interdit.htm")};
};

struct CategoryCase {
    const char* label;
    const char* address;
    bool blocked;
    bool whiteListMode = false;
    const char* recorded = "";
    friend void PrintTo(const CategoryCase& c, std::ostream* out) { *out << c.label; }
};

class CategoryVerdictCases : public CategoryVerdictTest, public testing::WithParamInterface<CategoryCase> {};

TEST_P(CategoryVerdictCases, TheTableAndTheIndexGiveTheSameVerdict)
{
    const CategoryCase& c = GetParam();
    const QString address = QString::fromUtf8(c.address);
    ASSERT_FALSE(sites->categoryIndexInStep());
    EXPECT_EQ(blocked(address, c.whiteListMode, QString::fromUtf8(c.recorded)), c.blocked)
        << "from the table";
    ASSERT_TRUE(categoryIndexInStep(*sites));
    EXPECT_EQ(blocked(address, c.whiteListMode, QString::fromUtf8(c.recorded)), c.blocked)
        << "from the index";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryVerdictCases,
    testing::Values(
        CategoryCase{"www_subdomain", "https://www.casino.example/", true},
        CategoryCase{"deeper_subdomain", "http://a.b.casino.example/x/y", true},
        CategoryCase{"the_domain_itself_without_path", "https://casino.example", true},
        CategoryCase{"look_alike_host", "https://notcasino.example/", false},
        CategoryCase{"domain_as_a_label_of_another_host", "https://casino.example.evil.test/", false},
        CategoryCase{"trailing_dot", "https://www.casino.example./", true},
        CategoryCase{"port", "https://casino.example:8443/x", true},
        CategoryCase{"user_info", "https://kid:pw@casino.example/", true},
        CategoryCase{"user_info_naming_the_domain", "https://casino.example@evil.test/", false},
        CategoryCase{"entry_in_capitals", "https://poker.example/", true},
        CategoryCase{"page_in_capitals", "HTTPS://WWW.CASINO.EXAMPLE/", true},
        CategoryCase{"entry_with_a_leading_dot", "https://www.dotted.example/", true},
        CategoryCase{"idn_entry_in_unicode_meets_the_ace_host", "https://www.xn--bcher-kva.example/", true},
        CategoryCase{"idn_entry_in_ace", "https://xn--caf-dma.example/menu", true},
        CategoryCase{"url_entry_itself", "https://tumblr.com/blog/x", true},
        CategoryCase{"url_entry_with_slash", "https://tumblr.com/blog/x/", true},
        CategoryCase{"page_below_url_entry", "https://tumblr.com/blog/x/post/1", true},
        CategoryCase{"url_entry_with_query", "https://tumblr.com/blog/x?page=2", true},
        CategoryCase{"url_entry_with_fragment", "https://tumblr.com/blog/x#top", true},
        CategoryCase{"url_entry_on_a_port", "https://tumblr.com:443/blog/x", true},
        CategoryCase{"longer_name_beside_url_entry", "https://tumblr.com/blog/xyz", false},
        CategoryCase{"other_page_of_url_entry_site", "https://tumblr.com/other", false},
        CategoryCase{"root_of_url_entry_site", "https://tumblr.com/", false},
        CategoryCase{"url_entry_on_another_host", "https://www.tumblr.com/blog/x", false},
        CategoryCase{"url_entry_stored_with_trailing_slash", "https://news.example/a/b", true},
        CategoryCase{"page_above_url_entry", "https://news.example/a", false},
        CategoryCase{"url_entry_with_its_own_query", "https://shop.example/?id=3", true},
        CategoryCase{"other_query_of_that_page", "https://shop.example/?id=4", false},
        CategoryCase{"typed_black_list_entry_keeps_its_own_rule", "https://www.typed.example/", false},
        CategoryCase{"white_list_mode_never_asks_categories", "http://casino.example/x", false, true},
        CategoryCase{"address_in_history_not_judged_again", "https://www.casino.example/", false, false,
                     "https://www.casino.example/"}),
    [](const testing::TestParamInfo<CategoryCase>& info) { return std::string(info.param.label); });

TEST_F(CategoryVerdictTest, ACategoryAnswerThatCannotBeHadBlocks)
{
    ASSERT_TRUE(categoryIndexInStep(*sites));
    EXPECT_FALSE(blocked(QStringLiteral("https://ok.example/"), false, QString()));
    // Another program takes the table away: the index goes out of step and the table fails.
    data.executeSql(QStringLiteral("DROP TABLE categorie"));
    sites->keepUrlIndexesInStep();
    EXPECT_FALSE(sites->categoryIndexInStep());
    EXPECT_TRUE(blocked(QStringLiteral("https://ok.example/"), false, QString()));
}

} // namespace
