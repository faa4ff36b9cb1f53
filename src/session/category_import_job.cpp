// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/category_import_job.h"

namespace {

const QString kImportFailed = QStringLiteral("The import failed, the categories are as they were: %1");
const QString kRemovalFailed = QStringLiteral("The removal failed, the categories are as they were: %1");

} // namespace

qint64 CategoryImportJob::linesOf(const CategoryLists& lists, const QStringList& names)
{
    qint64 total = 0;
    for (const CategoryLists::Category& category : lists.categories()) {
        if (names.contains(category.name))
            total += category.lines;
    }
    return total;
}

std::unique_ptr<CategoryImportJob> CategoryImportJob::importing(const QString& databasePath,
                                                                std::shared_ptr<const CategoryLists> lists,
                                                                const QStringList& names)
{
    const qint64 total = linesOf(*lists, names);
    Work work = [databasePath, lists = std::move(lists), names](const GoOn& goOn) {
        return importCategories(databasePath, *lists, names, goOn);
    };
    return std::unique_ptr<CategoryImportJob>(new CategoryImportJob(std::move(work), total, kImportFailed));
}

std::unique_ptr<CategoryImportJob> CategoryImportJob::removing(const QString& databasePath,
                                                               const QString& name)
{
    Work work = [databasePath, name](const GoOn& goOn) { return removeCategory(databasePath, name, goOn); };
    return std::unique_ptr<CategoryImportJob>(new CategoryImportJob(std::move(work), 0, kRemovalFailed));
}

std::unique_ptr<CategoryImportJob> CategoryImportJob::byTheService(RulesService::CategoryChange change,
                                                                   bool removal)
{
    Work work = [change = std::move(change)](const GoOn&) { return change(); };
    return std::unique_ptr<CategoryImportJob>(
        new CategoryImportJob(std::move(work), 0, removal ? kRemovalFailed : kImportFailed, false));
}

Result<std::vector<ImportedCategory>> CategoryImportJob::inForce(const QString& databasePath)
{
    return readImportedCategories(databasePath);
}

CategoryImportJob::CategoryImportJob(Work work, qint64 total, QString failed, bool cancellable)
    : m_work(std::move(work))
    , m_total(total)
    , m_failed(std::move(failed))
    , m_cancellable(cancellable)
{
}

CategoryImportJob::~CategoryImportJob()
{
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void CategoryImportJob::start()
{
    if (running())
        return;
    m_cancelled.store(false);
    m_thread = std::thread(&CategoryImportJob::run, this);
}

// The work's thread: it reaches this object only through events posted to it, which are carried
// out on the object's own thread, and dropped with the object.
void CategoryImportJob::run()
{
    const Result<CategoryImportCount> result = m_work([this](qint64 done) {
        QMetaObject::invokeMethod(
            this, [this, done] { emit progressed(done); }, Qt::QueuedConnection);
        return !m_cancelled.load();
    });
    Outcome outcome;
    if (result.ok())
        outcome.count = result.value();
    else
        outcome.failure = m_failed.arg(result.error());
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
            m_thread.join();
            emit finished(outcome);
        },
        Qt::QueuedConnection);
}
