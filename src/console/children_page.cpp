// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/children_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { kAccount, kProtected, kSentrelSeen, kToday, kPlanNow, kColumns };

QString seenText(const ChildStatus& status)
{
    if (!status.agentSecondsAgo)
        return ChildrenPage::tr("never");
    if (*status.agentSecondsAgo < 60)
        return ChildrenPage::tr("now");
    return ChildrenPage::tr("%n min ago", nullptr, *status.agentSecondsAgo / 60);
}

} // namespace

ChildrenPage::ChildrenPage(QList<LocalAccount> accounts, ParentsService& service, AskCode askCode,
                           QWidget* parent)
    : QWidget(parent)
    , m_accounts(std::move(accounts))
    , m_service(service)
    , m_askCode(std::move(askCode))
    , m_table(new QTableWidget(int(m_accounts.size()), kColumns, this))
    , m_protect(new QPushButton(tr("&Protect"), this))
    , m_stop(new QPushButton(tr("&Stop protecting"), this))
    , m_code(new QPushButton(tr("Choose the secret co&de..."), this))
    , m_said(new QLabel(this))
    , m_managed(m_accounts.size(), false)
{
    m_table->setHorizontalHeaderLabels(
        {tr("Account"), tr("Protected"), tr("Sentrel seen"), tr("Minutes today"), tr("Plan now")});
    m_table->setAccessibleName(tr("Accounts of this computer"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < m_accounts.size(); ++row) {
        m_table->setItem(row, kAccount, new QTableWidgetItem(m_accounts.at(row).name));
        for (int column = kProtected; column < kColumns; ++column)
            m_table->setItem(row, column, new QTableWidgetItem);
    }
    m_said->setWordWrap(true);
    m_said->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_protect, m_stop, m_code})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    layout->addWidget(m_said);

    connect(m_table, &QTableWidget::itemSelectionChanged, this, &ChildrenPage::showChoice);
    connect(m_protect, &QPushButton::clicked, this, &ChildrenPage::protectChosen);
    connect(m_stop, &QPushButton::clicked, this, &ChildrenPage::stopProtectingChosen);
    connect(m_code, &QPushButton::clicked, this, &ChildrenPage::chooseCode);
    showChoice();
}

void ChildrenPage::refresh()
{
    for (int row = 0; row < m_accounts.size(); ++row)
        m_service.status(m_accounts.at(row).name, [this, row](const Result<ChildStatus>& status) {
            showStatus(row, status);
            emit answered();
        });
}

void ChildrenPage::showStatus(int row, const Result<ChildStatus>& status)
{
    if (!status.ok()) {
        m_table->item(row, kProtected)->setText(tr("unknown"));
        say(status.error());
        return;
    }
    const ChildStatus& known = status.value();
    m_managed[row] = known.managed;
    m_table->item(row, kProtected)->setText(known.managed ? tr("yes") : tr("no"));
    m_table->item(row, kSentrelSeen)->setText(known.managed ? seenText(known) : QString());
    m_table->item(row, kToday)
        ->setText(known.managed ? tr("%1 of %2").arg(known.minutesToday).arg(known.limitToday) : QString());
    m_table->item(row, kPlanNow)
        ->setText(known.managed ? (known.planAllows ? tr("allowed") : tr("not allowed")) : QString());
    showChoice();
}

QString ChildrenPage::chosenAccount() const
{
    const QList<QTableWidgetItem*> chosen = m_table->selectedItems();
    return chosen.isEmpty() ? QString() : m_accounts.at(chosen.first()->row()).name;
}

void ChildrenPage::showChoice()
{
    const QList<QTableWidgetItem*> chosen = m_table->selectedItems();
    const bool managed = !chosen.isEmpty() && m_managed.at(chosen.first()->row());
    m_protect->setEnabled(!chosen.isEmpty() && !managed);
    m_stop->setEnabled(managed);
    m_code->setEnabled(managed);
}

void ChildrenPage::protectChosen()
{
    const QString account = chosenAccount();
    const auto local = std::find_if(m_accounts.cbegin(), m_accounts.cend(),
                                    [&](const LocalAccount& known) { return known.name == account; });
    if (local == m_accounts.cend())
        return;
    if (local->mayBecomeRoot &&
        QMessageBox::warning(
            this, tr("Protect %1").arg(account),
            tr("The account \"%1\" may become root (it is in an administrators' group such as "
               "sudo): it can stop the service, and no service can hold it. Protect it all the "
               "same?")
                .arg(account),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_service.protect(account, [this, account](const Result<QString>& done) {
        emit answered();
        if (!done.ok()) {
            say(done.error());
            return;
        }
        say(done.value().isEmpty() ? tr("%1 is protected.").arg(account) : done.value());
        refresh();
        // A child protected without a code keeps its settings shut to everyone: the parent
        // chooses it now.
        askCodeOf(account);
    });
}

void ChildrenPage::stopProtectingChosen()
{
    const QString account = chosenAccount();
    if (account.isEmpty() ||
        QMessageBox::question(this, tr("Stop protecting %1").arg(account),
                              tr("Stop protecting %1? The account gets its own rules back, and the service "
                                 "no longer counts its time.")
                                  .arg(account)) != QMessageBox::Yes)
        return;
    m_service.stopProtecting(account, [this, account](const Status& done) {
        emit answered();
        say(done.ok() ? tr("%1 is no longer protected.").arg(account) : done.error());
        if (done.ok())
            refresh();
    });
}

void ChildrenPage::chooseCode()
{
    const QString account = chosenAccount();
    if (!account.isEmpty())
        askCodeOf(account);
}

void ChildrenPage::askCodeOf(const QString& account)
{
    const std::optional<QString> code = m_askCode(account);
    if (!code)
        return;
    m_service.setCode(account, *code, [this, account](const Status& done) {
        emit answered();
        say(done.ok() ? tr("The secret code of %1 is set.").arg(account) : done.error());
    });
}

void ChildrenPage::say(const QString& text)
{
    m_said->setText(text);
}
