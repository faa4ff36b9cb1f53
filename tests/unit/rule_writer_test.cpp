// SPDX-License-Identifier: GPL-3.0-or-later
// The parent's changes as the service writes them into a managed account's copy of its rules.
#include "service/rule_changes.h"
#include "store/settings_record.h"
#include "store/site_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RuleChangesTest : public ::testing::Test {
protected:
    RuleChangesTest()
    {
        EXPECT_TRUE(provisionDataFolder(m_rules, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).ok());
    }

    std::unique_ptr<SiteDatabase> sites() const
    {
        return std::move(SiteDatabase::open(m_rules.sitesDatabase()).value());
    }

    QTemporaryDir m_scratch;
    DataFolder m_rules{m_scratch.filePath(QStringLiteral("anna"))};
};

TEST_F(RuleChangesTest, AddressesAreStoredInTheirStoredFormAndRemovedExactly)
{
    ASSERT_TRUE(addListedAddress(m_rules, QStringLiteral("blanche"), QStringLiteral(" Kids.Example ")).ok());
    EXPECT_EQ(addListedAddress(m_rules, QStringLiteral("blanche"), QStringLiteral("kids.example")).error(),
              QStringLiteral("This Web site is already in the list."));
    EXPECT_TRUE(sites()
                    ->anyUrl(SiteDatabase::UrlTable::Blanche, SiteDatabase::UrlMatch::Contains,
                             QStringLiteral("kids.example"))
                    .value());
    EXPECT_FALSE(
        removeListedAddress(m_rules, QStringLiteral("blanche"), QStringLiteral("other.example")).ok());
    ASSERT_TRUE(removeListedAddress(m_rules, QStringLiteral("blanche"), QStringLiteral("kids.example")).ok());
    EXPECT_FALSE(sites()
                     ->anyUrl(SiteDatabase::UrlTable::Blanche, SiteDatabase::UrlMatch::Contains,
                              QStringLiteral("kids.example"))
                     .value());
}

TEST_F(RuleChangesTest, OnlyWhatTheWindowsCanGiveIsWritten)
{
    const struct {
        const char* what;
        Status outcome;
    } refused[] = {
        {"a table that is no list",
         addListedAddress(m_rules, QStringLiteral("parametre"), QStringLiteral("x"))},
        {"a table named with SQL",
         addListedAddress(m_rules, QStringLiteral("liste; DROP TABLE liste"), QStringLiteral("x"))},
        {"an empty address", addListedAddress(m_rules, QStringLiteral("liste"), QStringLiteral("  "))},
        {"a removal from no list",
         removeListedAddress(m_rules, QStringLiteral("categorie"), QStringLiteral("x"))},
        {"a level out of range", storeRuleSetting(m_rules, QStringLiteral("nvctr"), 7)},
        {"a level that is no number",
         storeRuleSetting(m_rules, QStringLiteral("nvctr"), QStringLiteral("high"))},
        {"a switch that is neither on nor off", storeRuleSetting(m_rules, QStringLiteral("popup"), 2)},
        {"a field that is no setting", storeRuleSetting(m_rules, QStringLiteral("URL"), 1)},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(r.outcome.ok()) << r.what;
    EXPECT_EQ(
        sites()
            ->anyUrl(SiteDatabase::UrlTable::Liste, SiteDatabase::UrlMatch::Contains, QStringLiteral("x"))
            .value(),
        false);

    ASSERT_TRUE(storeRuleSetting(m_rules, QStringLiteral("nvctr"), 1).ok());
    ASSERT_TRUE(storeRuleSetting(m_rules, QStringLiteral("blanche"), true).ok());
    ASSERT_TRUE(storeRuleSetting(m_rules, QStringLiteral("popup"), false).ok());
    const std::unique_ptr<SiteDatabase> stored = sites();
    const SettingsRecord record = readSettingsRecord(*stored);
    EXPECT_EQ(record.level, std::optional<qint16>(1));
    EXPECT_TRUE(record.whiteList);
    EXPECT_FALSE(record.popup);
}

} // namespace
