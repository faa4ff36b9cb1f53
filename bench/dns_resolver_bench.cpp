// SPDX-License-Identifier: GPL-3.0-or-later
// A child's DNS query through the account's resolver, over UDP on 127.0.0.1, beside the same query
// sent straight to the name server behind it: p50 and p99 of a name the resolver keeps, and of
// names it has to ask for (goal: a kept name adds at most 1 ms at p99 to a query). The resolver and
// its name server run on a thread of their own, as in the service; the figures are a release
// build's:
//   cmake -S . -B build/perf -G Ninja -DCMAKE_BUILD_TYPE=Release
//   ninja -C build/perf sentrel_dns_resolver_bench && build/perf/bench/sentrel_dns_resolver_bench
#include "dns/dns_resolver.h"
#include "dns_test_upstream.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

constexpr double kGoalAddedMs = 1.0;
constexpr int kUncachedNames = 20000;

// The resolver and its name server, on their own event loop.
class ResolverThread {
public:
    ResolverThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_upstream = std::make_unique<DnsTestUpstream>();
                m_upstream->addAddress("www.example.com", QHostAddress(QStringLiteral("192.0.2.10")), 3600);
                for (int i = 0; i < kUncachedNames; ++i)
                    m_upstream->addAddress(QByteArray("n") + QByteArray::number(i) + ".example",
                                           QHostAddress(QStringLiteral("192.0.2.11")), 3600);
                DnsResolver::Settings settings;
                settings.upstreams = {*DnsEndpoint::of(QStringLiteral("127.0.0.1"), m_upstream->port())};
                m_resolver = std::make_unique<DnsResolver>(std::make_shared<DnsPolicy>(DnsPolicy::Sources()),
                                                           settings, m_clock);
                const Status listening = m_resolver->listen(QStringLiteral("127.0.0.1"), 0);
                if (!listening.ok())
                    std::fprintf(stderr, "%s\n", qPrintable(listening.error()));
            },
            Qt::BlockingQueuedConnection);
    }
    ~ResolverThread()
    {
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_resolver.reset();
                m_upstream.reset();
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 resolverPort() const { return m_resolver->port(); }
    quint16 upstreamPort() const { return m_upstream->port(); }

private:
    QThread m_thread;
    QObject m_context;
    SteadyDnsClock m_clock;
    std::unique_ptr<DnsTestUpstream> m_upstream;
    std::unique_ptr<DnsResolver> m_resolver;
};

ResolverThread* running = nullptr;

ResolverThread& resolverThread()
{
    return *running;
}

// A client's blocking socket, connected to one port.
class Client {
public:
    explicit Client(quint16 port)
        : m_fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval wait{2, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    ~Client() { ::close(m_fd); }

    // The time to the reply, in ms; a lost reply counts as the wait.
    double ask(const QByteArray& query)
    {
        const auto start = std::chrono::steady_clock::now();
        ::send(m_fd, query.constData(), static_cast<std::size_t>(query.size()), 0);
        char reply[4096];
        ::recv(m_fd, reply, sizeof reply, 0);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    int m_fd;
};

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

std::map<std::string, std::pair<double, double>> figures;

void measure(benchmark::State& state, const char* name, quint16 port, bool distinctNames)
{
    Client client(port);
    // Warms the cache and the sockets up.
    client.ask(dnsTestQuery(1, "www.example.com", 1));
    std::vector<double> latencies;
    static int next = 0;
    for (auto _ : state) {
        const QByteArray asked =
            distinctNames ? QByteArray("n") + QByteArray::number(next++ % kUncachedNames) + ".example"
                          : QByteArray("www.example.com");
        const QByteArray query = dnsTestQuery(static_cast<std::uint16_t>(latencies.size()), asked, 1);
        const double ms = client.ask(query);
        latencies.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    const double p50 = percentile(latencies, 0.5);
    const double p99 = percentile(latencies, 0.99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    figures[name] = {p50, p99};
}

void BM_StraightToTheNameServer(benchmark::State& state)
{
    measure(state, "straight", resolverThread().upstreamPort(), false);
}
BENCHMARK(BM_StraightToTheNameServer)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_KeptNameThroughTheResolver(benchmark::State& state)
{
    measure(state, "kept", resolverThread().resolverPort(), false);
}
BENCHMARK(BM_KeptNameThroughTheResolver)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_NewNameThroughTheResolver(benchmark::State& state)
{
    measure(state, "new", resolverThread().resolverPort(), true);
}
BENCHMARK(BM_NewNameThroughTheResolver)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        ResolverThread resolver;
        running = &resolver;
        benchmark::RunSpecifiedBenchmarks();
        running = nullptr;
    }
    benchmark::Shutdown();
    for (const auto& [name, figure] : figures)
        std::printf("%-9s p50 %.3f ms, p99 %.3f ms\n", name.c_str(), figure.first, figure.second);
    if (figures.contains("kept") && figures.contains("straight")) {
        const double added = figures["kept"].second - figures["straight"].second;
        std::printf("A kept name through the resolver adds %.3f ms at p99 (goal: at most %.0f ms: %s)\n",
                    added, kGoalAddedMs, added <= kGoalAddedMs ? "goal met" : "GOAL MISSED");
    }
    return 0;
}
