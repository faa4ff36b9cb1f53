// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ask_time_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What the service keeps of a reason; more would be cut there.
constexpr int kLongestReason = 200;

} // namespace

AskTimeDialog::AskTimeDialog(QWidget* parent)
    : QDialog(parent)
    , m_reason(new QLineEdit(this))
    , m_minutes(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Sentrel - Ask for more time"));
    auto* explanation = new QLabel(
        QStringLiteral("Your parents will see your request and may give you more time today."), this);
    explanation->setWordWrap(true);
    m_reason->setObjectName(QStringLiteral("reasonEntry"));
    m_reason->setAccessibleName(QStringLiteral("Why you need more time"));
    m_reason->setMaxLength(kLongestReason);
    m_minutes->setObjectName(QStringLiteral("minutesChoice"));
    m_minutes->setAccessibleName(QStringLiteral("How much more time"));
    for (const int minutes : {15, 30, 60})
        m_minutes->addItem(QStringLiteral("%1 minutes").arg(minutes), minutes);

    auto* entries = new QFormLayout;
    entries->addRow(QStringLiteral("Why:"), m_reason);
    entries->addRow(QStringLiteral("How long:"), m_minutes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ask"));
    // A request says why: the parent decides on it.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(m_reason, &QLineEdit::textChanged, this, [buttons](const QString& text) {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &AskTimeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AskTimeDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(entries);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

QString AskTimeDialog::reason() const
{
    return m_reason->text().trimmed();
}

int AskTimeDialog::minutes() const
{
    return m_minutes->currentData().toInt();
}
