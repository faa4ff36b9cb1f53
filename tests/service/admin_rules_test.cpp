// SPDX-License-Identifier: GPL-3.0-or-later
// The administrators' calls on a child's web rules, on the real sentreld: what they change reaches
// the rules the service keeps and the child's agent, and what they refuse changes nothing.
#include "admin1_interface.h"
#include "agent1_interface.h"
#include "console/bus_parents_service.h"
#include "core_application.h"
#include "planning/planning_grid.h"
#include "sentreld_fixture.h"
#include "session/rule_change.h"
#include "store/address_rows.h"
#include "store/site_database.h"

#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class AdminRulesTest : public SentreldTest {
protected:
    void SetUp() override
    {
        SentreldTest::SetUp();
        ensureCoreApplication();
        ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    }
    void TearDown() override
    {
        m_admin.reset();
        QDBusConnection::disconnectFromBus(kConnection);
        SentreldTest::TearDown();
    }

    OrgSentrelAdmin1Interface& admin()
    {
        if (!m_admin) {
            const QDBusConnection bus = QDBusConnection::connectToBus(busAddress(), kConnection);
            m_admin = std::make_unique<OrgSentrelAdmin1Interface>(
                QStringLiteral("org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"), bus);
            m_admin->setTimeout(20000);
        }
        return *m_admin;
    }
    QVariantMap rules(const QString& account)
    {
        const QDBusReply<QVariantMap> reply = admin().call(QStringLiteral("Rules"), account);
        EXPECT_TRUE(reply.isValid()) << qPrintable(reply.error().message());
        // The categories arrive as the bus wrote them, which compare as nothing else does.
        QVariantMap shown = reply.value();
        QVariantList categories;
        for (const QVariantMap& category :
             qdbus_cast<QList<QVariantMap>>(shown.value(QStringLiteral("categories"))))
            categories << category;
        shown.insert(QStringLiteral("categories"), categories);
        return shown;
    }
    QDBusMessage change(const QString& account, const QVariantMap& change)
    {
        return admin().call(QStringLiteral("ChangeRules"), account, change);
    }

    static inline const QString kConnection = QStringLiteral("admin rules");
    std::unique_ptr<OrgSentrelAdmin1Interface> m_admin;
};

QString errorOf(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}

// The categories in force as Rules tells them: name and entries.
QList<std::pair<QString, qlonglong>> categoriesIn(const QVariantMap& rules)
{
    QList<std::pair<QString, qlonglong>> named;
    for (const QVariant& category : rules.value(QStringLiteral("categories")).toList())
        named.append({category.toMap().value(QStringLiteral("name")).toString(),
                      category.toMap().value(QStringLiteral("entries")).toLongLong()});
    return named;
}

