// The Value Window's AC RMS over long transients: time per point, which
// must stay flat as the run grows (both passes are linear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "analog/meter_measurements.h"

namespace {

void BM_AcRms(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> t(n), v(n);
    for (int i = 0; i < n; ++i) {
        t[i] = i * 1e-6 + (i % 7) * 1e-8;
        v[i] = std::sin(i * 1e-3);
    }
    for (auto _ : state) benchmark::DoNotOptimize(TransientAverageOrRms(t.data(), v.data(), nullptr, n, true));
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_AcRms)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
