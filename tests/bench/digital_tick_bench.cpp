// The tick of the digital simulator on generated circuits: gates of mixed
// kinds and delays behind logic switches; shipped flip-flops and counters
// clocked by pulsers, some by each other; shipped 74LS152 selectors, a
// SimCode part. Reports device evaluations per second, the share of outputs
// that change per tick, SimCode instructions per second and the
// allocations made inside the ticks (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "digital/digital_notices.h"
#include "digital/digital_state.h"
#include "digital/simcode_interpreter.h"
#include "digital/simulation_reset.h"
#include "digital/simulation_step.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/shipped_library_read.h"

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
constexpr int kPulsers = 16;
constexpr int kShareTicks = 256;

using PinOf = std::pair<ObjList*, int>;

// Appends after *tail in constant time: the circuits are long.
void AddWire(WireList** tail, PinOf from, PinOf to)
{
    *tail = AddWireAfter(*tail, from.first, from.second, to.first, to.second, {{0, 0}, {20, 0}});
}

struct Random {
    unsigned seed = 12345;
    unsigned operator()() { return seed = seed * 1103515245u + 12345u, (seed >> 8); }
};

// What a generated circuit gives the benchmark: the switch that feeds the
// most inputs (toggled to keep the circuit changing) and the outputs whose
// changes are counted.
struct Circuit {
    ObjList* toggled = nullptr;
    std::vector<PinOf> outputs;
    int devices = 0;
};

// Whether DEVICE.LIB is read into the present entry list; a new circuit
// starts a new list.
bool LibraryRead = false;

void NewCircuit()
{
    InitCircuitLists();
    LibraryRead = false;
}

ObjLib* ShippedEntry(const char* name)
{
    if (!LibraryRead) {
        if (const char* failure = ReadShippedLibraries(FQ_BENCH_DIST_DIR)) {
            std::fprintf(stderr, "DEVICE.LIB: %s\n", failure);
            std::exit(1);
        }
        LibraryRead = true;
    }
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    std::fprintf(stderr, "DEVICE.LIB has no %s\n", name);
    std::exit(1);
}

// Logic switches, half of them high, and the count of inputs each feeds.
struct Switches {
    std::vector<ObjList*> devices;
    std::vector<int> fed;
    void Make(ObjLib* entry)
    {
        for (int i = 0; i < kSwitches; ++i) {
            ObjList* s = NewObject(entry, 0, 0, 0);
            s->State[10] = i & 1;
            devices.push_back(s);
        }
        fed.assign(kSwitches, 0);
    }
    PinOf Feed(unsigned pick)
    {
        const int i = static_cast<int>(pick % kSwitches);
        ++fed[static_cast<size_t>(i)];
        return {devices[static_cast<size_t>(i)], 1};
    }
    ObjList* MostFed() const
    {
        size_t best = 0;
        for (size_t i = 1; i < fed.size(); ++i)
            if (fed[i] > fed[best]) best = i;
        return devices[best];
    }
};

// Kinds of gates (inputs 1 .. output - 1, output last) and of inverters.
struct GateKind {
    int kind, pins, output;
};
constexpr GateKind kGateKinds[] = {{2, 3, 3}, {0, 3, 3}, {3, 3, 3}, {16, 3, 3}, {1, 3, 3}, {13, 2, 2}};

