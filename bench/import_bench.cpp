#include "store/category_lists.h"
#include "store/site_database.h"
#include "store/url_import.h"
#include "ut1_list.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The whole UT1 archive into an empty black list, as a parent would import it: the archive read
// and every category ticked.
void ImportUt1Archive(benchmark::State& state)
{
    qint64 added = 0;
    qint64 duplicates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sites.db"));
        if (!SiteDatabase::create(path).ok()) {
            state.SkipWithError("cannot create the site database");
            return;
        }
        state.ResumeTiming();

        const Result<CategoryLists> lists = CategoryLists::read(ut1Archive());
        if (!lists.ok()) {
            state.SkipWithError(lists.error().toStdString().c_str());
            return;
        }
        QStringList entries;
        for (const CategoryLists::Category& category : lists.value().categories())
            entries.append(lists.value().entries(category.name));
        const Result<ImportCount> count =
            importUrls(path, QStringLiteral("liste"), entries, [](qint64) { return true; });
        if (!count.ok()) {
            state.SkipWithError(count.error().toStdString().c_str());
            return;
        }
        added = count.value().added;
        duplicates = count.value().duplicates;
    }
    state.counters["added"] = static_cast<double>(added);
    state.counters["duplicates"] = static_cast<double>(duplicates);
}
BENCHMARK(ImportUt1Archive)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
