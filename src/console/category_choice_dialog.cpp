// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/category_choice_dialog.h"

#include "store/category_lists.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The context its texts are translated in.
struct CategoryChoice {
    Q_DECLARE_TR_FUNCTIONS(CategoryChoice)
};

// The categories of `lists` the parent ticks; nothing when they gave up or ticked none.
std::optional<QStringList> tickedCategories(QWidget* parent, const CategoryLists& lists)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(CategoryChoice::tr("Categories to import"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(CategoryChoice::tr("&Tick the categories to stop:"), &dialog);
    auto* categories = new QListWidget(&dialog);
    categories->setAccessibleName(CategoryChoice::tr("Categories of the file"));
    label->setBuddy(categories);
    for (const CategoryLists::Category& category : lists.categories()) {
        auto* item = new QListWidgetItem(
            CategoryChoice::tr("%1 (entries: %2)").arg(category.name).arg(category.lines), categories);
        item->setData(Qt::UserRole, category.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(CategoryChoice::tr("&Import"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(categories);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList ticked;
    for (int row = 0; row < categories->count(); ++row) {
        if (categories->item(row)->checkState() == Qt::Checked)
            ticked << categories->item(row)->data(Qt::UserRole).toString();
    }
    if (ticked.isEmpty())
        return std::nullopt;
    return ticked;
}

} // namespace

std::optional<ChosenLists> chooseLists(QWidget* parent)
{
    for (;;) {
        const QString file = QFileDialog::getOpenFileName(
            parent, CategoryChoice::tr("Lists to import"), QString(),
            CategoryChoice::tr("Category lists (*.tar *.tar.gz *.tgz *.txt);;All files (*)"));
        if (file.isEmpty())
            return std::nullopt;
        const Result<CategoryLists> read = CategoryLists::read(file);
        if (!read.ok()) {
            QMessageBox::warning(parent, CategoryChoice::tr("Lists to import"), read.error());
            continue;
        }
        if (read.value().categories().empty()) {
            QMessageBox::warning(parent, CategoryChoice::tr("Lists to import"),
                                 CategoryChoice::tr("%1 holds no list of sites.").arg(file));
            continue;
        }
        if (read.value().categories().size() == 1)
            return ChosenLists{file, {read.value().categories().front().name}};
        if (const std::optional<QStringList> ticked = tickedCategories(parent, read.value()))
            return ChosenLists{file, *ticked};
        return std::nullopt;
    }
}
