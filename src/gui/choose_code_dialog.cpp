// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/choose_code_dialog.h"

#include "filter/secret_code.h"
#include "gui/code_entry.h"
#include "gui/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ChooseCodeDialog::ChooseCodeDialog(Dialogs& dialogs, QWidget* parent, const SecretCode* current)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_current(current)
    , m_currentCode(new QLineEdit(this))
    , m_code(new QLineEdit(this))
    , m_confirmation(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Sentrel - Secret code"));
    auto* explanation = new QLabel(
        QStringLiteral("Choose the secret code that you, the parent, will type to change the settings of "
                       "Sentrel or to quit it. Letter case does not matter. Type it twice."),
        this);
    explanation->setWordWrap(true);
    for (QLineEdit* entry : {m_currentCode, m_code, m_confirmation})
        hideCodeAsStars(*entry);
    m_currentCode->setObjectName(QStringLiteral("currentCodeEntry"));
    m_code->setObjectName(QStringLiteral("codeEntry"));
    m_confirmation->setObjectName(QStringLiteral("confirmationEntry"));

    auto* entries = new QFormLayout;
    if (m_current)
        entries->addRow(QStringLiteral("Code in force:"), m_currentCode);
    else
        m_currentCode->hide();
    entries->addRow(QStringLiteral("Secret code:"), m_code);
    entries->addRow(QStringLiteral("Same code again:"), m_confirmation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ChooseCodeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ChooseCodeDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(entries);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QString ChooseCodeDialog::chosenCode() const
{
    return m_code->text();
}

void ChooseCodeDialog::accept()
{
    if (m_current && !m_current->accepts(m_currentCode->text()))
        startOver(QStringLiteral("The code in force is not right."));
    else if (m_code->text().isEmpty())
        startOver(QStringLiteral("The secret code cannot be empty."));
    else if (m_code->text() != m_confirmation->text())
        startOver(QStringLiteral("The two codes are not the same. Type the same code in both boxes."));
    else
        QDialog::accept();
}

void ChooseCodeDialog::startOver(const QString& reason)
{
    m_dialogs.show({reason, QStringLiteral("Sentrel"), Dialogs::Icon::Warning, Dialogs::Buttons::Ok}, this);
    for (QLineEdit* entry : {m_currentCode, m_code, m_confirmation})
        entry->clear();
    (m_current ? m_currentCode : m_code)->setFocus();
}
