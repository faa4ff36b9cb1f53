// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/web_page.h"

#include "console/address_list_box.h"
#include "console/destinations_box.h"
#include "store/own_sites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

WebPage::WebPage(ParentsService& service, ChooseLists chooseLists, QWidget* parent)
    : ChildPage(service, parent)
    , m_chooseLists(std::move(chooseLists))
    , m_categories(new QListWidget(this))
    , m_import(new QPushButton(tr("&Import lists..."), this))
    , m_removeCategory(new QPushButton(tr("Remove the cate&gory"), this))
    , m_level(new QComboBox(this))
    , m_popupKilling(new QCheckBox(tr("Close small &pop-up windows without bars"), this))
    , m_whiteListMode(new QCheckBox(tr("White-list &mode: only the sites of the white list pass"), this))
    , m_safeSearch(new QCheckBox(tr("&Keep the search engines to their safe search"), this))
    , m_restrictedYouTube(new QCheckBox(tr("Keep &YouTube to its restricted mode"), this))
    , m_browserSaid(new QLabel(this))
{
    QVBoxLayout* layout = parts();
    auto* lists = new QTabWidget(this);
    const std::array<std::pair<AddressList, QString>, 3> named{{
        {AddressList::Black, tr("&Black list")},
        {AddressList::White, tr("White &list")},
        {AddressList::Favourites, tr("&Favourites")},
    }};
    for (const auto& [list, title] : named) {
        const QString name = QString(title).remove(QLatin1Char('&'));
        // Only the black list stops sites: the white list lets pass what an entry names.
        auto* box = new AddressListBox(name, list == AddressList::Black, lists);
        m_lists[std::size_t(list)] = box;
        lists->addTab(box, title);
        connect(box, &AddressListBox::addAsked, this,
                [this, list](const QString& typed, bool wholeSite) { add(list, typed, wholeSite); });
        connect(box, &AddressListBox::removeAsked, this,
                [this, list](const QString& entry, bool wholeSite) { remove(list, entry, wholeSite); });
    }
    m_destinations = new DestinationsBox(m_service, lists);
    lists->addTab(m_destinations, tr("Other programs' &network"));
    connect(m_destinations, &DestinationsBox::said, this, &WebPage::say);
    connect(m_destinations, &DestinationsBox::answered, this, &WebPage::answered);
    layout->addWidget(lists, 1);

    auto* categories = new QGroupBox(tr("Categories in force"), this);
    auto* categoriesLayout = new QHBoxLayout(categories);
    m_categories->setAccessibleName(tr("Categories in force"));
    categoriesLayout->addWidget(m_categories, 1);
    auto* categoryButtons = new QVBoxLayout;
    categoryButtons->addWidget(m_import);
    categoryButtons->addWidget(m_removeCategory);
    categoryButtons->addStretch();
    categoriesLayout->addLayout(categoryButtons);
    layout->addWidget(categories);

    auto* filter = new QGroupBox(tr("Filter"), this);
    auto* filterForm = new QFormLayout(filter);
    m_level->setAccessibleName(tr("Level of control"));
    m_level->addItem(tr("Above high"), 1);
    m_level->addItem(tr("High"), 2);
    m_level->addItem(tr("Normal"), 3);
    filterForm->addRow(tr("L&evel of control:"), m_level);
    filterForm->addRow(m_popupKilling);
    filterForm->addRow(m_whiteListMode);
    layout->addWidget(filter);

    auto* browser = new QGroupBox(tr("Browser, for every account"), this);
    auto* browserLayout = new QVBoxLayout(browser);
    auto* machineWide =
        new QLabel(tr("The browser's own choices, such as safe search, apply to every account "
                      "of this computer: Chromium reads its managed policy for all of them."),
                   browser);
    machineWide->setWordWrap(true);
    browserLayout->addWidget(machineWide);
    browserLayout->addWidget(m_safeSearch);
    browserLayout->addWidget(m_restrictedYouTube);
    m_browserSaid->setWordWrap(true);
    m_browserSaid->hide();
    browserLayout->addWidget(m_browserSaid);
    layout->addWidget(browser);
    endParts();

    connect(m_import, &QPushButton::clicked, this, &WebPage::importCategories);
    connect(m_removeCategory, &QPushButton::clicked, this, &WebPage::removeCategory);
    connect(m_categories, &QListWidget::currentRowChanged, this,
            [this](int row) { m_removeCategory->setEnabled(row >= 0); });
    connect(m_level, &QComboBox::activated, this,
            [this](int index) { store(RuleSetting::Level, m_level->itemData(index).toInt()); });
    connect(m_popupKilling, &QCheckBox::clicked, this,
            [this](bool on) { store(RuleSetting::PopupKilling, on ? 1 : 0); });
    connect(m_whiteListMode, &QCheckBox::clicked, this,
            [this](bool on) { store(RuleSetting::WhiteListMode, on ? 1 : 0); });
    connect(m_safeSearch, &QCheckBox::clicked, this, &WebPage::saveBrowserChoices);
    connect(m_restrictedYouTube, &QCheckBox::clicked, this, &WebPage::saveBrowserChoices);
    m_removeCategory->setEnabled(false);
}

