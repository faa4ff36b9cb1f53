// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/category_import.h"
#include "store/site_database.h"
#include "ut1_list.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The whole UT1 archive into an empty site database, as a parent would import it: the archive read
// and every category ticked.
void ImportUt1Archive(benchmark::State& state)
{
    qint64 stored = 0;
    qint64 refused = 0;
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
        QStringList names;
        for (const CategoryLists::Category& category : lists.value().categories())
            names << category.name;
        const Result<CategoryImportCount> count =
            importCategories(path, lists.value(), names, [](qint64) { return true; });
        if (!count.ok()) {
            state.SkipWithError(count.error().toStdString().c_str());
            return;
        }
        stored = count.value().stored;
        refused = count.value().refused;
    }
    state.counters["stored"] = static_cast<double>(stored);
    state.counters["refused"] = static_cast<double>(refused);
}
BENCHMARK(ImportUt1Archive)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
