#include "tests/support/generated_circuits.h"

#include <cstdlib>
#include <vector>

#include "model/model_state.h"
#include "model/records.h"
#include "tests/support/test_entries.h"

namespace {

WireList* AppendWire(WireList** tail, ObjList* dev1, int pin1, ObjList* dev2, int pin2)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    w->Dev1 = dev1;
    w->Pin1 = pin1;
    w->Dev2 = dev2;
    w->Pin2 = pin2;
    w->Next = WLHead;
    (*tail)->Next = w;
    *tail = w;
    return w;
}

WireList* LastWire()
{
    WireList* tail = WLHead;
    while (tail->Next != WLHead) tail = tail->Next;
    return tail;
}

XYPair* Point(int x, int y, XYPair* next)
{
    XYPair* p = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
    p->X = x;
    p->Y = y;
    p->Next = next;
    return p;
}

ObjList* PlaceSupply(int kind, const char* name, const char* net)
{
    ObjList* d = NewObject(AddTestLibEntry(kind, name, 1), 0, 0, 0);
    SetDeviceStrings(d, "", nullptr, nullptr, net, nullptr, nullptr, nullptr, nullptr);
    return d;
}

}  // namespace

void BuildChainCircuit(int devices)
{
    ObjLib* part = AddTestLibEntry(100, "PART");
    ObjLib* sw = AddTestLibEntry(165, "SPST");
    ObjList* power = PlaceSupply(167, "VCC", "VCC;");
    ObjList* ground = PlaceSupply(168, "GND", "GND;");
    WireList* tail = LastWire();
    ObjList* previous = power;
    int previousPin = 1;
    for (int i = 0; i < devices; ++i) {
        ObjList* d = NewObject(i % 100 == 99 ? sw : part, 0, 0, 0);
        if (d->Kind == 165) SetDeviceStrings(d, "S1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        WireList* link = AppendWire(&tail, previous, previousPin, d, 1);
        link->Points = Point(0, 0, Point(20, 0, nullptr));
        WireList* spur = AppendWire(&tail, d, 1, nullptr, 0);
        spur->Points = Point(0, 0, Point(20, 0, nullptr));
        spur->Join2 = link;
        previous = d;
        previousPin = 2;
    }
    AppendWire(&tail, previous, previousPin, ground, 1)->Points = Point(0, 0, Point(20, 0, nullptr));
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
    for (int i = 0; i < wires; ++i) {
        WireList* w = AppendWire(&tail, placed[i % devices], 1, placed[(i * 7 + 1) % devices], 2);
        w->Points = Point(i, i, Point(i + 1, i - 1, Point(i + 2, i - 2, nullptr)));
    }
}
