// SPDX-License-Identifier: GPL-3.0-or-later
// The black list editor on the whole UT1 list, in a real window: how long "&View all" takes, the
// longest time the event loop is held up meanwhile (what the main window's timers and the stop
// button feel), and how long a click on "&Stop" takes to end the listing. Run it on a display
// (scripts/e2e-env) to draw for real, or offscreen.
#include "editor_listing.h"
#include "fake_browser.h"
#include "fake_desktop.h"
#include "fixed_clock.h"
#include "gui/editors/black_list_window.h"
#include "named_child.h"
#include "scripted_dialogs.h"
#include "session/filter_session.h"
#include "ut1_database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>

#include <benchmark/benchmark.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A 1 ms timer standing for the main window's timers: the longest gap between two of its ticks
// is the longest the event loop was held up.
class StallProbe {
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const Clock::time_point now = Clock::now();
            const double cpu = threadCpuMs();
            const double gap = std::chrono::duration<double, std::milli>(now - m_last).count();
            if (gap > m_longest) {
                m_longest = gap;
                m_longestCpu = cpu - m_lastCpu;
            }
            m_longestBusy = std::max(m_longestBusy, cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
        });
    }
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    void start()
    {
        m_longest = 0;
        m_longestCpu = 0;
        m_longestBusy = 0;
        m_lastCpu = threadCpuMs();
        m_last = Clock::now();
        m_timer.start();
    }
    // The processor time this thread spent in the longest gap, and the most it spent between
    // two ticks: what the program held the loop for, apart from what the system gave others.
    double m_longestCpu = 0;
    double m_longestBusy = 0;
    double m_lastCpu = 0;
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    Clock::time_point m_last;
    double m_longest = 0;
};

// The editor on the UT1 list, as a parent opens it.
struct Editor {
    explicit Editor(const QString& path = Ut1Database::instance().path())
        : ground{DataFolder(QFileInfo(path).path()), browser, desktop, beeper}
        , session(openSites(path), ground)
        , form(new Form4(session, SystemServices{ground, dialogs, clock, [](int) {}, {}}))
    {
        form->show();
    }
    ~Editor() { delete form; }

    QPushButton* button(const char* name) const { return named<QPushButton>(*form, name); }
    AddressListing& listing() const { return listingOf(*form); }
    int rowsShown() const { return named<QTableView>(*form, "grille1")->model()->rowCount(); }

    static std::unique_ptr<SiteDatabase> openSites(const QString& path)
    {
        auto opened = SiteDatabase::open(path);
        return opened.ok() ? std::move(opened.value()) : nullptr;
    }

    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        return done();
    }

    // A click as the window system brings it: queued behind whatever the loop is doing.
    static void postClick(QPushButton* button)
    {
        const QPointF at = button->rect().center();
        QCoreApplication::postEvent(button,
                                    new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(button,
                                    new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }

    QStringList log;
    FakeBrowser browser{log};
    FakeBeeper beeper{log};
    FakeDesktop desktop;
    ScriptedDialogs dialogs;
    FixedClock clock;
    SessionGround ground;
    FilterSession session;
    Form4* form;
};

bool ready(benchmark::State& state)
{
    if (Ut1Database::instance().ready())
        return true;
    state.SkipWithError(Ut1Database::instance().problem().toStdString().c_str());
    return false;
}

// The UT1 lines hold 393,117 distinct entries; this list keeps every one of its 681,012 lines, a
// line met before made distinct, for a table as long as the archive.
QString everyLineDatabase()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString made = folder.filePath(QStringLiteral("sites.db"));
        QSet<QString> seen;
        QStringList rows;
        for (const QString& entry : Ut1Database::instance().entries()) {
            QString row = entry;
            for (int copy = 2; seen.contains(row); ++copy)
                row = entry + QStringLiteral("/%1").arg(copy);
            seen.insert(row);
            rows << row;
        }
        if (!SiteDatabase::create(made).ok() || !addToBlackList(made, rows).ok())
            return QString();
        return made;
    }();
    return path;
}

void ViewAll(benchmark::State& state, const QString& path)
{
    if (!ready(state))
        return;
    if (path.isEmpty()) {
        state.SkipWithError("cannot make the database");
        return;
    }
    Editor editor(path);
    StallProbe probe;
    double longestStall = 0;
    double longestBusy = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        probe.start();
        const Clock::time_point start = Clock::now();
        Editor::postClick(editor.button("Command2"));
        editor.waitUntil([&] { return editor.listing().listed() > 0 && !editor.listing().running(); });
        state.SetIterationTime(msSince(start) / 1000);
        longestStall = std::max(longestStall, probe.stop());
        rows = editor.rowsShown();
        longestBusy = std::max(longestBusy, probe.m_longestBusy);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["longest_busy_ms"] = longestBusy;
}
void ViewAllOnUt1(benchmark::State& state)
{
    ViewAll(state, Ut1Database::instance().ready() ? Ut1Database::instance().path() : QString());
}
BENCHMARK(ViewAllOnUt1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ViewAllOnEveryUt1Line(benchmark::State& state)
{
    ViewAll(state, Ut1Database::instance().ready() ? everyLineDatabase() : QString());
}
BENCHMARK(ViewAllOnEveryUt1Line)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void StopDuringViewAllOnUt1(benchmark::State& state)
{
    if (!ready(state))
        return;
    Editor editor;
    double longestStop = 0;
    for (auto _ : state) {
        Editor::postClick(editor.button("Command2"));
        editor.waitUntil([&] { return editor.listing().running(); });
        editor.waitUntil([&] { return editor.rowsShown() > 200000; });
        const Clock::time_point clicked = Clock::now();
        Editor::postClick(editor.button("Command3"));
        editor.waitUntil([&] { return !editor.listing().running(); });
        const double tookMs = msSince(clicked);
        state.SetIterationTime(tookMs / 1000);
        longestStop = std::max(longestStop, tookMs);
    }
    state.counters["longest_stop_ms"] = longestStop;
}
BENCHMARK(StopDuringViewAllOnUt1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen unless a display is given, as scripts/e2e-env does.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