// Every gate input is a switch one time in twenty, else a recent output,
// so that a toggled switch ripples through many gates.
Circuit BuildGates(int gates)
{
    NewCircuit();
    Circuit c;
    Switches sw;
    sw.Make(AddTestLibEntry(5, "SW", 1));
    std::vector<ObjLib*> entries;
    for (const GateKind& g : kGateKinds) entries.push_back(AddTestLibEntry(g.kind, "GATE", g.pins));
    WireList* tail = WLHead;
    Random next;
    for (int i = 0; i < gates; ++i) {
        const size_t k = static_cast<size_t>(i) % (sizeof kGateKinds / sizeof kGateKinds[0]);
        const GateKind& g = kGateKinds[k];
        ObjList* d = NewObject(entries[k], 0, 0, 0);
        d->Delay = static_cast<int>(next() % 4);
        for (int pin = 1; pin < g.output; ++pin) {
            const size_t span = c.outputs.size() < 200 ? c.outputs.size() : 200;
            if (span == 0 || next() % 20 == 0) AddWire(&tail, sw.Feed(next()), {d, pin});
            else AddWire(&tail, c.outputs[c.outputs.size() - 1 - next() % span], {d, pin});
        }
        c.outputs.emplace_back(d, g.output);
    }
    c.toggled = sw.MostFed();
    return c;
}

// A shipped part and the role of its pins: clocks, inputs tied high or
// low, data inputs and outputs.
struct PartPins {
    const char* name;
    std::vector<int> clocks, high, low, data, outputs;
};

ObjList* Pulser(ObjLib* entry, int i)
{
    ObjList* p = NewObject(entry, 0, 0, 0);
    p->State[7] = 1 + i % 5;
    p->State[8] = 1 + i % 3;
    return p;
}

// Flip-flops and counters of mixed kinds: each clock is a pulser three
// times in four, else an earlier part's output, so some parts are chained.
Circuit BuildSequential(int parts)
{
    NewCircuit();
    const std::vector<PartPins> kinds = {
        {"7474", {1, 5}, {3, 4, 7, 8}, {}, {2, 6}, {9, 10, 11, 12}},
        {"74LS160", {3}, {1, 2, 4, 9}, {}, {5, 6, 7, 8}, {10, 11, 12, 13, 14}},
        {"74LS161", {3}, {1, 2, 4, 9}, {}, {5, 6, 7, 8}, {10, 11, 12, 13, 14}},
        {"74LS163", {3}, {1, 2, 4, 9}, {}, {5, 6, 7, 8}, {10, 11, 12, 13, 14}},
        {"74LS93", {3, 4}, {}, {1, 2}, {}, {5, 6, 7, 8}},
    };
    Circuit c;
    Switches sw;
    sw.Make(ShippedEntry("Logic Switch"));
    sw.devices[0]->State[10] = 1;  // the level that holds enables and clears off
    sw.devices[1]->State[10] = 0;
    std::vector<ObjList*> pulsers;
    for (int i = 0; i < kPulsers; ++i) pulsers.push_back(Pulser(ShippedEntry("Pulser"), i));
    WireList* tail = WLHead;
    Random next;
    for (int i = 0; i < parts; ++i) {
        const PartPins& k = kinds[static_cast<size_t>(i) % kinds.size()];
        ObjList* d = NewObject(ShippedEntry(k.name), 0, 0, 0);
        d->Delay = static_cast<int>(next() % 3);
        for (int pin : k.clocks) {
            if (c.outputs.empty() || next() % 4 != 0) AddWire(&tail, {pulsers[next() % kPulsers], 3}, {d, pin});
            else AddWire(&tail, c.outputs[c.outputs.size() - 1 - next() % (c.outputs.size() < 64 ? c.outputs.size() : 64)], {d, pin});
        }
        for (int pin : k.high) AddWire(&tail, {sw.devices[0], 1}, {d, pin});
        for (int pin : k.low) AddWire(&tail, {sw.devices[1], 1}, {d, pin});
        for (int pin : k.data) AddWire(&tail, sw.Feed(2 + next() % (kSwitches - 2)), {d, pin});
        for (int pin : k.outputs) c.outputs.emplace_back(d, pin);
    }
    sw.fed[0] = sw.fed[1] = 0;
    c.toggled = sw.MostFed();
    return c;
}

