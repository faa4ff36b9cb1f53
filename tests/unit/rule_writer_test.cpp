// SPDX-License-Identifier: GPL-3.0-or-later
// A parent's changes as a folder of rules takes them, and as the bus carries them: only what
// Sentrel's windows can give is written, whoever sends it.
#include "core/text_file.h"
#include "planning/week_limits.h"
#include "qt_printers.h"
#include "session/rule_writer.h"
#include "store/category_table.h"
#include "store/own_sites.h"
#include "store/settings_record.h"
#include "store/site_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

class RuleWriterTest : public ::testing::Test {
protected:
    RuleWriterTest()
    {
        EXPECT_TRUE(provisionDataFolder(m_rules, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).ok());
    }

    std::unique_ptr<SiteDatabase> sites() const
    {
        return std::move(SiteDatabase::open(m_rules.sitesDatabase()).value());
    }

    bool whiteListed(const QString& address) const
    {
        return sites()
            ->anyUrl(SiteDatabase::UrlTable::Blanche, SiteDatabase::UrlMatch::Contains, address)
            .value();
    }

    QTemporaryDir m_scratch;
    DataFolder m_rules{m_scratch.filePath(QStringLiteral("anna"))};
    RuleWriter m_writer{m_rules};
};

TEST_F(RuleWriterTest, AddressesAreStoredInTheirStoredFormAndRemovedExactly)
{
    using rule_change::AddAddress;
    using rule_change::RemoveAddress;
    ASSERT_TRUE(m_writer.apply(AddAddress{AddressList::White, QStringLiteral(" Kids.Example ")}).ok());
    EXPECT_EQ(m_writer.apply(AddAddress{AddressList::White, QStringLiteral("kids.example")}).error(),
              QStringLiteral("This Web site is already in the list."));
    EXPECT_TRUE(whiteListed(QStringLiteral("kids.example")));
    EXPECT_EQ(m_writer.apply(RemoveAddress{AddressList::White, QStringLiteral("other.example")}).error(),
              QStringLiteral("The list does not hold other.example."));
    ASSERT_TRUE(m_writer.apply(RemoveAddress{AddressList::White, QStringLiteral("kids.example")}).ok());
    EXPECT_FALSE(whiteListed(QStringLiteral("kids.example")));
}

TEST_F(RuleWriterTest, SettingsPlanProgramsAndLimitReachTheirFiles)
{
    for (const RuleChange& change : std::initializer_list<RuleChange>{
             rule_change::StoreSetting{RuleSetting::Level, 1},
             rule_change::StoreSetting{RuleSetting::WhiteListMode, 1},
             rule_change::StoreSetting{RuleSetting::PopupKilling, 0},
             rule_change::WritePlan{QStringLiteral("2-10:00:00 - 11:00:00;")},
             rule_change::WritePrograms{QStringLiteral("solitaire")},
             rule_change::AddProgramTitle{QStringLiteral("Mines")},
             rule_change::SetDailyLimit{75},
         })
        EXPECT_TRUE(m_writer.apply(change).ok())
            << ruleChangeToMap(change).value(QStringLiteral("kind")).toString().toStdString();
    const SettingsRecord record = readSettingsRecord(*sites());
    EXPECT_EQ(record.level, std::optional<qint16>(1));
    EXPECT_TRUE(record.whiteList);
    EXPECT_FALSE(record.popup);
    EXPECT_EQ(readSmallTextFile(m_rules.planFile()).value().trimmed(),
              QStringLiteral("2-10:00:00 - 11:00:00;"));
    EXPECT_EQ(readSmallTextFile(m_rules.programFile())
                  .value()
                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("solitaire"), QStringLiteral("Mines")}));
    EXPECT_EQ(WeekLimits::read(m_rules.settingsFile()).minutes,
              (std::array<int, 7>{75, 75, 75, 75, 75, 75, 75}));
}

// A whole site stops its pages and those of every name under it, through the categories' own
// matching; an address of the same name does not.
TEST_F(RuleWriterTest, AWholeSiteStopsItsSubdomainsAsAnImportedDomainDoes)
{
    const auto stopped = [&](const QString& page) { return sites()->namedByCategory(page).value(); };
    ASSERT_TRUE(
        m_writer.apply(rule_change::AddAddress{AddressList::Black, QStringLiteral("video.example")}).ok());
    EXPECT_FALSE(stopped(QStringLiteral("https://www.video.example/")));

    const QString site = wholeSiteOf(QStringLiteral(" Video.Example ")).value();
    ASSERT_TRUE(m_writer.apply(rule_change::AddWholeSite{site}).ok());
    for (const char* page :
         {"https://video.example/", "https://www.video.example/watch?v=1", "http://m.VIDEO.example:8080/"})
        EXPECT_TRUE(stopped(QString::fromLatin1(page))) << page;
    for (const char* page : {"https://othervideo.example/", "https://video.example.org/"})
        EXPECT_FALSE(stopped(QString::fromLatin1(page))) << page;
    EXPECT_EQ(m_writer.apply(rule_change::AddWholeSite{site}).error(), kAddressAlreadyListed);
    EXPECT_EQ(readOwnSites(m_rules.sitesDatabase()).value(), QStringList{QStringLiteral("video.example")});

    ASSERT_TRUE(m_writer.apply(rule_change::RemoveWholeSite{site}).ok());
    EXPECT_FALSE(stopped(QStringLiteral("https://www.video.example/")));
    EXPECT_EQ(m_writer.apply(rule_change::RemoveWholeSite{site}).error(),
              QStringLiteral("The list does not hold video.example."));
    EXPECT_TRUE(readImportedCategories(m_rules.sitesDatabase()).value().empty());
}

