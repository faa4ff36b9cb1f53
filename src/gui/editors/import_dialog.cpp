// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/import_dialog.h"

#include "gui/dialogs.h"
#include "gui/given_names.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Black List");

} // namespace

ImportDialog::ImportDialog(SystemServices services, QWidget* parent)
    : QDialog(parent)
    , m_controls{.imported = new QListWidget(this),
                 .removeButton = new QPushButton(QStringLiteral("&Remove"), this),
                 .archiveButton = new QPushButton(QStringLiteral("&Archive or file..."), this),
                 .folderButton = new QPushButton(QStringLiteral("F&older..."), this),
                 .sourceLabel = new QLabel(QStringLiteral("Choose the lists to import."), this),
                 .categories = new QListWidget(this),
                 .importButton = new QPushButton(QStringLiteral("&Import"), this),
                 .closeButton = new QPushButton(QStringLiteral("&Close"), this)}
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Categories of sites"));
    m_controls.sourceLabel->setWordWrap(true);
    m_controls.importButton->setEnabled(false);
    m_controls.importButton->setDefault(true);

    auto* column = new QVBoxLayout(this);
    auto* inForce = new QLabel(QStringLiteral("Categories in force:"), this);
    inForce->setBuddy(m_controls.imported);
    column->addWidget(inForce);
    auto* kept = new QHBoxLayout;
    kept->addWidget(m_controls.imported, 1);
    auto* keptButtons = new QVBoxLayout;
    keptButtons->addWidget(m_controls.removeButton);
    keptButtons->addStretch();
    kept->addLayout(keptButtons);
    column->addLayout(kept, 1);

    auto* choose = new QHBoxLayout;
    choose->addWidget(m_controls.archiveButton);
    choose->addWidget(m_controls.folderButton);
    choose->addStretch();
    column->addLayout(choose);
    column->addWidget(m_controls.sourceLabel);
    column->addWidget(m_controls.categories, 2);
    auto* act = new QHBoxLayout;
    act->addStretch();
    act->addWidget(m_controls.importButton);
    act->addWidget(m_controls.closeButton);
    column->addLayout(act);

    m_controls.imported->setAccessibleName(QStringLiteral("Categories in force"));
    m_controls.removeButton->setAccessibleName(QStringLiteral("Remove"));
    m_controls.archiveButton->setAccessibleName(QStringLiteral("Archive or file"));
    m_controls.folderButton->setAccessibleName(QStringLiteral("Folder"));
    m_controls.categories->setAccessibleName(QStringLiteral("Categories"));
    m_controls.importButton->setAccessibleName(QStringLiteral("Import"));
    m_controls.closeButton->setAccessibleName(QStringLiteral("Close"));
    giveNames({{m_controls.imported, "imported"},
               {m_controls.removeButton, "removeButton"},
               {m_controls.archiveButton, "archiveButton"},
               {m_controls.folderButton, "folderButton"},
               {m_controls.sourceLabel, "sourceLabel"},
               {m_controls.categories, "categories"},
               {m_controls.importButton, "importButton"},
               {m_controls.closeButton, "closeButton"}});

    connect(m_controls.removeButton, &QPushButton::clicked, this, &ImportDialog::removeSelected);
    connect(m_controls.archiveButton, &QPushButton::clicked, this, &ImportDialog::chooseArchive);
    connect(m_controls.folderButton, &QPushButton::clicked, this, &ImportDialog::chooseFolder);
    connect(m_controls.importButton, &QPushButton::clicked, this, &ImportDialog::importChecked);
    connect(m_controls.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 560);
    showImported();
}

// A job still running is cancelled, which leaves the categories as they were.
ImportDialog::~ImportDialog() = default;

void ImportDialog::showError(const QString& text)
{
    m_services.dialogs.show({text, QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok},
                            this);
}

void ImportDialog::showImported()
{
    m_controls.imported->clear();
    const Result<std::vector<ImportedCategory>> read =
        CategoryImportJob::inForce(m_services.ground.folder.sitesDatabase());
    if (!read.ok()) {
        showError(read.error());
        return;
    }
    const QLocale locale;
    for (const ImportedCategory& category : read.value()) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 (%2)").arg(category.name, locale.toString(category.entries)),
            m_controls.imported);
        item->setData(Qt::UserRole, category.name);
        item->setData(Qt::UserRole + 1, category.entries);
    }
    m_controls.removeButton->setEnabled(m_controls.imported->count() > 0);
}

void ImportDialog::chooseArchive()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Lists to import"), QString(),
                                     QStringLiteral("Lists (*.tar.gz *.tgz *.tar *.txt);;All files (*)"));
    if (!path.isEmpty())
        chooseSource(path);
}

void ImportDialog::chooseFolder()
{
    const QString path = QFileDialog::getExistingDirectory(this, QStringLiteral("Folder of the lists"));
    if (!path.isEmpty())
        chooseSource(path);
}

