// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/state/published_sites.h"
#include "session/rule_writer.h"
#include "ut1_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A managed account's folder whose rules are the heaviest a family may give: the UT1 lists on the
// black list and every UT1 category, the service's own database beside the account's copy.
class ManagedUt1Folder {
public:
    ManagedUt1Folder()
    {
        Ut1Database& ut1 = Ut1Database::instance();
        if (!ut1.ready()) {
            m_problem = ut1.problem();
            return;
        }
        QDir().mkpath(m_folder.filePath(QStringLiteral(".service")));
        if (!QFile::copy(ut1.path(), workingSitesDatabase(m_folder.path())) ||
            !publishSites(m_folder.path()).ok())
            m_problem = QStringLiteral("cannot make the account's folder");
    }
    const QString& problem() const { return m_problem; }
    QString path() const { return m_folder.path(); }
    DataFolder working() const { return DataFolder(path()).withSitesDatabase(workingSitesDatabase(path())); }

private:
    QTemporaryDir m_folder;
    QString m_problem;
};

// What a parent's added address costs the service: written into its own database (arg 0), and
// then given to the account as a new copy (arg 1), which a reader of the account's cannot hold up.
void ParentsChangeOnUt1Rules(benchmark::State& state)
{
    const ManagedUt1Folder folder;
    if (!folder.problem().isEmpty()) {
        state.SkipWithError(folder.problem().toStdString().c_str());
        return;
    }
    const bool published = state.range(0) != 0;
    int added = 0;
    for (auto _ : state) {
        const QString address = QStringLiteral("added-%1.example").arg(++added);
        if (!RuleWriter(folder.working()).apply(rule_change::AddAddress{AddressList::Black, address}).ok() ||
            (published && !publishSites(folder.path()).ok())) {
            state.SkipWithError("the change failed");
            return;
        }
    }
    state.counters["database_MiB"] =
        double(QFile(DataFolder(folder.path()).sitesDatabase()).size()) / (1024.0 * 1024.0);
}
BENCHMARK(ParentsChangeOnUt1Rules)
    ->ArgName("published")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