TEST_F(AdminRulesTest, AChangeReachesTheChildsRulesItsAgentAndWhatRulesShows)
{
    // The agent hears of each change on its own interface.
    OrgSentrelAgent1Interface agents(QStringLiteral("org.sentrel.Daemon1"),
                                     QStringLiteral("/org/sentrel/Daemon1"), admin().connection());
    QSignalSpy told(&agents, &OrgSentrelAgent1Interface::RulesChanged);
    ASSERT_TRUE(told.isValid());
    const RuleChange changes[] = {
        rule_change::AddAddress{AddressList::Black, QStringLiteral("games.example")},
        rule_change::AddAddress{AddressList::White, QStringLiteral("school.example")},
        rule_change::AddAddress{AddressList::Favourites, QStringLiteral("http://school.example/maths")},
        rule_change::StoreSetting{RuleSetting::Level, 3},
        rule_change::StoreSetting{RuleSetting::PopupKilling, 0},
        rule_change::StoreSetting{RuleSetting::WhiteListMode, 1},
        rule_change::WritePlan{QStringLiteral("2-08:00:00 - 09:00:00;")},
        rule_change::AddWholeSite{QStringLiteral("video.example")},
    };
    for (const RuleChange& made : changes) {
        const QDBusMessage reply = change(m_child.name(), ruleChangeToMap(made));
        EXPECT_EQ(errorOf(reply), QString())
            << qPrintable(ruleChangeToMap(made).value(QStringLiteral("kind")).toString());
    }

    EXPECT_TRUE(QTest::qWaitFor([&] { return told.size() == qsizetype(std::size(changes)); }, 10000))
        << told.size();
    EXPECT_EQ(told.value(0).value(0).toString(), m_child.name());

    const QVariantMap shown = rules(m_child.name());
    EXPECT_TRUE(
        shown.value(QStringLiteral("black")).toStringList().contains(QStringLiteral("games.example")));
    EXPECT_EQ(shown.value(QStringLiteral("white")).toStringList(),
              QStringList{QStringLiteral("school.example")});
    EXPECT_EQ(shown.value(QStringLiteral("favourites")).toStringList(),
              QStringList{QStringLiteral("http://school.example/maths")});
    EXPECT_EQ(shown.value(QStringLiteral("level")).toInt(), 3);
    EXPECT_FALSE(shown.value(QStringLiteral("popup_killing")).toBool());
    EXPECT_TRUE(shown.value(QStringLiteral("white_list_mode")).toBool());
    EXPECT_EQ(shown.value(QStringLiteral("domains")).toStringList(),
              QStringList{QStringLiteral("video.example")});
    EXPECT_TRUE(categoriesIn(shown).isEmpty()) << "the parent's own sites are no category";
    PlanningGrid plan;
    plan.load(shown.value(QStringLiteral("plan")).toString());
    EXPECT_EQ(plan.planText(), QStringLiteral("2-08:00:00 - 09:00:00;"));

    // What the service keeps, read as the child's agent reads it.
    Result<std::unique_ptr<SiteDatabase>> sites =
        SiteDatabase::open(DataFolder(childsRules()).sitesDatabase());
    ASSERT_TRUE(sites.ok()) << qPrintable(sites.error());
    auto liste = sites.value()->OpenRecordset(QStringLiteral("liste"));
    ASSERT_TRUE(liste.ok());
    const Result<bool> found = seekAddressRow(*liste.value(), QStringLiteral("games.example"));
    EXPECT_TRUE(found.ok() && found.value());

    const QDBusMessage removed = change(
        m_child.name(),
        ruleChangeToMap(rule_change::RemoveAddress{AddressList::White, QStringLiteral("school.example")}));
    EXPECT_EQ(errorOf(removed), QString());
    EXPECT_TRUE(rules(m_child.name()).value(QStringLiteral("white")).toStringList().isEmpty());
}

TEST_F(AdminRulesTest, AChangeTheWindowsCouldNotGiveIsRefusedAndChangesNothing)
{
    const auto aListNamed = [](const QString& table) {
        QVariantMap change =
            ruleChangeToMap(rule_change::AddAddress{AddressList::Black, QStringLiteral("x.example")});
        change.insert(QStringLiteral("list"), table);
        return change;
    };
    const QVariantMap before = rules(m_child.name());
    const struct {
        QVariantMap change;
        const char* says;
    } cases[] = {
        {{}, "There is no change \"\" of the rules."},
        {{{QStringLiteral("kind"), QStringLiteral("drop-table")}}, "There is no change \"drop-table\""},
        {aListNamed(QStringLiteral("parametre")), "There is no list \"parametre\"."},
        {ruleChangeToMap(rule_change::AddAddress{AddressList::Black, QString()}), "An empty address"},
        {ruleChangeToMap(rule_change::StoreSetting{RuleSetting::Level, 4}), "cannot take the value 4"},
        {ruleChangeToMap(rule_change::StoreSetting{RuleSetting::PopupKilling, 2}), "cannot take the value 2"},
    };
    for (const auto& c : cases) {
        const QDBusMessage reply = change(m_child.name(), c.change);
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")) << c.says;
        EXPECT_TRUE(errorOf(reply).contains(QString::fromUtf8(c.says))) << qPrintable(errorOf(reply));
    }
    EXPECT_EQ(rules(m_child.name()), before);
}