// 74LS152 selectors: the selects from pulsers or switches, the data from
// switches or earlier selectors' outputs.
Circuit BuildSelectors(int parts)
{
    NewCircuit();
    Circuit c;
    Switches sw;
    sw.Make(ShippedEntry("Logic Switch"));
    std::vector<ObjList*> pulsers;
    for (int i = 0; i < kPulsers; ++i) pulsers.push_back(Pulser(ShippedEntry("Pulser"), i));
    ObjLib* selector = ShippedEntry("74LS152");
    WireList* tail = WLHead;
    Random next;
    for (int i = 0; i < parts; ++i) {
        ObjList* d = NewObject(selector, 0, 0, 0);
        d->Delay = static_cast<int>(next() % 3);
        for (int pin = 9; pin <= 11; ++pin) {
            if (next() % 2) AddWire(&tail, {pulsers[next() % kPulsers], 3}, {d, pin});
            else AddWire(&tail, sw.Feed(next()), {d, pin});
        }
        for (int pin = 1; pin <= 8; ++pin) {
            const size_t span = c.outputs.size() < 200 ? c.outputs.size() : 200;
            if (span == 0 || next() % 4 == 0) AddWire(&tail, sw.Feed(next()), {d, pin});
            else AddWire(&tail, c.outputs[c.outputs.size() - 1 - next() % span], {d, pin});
        }
        c.outputs.emplace_back(d, 12);
    }
    c.toggled = sw.MostFed();
    return c;
}

int CountDevices()
{
    int devices = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) ++devices;
    return devices;
}

void Tick(const Circuit& c, long tick)
{
    if ((tick & 7) == 0) c.toggled->State[10] ^= 1;
    SimulationStep();
}

// The share of the counted outputs whose value changes from one tick to
// the next, over ticks run before the timing.
double ChangingShare(const Circuit& c)
{
    std::vector<unsigned char> last(c.outputs.size(), 0);
    long changed = 0;
    for (long t = 0; t < kShareTicks; ++t) {
        Tick(c, t);
        const unsigned char* now = NodeStates[SlotMap[CurrentSlot - 1]];
        for (size_t i = 0; i < c.outputs.size(); ++i) {
            const int node = c.outputs[i].first->State[c.outputs[i].second];
            const unsigned char v = node >= 0 && node < NodeStateColumns ? now[node] : kNodeFloating;
            if (t > 0 && v != last[i]) ++changed;
            last[i] = v;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(c.outputs.size()) * (kShareTicks - 1));
}

void RunTicks(benchmark::State& state, Circuit (*build)(int))
{
    InstallHeadlessSeam();
    // The node table grows with the numbering only through the notices:
    // without them every node past the first 3,801 would read floating.
    InstallDigitalNotices();
    Circuit c = build(static_cast<int>(state.range(0)));
    ResetSimulation();
    const int devices = CountDevices();
    const double share = ChangingShare(c);
    const long before = Allocations.load();
    const unsigned long long instructions = SimCodeInstructionCount;
    long ticks = 0;
    for (auto _ : state) Tick(c, ticks++);
    state.counters["allocations"] = static_cast<double>(Allocations.load() - before);
    state.counters["devices"] = devices;
    state.counters["changing"] = share;
    state.counters["evaluations/s"] =
        benchmark::Counter(static_cast<double>(ticks) * devices, benchmark::Counter::kIsRate);
    state.counters["ns/device"] = benchmark::Counter(static_cast<double>(ticks) * devices,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (SimCodeInstructionCount != instructions)
        state.counters["simcode/s"] = benchmark::Counter(static_cast<double>(SimCodeInstructionCount - instructions),
                                                         benchmark::Counter::kIsRate);
    FreeCircuitLists();
}

void BM_GateTick(benchmark::State& state) { RunTicks(state, BuildGates); }
void BM_SequentialTick(benchmark::State& state) { RunTicks(state, BuildSequential); }
void BM_SelectorTick(benchmark::State& state) { RunTicks(state, BuildSelectors); }

}  // namespace

BENCHMARK(BM_GateTick)->Arg(1000)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequentialTick)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectorTick)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
