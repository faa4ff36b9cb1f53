// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/destinations_box.h"

#include "console/address_list_box.h"

#include <QLabel>
#include <QVBoxLayout>

DestinationsBox::DestinationsBox(ParentsService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_state(new QLabel(this))
    , m_list(new AddressListBox(tr("Sites the other programs reach"), false, this))
{
    auto* layout = new QVBoxLayout(this);
    m_state->setWordWrap(true);
    layout->addWidget(m_state);
    layout->addWidget(m_list, 1);
    connect(m_list, &AddressListBox::addAsked, this, [this](const QString& typed, bool) {
        m_service.allowDestination(m_account, typed, [this, typed](const Status& done) {
            if (done.ok())
                m_list->clearTyped();
            afterChange(done, tr("The child's programs may reach %1 from now on.").arg(typed.trimmed()));
        });
    });
    connect(m_list, &AddressListBox::removeAsked, this, [this](const QString& domain, bool) {
        m_service.denyDestination(m_account, domain, [this, domain](const Status& done) {
            afterChange(done, tr("The child's programs may no longer reach %1.").arg(domain));
        });
    });
}

void DestinationsBox::showDestinationsOf(const QString& account)
{
    m_account = account;
    if (account.isEmpty())
        return;
    m_service.network(account, [this, account](const Result<ChildNetwork>& network) {
        emit answered();
        if (account != m_account)
            return;
        if (network.ok())
            showNetwork(network.value());
        else
            emit said(network.error());
    });
}

void DestinationsBox::showNetwork(const ChildNetwork& network)
{
    m_state->setText(
        network.confined
            ? tr("Sentrel's browser reaches the web. The child's other programs reach only these sites, "
                 "each with the names under it.")
            : tr("This computer does not confine its accounts' network: the child's other programs "
                 "reach the whole network."));
    m_list->show(network.allowed);
}

void DestinationsBox::afterChange(const Status& done, const QString& madeText)
{
    emit answered();
    emit said(done.ok() ? madeText : done.error());
    showDestinationsOf(m_account);
}