void WebPage::showChild()
{
    const QString account = child();
    if (account.isEmpty())
        return;
    m_service.webRules(account,
                       forTheChosen<WebRules>(account, [this](const WebRules& rules) { showRules(rules); }));
    m_destinations->showDestinationsOf(account);
    // The browser's choices are the computer's: what keeps them from being read is said beside
    // them, and leaves the line of the child's answers alone.
    m_service.browserChoices([this](const Result<BrowserChoices>& choices) {
        emit answered();
        m_safeSearch->setEnabled(choices.ok());
        m_restrictedYouTube->setEnabled(choices.ok());
        m_browserSaid->setText(choices.ok() ? QString() : choices.error());
        m_browserSaid->setVisible(!choices.ok());
        if (choices.ok())
            showBrowserChoices(choices.value());
    });
}

void WebPage::showBrowserChoices(const BrowserChoices& choices)
{
    m_toldBrowser = choices;
    m_safeSearch->setChecked(choices.safeSearch);
    m_restrictedYouTube->setChecked(choices.restrictedYouTube);
}

void WebPage::saveBrowserChoices()
{
    m_service.setBrowserChoices(
        {m_safeSearch->isChecked(), m_restrictedYouTube->isChecked()}, [this](const Status& done) {
            afterWebChange(done, tr("The browser's choices are saved for every account."));
        });
}

void WebPage::showRules(const WebRules& rules)
{
    m_told = rules;
    m_lists[std::size_t(AddressList::Black)]->show(rules.black, rules.wholeSites);
    m_lists[std::size_t(AddressList::White)]->show(rules.white);
    m_lists[std::size_t(AddressList::Favourites)]->show(rules.favourites);
    m_categories->clear();
    for (const WebRules::Category& category : rules.categories) {
        auto* item = new QListWidgetItem(tr("%1 (entries: %2)").arg(category.name).arg(category.entries),
                                         m_categories);
        item->setData(Qt::UserRole, category.name);
    }
    m_removeCategory->setEnabled(false);
    // A level no control holds shows none chosen.
    m_level->setCurrentIndex(m_level->findData(rules.level));
    m_popupKilling->setChecked(rules.popupKilling);
    m_whiteListMode->setChecked(rules.whiteListMode);
}

void WebPage::add(AddressList list, const QString& typed, bool wholeSite)
{
    AddressListBox* box = m_lists[std::size_t(list)];
    const auto cleared = [box] { box->clearTyped(); };
    if (wholeSite)
        change(rule_change::AddWholeSite{wholeSiteOf(typed).value_or(typed)},
               tr("%1 and every name under it are stopped.").arg(typed.trimmed()), cleared);
    else
        change(rule_change::AddAddress{list, typed}, tr("%1 is added.").arg(typed.trimmed()), cleared);
}

void WebPage::remove(AddressList list, const QString& entry, bool wholeSite)
{
    if (wholeSite)
        change(rule_change::RemoveWholeSite{entry}, tr("%1 is removed.").arg(entry));
    else
        change(rule_change::RemoveAddress{list, entry}, tr("%1 is removed.").arg(entry));
}

void WebPage::importCategories()
{
    const std::optional<ChosenLists> chosen = m_chooseLists();
    if (!chosen)
        return;
    say(tr("Importing the lists..."));
    m_service.importCategories(
        child(), chosen->file, chosen->categories, [this](const Result<qint64>& stored) {
            afterWebChange(stored.ok() ? Status::success() : Status::failure(stored.error()),
                           stored.ok() ? tr("Entries stored: %1.").arg(stored.value()) : QString());
        });
}

void WebPage::removeCategory()
{
    const QListWidgetItem* chosen = m_categories->currentItem();
    if (!chosen)
        return;
    const QString category = chosen->data(Qt::UserRole).toString();
    m_service.removeCategory(child(), category, [this, category](const Status& done) {
        afterWebChange(done, tr("The category %1 is removed.").arg(category));
    });
}

void WebPage::store(RuleSetting setting, int value)
{
    change(rule_change::StoreSetting{setting, value}, tr("The filter's settings are saved."));
}

void WebPage::change(const RuleChange& change, const QString& madeText, std::function<void()> whenMade)
{
    m_service.changeRules(child(), change, [this, madeText, whenMade](const Status& done) {
        if (done.ok() && whenMade)
            whenMade();
        afterWebChange(done, madeText);
    });
}

void WebPage::afterWebChange(const Status& done, const QString& madeText)
{
    // What the parent switched or typed is not what the service keeps.
    if (!done.ok()) {
        showRules(m_told);
        showBrowserChoices(m_toldBrowser);
    }
    afterChange(done, madeText);
}
