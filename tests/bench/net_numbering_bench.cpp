// Numbering a generated circuit: a chain of two-pin devices with two wires
// each (one device to the next, one joined onto that wire), a supply
// at both ends and a switch every hundred devices.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "tests/support/circuit_builder.h"

namespace {

ObjLib* AddEntry(int kind, int pins, const char* name)
{
    ObjLib* e = AddTestLibEntry(kind, name, pins);
    e->Pins[0].Direction = 'x';
    e->Source = 1;
    return e;
}

// Appends after *tail in constant time: the circuits are long.
WireList* AddWire(WireList** tail, ObjList* dev1, int pin1, ObjList* dev2, int pin2)
{
    return *tail = AddWireAfter(*tail, dev1, pin1, dev2, pin2, {{0, 0}, {20, 0}});
}

void BuildCircuit(int devices)
{
    InitCircuitLists();
    ObjLib* part = AddEntry(100, 2, "PART");
    ObjLib* sw = AddEntry(165, 2, "SPST");
    ObjLib* vcc = AddEntry(167, 1, "VCC");
    ObjLib* gnd = AddEntry(168, 1, "GND");
    ObjList* power = NewObject(vcc, 0, 0, 0);
    SetDeviceStrings(power, "", nullptr, nullptr, "VCC;", nullptr, nullptr, nullptr, nullptr);
    ObjList* ground = NewObject(gnd, 0, 0, 0);
    SetDeviceStrings(ground, "", nullptr, nullptr, "GND;", nullptr, nullptr, nullptr, nullptr);

    WireList* tail = WLHead;
    ObjList* previous = power;
    int previousPin = 1;
    for (int i = 0; i < devices; ++i) {
        ObjList* d = NewObject(i % 100 == 99 ? sw : part, 0, 0, 0);
        if (d->Kind == 165) SetDeviceStrings(d, "S1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        WireList* link = AddWire(&tail, previous, previousPin, d, 1);
        WireList* spur = AddWire(&tail, d, 1, nullptr, 0);
        spur->Join2 = link;
        previous = d;
        previousPin = 2;
    }
    AddWire(&tail, previous, previousPin, ground, 1);
}

void NumberCircuit(benchmark::State& state)
{
    BuildCircuit(static_cast<int>(state.range(0)));
    for (auto _ : state) UpdateNodeNumbers();
    state.counters["nodes"] = NodeCounter - 2;
    state.SetComplexityN(state.range(0));
    FreeCircuitLists();
}

}  // namespace

BENCHMARK(NumberCircuit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
