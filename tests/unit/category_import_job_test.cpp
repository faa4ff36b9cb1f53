// SPDX-License-Identifier: GPL-3.0-or-later
#include "core_application.h"
#include "list_files.h"
#include "qt_printers.h"
#include "session/category_import_job.h"
#include "store/category_table.h"
#include "temp_data_folder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The job tells its progress and its end through the event loop.
class CategoryImportJobTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    std::shared_ptr<const CategoryLists>
    lists(std::initializer_list<std::pair<const char*, QByteArray>> files)
    {
        const QTemporaryDir root;
        writeListFiles(root.path(), files);
        Result<CategoryLists> read = CategoryLists::read(root.path());
        EXPECT_TRUE(read.ok()) << read.error().toStdString();
        return std::make_shared<const CategoryLists>(std::move(read.value()));
    }

    // Runs the job to its end, recording what it tells.
    CategoryImportJob::Outcome run(CategoryImportJob& job)
    {
        std::optional<CategoryImportJob::Outcome> end;
        QObject::connect(&job, &CategoryImportJob::progressed, &job, [&](qint64 done) { heard << done; });
        QObject::connect(&job, &CategoryImportJob::finished, &job,
                         [&](const CategoryImportJob::Outcome& outcome) { end = outcome; });
        if (!job.running())
            job.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return end.has_value(); }, 60000));
        EXPECT_FALSE(job.running());
        return end.value_or(CategoryImportJob::Outcome{QStringLiteral("no end"), {}});
    }

    QStringList imported()
    {
        const Result<std::vector<ImportedCategory>> read = readImportedCategories(path());
        EXPECT_TRUE(read.ok()) << read.error().toStdString();
        QStringList names;
        for (const ImportedCategory& category : read.value())
            names << QStringLiteral("%1 %2").arg(category.name).arg(category.entries);
        return names;
    }

    QString path() const { return data.folder().sitesDatabase(); }

    TempDataFolder data;
    QList<qint64> heard;
};

QByteArray sites(int count, const char* name)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1%2.example\n").arg(QString::fromLatin1(name)).arg(i).toUtf8();
    return text;
}

TEST_F(CategoryImportJobTest, AnImportTellsItsProgressAndItsEndAndAReimportReplaces)
{
    auto first = CategoryImportJob::importing(
        path(), lists({{"gambling/domains", sites(3000, "bet")}, {"adult/domains", sites(10, "x")}}),
        {QStringLiteral("gambling")});
    EXPECT_EQ(first->total(), 3000);
    const CategoryImportJob::Outcome outcome = run(*first);
    EXPECT_TRUE(outcome.failure.isEmpty()) << outcome.failure.toStdString();
    EXPECT_FALSE(outcome.count.cancelled);
    EXPECT_EQ(outcome.count.stored, 3000);
    EXPECT_EQ(heard.first(), 0);
    EXPECT_EQ(heard.last(), 3000);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(imported(), QStringList{QStringLiteral("gambling 3000")});

    auto again = CategoryImportJob::importing(path(), lists({{"gambling/domains", sites(5, "poker")}}),
                                              {QStringLiteral("gambling")});
    EXPECT_EQ(run(*again).count.stored, 5);
    EXPECT_EQ(imported(), QStringList{QStringLiteral("gambling 5")});

    auto removal = CategoryImportJob::removing(path(), QStringLiteral("gambling"));
    const CategoryImportJob::Outcome removed = run(*removal);
    EXPECT_TRUE(removed.failure.isEmpty()) << removed.failure.toStdString();
    EXPECT_EQ(removed.count.stored, 5);
    EXPECT_TRUE(imported().isEmpty());
}

TEST_F(CategoryImportJobTest, ACancelWhileTheJobWaitsForTheFileLeavesTheCategoriesAsTheyWere)
{
    auto before = CategoryImportJob::importing(path(), lists({{"gambling/domains", sites(3, "old")}}),
                                               {QStringLiteral("gambling")});
    ASSERT_TRUE(run(*before).failure.isEmpty());

    // Another program writes to the file: the job waits for it, and is cancelled meanwhile.
    auto other = SqliteConnection::open(path(), SqliteConnection::Mode::OpenExisting);
    ASSERT_TRUE(other.value()->execute(QStringLiteral("BEGIN IMMEDIATE")).ok());
    auto job = CategoryImportJob::importing(path(), lists({{"gambling/domains", sites(3000, "new")}}),
                                            {QStringLiteral("gambling")});
    job->start();
    job->cancel();
    ASSERT_TRUE(other.value()->execute(QStringLiteral("COMMIT")).ok());
    const CategoryImportJob::Outcome outcome = run(*job);
    EXPECT_TRUE(outcome.failure.isEmpty()) << outcome.failure.toStdString();
    EXPECT_TRUE(outcome.count.cancelled);
    EXPECT_EQ(imported(), QStringList{QStringLiteral("gambling 3")});
}

TEST_F(CategoryImportJobTest, AFailureIsToldWithWhatHappenedAndNothingChanges)
{
    auto kept = CategoryImportJob::importing(path(), lists({{"gambling/domains", sites(3, "old")}}),
                                             {QStringLiteral("gambling")});
    ASSERT_TRUE(run(*kept).failure.isEmpty());
    data.executeSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON categorie WHEN NEW.URL = "
                                   "'new2.example' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    auto job = CategoryImportJob::importing(path(), lists({{"gambling/domains", sites(5, "new")}}),
                                            {QStringLiteral("gambling")});
    const CategoryImportJob::Outcome outcome = run(*job);
    EXPECT_EQ(outcome.failure,
              QStringLiteral("The import failed, the categories are as they were: disk full"));
    EXPECT_EQ(imported(), QStringList{QStringLiteral("gambling 3")});

    auto nowhere =
        CategoryImportJob::removing(QStringLiteral("/nonexistent/sites.db"), QStringLiteral("gambling"));
    EXPECT_EQ(
        run(*nowhere).failure,
        QStringLiteral("The removal failed, the categories are as they were: unable to open database file"));
}

} // namespace