TEST(WholeSiteTest, OnlyABareDomainNamesASiteKeptInItsStoredForm)
{
    const struct {
        const char* typed;
        std::optional<QString> site;
    } cases[] = {
        {" YouTube.com ", u"youtube.com"_s},
        {"youtube.com.", u"youtube.com"_s},
        {"b\xc3\xbc"
         "cher.example",
         u"xn--bcher-kva.example"_s},
        {"youtube", std::nullopt},
        {"youtube.com/watch", std::nullopt},
        {"https://youtube.com", std::nullopt},
        {"youtube.com:443", std::nullopt},
        {"*.youtube.com", std::nullopt},
        {"you_tube.com", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeSiteOf(QString::fromUtf8(c.typed)), c.site) << c.typed;
}

TEST(RuleChangeTest, EveryChangeCrossesTheBusAsItWasMade)
{
    const RuleChange changes[] = {
        rule_change::AddAddress{AddressList::Favourites, QStringLiteral("kids.example")},
        rule_change::RemoveAddress{AddressList::Black, QStringLiteral("bad.example")},
        rule_change::StoreSetting{RuleSetting::PopupKilling, 1},
        rule_change::WritePlan{QStringLiteral("1-08:00:00 - 09:00:00;")},
        rule_change::WritePrograms{QStringLiteral("solitaire")},
        rule_change::AddProgramTitle{QStringLiteral("Mines")},
        rule_change::SetDailyLimit{1440},
        rule_change::AddWholeSite{QStringLiteral("video.example")},
        rule_change::RemoveWholeSite{QStringLiteral("video.example")},
    };
    for (const RuleChange& change : changes) {
        const Result<RuleChange> back = ruleChangeFromMap(ruleChangeToMap(change));
        ASSERT_TRUE(back.ok()) << back.error().toStdString();
        EXPECT_EQ(ruleChangeToMap(back.value()), ruleChangeToMap(change));
    }
}

TEST(RuleChangeTest, OnlyWhatTheWindowsCanGiveIsTakenFromTheBus)
{
    const auto map = [](std::initializer_list<std::pair<const char*, QVariant>> entries) {
        QVariantMap made;
        for (const auto& [key, value] : entries)
            made.insert(QString::fromLatin1(key), value);
        return made;
    };
    const struct {
        const char* what;
        QVariantMap change;
        QString why;
    } refused[] = {
        {"a table that is no list",
         map({{"kind", u"add-address"_s}, {"list", u"parametre"_s}, {"text", u"x"_s}}),
         QStringLiteral("There is no list \"parametre\".")},
        {"a table named with SQL",
         map({{"kind", u"add-address"_s}, {"list", u"liste; DROP TABLE liste"_s}, {"text", u"x"_s}}),
         QStringLiteral("There is no list \"liste; DROP TABLE liste\".")},
        {"an empty address", map({{"kind", u"add-address"_s}, {"list", u"liste"_s}, {"text", u"  "_s}}),
         QStringLiteral("An empty address cannot be listed.")},
        {"a removal from no list",
         map({{"kind", u"remove-address"_s}, {"list", u"categorie"_s}, {"text", u"x"_s}}),
         QStringLiteral("There is no list \"categorie\".")},
        {"a level out of range", map({{"kind", u"setting"_s}, {"setting", u"nvctr"_s}, {"number", 7}}),
         QStringLiteral("The setting nvctr cannot take the value 7.")},
        {"a level that is no number",
         map({{"kind", u"setting"_s}, {"setting", u"nvctr"_s}, {"number", u"high"_s}}),
         QStringLiteral("The change \"setting\" takes a whole number, not \"high\".")},
        {"a switch that is neither on nor off",
         map({{"kind", u"setting"_s}, {"setting", u"popup"_s}, {"number", 2}}),
         QStringLiteral("The setting popup cannot take the value 2.")},
        {"a field that is no setting", map({{"kind", u"setting"_s}, {"setting", u"URL"_s}, {"number", 1}}),
         QStringLiteral("There is no setting \"URL\".")},
        {"a day longer than a day", map({{"kind", u"daily-limit"_s}, {"number", 1441}}),
         QStringLiteral("A day has 0 to 1440 minutes, not 1441.")},
        {"a whole site that is an address",
         map({{"kind", u"add-site"_s}, {"text", u"video.example/watch"_s}}),
         QStringLiteral("\"video.example/watch\" is not a whole site, such as example.org.")},
        {"a whole site not in its stored form",
         map({{"kind", u"remove-site"_s}, {"text", u"Video.Example"_s}}),
         QStringLiteral("\"Video.Example\" is not a whole site, such as example.org.")},
        {"a kind of no change", map({{"kind", u"code"_s}, {"text", u"x"_s}}),
         QStringLiteral("There is no change \"code\" of the rules.")},
    };
    for (const auto& r : refused) {
        const Result<RuleChange> taken = ruleChangeFromMap(r.change);
        EXPECT_EQ(taken.ok() ? QStringLiteral("taken") : taken.error(), r.why) << r.what;
    }
}

} // namespace
