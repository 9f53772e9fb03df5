// The tick of the digital simulator on a generated gate circuit: logic
// switches feed gates of mixed kinds and delays, each gate input wired to a
// switch or to an earlier gate's output. Reports device evaluations per
// second and counts the allocations made inside the ticks (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "digital/digital_state.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "tests/support/circuit_builder.h"

namespace {
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(size_t size)
{
    ++Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kSwitches = 64;

// Appends after *tail in constant time: the circuits are long.
WireList* AddWire(WireList** tail, ObjList* dev1, int pin1, ObjList* dev2, int pin2)
{
    return *tail = AddWireAfter(*tail, dev1, pin1, dev2, pin2, {{0, 0}, {20, 0}});
}

// Kinds of two-input gates (inputs 1 and 2, output 3) and of inverters.
struct GateKind {
    int kind, pins, output;
};
constexpr GateKind kGateKinds[] = {{2, 3, 3}, {0, 3, 3}, {3, 3, 3}, {16, 3, 3}, {1, 3, 3}, {13, 2, 2}};

int BuildCircuit(int gates)
{
    InitCircuitLists();
    ObjLib* sw = AddTestLibEntry(5, "SW", 1);
    std::vector<ObjLib*> entries;
    for (const GateKind& g : kGateKinds) entries.push_back(AddTestLibEntry(g.kind, "GATE", g.pins));
    std::vector<std::pair<ObjList*, int>> outputs;
    for (int i = 0; i < kSwitches; ++i) {
        ObjList* s = NewObject(sw, 0, 0, 0);
        s->State[10] = i & 1;
        outputs.emplace_back(s, 1);
    }
    WireList* tail = WLHead;
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    for (int i = 0; i < gates; ++i) {
        const GateKind& g = kGateKinds[i % (sizeof kGateKinds / sizeof kGateKinds[0])];
        ObjList* d = NewObject(entries[static_cast<size_t>(i) % entries.size()], 0, 0, 0);
        d->Delay = static_cast<int>(next() % 4);
        for (int pin = 1; pin < g.output; ++pin) {
            // Mostly recent outputs, so changes ripple through the circuit.
            const size_t span = outputs.size() < 200 ? outputs.size() : 200;
            const auto& from = outputs[outputs.size() - 1 - next() % span];
            AddWire(&tail, from.first, from.second, d, pin);
        }
        outputs.emplace_back(d, g.output);
    }
    return ResetSimulation();
}

void BM_SimulationTick(benchmark::State& state)
{
    InstallHeadlessSeam();
    const int gates = static_cast<int>(state.range(0));
    BuildCircuit(gates);
    int devices = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) ++devices;
    const long before = Allocations.load();
    long ticks = 0;
    for (auto _ : state) {
        // Toggle a switch now and then so the circuit keeps changing.
        if ((ticks & 7) == 0) {
            ObjList* first = OLHead->Next;
            first->State[10] ^= 1;
        }
        SimulationStep();
        ++ticks;
    }
    state.counters["allocations"] = static_cast<double>(Allocations.load() - before);
    state.counters["devices"] = devices;
    state.counters["evaluations/s"] =
        benchmark::Counter(static_cast<double>(ticks) * devices, benchmark::Counter::kIsRate);
    state.SetComplexityN(devices);
    FreeCircuitLists();
}

}  // namespace

BENCHMARK(BM_SimulationTick)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();
