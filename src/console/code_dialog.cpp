// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/code_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The context its texts are translated in.
struct CodeDialog {
    Q_DECLARE_TR_FUNCTIONS(CodeDialog)
};

QLineEdit* hiddenEntry(QWidget* parent, const QString& name)
{
    auto* entry = new QLineEdit(parent);
    entry->setEchoMode(QLineEdit::Password);
    entry->setAccessibleName(name);
    return entry;
}

} // namespace

std::optional<QString> askNewCode(QWidget* parent, const QString& account)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(CodeDialog::tr("Secret code of %1").arg(account));
    QLineEdit* first = hiddenEntry(&dialog, CodeDialog::tr("New secret code"));
    QLineEdit* again = hiddenEntry(&dialog, CodeDialog::tr("The same again"));
    auto* differ = new QLabel(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout(&dialog);
    form->addRow(CodeDialog::tr("&New secret code:"), first);
    form->addRow(CodeDialog::tr("The &same again:"), again);
    form->addRow(differ);
    form->addRow(buttons);
    const auto check = [&] {
        const bool same = first->text() == again->text();
        differ->setText(!same && !again->text().isEmpty() ? CodeDialog::tr("The two codes differ.")
                                                          : QString());
        buttons->button(QDialogButtonBox::Ok)->setEnabled(same && !first->text().trimmed().isEmpty());
    };
    QObject::connect(first, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(again, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    check();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return first->text();
}
