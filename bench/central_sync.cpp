// SPDX-License-Identifier: GPL-3.0-or-later
// Many machines following one group of a central server, simulated in one process by the real
// link of the service (CentralFollower), each with its own connection and its own copy of the
// rules, on a PostgreSQL cluster of the run's own:
//   build/perf/bench/tolvane_central_sync [MACHINES] [CHANGES]
// MACHINES (default 300) follow the group; CHANGES (default 20) times a parent adds a site to its
// black list from one of them, and the time until each copy holds it is measured (goal: 2 s at the
// worst). Then a new machine joins a group whose categories are the UT1 archive's, and its first
// copy is timed (goal: 10 s). The server's processor time and memory are taken over both.

#include "central/central_follower.h"
#include "central/central_schema.h"
#include "central/enrolment.h"
#include "central/group_changes.h"
#include "central/group_copy.h"
#include "postgres_cluster.h"
#include "store/category_table.h"
#include "store/data_folder.h"
#include "ut1_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kWorstChangeGoalSeconds = 2;
constexpr double kFirstCopyGoalSeconds = 10;
const QString kCode = QStringLiteral("Parent 7");
// The followers share out over a few threads, as many machines' services would run side by side.
constexpr int kThreads = 4;

[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "tolvane_central_sync: %s\n", qUtf8Printable(why));
    std::exit(1);
}

template <typename T> T need(Result<T> result, const char* what)
{
    if (!result.ok())
        fail(QStringLiteral("%1: %2").arg(QLatin1String(what), result.error()));
    return std::move(result.value());
}

void need(const Status& status, const char* what)
{
    if (!status.ok())
        fail(QStringLiteral("%1: %2").arg(QLatin1String(what), status.error()));
}

// The server's processes: the postmaster named in its pid file and its children.
std::vector<qint64> serverProcesses(const QString& dataFolder)
{
    QFile pidFile(dataFolder + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return {};
    const qint64 postmaster = pidFile.readLine().trimmed().toLongLong();
    std::vector<qint64> found{postmaster};
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toLongLong() == postmaster)
            found.push_back(entry.toLongLong());
    }
    return found;
}

// Processor time of the server's processes, in seconds, and their proportional memory, in MiB
// (shared buffers counted once across them).
struct ServerUse {
    double cpuSeconds = 0;
    double memoryMiB = 0;
};

ServerUse serverUse(const QString& dataFolder)
{
    ServerUse use;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (const qint64 pid : serverProcesses(dataFolder)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            use.cpuSeconds += (fields.value(11).toDouble() + fields.value(12).toDouble()) / tick;
        }
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (rollup.open(QIODevice::ReadOnly)) {
            for (QByteArray row = rollup.readLine(); !row.isEmpty(); row = rollup.readLine()) {
                if (row.startsWith("Pss:"))
                    use.memoryMiB += row.mid(4).trimmed().split(' ').value(0).toDouble() / 1024;
            }
        }
    }
    return use;
}

std::unique_ptr<CentralConnection> connectTo(const CentralAddress& address)
{
    return need(CentralConnection::open(address), "connect");
}

// One simulated machine: one managed account's rules, and the link that keeps them.
struct Machine {
    QString folder;
    std::unique_ptr<CentralFollower> follower;
    // When its copy last took a change, in nanoseconds of the run's clock.
    std::atomic<qint64> copiedAt{0};
};

