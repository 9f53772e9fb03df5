/*
 * Builds large circuits from library entries, devices and wires added to the current lists. Each
 * builder looks up the end of the wire list once and then carries it along as the tail, so a
 * further wire costs no walk.
 */
#include "tests/support/generated_circuits.h"

#include <vector>

#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/support/circuit_builder.h"

namespace {

WireList* LastWire()
{
    // The list is circular through WLHead; when it holds no wire the head itself is returned, and
    // the first wire is linked after it.
    WireList* tail = WLHead;
    while (tail->Next != WLHead) tail = tail->Next;
    return tail;
}

// Appends after *tail in constant time: the circuits are long.
WireList* AppendWire(WireList** tail, ObjList* dev1, int pin1, ObjList* dev2, int pin2,
                     const std::vector<XY32>& points = {{0, 0}, {20, 0}})
{
    return *tail = AddWireAfter(*tail, dev1, pin1, dev2, pin2, points);
}

ObjList* PlaceSupply(int kind, const char* name, const char* net)
{
    ObjList* d = NewObject(AddTestLibEntry(kind, name, 1), 0, 0, 0);
    SetDeviceStrings(d, "", nullptr, nullptr, net, nullptr, nullptr, nullptr, nullptr);
    return d;
}

}  // namespace

// Makes 2n + 1 wires for n devices: a link and a joined stub for each, and the last link to
// ground. With no devices, power is wired straight to ground.
void BuildChainCircuit(int devices)
{
    ObjLib* part = AddTestLibEntry(100, "PART");
    ObjLib* sw = AddTestLibEntry(kKindSpstSwitch, "SPST");
    ObjList* power = PlaceSupply(kKindPower, "VCC", "VCC;");
    ObjList* ground = PlaceSupply(kKindGround, "GND", "GND;");
    WireList* tail = LastWire();
    ObjList* previous = power;
    int previousPin = 1;
    for (int i = 0; i < devices; ++i) {
        // Indexes 99, 199 and so on become switches, so a chain shorter than 100 has none.
        ObjList* d = NewObject(i % 100 == 99 ? sw : part, 0, 0, 0);
        if (d->Kind == kKindSpstSwitch)
            SetDeviceStrings(d, "S1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        WireList* link = AppendWire(&tail, previous, previousPin, d, 1);
        AppendWire(&tail, d, 1, nullptr, 0)->Join2 = link;
        previous = d;
        previousPin = 2;
    }
    AppendWire(&tail, previous, previousPin, ground, 1);
}

void BuildGridCircuit(int devices, int wires)
{
    ObjLib* res = AddTestLibEntry(20, "Resistor");
    std::vector<ObjList*> placed;
    for (int i = 0; i < devices; ++i) {
        ObjList* d = NewObject(res, (i % 100) * 40, (i / 100) * 40, 0);
        SetDeviceStrings(d, "10K", "R1", "", "", "", "", "", "");
        placed.push_back(d);
    }
    WireList* tail = LastWire();
    // Wire i joins device i to device 7i + 1, both modulo devices, which must not be 0 here. With
    // 100 devices, wire 20 runs from device 20 to 141 % 100 = 41.
    for (int i = 0; i < wires; ++i)
        AppendWire(&tail, placed[i % devices], 1, placed[(i * 7 + 1) % devices], 2,
                   {{i, i}, {i + 1, i - 1}, {i + 2, i - 2}});
}
