// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/category_choice_dialog.h"
#include "console/child_page.h"

#include <array>

class AddressListBox;
class DestinationsBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The console's page of a protected child's web rules: the black list, the white list and the
// favourites, the categories in force, the level of control and the two switches.
class WebPage : public ChildPage {
    Q_OBJECT

public:
    // Asks the parent which lists to import; nothing when they gave up.
    using ChooseLists = std::function<std::optional<ChosenLists>()>;

    WebPage(ParentsService& service, ChooseLists chooseLists, QWidget* parent = nullptr);

private:
    void showChild() override;
    void showRules(const WebRules& rules);
    void add(AddressList list, const QString& typed, bool wholeSite);
    void remove(AddressList list, const QString& entry, bool wholeSite);
    void importCategories();
    void removeCategory();
    void store(RuleSetting setting, int value);
    void showBrowserChoices(const BrowserChoices& choices);
    void saveBrowserChoices();
    // Sends the change, and shows the service's state after it; a refusal is said, and the page
    // shows again what the service last told.
    void change(const RuleChange& change, const QString& madeText, std::function<void()> whenMade = {});
    void afterWebChange(const Status& done, const QString& madeText);

    ChooseLists m_chooseLists;
    std::array<AddressListBox*, 3> m_lists{};
    DestinationsBox* m_destinations;
    QListWidget* m_categories;
    QPushButton* m_import;
    QPushButton* m_removeCategory;
    QComboBox* m_level;
    QCheckBox* m_popupKilling;
    QCheckBox* m_whiteListMode;
    QCheckBox* m_safeSearch;
    QCheckBox* m_restrictedYouTube;
    QLabel* m_browserSaid;
    WebRules m_told;
    BrowserChoices m_toldBrowser;
};