double percentile(std::vector<double> values, double part)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(part * static_cast<double>(values.size())))];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int machines = argc > 1 ? std::atoi(argv[1]) : 300;
    const int changes = argc > 2 ? std::atoi(argv[2]) : 20;
    if (machines <= 0 || changes <= 0)
        fail(QStringLiteral("usage: tolvane_central_sync [MACHINES] [CHANGES]"));

    PostgresCluster cluster;
    if (!cluster.error().isEmpty())
        fail(cluster.error());
    const QString dataFolder = cluster.dataFolder();
    const auto admin = connectTo(need(parseCentralAddress(cluster.adminAddress()), "address"));
    need(upgradeCentralSchema(*admin), "schema");
    need(createGroup(*admin, QStringLiteral("lab"), kCode), "group");

    // Every machine's rules start as a first start makes them.
    QTemporaryDir scratch;
    const DataFolder model(scratch.filePath(QStringLiteral("model")));
    need(provisionDataFolder(model, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)), "rules");
    std::vector<std::unique_ptr<Machine>> lab;
    std::vector<CentralAddress> addresses;
    for (int i = 0; i < machines; ++i) {
        auto machine = std::make_unique<Machine>();
        machine->folder = scratch.filePath(QStringLiteral("pc-%1").arg(i));
        QDir().mkpath(machine->folder);
        for (const QString& file : {QStringLiteral("sites.db"), QStringLiteral("tolvane.conf")})
            QFile::copy(model.path() + QLatin1Char('/') + file, machine->folder + QLatin1Char('/') + file);
        addresses.push_back(need(enrolMachine(*admin, {QStringLiteral("pc-%1").arg(i), QString::number(i)},
                                              QStringLiteral("lab"), {QStringLiteral("pupil")}),
                                 "enrol"));
        lab.push_back(std::move(machine));
    }

    QElapsedTimer clock;
    clock.start();
    std::atomic<int> caughtUp{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(std::make_unique<QThread>());
        threads.back()->start();
    }
    for (int i = 0; i < machines; ++i) {
        Machine& machine = *lab[i];
        const QString folder = machine.folder;
        machine.follower = std::make_unique<CentralFollower>(
            addresses[i], folder + QStringLiteral("/versions"),
            [folder](const QString&) { return std::optional<DataFolder>(DataFolder(folder)); });
        machine.follower->moveToThread(threads[i % kThreads].get());
        QObject::connect(
            machine.follower.get(), &CentralFollower::rulesCopied, machine.follower.get(),
            [&machine, &clock] { machine.copiedAt = clock.nsecsElapsed(); }, Qt::DirectConnection);
        QObject::connect(
            machine.follower.get(), &CentralFollower::caughtUp, machine.follower.get(),
            [&caughtUp] { ++caughtUp; }, Qt::SingleShotConnection);
        QMetaObject::invokeMethod(machine.follower.get(), &CentralFollower::start, Qt::QueuedConnection);
    }
    while (caughtUp < machines)
        QThread::msleep(10);
    std::printf("%d machines follow the group \"lab\", each on its own connection, over %d threads.\n",
                machines, kThreads);

    // A parent lists a site from one of the machines, again and again.
    const auto sender = connectTo(addresses[0]);
    std::vector<double> reach;
    std::vector<double> worstPerChange;
    const ServerUse beforeChanges = serverUse(dataFolder);
    const qint64 changesStarted = clock.nsecsElapsed();
    for (int change = 0; change < changes; ++change) {
        const qint64 sent = clock.nsecsElapsed();
        need(addGroupAddress(*sender, QStringLiteral("lab"), kCode, QStringLiteral("liste"),
                             QStringLiteral("site-%1.example").arg(change)),
             "change");
        const auto reached = [&] {
            return std::all_of(lab.cbegin(), lab.cend(),
                               [&](const auto& machine) { return machine->copiedAt > sent; });
        };
        QElapsedTimer patience;
        patience.start();
        while (!reached() && patience.elapsed() < 60000)
            QThread::msleep(1);
        if (!reached())
            fail(QStringLiteral("a change did not reach every machine within a minute"));
        double worst = 0;
        for (const auto& machine : lab) {
            const double seconds = static_cast<double>(machine->copiedAt - sent) / 1e9;
            reach.push_back(seconds);
            worst = std::max(worst, seconds);
        }
        worstPerChange.push_back(worst);
        QThread::msleep(200);
    }
    const double changesSeconds = static_cast<double>(clock.nsecsElapsed() - changesStarted) / 1e9;
    const ServerUse afterChanges = serverUse(dataFolder);
    const double worst = *std::max_element(reach.begin(), reach.end());
    std::printf(
        "A site listed from one machine, %d times: reached all %d copies in %.3f s at the median, %.3f s "
        "at the 99th percentile, %.3f s at the worst (goal: %.0f s at the worst: %s).\n",
        changes, machines, percentile(reach, 0.5), percentile(reach, 0.99), worst, kWorstChangeGoalSeconds,
        worst <= kWorstChangeGoalSeconds ? "goal met" : "GOAL MISSED");
    std::printf("  the slowest copy of each change, at the median: %.3f s\n",
                percentile(worstPerChange, 0.5));
    std::printf("  server over the changes: %.2f s of processor in %.1f s (%.0f %% of one core), %.0f MiB "
                "(proportional set size of its %zu processes)\n",
                afterChanges.cpuSeconds - beforeChanges.cpuSeconds, changesSeconds,
                100 * (afterChanges.cpuSeconds - beforeChanges.cpuSeconds) / changesSeconds,
                afterChanges.memoryMiB, serverProcesses(dataFolder).size());

    // Each link goes on its own thread, where its connection lives.
    for (auto& machine : lab)
        machine->follower.release()->deleteLater();
    for (auto& thread : threads) {
        thread->quit();
        thread->wait();
    }

    // The UT1 categories, imported on a machine of a group of their own and sent to the server.
    std::printf("Importing the UT1 categories for the group \"ut1\"...\n");
    std::fflush(stdout);
    need(createGroup(*admin, QStringLiteral("ut1"), kCode), "group");
    const CentralAddress importer =
        need(enrolMachine(*admin, {QStringLiteral("importer"), QStringLiteral("importer")},
                          QStringLiteral("ut1"), {QStringLiteral("pupil")}),
             "enrol");
    const QString ut1Sites = Ut1Database::instance().path();
    QStringList categories;
    for (const auto& category : need(readImportedCategories(ut1Sites), "categories"))
        categories << category.name;
    const qint64 sentEntries =
        need(putGroupCategories(*connectTo(importer), QStringLiteral("ut1"), kCode, ut1Sites, categories),
             "upload");

    const CentralAddress newcomer =
        need(enrolMachine(*admin, {QStringLiteral("new-pc"), QStringLiteral("new-pc")}, QStringLiteral("ut1"),
                          {QStringLiteral("pupil")}),
             "enrol");
    const DataFolder fresh(scratch.filePath(QStringLiteral("new-pc")));
    need(provisionDataFolder(fresh, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)), "rules");
    const ServerUse beforeCopy = serverUse(dataFolder);
    QElapsedTimer copying;
    copying.start();
    const auto connection = connectTo(newcomer);
    need(copyGroup(*connection, QStringLiteral("ut1"), 0, fresh), "first copy");
    const double copySeconds = static_cast<double>(copying.nsecsElapsed()) / 1e9;
    const ServerUse afterCopy = serverUse(dataFolder);
    std::printf(
        "The first copy of the UT1 categories (%lld entries in %lld categories) to a new machine: %.2f s "
        "(goal: %.0f s: %s)\n",
        static_cast<long long>(sentEntries), static_cast<long long>(categories.size()), copySeconds,
        kFirstCopyGoalSeconds, copySeconds <= kFirstCopyGoalSeconds ? "goal met" : "GOAL MISSED");
    std::printf("  server over the copy: %.2f s of processor, %.0f MiB\n",
                afterCopy.cpuSeconds - beforeCopy.cpuSeconds, afterCopy.memoryMiB);
    return 0;
}
