#include "gui/editors/import_dialog.h"

#include "gui/dialogs.h"
#include "store/url_import.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <future>

namespace {

const QString kTitle = QStringLiteral("Black List");

} // namespace

ImportDialog::ImportDialog(SystemServices services, QWidget* parent)
    : QDialog(parent)
    , archiveButton(new QPushButton(QStringLiteral("&Archive or file..."), this))
    , folderButton(new QPushButton(QStringLiteral("F&older..."), this))
    , sourceLabel(new QLabel(QStringLiteral("Choose the lists to import."), this))
    , categories(new QListWidget(this))
    , importButton(new QPushButton(QStringLiteral("&Import"), this))
    , closeButton(new QPushButton(QStringLiteral("&Close"), this))
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Import in the black list"));
    sourceLabel->setWordWrap(true);
    importButton->setEnabled(false);
    importButton->setDefault(true);

    auto* column = new QVBoxLayout(this);
    auto* choose = new QHBoxLayout;
    choose->addWidget(archiveButton);
    choose->addWidget(folderButton);
    choose->addStretch();
    column->addLayout(choose);
    column->addWidget(sourceLabel);
    column->addWidget(categories, 1);
    auto* act = new QHBoxLayout;
    act->addStretch();
    act->addWidget(importButton);
    act->addWidget(closeButton);
    column->addLayout(act);

    archiveButton->setAccessibleName(QStringLiteral("Archive or file"));
    folderButton->setAccessibleName(QStringLiteral("Folder"));
    categories->setAccessibleName(QStringLiteral("Categories"));
    importButton->setAccessibleName(QStringLiteral("Import"));
    closeButton->setAccessibleName(QStringLiteral("Close"));

    connect(archiveButton, &QPushButton::clicked, this, &ImportDialog::chooseArchive);
    connect(folderButton, &QPushButton::clicked, this, &ImportDialog::chooseFolder);
    connect(importButton, &QPushButton::clicked, this, &ImportDialog::importChecked);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 480);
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

bool ImportDialog::chooseSource(const QString& path)
{
    categories->clear();
    importButton->setEnabled(false);
    m_lists.reset();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Result<CategoryLists> read = CategoryLists::read(path);
    QApplication::restoreOverrideCursor();
    if (!read.ok()) {
        sourceLabel->setText(QStringLiteral("Choose the lists to import."));
        m_services.dialogs.show(
            {read.error(), QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok}, this);
        return false;
    }
    m_lists = std::move(read.value());
    sourceLabel->setText(QStringLiteral("Categories of %1:").arg(path));
    const QLocale locale;
    for (const CategoryLists::Category& category : m_lists->categories()) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 (%2)").arg(category.name, locale.toString(category.lines)), categories);
        item->setData(Qt::UserRole, category.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    importButton->setEnabled(true);
    return true;
}

void ImportDialog::importChecked()
{
    if (!m_lists)
        return;
    QStringList entries;
    for (int row = 0; row < categories->count(); ++row) {
        const QListWidgetItem* item = categories->item(row);
        if (item->checkState() == Qt::Checked)
            entries.append(m_lists->entries(item->data(Qt::UserRole).toString()));
    }
    if (entries.isEmpty()) {
        m_services.dialogs.show({QStringLiteral("Tick the categories to import."), kTitle,
                                 Dialogs::Icon::Information, Dialogs::Buttons::Ok},
                                this);
        return;
    }

    // The import writes through a connection of its own, on a thread of its own, so that the
    // main window's timers go on; the progress is read from here.
    auto done = std::make_shared<std::atomic<qint64>>(0);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    std::future<Result<ImportCount>> import = std::async(
        std::launch::async, [path = m_services.ground.folder.sitesDatabase(), entries, done, cancel] {
            return importUrls(path, QStringLiteral("liste"), entries, [&](qint64 now) {
                done->store(now, std::memory_order_relaxed);
                return !cancel->load(std::memory_order_relaxed);
            });
        });

    QProgressDialog progress(
        QStringLiteral("Importing %1 addresses...").arg(QLocale().toString(entries.size())),
        QStringLiteral("Cancel"), 0, static_cast<int>(entries.size()), this);
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    QTimer poll;
    QEventLoop waiting;
    connect(&poll, &QTimer::timeout, &progress, [&] {
        if (import.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            waiting.quit();
            return;
        }
        if (!progress.wasCanceled())
            progress.setValue(static_cast<int>(done->load(std::memory_order_relaxed)));
    });
    connect(&progress, &QProgressDialog::canceled, &progress, [&] { cancel->store(true); });
    poll.start(30);
    progress.show();
    waiting.exec();
    poll.stop();
    progress.reset();

    const Result<ImportCount> result = import.get();
    if (!result.ok()) {
        m_services.dialogs.show(
            {result.error(), QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok}, this);
        return;
    }
    const QLocale locale;
    const QString said =
        result.value().cancelled
            ? QStringLiteral("The import is cancelled: the black list is as it was.")
            : QStringLiteral("%1 addresses added to the black list, %2 already in it.")
                  .arg(locale.toString(result.value().added), locale.toString(result.value().duplicates));
    m_services.dialogs.show({said, kTitle, Dialogs::Icon::Information, Dialogs::Buttons::Ok}, this);
}
