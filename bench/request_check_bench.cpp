// SPDX-License-Identifier: GPL-3.0-or-later
// How long a document request waits while Sentrel judges it: from the moment the browser's paused
// request is written on the DevTools pipe until Sentrel's answer is read from it. It goes through
// the real pipe, the watcher's thread, the hop to the user interface's thread, the verdict against
// the UT1 black list with every UT1 category imported, and back. The benchmark plays the browser on
// the other end of the pipe, while the user interface's thread runs its event loop: idle, or
// scanning ten open pages of 1 MB ten times a second, each changed since the scan before, as while
// a child leaves busy tabs open.
// Run it on a release build: build/perf/bench/tolvane_request_check_bench

#include "fake_desktop.h"
#include "platform/chromium/chromium_windows.h"
#include "session/filter_session.h"
#include "ten_open_pages.h"
#include "ut1_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The browser's end of the DevTools pipe: writes paused requests, answers every call of Sentrel's
// with an empty result, and hands back the answer to each paused request.
class PlayedBrowser {
public:
    explicit PlayedBrowser(int socket)
        : m_socket(socket)
    {
    }
    ~PlayedBrowser() { ::close(m_socket); }
    PlayedBrowser(const PlayedBrowser&) = delete;
    PlayedBrowser& operator=(const PlayedBrowser&) = delete;

    // Pauses a document request for the address, and returns the method Sentrel answered it with.
    std::string pause(const std::string& address)
    {
        const std::string requestId = "interception-" + std::to_string(++m_requests);
        write({{"method", "Fetch.requestPaused"},
               {"params",
                {{"requestId", requestId},
                 {"request", {{"url", address}, {"method", "GET"}}},
                 {"frameId", "frame"},
                 {"resourceType", "Document"}}}});
        for (;;) {
            const Json message = read();
            if (message.is_null())
                return "the pipe closed";
            if (message.contains("id"))
                write({{"id", message["id"]}, {"result", Json::object()}});
            const Json& params = message.value("params", Json::object());
            if (params.is_object() && params.value("requestId", std::string()) == requestId)
                return message.value("method", std::string());
        }
    }

private:
    void write(const Json& message)
    {
        const std::string text = message.dump() + '\0';
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t written = ::send(m_socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (written <= 0)
                return;
            sent += static_cast<std::size_t>(written);
        }
    }

    // The next whole message; null once the pipe closed.
    Json read()
    {
        for (;;) {
            if (const auto end = m_buffer.find('\0'); end != std::string::npos) {
                Json message = Json::parse(m_buffer.substr(0, end), nullptr, false);
                m_buffer.erase(0, end + 1);
                return message;
            }
            char piece[64 * 1024];
            const ssize_t got = ::recv(m_socket, piece, sizeof piece, 0);
            if (got <= 0)
                return nullptr;
            m_buffer.append(piece, static_cast<std::size_t>(got));
        }
    }

    int m_socket;
    std::string m_buffer;
    int m_requests = 0;
};

// The running agent, as far as a paused request goes, on the user interface's thread, with the
// browser's end of its pipe.
struct Agent {
    Agent(std::unique_ptr<SiteDatabase> sites, int sentrelsEnd, int browsersEnd)
        : playedBrowser(browsersEnd)
    {
        QFile::copy(QStringLiteral(TOLVANE_SOURCE_DIR "/data/interdit.htm"), folder.warningPage());
        session = std::make_unique<FilterSession>(std::move(sites),
                                                  SessionGround{folder, browser, desktop, beeper});
        session->load();
        QObject::connect(&scanTimer, &QTimer::timeout, [this] {
            openPages.changeEveryPage();
            openPages.scanOnce();
        });
        scanTimer.setInterval(100);
        browser.followBrowserOn(sentrelsEnd);
    }

    QTemporaryDir root;
    DataFolder folder{root.path(), QStringLiteral(TOLVANE_SOURCE_DIR "/data")};
    ChromiumWindows browser{BrowserSettings{}};
    FakeDesktop desktop;
    SilentBeeper beeper;
    std::unique_ptr<FilterSession> session;
    TenOpenPages openPages{1024 * 1024};
    QTimer scanTimer;
    PlayedBrowser playedBrowser;
};

Agent* agent = nullptr;

void onUserInterfaceThread(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(qApp, work, Qt::BlockingQueuedConnection);
}

// Each request is for a new address, so nothing is answered from a memory of the last one: one
// on no list (0), or one of the UT1 black list (1). The second argument sets the user interface's
// thread scanning (1) or idle (0). Reported beside the mean: the median, the 99th percentile and
// the longest wait, in microseconds.
void BM_DocumentRequestWait(benchmark::State& state)
{
    const bool listed = state.range(0) == 1;
    onUserInterfaceThread([scanning = state.range(1) == 1] {
        if (scanning)
            agent->scanTimer.start();
        else
            agent->scanTimer.stop();
    });
    const QStringList& entries = Ut1Database::instance().entries();
    std::vector<double> waits;
    std::size_t unexpected = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        ++n;
        const std::string address =
            listed ? "http://" + entries[static_cast<qsizetype>((n * 7919) % entries.size())].toStdString()
                   : "http://www.site-" + std::to_string(n) + ".example.org/page.html";
        const Clock::time_point asked = Clock::now();
        const std::string answer = agent->playedBrowser.pause(address);
        waits.push_back(std::chrono::duration<double, std::micro>(Clock::now() - asked).count());
        if (answer != (listed ? "Fetch.fulfillRequest" : "Fetch.continueRequest"))
            ++unexpected;
    }
    onUserInterfaceThread([] { agent->scanTimer.stop(); });
    std::sort(waits.begin(), waits.end());
    const auto at = [&](double share) {
        return waits[static_cast<std::size_t>(share * static_cast<double>(waits.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["longest_us"] = waits.back();
    if (unexpected > 0)
        state.SkipWithError((std::to_string(unexpected) + " requests had the wrong answer").c_str());
}
BENCHMARK(BM_DocumentRequestWait)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"listed", "scanning"})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!Ut1Database::instance().ready()) {
        std::fprintf(stderr, "%s\n", qPrintable(Ut1Database::instance().problem()));
        return 1;
    }
    auto sites = SiteDatabase::open(Ut1Database::instance().path());
    if (!sites.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(sites.error()));
        return 1;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        std::perror("socketpair");
        return 1;
    }
    Agent running(std::move(sites.value()), ends[0], ends[1]);
    agent = &running;
    std::thread runner([&] {
        // The first judged addresses build the lookups' indexes, as a start does.
        for (int n = 0; n < 100; ++n) {
            running.playedBrowser.pause("http://warming-" + std::to_string(n) + ".example.org/");
            running.playedBrowser.pause("http://" + Ut1Database::instance().entries()[n].toStdString());
        }
        benchmark::RunSpecifiedBenchmarks();
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    runner.join();
    benchmark::Shutdown();
    return 0;
}
