// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/child_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

ChildPage::ChildPage(ParentsService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_child(new QComboBox(this))
    , m_layout(new QVBoxLayout(this))
    , m_said(new QLabel(this))
{
    m_child->setAccessibleName(tr("Child"));
    auto* chooser = new QFormLayout;
    chooser->addRow(tr("C&hild:"), m_child);
    m_layout->addLayout(chooser);
    m_said->setWordWrap(true);
    connect(m_child, &QComboBox::currentTextChanged, this, [this] { childChosen(); });
}

void ChildPage::endParts()
{
    m_layout->addWidget(m_said);
    m_layout->addStretch();
}

void ChildPage::refresh()
{
    m_service.managedAccounts([this](const Result<QStringList>& managed) {
        emit answered();
        if (!managed.ok()) {
            say(managed.error());
            return;
        }
        const QString chosen = child();
        const QSignalBlocker quiet(m_child);
        m_child->clear();
        m_child->addItems(managed.value());
        if (const int again = m_child->findText(chosen); again >= 0)
            m_child->setCurrentIndex(again);
        childChosen();
    });
}

QString ChildPage::child() const
{
    return m_child->currentText();
}

void ChildPage::setChildChoiceEnabled(bool enabled)
{
    m_child->setEnabled(enabled);
}

void ChildPage::afterChange(const Status& done, const QString& madeText)
{
    emit answered();
    say(done.ok() ? madeText : done.error());
    if (done.ok())
        showChild();
}

void ChildPage::say(const QString& text)
{
    m_said->setText(text);
}
