// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/tray_choice.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

TrayChoice::TrayChoice(AutostartEntry entry, QWidget* parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_box(new QCheckBox(tr("&Keep Sentrel for parents in the notification area"), this))
    , m_said(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_box);
    m_said->setWordWrap(true);
    m_said->hide();
    layout->addWidget(m_said);
    m_box->setChecked(m_entry.exists());
    connect(m_box, &QCheckBox::toggled, this, &TrayChoice::choose);
}

bool TrayChoice::isChosen() const
{
    return m_box->isChecked();
}

void TrayChoice::choose(bool inTray)
{
    const Status done = inTray ? m_entry.write() : m_entry.remove();
    m_said->setVisible(!done.ok());
    if (!done.ok()) {
        m_said->setText(done.error());
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(!inTray);
        return;
    }
    emit chosen(inTray);
}