TEST_F(AdminRulesTest, AnAccountNotManagedIsRefused)
{
    const QString unknown = QStringLiteral("nosuchchild");
    const QDBusMessage shown = admin().call(QStringLiteral("Rules"), unknown);
    const QDBusMessage changed = change(
        unknown, ruleChangeToMap(rule_change::AddAddress{AddressList::Black, QStringLiteral("a.example")}));
    const QDBusMessage removed =
        admin().call(QStringLiteral("RemoveCategoryFrom"), unknown, QStringLiteral("games"));
    for (const QDBusMessage& reply : {shown, changed, removed}) {
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.sentrel.Daemon1.Error.NotManaged"));
        EXPECT_EQ(errorOf(reply), QStringLiteral("Sentrel does not manage the account \"nosuchchild\"."));
    }
}

TEST_F(AdminRulesTest, CategoriesAreImportedFromTheFileTheCallerOpenedAndRemoved)
{
    const QString path = m_scratch.filePath(QStringLiteral("games.txt"));
    QFile list(path);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("games.example\nplay.example/arcade\n\n");
    list.close();
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QDBusMessage imported =
        admin().call(QStringLiteral("ImportCategoriesFor"), m_child.name(),
                     QVariant::fromValue(QDBusUnixFileDescriptor(list.handle())), QStringLiteral("games.txt"),
                     QStringList{QStringLiteral("games")});
    ASSERT_EQ(errorOf(imported), QString());
    EXPECT_EQ(imported.arguments().value(0).toLongLong(), 2);
    EXPECT_EQ(categoriesIn(rules(m_child.name())),
              (QList<std::pair<QString, qlonglong>>{{QStringLiteral("games"), 2}}));
    Result<std::unique_ptr<SiteDatabase>> sites =
        SiteDatabase::open(DataFolder(childsRules()).sitesDatabase());
    ASSERT_TRUE(sites.ok());
    EXPECT_TRUE(sites.value()->namedByCategory(QStringLiteral("http://www.games.example/")).value());
    sites.value()->Close();

    // A folder is no list: the service would read what is in it with its own rights.
    const int folder = ::open(QFile::encodeName(m_scratch.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const QDBusMessage notAFile = admin().call(QStringLiteral("ImportCategoriesFor"), m_child.name(),
                                               QVariant::fromValue(QDBusUnixFileDescriptor(folder)),
                                               QStringLiteral("x"), QStringList{QStringLiteral("x")});
    ::close(folder);
    EXPECT_EQ(errorOf(notAFile), QStringLiteral("The lists must be a file: an archive or a plain list."));

    const QDBusMessage removed =
        admin().call(QStringLiteral("RemoveCategoryFrom"), m_child.name(), QStringLiteral("games"));
    ASSERT_EQ(errorOf(removed), QString());
    EXPECT_EQ(removed.arguments().value(0).toLongLong(), 2);
    EXPECT_TRUE(categoriesIn(rules(m_child.name())).isEmpty());
}

// The parents' console's client of these calls, on the real service.
TEST_F(AdminRulesTest, TheConsolesClientShowsAndChangesTheChildsWebRules)
{
    BusParentsService service(admin().connection());
    const auto rulesOfTheChild = [&] {
        std::optional<Result<WebRules>> got;
        service.webRules(m_child.name(), [&](const Result<WebRules>& told) { got = told; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        return got.value_or(Result<WebRules>::failure(QStringLiteral("no answer")));
    };
    const auto made = [&](const RuleChange& change) {
        std::optional<Status> got;
        service.changeRules(m_child.name(), change, [&](const Status& told) { got = told; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        return got.value_or(Status::failure(QStringLiteral("no answer")));
    };

    EXPECT_TRUE(made(rule_change::AddAddress{AddressList::White, QStringLiteral("School.example")}).ok());
    EXPECT_TRUE(made(rule_change::AddWholeSite{QStringLiteral("video.example")}).ok());
    EXPECT_TRUE(made(rule_change::StoreSetting{RuleSetting::PopupKilling, 0}).ok());
    EXPECT_EQ(made(rule_change::AddAddress{AddressList::White, QStringLiteral("school.example")}).error(),
              kAddressAlreadyListed);

    const QString path = m_scratch.filePath(QStringLiteral("games.txt"));
    QFile list(path);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("games.example\nplay.example\nthird.example\n");
    list.close();
    std::optional<Result<qint64>> imported;
    service.importCategories(m_child.name(), path, {QStringLiteral("games")},
                             [&](const Result<qint64>& told) { imported = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return imported.has_value(); }, 10000));
    EXPECT_EQ(imported->ok() ? imported->value() : -1, 3)
        << qPrintable(imported->ok() ? QString() : imported->error());

    Result<WebRules> rules = rulesOfTheChild();
    ASSERT_TRUE(rules.ok()) << qPrintable(rules.error());
    EXPECT_EQ(rules.value().white, QStringList{QStringLiteral("school.example")});
    EXPECT_EQ(rules.value().wholeSites, QStringList{QStringLiteral("video.example")});
    EXPECT_FALSE(rules.value().popupKilling);
    ASSERT_EQ(rules.value().categories.size(), 1);
    EXPECT_EQ(rules.value().categories[0].name, QStringLiteral("games"));
    EXPECT_EQ(rules.value().categories[0].entries, 3);

    std::optional<Status> removed;
    service.removeCategory(m_child.name(), QStringLiteral("games"),
                           [&](const Status& told) { removed = told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.has_value(); }, 10000));
    EXPECT_TRUE(removed->ok());
    EXPECT_TRUE(rulesOfTheChild().value().categories.isEmpty());

    std::optional<Result<qint64>> missing;
    service.importCategories(m_child.name(), m_scratch.filePath(QStringLiteral("none.txt")),
                             {QStringLiteral("none")}, [&](const Result<qint64>& told) { missing = told; });
    ASSERT_TRUE(missing.has_value()) << "a file the parent cannot open is said at once";
    EXPECT_TRUE(!missing->ok() && missing->error().contains(QStringLiteral("none.txt cannot be opened")))
        << qPrintable(missing->ok() ? QString() : missing->error());
}

// The browser's policy the service was given, in place of the machine's: only the choices named
// change, and only the ones there are.
TEST_F(AdminRulesTest, TheBrowsersChoicesAreWrittenIntoThePolicyTheServiceHolds)
{
    const QString policy = m_machine.browserPolicy();
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVANE_SOURCE_DIR "/packaging/chromium-policy.json"), policy));
    BusParentsService service(admin().connection());
    const auto told = [&] {
        std::optional<Result<BrowserChoices>> got;
        service.browserChoices([&](const Result<BrowserChoices>& answer) { got = answer; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        return got.value_or(Result<BrowserChoices>::failure(QStringLiteral("no answer")));
    };
    ASSERT_TRUE(told().ok()) << qPrintable(told().error());
    EXPECT_TRUE(told().value().safeSearch);

    std::optional<Status> saved;
    service.setBrowserChoices({false, true}, [&](const Status& answer) { saved = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.has_value(); }, 10000));
    EXPECT_TRUE(saved->ok()) << qPrintable(saved->error());
    EXPECT_FALSE(told().value().safeSearch);
    EXPECT_TRUE(told().value().restrictedYouTube);
    QFile written(policy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("\"IncognitoModeAvailability\": 1"));

    const QDBusMessage unknown =
        admin().call(QStringLiteral("SetBrowserChoices"), QVariantMap{{QStringLiteral("Incognito"), true}});
    EXPECT_EQ(errorOf(unknown), QStringLiteral("There is no choice \"Incognito\" of the browser."));
    const QDBusMessage notASwitch =
        admin().call(QStringLiteral("SetBrowserChoices"), QVariantMap{{QStringLiteral("safe_search"), 1}});
    EXPECT_EQ(errorOf(notASwitch), QStringLiteral("The browser's choice \"safe_search\" is on or off."));
    EXPECT_FALSE(told().value().safeSearch);
}

} // namespace
