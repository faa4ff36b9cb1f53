// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/like_pattern.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// A black-list host lookup compares one pattern with every stored address.
void BM_HostPatternAgainstAddresses(benchmark::State& state)
{
    const LikePattern pattern(QStringLiteral("*www.example-site.com*"));
    QStringList addresses;
    for (int i = 0; i < 1000; ++i)
        addresses << QStringLiteral("http://host%1.some-domain.org/path/to/page%1.html").arg(i);
    for (auto _ : state) {
        int found = 0;
        for (const QString& address : addresses)
            found += pattern.matches(address) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * addresses.size());
}
BENCHMARK(BM_HostPatternAgainstAddresses);

} // namespace
