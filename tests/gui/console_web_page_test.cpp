// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console's page of a child's web rules, over a service of the test's own.
#include "console/web_page.h"
#include "fake_parents_service.h"
#include "shown_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

ChildStatus managed()
{
    ChildStatus status;
    status.managed = true;
    return status;
}

class WebPageTest : public testing::Test {
protected:
    WebPageTest()
    {
        service.statuses[QStringLiteral("anna")] = managed();
        service.statuses[QStringLiteral("ben")] = managed();
        WebRules anna;
        anna.black = {QStringLiteral("games.example")};
        anna.wholeSites = {QStringLiteral("video.example")};
        anna.white = {QStringLiteral("school.example")};
        anna.favourites = {QStringLiteral("http://school.example/maths")};
        anna.categories = {{QStringLiteral("adult"), 1200}, {QStringLiteral("gambling"), 1}};
        anna.level = 2;
        anna.popupKilling = false;
        anna.whiteListMode = true;
        service.rules[QStringLiteral("anna")] = anna;
        service.rules[QStringLiteral("ben")].level = 3;
        page.refresh();
    }

    // The control whose accessible name, or shown text, is `name`.
    template <typename Control> Control* named(const QString& name) const
    {
        for (Control* control : page.findChildren<Control*>()) {
            if (control->accessibleName() == name || shownText(control) == name)
                return control;
        }
        return nullptr;
    }
    template <typename Control> static QString shownText(const Control* control)
    {
        if constexpr (requires { control->text(); })
            return control->text().remove(QLatin1Char('&'));
        return {};
    }
    // The texts of a list control, top to bottom.
    QStringList entriesOf(const QString& list) const
    {
        QStringList texts;
        const auto* entries = named<QListWidget>(list);
        for (int row = 0; entries && row < entries->count(); ++row)
            texts << entries->item(row)->text();
        return texts;
    }
    // The controls of one list's tab.
    QWidget* tab(const QString& title) const
    {
        auto* tabs = page.findChild<QTabWidget*>();
        for (int at = 0; at < tabs->count(); ++at) {
            if (tabs->tabText(at).remove(QLatin1Char('&')) == title)
                return tabs->widget(at);
        }
        return nullptr;
    }
    template <typename Control> Control* inTab(const QString& title, const QString& name) const
    {
        for (Control* control : tab(title)->findChildren<Control*>()) {
            if (control->accessibleName() == name || shownText(control) == name)
                return control;
        }
        return nullptr;
    }
    void type(const QString& list, const QString& text)
    {
        inTab<QLineEdit>(list, QStringLiteral("Address to add: ") + list)->setText(text);
    }
    void choose(const QString& list, const QString& entry)
    {
        auto* entries = named<QListWidget>(list);
        entries->setCurrentItem(entries->findItems(entry, Qt::MatchExactly).value(0));
    }
    bool shows(const QString& text) const { return showsLabel(page, text); }

    FakeParentsService service;
    std::optional<ChosenLists> chosenLists;
    WebPage page{service, [this] { return chosenLists; }};
};

TEST_F(WebPageTest, TheChosenChildsListsCategoriesAndFilterAreShown)
{
    EXPECT_EQ(entriesOf(QStringLiteral("Black list")),
              (QStringList{QStringLiteral("games.example"), QStringLiteral("video.example (whole site)")}));
    EXPECT_EQ(entriesOf(QStringLiteral("White list")), QStringList{QStringLiteral("school.example")});
    EXPECT_EQ(entriesOf(QStringLiteral("Favourites")),
              QStringList{QStringLiteral("http://school.example/maths")});
    EXPECT_EQ(
        entriesOf(QStringLiteral("Categories in force")),
        (QStringList{QStringLiteral("adult (entries: 1200)"), QStringLiteral("gambling (entries: 1)")}));
    EXPECT_EQ(named<QComboBox>(QStringLiteral("Level of control"))->currentText(), QStringLiteral("High"));
    EXPECT_FALSE(named<QCheckBox>(QStringLiteral("Close small pop-up windows without bars"))->isChecked());
    EXPECT_TRUE(named<QCheckBox>(QStringLiteral("White-list mode: only the sites of the white list pass"))
                    ->isChecked());
    EXPECT_TRUE(
        shows(QStringLiteral("The browser's own choices, such as safe search, apply to every account of "
                             "this computer: Chromium reads its managed policy for all of them.")));

    // A control that shows no text of its own is read by its name.
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        if (qobject_cast<const QListWidget*>(control) || qobject_cast<const QLineEdit*>(control) ||
            qobject_cast<const QComboBox*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        }
    }

    // Another child's rules replace the first's whole.
    named<QComboBox>(QStringLiteral("Child"))->setCurrentText(QStringLiteral("ben"));
    EXPECT_TRUE(entriesOf(QStringLiteral("Black list")).isEmpty());
    EXPECT_TRUE(entriesOf(QStringLiteral("Categories in force")).isEmpty());
    EXPECT_EQ(named<QComboBox>(QStringLiteral("Level of control"))->currentText(), QStringLiteral("Normal"));
}

