// Numbering a generated circuit: a chain of two-pin devices with two wires
// each (one device to the next, one joined onto that wire), a supply
// at both ends and a switch every hundred devices.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"

namespace {

ObjLib* AddEntry(int kind, int pins, const char* name)
{
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = kind;
    std::strncpy(e->Name, name, kNameSize - 1);
    e->PinCount = pins + 1;
    e->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(pins + 1), sizeof(PinRecord)));
    for (int p = 0; p <= pins; ++p) {
        e->Pins[p].PinName = DuplicateText("");
        e->Pins[p].Direction = p == 0 ? 'x' : 'l';
    }
    e->PinTableCount = pins + 1;
    e->PinTable = AllocInts(pins + 1);
    e->Source = 1;
    LinkLibEntryLast(ObjLibHead, e);
    return e;
}

WireList* AddWire(WireList** tail, ObjList* dev1, int pin1, ObjList* dev2, int pin2)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    w->Dev1 = dev1;
    w->Pin1 = pin1;
    w->Dev2 = dev2;
    w->Pin2 = pin2;
    XYPair* b = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
    XYPair* a = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
    b->X = 20;
    a->Next = b;
    w->Points = a;
    w->Next = WLHead;
    (*tail)->Next = w;
    *tail = w;
    return w;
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
