// SPDX-License-Identifier: GPL-3.0-or-later
// Measures what the network rules of a managed account cost the browser the service placed: the
// same small page fetched over and over, a connection each, by a program of the account in the
// browser's cgroup, with the service's table loaded and without it, in turns of the same run. On
// loopback a fetch takes a fraction of a millisecond, so the time the table adds to each
// connection shows whole: the worst case of a page load, which takes tens of milliseconds. The account is the
// machine's `nobody`; the run makes a network and mount namespace of its own, with a web server on its one
// address, so that the machine's firewall is never touched. Run it as root on a release build:
//   build/perf/bench/sentrel_confined_fetch [FETCHES]
// FETCHES (default 300) is the number of fetches of each turn; there are six turns of each kind.

#include "private_network.h"
#include "service/net/browser_cgroup.h"
#include "service/net/confinement_table.h"
#include "service/net/nft_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTurns = 6;
constexpr double kGoalPercent = 2.0;
// A modest page of the web, for the figure the fetch stands for: its load, and its connections.
constexpr double kPageLoadMs = 50;
constexpr int kPageConnections = 20;
const QString kSlice = QStringLiteral("/sys/fs/cgroup/sentrel.slice");

// The seconds each fetch of the page took, as curl tells them, fetched by `uid` in the
// browser's cgroup.
std::vector<double> fetchTimes(uint uid, uint gid, const QString& page, int fetches)
{
    QStringList curl{QStringLiteral("curl"), QStringLiteral("-s")};
    for (int fetch = 0; fetch < fetches; ++fetch)
        curl << QStringLiteral("-o") << QStringLiteral("/dev/null") << QStringLiteral("-w")
             << QStringLiteral("%{time_total}\\n") << page;
    QProcess account;
    account.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                              QStringLiteral("--clear-groups"), QStringLiteral("bash"), QStringLiteral("-c"),
                              QStringLiteral("read go && exec \"$@\""), QStringLiteral("fetch")} +
                      curl);
    if (!account.waitForStarted() || !BrowserCgroups::place(uid, {account.processId()}).ok())
        return {};
    account.write("go\n");
    account.closeWriteChannel();
    account.waitForFinished(-1);
    std::vector<double> times;
    for (const QByteArray& line : account.readAllStandardOutput().split('\n')) {
        bool ok = false;
        const double seconds = line.toDouble(&ok);
        if (ok)
            times.push_back(seconds);
    }
    return times;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    const int fetches = argc > 1 ? std::atoi(argv[1]) : 300;
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || fetches <= 0 || !nobody) {
        std::fprintf(stderr, "usage, as root: sentrel_confined_fetch [FETCHES]\n");
        return 2;
    }
    // Before any thread starts.
    if (const QString failed = enterPrivateNetwork(); !failed.isEmpty()) {
        std::fprintf(stderr, "cannot make the run's own network: %s\n", qPrintable(failed));
        return 1;
    }
    QCoreApplication app(argc, argv);
    const bool sliceWasThere = QDir(kSlice).exists();
    if (const Status made = BrowserCgroups::make(nobody->pw_uid); !made.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(made.error()));
        return 1;
    }
    QProcess server;
    // Its log of every request would fill a pipe no one reads, and hold it still.
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral("python3"),
                 {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"), kTestServer,
                  QStringLiteral("8767"), QStringLiteral("--directory"), QStringLiteral(TEST_PAGES)});
    server.waitForStarted();
    QThread::sleep(1);
    const QString page = QStringLiteral("http://%1:8767/clean.html").arg(kTestServer);
    const QString table = confinementScript({{nobody->pw_uid, 5399}});
    std::vector<double> confined;
    std::vector<double> open;
    for (int turn = 0; turn < kTurns; ++turn) {
        for (const bool withTheTable : {true, false}) {
            if (const Status loaded = loadNftScript(withTheTable ? table : removalScript()); !loaded.ok()) {
                std::fprintf(stderr, "%s\n", qPrintable(loaded.error()));
                return 1;
            }
            const std::vector<double> times = fetchTimes(nobody->pw_uid, nobody->pw_gid, page, fetches);
            (withTheTable ? confined : open)
                .insert((withTheTable ? confined : open).end(), times.begin(), times.end());
        }
    }
    loadNftScript(removalScript());
    server.kill();
    server.waitForFinished();
    BrowserCgroups::remove(nobody->pw_uid);
    if (!sliceWasThere)
        QDir().rmdir(kSlice);
    const double withTable = median(confined) * 1000;
    const double without = median(open) * 1000;
    const double addedPercent = without > 0 ? 100.0 * (withTable - without) / without : 0;
    std::printf("a small page fetched on loopback by a program in the placed browser's cgroup, %zu fetches "
                "each way:\n",
                confined.size());
    std::printf("with the table:    median %.3f ms\n", withTable);
    std::printf("without the table: median %.3f ms\n", without);
    std::printf("the table adds %+.1f us a connection (%+.2f %% of this fetch); a page load of %.0f ms "
                "opening %d connections would take %+.2f %% (goal: at most %.0f %%)\n",
                (withTable - without) * 1000, addedPercent, kPageLoadMs, kPageConnections,
                100.0 * (withTable - without) * kPageConnections / kPageLoadMs, kGoalPercent);
    return 0;
}