TEST_F(WebPageTest, EachChangeReachesTheServiceAndThePageShowsItsNewState)
{
    type(QStringLiteral("White list"), QStringLiteral(" Library.example "));
    inTab<QPushButton>(QStringLiteral("White list"), QStringLiteral("Add"))->click();
    EXPECT_EQ(entriesOf(QStringLiteral("White list")),
              (QStringList{QStringLiteral("school.example"), QStringLiteral("library.example")}));
    EXPECT_TRUE(inTab<QLineEdit>(QStringLiteral("White list"), QStringLiteral("Address to add: White list"))
                    ->text()
                    .isEmpty());

    choose(QStringLiteral("Favourites"), QStringLiteral("http://school.example/maths"));
    inTab<QPushButton>(QStringLiteral("Favourites"), QStringLiteral("Remove"))->click();
    choose(QStringLiteral("Black list"), QStringLiteral("video.example (whole site)"));
    inTab<QPushButton>(QStringLiteral("Black list"), QStringLiteral("Remove"))->click();

    auto* level = named<QComboBox>(QStringLiteral("Level of control"));
    level->setCurrentIndex(0);
    emit level->activated(0);
    named<QCheckBox>(QStringLiteral("Close small pop-up windows without bars"))->click();
    named<QCheckBox>(QStringLiteral("White-list mode: only the sites of the white list pass"))->click();

    chosenLists = ChosenLists{QStringLiteral("/home/parent/blacklists.tar.gz"),
                              {QStringLiteral("games"), QStringLiteral("violence")}};
    named<QPushButton>(QStringLiteral("Import lists..."))->click();
    choose(QStringLiteral("Categories in force"), QStringLiteral("adult (entries: 1200)"));
    named<QPushButton>(QStringLiteral("Remove the category"))->click();

    EXPECT_EQ(service.log,
              (QStringList{
                  QStringLiteral("change anna add-address blanche  Library.example "),
                  QStringLiteral("change anna remove-address Favoris http://school.example/maths"),
                  QStringLiteral("change anna remove-site video.example"),
                  QStringLiteral("change anna setting nvctr 1"),
                  QStringLiteral("change anna setting popup 1"),
                  QStringLiteral("change anna setting blanche 0"),
                  QStringLiteral("import anna /home/parent/blacklists.tar.gz games,violence"),
                  QStringLiteral("remove-category anna adult"),
              }));
    EXPECT_TRUE(entriesOf(QStringLiteral("Favourites")).isEmpty());
    EXPECT_EQ(entriesOf(QStringLiteral("Black list")), QStringList{QStringLiteral("games.example")});
    EXPECT_EQ(level->currentText(), QStringLiteral("Above high"));
    EXPECT_TRUE(named<QCheckBox>(QStringLiteral("Close small pop-up windows without bars"))->isChecked());
    EXPECT_EQ(entriesOf(QStringLiteral("Categories in force")),
              (QStringList{QStringLiteral("gambling (entries: 1)"), QStringLiteral("games (entries: 10)"),
                           QStringLiteral("violence (entries: 10)")}));
    EXPECT_TRUE(shows(QStringLiteral("The category adult is removed.")));
}

TEST_F(WebPageTest, AParentWhoGivesUpChoosingListsImportsNothing)
{
    chosenLists.reset();
    named<QPushButton>(QStringLiteral("Import lists..."))->click();
    EXPECT_TRUE(service.log.isEmpty());
}