void ImportDialog::chooseSource(const QString& path)
{
    m_controls.categories->clear();
    m_controls.importButton->setEnabled(false);
    m_lists.reset();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Result<CategoryLists> read = CategoryLists::read(path);
    QApplication::restoreOverrideCursor();
    if (!read.ok()) {
        m_controls.sourceLabel->setText(QStringLiteral("Choose the lists to import."));
        showError(read.error());
        return;
    }
    m_lists = std::make_shared<const CategoryLists>(std::move(read.value()));
    m_source = path;
    m_controls.sourceLabel->setText(QStringLiteral("Categories of %1:").arg(path));
    const QLocale locale;
    for (const CategoryLists::Category& category : m_lists->categories()) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1 (%2)").arg(category.name, locale.toString(category.lines)),
                                m_controls.categories);
        item->setData(Qt::UserRole, category.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_controls.importButton->setEnabled(true);
}

void ImportDialog::importChecked()
{
    if (!m_lists || busy())
        return;
    QStringList names;
    for (int row = 0; row < m_controls.categories->count(); ++row) {
        const QListWidgetItem* item = m_controls.categories->item(row);
        if (item->checkState() == Qt::Checked)
            names << item->data(Qt::UserRole).toString();
    }
    if (names.isEmpty()) {
        m_services.dialogs.show({QStringLiteral("Tick the categories to import."), kTitle,
                                 Dialogs::Icon::Information, Dialogs::Buttons::Ok},
                                this);
        return;
    }
    RulesService* service = m_services.ground.rulesService;
    // The service is handed the file open, as this account opened it; a folder is no file.
    if (service && QFileInfo(m_source).isDir()) {
        showError(
            QStringLiteral("This account's rules are kept by the Sentrel system service, which imports "
                           "from an archive or a list file only, not from a folder. Choose the archive."));
        return;
    }
    const QString label = QStringLiteral("Importing %1 lines...")
                              .arg(QLocale().toString(CategoryImportJob::linesOf(*m_lists, names)));
    run(service ? CategoryImportJob::byTheService(service->importCategories(m_source, names), false)
                : CategoryImportJob::importing(m_services.ground.folder.sitesDatabase(), m_lists, names),
        label, false);
}

void ImportDialog::removeSelected()
{
    const QListWidgetItem* item = m_controls.imported->currentItem();
    if (item == nullptr || busy())
        return;
    const QString name = item->data(Qt::UserRole).toString();
    const QString question = QStringLiteral("Remove the category %1 and its %2 entries ?")
                                 .arg(name, QLocale().toString(item->data(Qt::UserRole + 1).toLongLong()));
    if (m_services.dialogs.show(
            {question, QStringLiteral("Sentrel"), Dialogs::Icon::Question, Dialogs::Buttons::OkCancel},
            this) != Dialogs::Answer::Ok)
        return;
    RulesService* service = m_services.ground.rulesService;
    run(service ? CategoryImportJob::byTheService(service->removeCategory(name), true)
                : CategoryImportJob::removing(m_services.ground.folder.sitesDatabase(), name),
        QStringLiteral("Removing %1...").arg(name), true);
}

void ImportDialog::run(std::unique_ptr<CategoryImportJob> job, const QString& label, bool removal)
{
    m_job = std::move(job);
    // Modal to this window alone: the main window and its timers go on while the job runs.
    m_progress =
        new QProgressDialog(label, QStringLiteral("Cancel"), 0, static_cast<int>(m_job->total()), this);
    m_progress->setWindowTitle(kTitle);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    if (!m_job->cancellable())
        m_progress->setCancelButton(nullptr);
    connect(m_progress, &QProgressDialog::canceled, m_job.get(), &CategoryImportJob::cancel);
    connect(m_job.get(), &CategoryImportJob::progressed, m_progress, [this](qint64 done) {
        if (m_job->total() > 0 && !m_progress->wasCanceled())
            m_progress->setValue(static_cast<int>(done));
    });
    connect(m_job.get(), &CategoryImportJob::finished, this,
            [this, removal](const CategoryImportJob::Outcome& outcome) {
                m_progress->deleteLater();
                m_progress = nullptr;
                // The job goes once its signal is delivered.
                m_job.release()->deleteLater();
                showImported();
                showEnd(removal, outcome);
            });
    m_progress->show();
    m_job->start();
}

void ImportDialog::showEnd(bool removal, const CategoryImportJob::Outcome& outcome)
{
    if (!outcome.failure.isEmpty()) {
        showError(outcome.failure);
        return;
    }
    const QLocale locale;
    if (outcome.count.cancelled) {
        const QString said =
            removal ? QStringLiteral("The removal is cancelled: the category is kept whole.")
                    : QStringLiteral("The import is cancelled: the categories are as they were.");
        m_services.dialogs.show({said, kTitle, Dialogs::Icon::Information, Dialogs::Buttons::Ok}, this);
        return;
    }
    if (removal)
        return;
    QString said = QStringLiteral("%1 entries imported.").arg(locale.toString(outcome.count.stored));
    if (outcome.count.refused > 0)
        said += QStringLiteral(" %1 lines name no site and were left out.")
                    .arg(locale.toString(outcome.count.refused));
    m_services.dialogs.show({said, kTitle, Dialogs::Icon::Information, Dialogs::Buttons::Ok}, this);
}
