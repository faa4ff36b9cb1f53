// SPDX-License-Identifier: GPL-3.0-or-later
// How long the parents' console takes to open: from the start of its process until its Children
// page shows what the service says of every account, beside the goal of one second. The service
// is the real sentreld on a scratch system bus with the package's policy, managing five throw-away
// children, each with 400 days of usage in its store as the service's ticks and reports keep it;
// the console runs as a throw-away parent of the sudo group, each call authorised by the real
// polkitd. Run it as root on the test desktop, on a release build, pinned to two cores:
//   taskset -c 0,1 scripts/e2e-env -- build/perf/bench/sentrel_console_open [RUNS]
// RUNS (default 10) openings are measured one after the other; the accounts go with the run.

#include "console/bus_parents_service.h"
#include "console/console_translation.h"
#include "console/console_window.h"
#include "platform/system/posix_user_accounts.h"
#include "polkit_daemon.h"
#include "service/usage_store.h"
#include "service_machine.h"
#include "throwaway_account.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalSeconds = 1.0;
constexpr int kChildren = 5;
constexpr int kDaysOfUsage = UsageStore::kDaysKept;
const char* const kConsoleRun = "--as-the-console";

// The console as sentrel-console opens it, timed from `started` (the steady clock's nanoseconds,
// taken before the process was started) until every account's row shows the service's answer.
int openTheConsole(int argc, char* argv[], long long started)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sentrel-console"));
    translateConsole(app, QLocale());
    const PosixUserAccounts accounts;
    QList<LocalAccount> people;
    for (const UserAccount& account : accounts.peoplesAccounts())
        people << LocalAccount{account.name, accounts.mayBecomeRoot(account)};
    BusParentsService service(QDBusConnection::systemBus());
    ConsoleWindow window(people, service, AutostartEntry(AutostartEntry::parentsFolder()));
    qsizetype answers = 0;
    QObject::connect(&window.children(), &ChildrenPage::answered, &app, [&] {
        if (++answers < people.size())
            return;
        // What the last answer changed is drawn before the page counts as filled.
        QCoreApplication::processEvents();
        const auto filled = Clock::now().time_since_epoch() - std::chrono::nanoseconds(started);
        // The rows that say protected: a refused call fills its row too, with "unknown".
        const auto* table = window.findChild<QTableWidget*>();
        int protectedRows = 0;
        for (int row = 0; table && row < table->rowCount(); ++row)
            protectedRows += table->item(row, 1)->text() == ChildrenPage::tr("yes") ? 1 : 0;
        std::printf("%.3f %d\n", std::chrono::duration<double>(filled).count(), protectedRows);
        QCoreApplication::exit(0);
    });
    window.show();
    return QApplication::exec();
}

// The minutes of every day kept, a blocked page or two a day, and the sites of the days they are
// kept, as the service's ticks and the agent's reports leave them.
Status keepUsage(const QString& file)
{
    Result<std::unique_ptr<UsageStore>> opened = UsageStore::open(file);
    if (!opened.ok())
        return Status::failure(opened.error());
    UsageStore& store = *opened.value();
    const QDate today = QDate::currentDate();
    for (int back = 0; back < kDaysOfUsage; ++back) {
        const QDate day = today.addDays(-back);
        for (Status kept :
             {store.addMinutes(day, 30 + back % 90),
              store.addBlocked(day, QStringLiteral("black list"), QStringLiteral("https://listed.example/")),
              back % 3 == 0 ? store.addBlocked(day, QStringLiteral("forbidden word"),
                                               QStringLiteral("https://words.example/page"))
                            : Status::success(),
              back < UsageStore::kDefaultSiteDays ? store.addVisited(day, QStringLiteral("example.org"))
                                                  : Status::success()}) {
            if (!kept.ok())
                return kept;
        }
    }
    return Status::success();
}

int fail(const char* what, const QString& why = {})
{
    std::fprintf(stderr, "%s%s%s\n", what, why.isEmpty() ? "" : ": ", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], kConsoleRun) == 0)
        return openTheConsole(argc, argv, std::atoll(argv[2]));
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    if (geteuid() != 0 || runs <= 0 || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "usage, as root on a desktop (scripts/e2e-env): sentrel_console_open [RUNS]\n");
        return 2;
    }
    QTemporaryDir scratch;
    ServiceMachine::openToEveryAccount(scratch.path());
    const QString shell = QStringLiteral("/bin/sh");
    std::vector<std::unique_ptr<ThrowawayAccount>> children;
    for (int child = 1; child <= kChildren; ++child)
        children.push_back(
            std::make_unique<ThrowawayAccount>(scratch.filePath(QStringLiteral("child%1").arg(child)),
                                               QStringLiteral("bench%1x").arg(child), QString(), shell));
    const ThrowawayAccount parent(scratch.filePath(QStringLiteral("parent")), QStringLiteral("benchparent"),
                                  QStringLiteral("sudo"), shell);
    if (parent.name().isEmpty() || std::any_of(children.cbegin(), children.cend(),
                                               [](const auto& child) { return child->name().isEmpty(); }))
        return fail("useradd could not make the accounts");
    ServiceMachine machine(scratch.path(), *children.front());
    const PolkitDaemon polkit(machine, PolkitDaemon::ruleAuthorising({parent.name()}));
    if (!polkit.ready())
        return fail("polkitd did not take its name");
    if (!machine.start())
        return fail("sentreld did not start");
    for (const auto& child : children) {
        const Outcome managed = machine.sentrelctl({QStringLiteral("manage"), child->name()});
        if (managed.exitCode != 0)
            return fail("sentrelctl manage failed", managed.err);
        const QString usage =
            machine.stateFolder() + QLatin1Char('/') + child->name() + QStringLiteral("/.service/usage.db");
        if (Status kept = keepUsage(usage); !kept.ok())
            return fail("the usage could not be kept", kept.error());
    }

    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        QProcess console;
        console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const long long started =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        // What libdbus leaves unfreed at exit in a sanitized build is no part of an opening.
        QProcessEnvironment noLeakCheck;
        noLeakCheck.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        machine.startAs(parent, console, QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kConsoleRun), QString::number(started)}, noLeakCheck);
        if (!console.waitForFinished(60000))
            return fail("the console did not fill its Children page within a minute");
        const QStringList told = QString::fromLatin1(console.readAllStandardOutput()).split(QLatin1Char(' '));
        bool read = false;
        const double took = told.value(0).toDouble(&read);
        if (console.exitCode() != 0 || !read)
            return fail("the console ended without filling its Children page");
        if (told.value(1).trimmed().toInt() != kChildren)
            return fail(
                "the Children page does not show the children protected: the service refused the parent?");
        seconds.push_back(took);
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    std::printf("sentrel-console opened %d times, %d managed accounts with %d days of usage each:\n", runs,
                kChildren, kDaysOfUsage);
    std::printf(
        "start to the Children page filled: median %.3f s, fastest %.3f s, slowest %.3f s (goal: at most "
        "%.1f s): %s\n",
        median, seconds.front(), seconds.back(), kGoalSeconds,
        seconds.back() <= kGoalSeconds ? "goal met" : "GOAL MISSED");
    machine.stop();
    return 0;
}
