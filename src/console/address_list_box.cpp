// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/address_list_box.h"

#include "store/own_sites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Whether the entry is a whole site rather than an address.
constexpr int kWholeSiteRole = Qt::UserRole + 1;

} // namespace

AddressListBox::AddressListBox(const QString& listName, bool offersWholeSites, QWidget* parent)
    : QWidget(parent)
    , m_offersWholeSites(offersWholeSites)
    , m_entries(new QListWidget(this))
    , m_typed(new QLineEdit(this))
    , m_asTyped(new QRadioButton(tr("This a&ddress"), this))
    , m_wholeSite(new QRadioButton(tr("The whole &site and its subdomains"), this))
    , m_difference(new QLabel(this))
    , m_add(new QPushButton(tr("&Add"), this))
    , m_remove(new QPushButton(tr("Remo&ve"), this))
{
    m_entries->setAccessibleName(listName);
    m_typed->setAccessibleName(tr("Address to add: %1").arg(listName));
    m_typed->setPlaceholderText(tr("Address to add"));
    m_asTyped->setChecked(true);
    m_difference->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_entries);
    auto* typing = new QHBoxLayout;
    typing->addWidget(m_typed, 1);
    typing->addWidget(m_add);
    typing->addWidget(m_remove);
    layout->addLayout(typing);
    auto* choice = new QHBoxLayout;
    choice->addWidget(m_asTyped);
    choice->addWidget(m_wholeSite);
    choice->addStretch();
    layout->addLayout(choice);
    layout->addWidget(m_difference);

    connect(m_typed, &QLineEdit::textChanged, this, &AddressListBox::offerChoiceFor);
    connect(m_typed, &QLineEdit::returnPressed, this, &AddressListBox::askAdd);
    connect(m_add, &QPushButton::clicked, this, &AddressListBox::askAdd);
    connect(m_remove, &QPushButton::clicked, this, &AddressListBox::askRemove);
    connect(m_entries, &QListWidget::currentRowChanged, this,
            [this](int row) { m_remove->setEnabled(row >= 0); });
    offerChoiceFor({});
    m_remove->setEnabled(false);
}

void AddressListBox::show(const QStringList& addresses, const QStringList& wholeSites)
{
    m_entries->clear();
    for (const QString& address : addresses)
        m_entries->addItem(address);
    for (const QString& site : wholeSites) {
        auto* item = new QListWidgetItem(tr("%1 (whole site)").arg(site), m_entries);
        item->setData(Qt::UserRole, site);
        item->setData(kWholeSiteRole, true);
    }
    m_remove->setEnabled(false);
}

void AddressListBox::clearTyped()
{
    m_typed->clear();
}

void AddressListBox::offerChoiceFor(const QString& typed)
{
    const std::optional<QString> site = m_offersWholeSites ? wholeSiteOf(typed) : std::nullopt;
    const bool bare = site.has_value();
    if (bare)
        m_difference->setText(tr("The address stops the pages of %1 alone; the whole site also stops every "
                                 "name under it, such as www.%1 or m.%1.")
                                  .arg(*site));
    m_asTyped->setVisible(bare);
    m_wholeSite->setVisible(bare);
    m_difference->setVisible(bare);
    m_add->setEnabled(!typed.trimmed().isEmpty());
}

void AddressListBox::askAdd()
{
    const QString typed = m_typed->text();
    if (typed.trimmed().isEmpty())
        return;
    emit addAsked(typed, m_offersWholeSites && wholeSiteOf(typed) && m_wholeSite->isChecked());
}

void AddressListBox::askRemove()
{
    const QListWidgetItem* chosen = m_entries->currentItem();
    if (!chosen)
        return;
    const bool wholeSite = chosen->data(kWholeSiteRole).toBool();
    emit removeAsked(wholeSite ? chosen->data(Qt::UserRole).toString() : chosen->text(), wholeSite);
}
