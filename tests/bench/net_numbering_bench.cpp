// Numbering the generated chain circuit from 1,000 to 200,000 devices, with
// the time per device: a flat cost shows in an even column.
#include <benchmark/benchmark.h>

#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "tests/support/generated_circuits.h"

namespace {

void NumberCircuit(benchmark::State& state)
{
    InitCircuitLists();
    BuildChainCircuit(static_cast<int>(state.range(0)));
    for (auto _ : state) UpdateNodeNumbers();
    state.counters["nodes"] = NodeCounter - 2;
    state.counters["us_per_device"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
    FreeCircuitLists();
}

}  // namespace

// Short runs vary a lot on a shared machine: each size runs for seconds.
BENCHMARK(NumberCircuit)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();
