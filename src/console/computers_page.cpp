// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/computers_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ComputersPage::ComputersPage(ParentsService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_server(new QLabel(this))
    , m_lastCopy(new QLabel(this))
    , m_queued(new QLabel(this))
    , m_groups(new QLabel(this))
    , m_invitation(new QPlainTextEdit(this))
    , m_join(new QPushButton(tr("&Join with this invitation"), this))
    , m_leave(new QPushButton(tr("&Leave the central server"), this))
    , m_said(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* followed = new QGroupBox(tr("Central server"), this);
    auto* followedForm = new QFormLayout(followed);
    m_server->setWordWrap(true);
    followedForm->addRow(tr("Server:"), m_server);
    followedForm->addRow(tr("Groups:"), m_groups);
    followedForm->addRow(tr("Last copy of the rules:"), m_lastCopy);
    followedForm->addRow(tr("Usage not sent yet:"), m_queued);
    auto* actions = new QHBoxLayout;
    auto* again = new QPushButton(tr("Re&fresh"), followed);
    actions->addWidget(again);
    actions->addStretch();
    actions->addWidget(m_leave);
    followedForm->addRow(actions);
    layout->addWidget(followed);

    auto* invited = new QGroupBox(tr("Join a group with an invitation"), this);
    auto* invitedLayout = new QVBoxLayout(invited);
    auto* invitationLabel = new QLabel(
        tr("&Invitation (the line \"sentrelctl central invite\" printed on the server):"), invited);
    invitationLabel->setBuddy(m_invitation);
    invitationLabel->setWordWrap(true);
    m_invitation->setAccessibleName(tr("Invitation"));
    // The field takes one pasted line: Tab goes on to the next control, as everywhere else.
    m_invitation->setTabChangesFocus(true);
    m_invitation->setMaximumHeight(m_invitation->fontMetrics().lineSpacing() * 5);
    invitedLayout->addWidget(invitationLabel);
    invitedLayout->addWidget(m_invitation);
    invitedLayout->addWidget(m_join, 0, Qt::AlignRight);
    layout->addWidget(invited);

    m_said->setWordWrap(true);
    layout->addWidget(m_said);
    layout->addStretch();

    connect(again, &QPushButton::clicked, this, &ComputersPage::refresh);
    connect(m_join, &QPushButton::clicked, this, &ComputersPage::join);
    connect(m_leave, &QPushButton::clicked, this, &ComputersPage::leave);
    m_leave->setEnabled(false);
}

void ComputersPage::refresh()
{
    m_service.centralStatus([this](const Result<CentralServerStatus>& told) {
        emit answered();
        if (told.ok())
            showStatus(told.value());
        else
            say(told.error());
    });
}

void ComputersPage::showStatus(const CentralServerStatus& status)
{
    m_leave->setEnabled(status.joined);
    if (!status.joined) {
        m_server->setText(
            tr("This computer follows no central server: its children have rules of their own."));
        for (QLabel* label : {m_groups, m_lastCopy, m_queued})
            label->clear();
        return;
    }
    m_server->setText(status.reached
                          ? tr("%1, which answers.").arg(status.server)
                          : tr("%1 cannot be reached: %2 The children keep the last copy of its rules.")
                                .arg(status.server, status.problem));
    m_groups->setText(status.groups.isEmpty() ? tr("none of this computer's children")
                                              : status.groups.join(QStringLiteral(", ")));
    m_lastCopy->setText(status.lastCopy.isValid()
                            ? QLocale().toString(status.lastCopy.toLocalTime(), QLocale::ShortFormat)
                            : tr("not since the service started"));
    m_queued->setText(tr("%n row(s)", nullptr, int(status.queued)));
}

void ComputersPage::join()
{
    const QString invitation = m_invitation->toPlainText().trimmed();
    if (invitation.isEmpty()) {
        say(tr("Paste the invitation first."));
        return;
    }
    m_join->setEnabled(false);
    say(tr("Joining the central server..."));
    m_service.joinCentral(invitation, [this](const Status& done) {
        emit answered();
        m_join->setEnabled(true);
        if (!done.ok()) {
            say(done.error());
            return;
        }
        // An invitation serves once: what was pasted is of no more use here.
        m_invitation->clear();
        say(tr("This computer follows the central server: its protected children take their group's rules."));
        refresh();
    });
}

void ComputersPage::leave()
{
    if (QMessageBox::question(this, tr("Leave the central server"),
                              tr("Leave the central server? The children keep the last copy of their group's "
                                 "rules as their own, and no longer take its changes.")) != QMessageBox::Yes)
        return;
    m_service.leaveCentral([this](const Result<qint64>& unsent) {
        emit answered();
        if (!unsent.ok()) {
            say(unsent.error());
            return;
        }
        say(unsent.value() > 0
                ? tr("This computer left the central server; %n row(s) of usage it never got are "
                     "dropped.",
                     nullptr, int(unsent.value()))
                : tr("This computer left the central server."));
        refresh();
    });
}

void ComputersPage::say(const QString& text)
{
    m_said->setText(text);
}