TEST_F(WebPageTest, ARefusalIsShownInTheServicesWordsAndThePageKeepsTheServicesState)
{
    service.refusal = QStringLiteral("Only an administrator of this computer may do this.");
    const WebRules before = service.rules[QStringLiteral("anna")];
    auto* popups = named<QCheckBox>(QStringLiteral("Close small pop-up windows without bars"));
    popups->click();
    EXPECT_TRUE(shows(service.refusal));
    EXPECT_FALSE(popups->isChecked()) << "the switch shows what the service keeps";

    type(QStringLiteral("Black list"), QStringLiteral("chat.example/room"));
    inTab<QPushButton>(QStringLiteral("Black list"), QStringLiteral("Add"))->click();
    EXPECT_EQ(
        inTab<QLineEdit>(QStringLiteral("Black list"), QStringLiteral("Address to add: Black list"))->text(),
        QStringLiteral("chat.example/room"))
        << "what the parent typed stays, to try again";
    EXPECT_EQ(entriesOf(QStringLiteral("Black list")).size(), 2);

    chosenLists = ChosenLists{QStringLiteral("/home/parent/games.txt"), {QStringLiteral("games")}};
    named<QPushButton>(QStringLiteral("Import lists..."))->click();
    EXPECT_TRUE(shows(service.refusal));
    EXPECT_EQ(entriesOf(QStringLiteral("Categories in force")).size(), 2);
    EXPECT_EQ(service.rules[QStringLiteral("anna")].black, before.black);
    EXPECT_EQ(service.rules[QStringLiteral("anna")].popupKilling, before.popupKilling);
}

// The browser's choices are the computer's, whichever child is chosen.
TEST_F(WebPageTest, TheBrowsersChoicesReachTheServiceForEveryAccount)
{
    service.browser = BrowserChoices{true, false};
    page.refresh();
    auto* safeSearch = named<QCheckBox>(QStringLiteral("Keep the search engines to their safe search"));
    auto* youTube = named<QCheckBox>(QStringLiteral("Keep YouTube to its restricted mode"));
    EXPECT_TRUE(safeSearch->isChecked());
    EXPECT_FALSE(youTube->isChecked());

    youTube->click();
    EXPECT_EQ(service.log, QStringList{QStringLiteral("browser safe-search on youtube on")});
    EXPECT_TRUE(shows(QStringLiteral("The browser's choices are saved for every account.")));

    service.refusal =
        QStringLiteral("The browser's policy /etc/chromium/policies/managed/sentrel.json is missing: "
                       "the Sentrel package installs it.");
    safeSearch->click();
    EXPECT_TRUE(shows(service.refusal));
    EXPECT_TRUE(safeSearch->isChecked()) << "the switch shows what the policy holds";
    EXPECT_TRUE(service.browser.safeSearch);
}

// A policy that cannot be read is said beside its switches, which then change nothing, and the
// child's own rules still say what became of their changes.
TEST_F(WebPageTest, ABrowserPolicyThatCannotBeReadIsSaidBesideItsSwitches)
{
    service.browserUnreadable = QStringLiteral(
        "The browser's policy /etc/chromium/policies/managed/sentrel.json is missing: the Sentrel "
        "package installs it.");
    page.refresh();
    EXPECT_TRUE(shows(service.browserUnreadable));
    EXPECT_FALSE(
        named<QCheckBox>(QStringLiteral("Keep the search engines to their safe search"))->isEnabled());
    EXPECT_FALSE(named<QCheckBox>(QStringLiteral("Keep YouTube to its restricted mode"))->isEnabled());

    named<QCheckBox>(QStringLiteral("Close small pop-up windows without bars"))->click();
    EXPECT_TRUE(shows(QStringLiteral("The filter's settings are saved.")));
    EXPECT_TRUE(shows(service.browserUnreadable));
}

// A bare domain typed in the black list may stop the whole site, with every name under it, or
// the address as typed; the line under the field says the difference. Anything more than a
// name is an address, with no choice.
TEST_F(WebPageTest, TheSitesTheChildsOtherProgramsReachAreAllowedAndTakenBack)
{
    service.networks[QStringLiteral("anna")] = ChildNetwork{true, {QStringLiteral("school.example")}};
    page.refresh();
    const QString list = QStringLiteral("Sites the other programs reach");
    const QString title = QStringLiteral("Other programs' network");
    EXPECT_EQ(entriesOf(list), QStringList{QStringLiteral("school.example")});
    EXPECT_TRUE(
        shows(QStringLiteral("Sentrel's browser reaches the web. The child's other programs reach only these "
                             "sites, each with the names under it.")));

    inTab<QLineEdit>(title, QStringLiteral("Address to add: ") + list)
        ->setText(QStringLiteral(" Game.example "));
    inTab<QPushButton>(title, QStringLiteral("Add"))->click();
    EXPECT_TRUE(shows(QStringLiteral("The child's programs may reach Game.example from now on.")));
    choose(list, QStringLiteral("school.example"));
    inTab<QPushButton>(title, QStringLiteral("Remove"))->click();
    EXPECT_EQ(service.log.mid(service.log.size() - 2),
              (QStringList{QStringLiteral("allow anna  Game.example "),
                           QStringLiteral("deny anna school.example")}));
    EXPECT_EQ(entriesOf(list), QStringList{QStringLiteral("game.example")});

    // A computer that confines nothing says so, and a refusal is said in the service's words.
    service.networks[QStringLiteral("anna")].confined = false;
    page.refresh();
    EXPECT_TRUE(
        shows(QStringLiteral("This computer does not confine its accounts' network: the child's other "
                             "programs reach the whole network.")));
    service.refusal = QStringLiteral("Only an administrator of this computer may do this.");
    inTab<QLineEdit>(title, QStringLiteral("Address to add: ") + list)->setText(QStringLiteral("x.example"));
    inTab<QPushButton>(title, QStringLiteral("Add"))->click();
    EXPECT_TRUE(shows(service.refusal));
}

TEST_F(WebPageTest, ABareDomainOffersTheWholeSiteBesideTheAddress)
{
    const QString list = QStringLiteral("Black list");
    auto* wholeSite = inTab<QRadioButton>(list, QStringLiteral("The whole site and its subdomains"));
    auto* asTyped = inTab<QRadioButton>(list, QStringLiteral("This address"));
    const struct {
        const char* typed;
        bool offered;
    } cases[] = {
        {"youtube.com", true},    {" YouTube.com ", true},      {"bücher.example", true},
        {"youtube", false},       {"youtube.com/watch", false}, {"https://youtube.com", false},
        {"*.youtube.com", false}, {"youtube.com:8080", false},  {"you tube.com", false},
    };
    for (const auto& c : cases) {
        type(list, QString::fromUtf8(c.typed));
        EXPECT_EQ(!wholeSite->isHidden(), c.offered) << c.typed;
        EXPECT_EQ(!asTyped->isHidden(), c.offered) << c.typed;
    }
    type(list, QStringLiteral("youtube.com"));
    EXPECT_TRUE(
        shows(QStringLiteral("The address stops the pages of youtube.com alone; the whole site also stops "
                             "every name under it, such as www.youtube.com or m.youtube.com.")));
    EXPECT_TRUE(asTyped->isChecked()) << "the address, as the list always kept it, unless the parent chooses";
    wholeSite->setChecked(true);
    inTab<QPushButton>(list, QStringLiteral("Add"))->click();
    type(list, QStringLiteral("News.example"));
    asTyped->setChecked(true);
    inTab<QPushButton>(list, QStringLiteral("Add"))->click();
    EXPECT_EQ(service.log, (QStringList{QStringLiteral("change anna add-site youtube.com"),
                                        QStringLiteral("change anna add-address liste News.example")}));
    EXPECT_TRUE(entriesOf(list).contains(QStringLiteral("youtube.com (whole site)")));
    EXPECT_TRUE(entriesOf(list).contains(QStringLiteral("news.example")));

    // The other lists keep addresses alone: a white-list entry lets pass only what it names.
    type(QStringLiteral("White list"), QStringLiteral("youtube.com"));
    EXPECT_TRUE(
        inTab<QRadioButton>(QStringLiteral("White list"), QStringLiteral("The whole site and its subdomains"))
            ->isHidden());
}

} // namespace
