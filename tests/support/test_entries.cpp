/*
 * Makes library entries and wires from zeroed memory, fills them in and links them at the end of
 * the program's lists, which must exist before either function is called.
 */
#include "tests/support/test_entries.h"

#include <cstdlib>

#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

ObjLib* AddTestLibEntry(int kind, const char* name, int pins)
{
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = kind;
    CopyString(e->Name, name);
    // Pins count from 1, so the array has one slot more for index 0, which gets no direction.
    e->PinCount = pins + 1;
    e->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(e->PinCount), sizeof(PinRecord)));
    for (int i = 0; i < e->PinCount; ++i) {
        SetPinName(&e->Pins[i], "");
        e->Pins[i].Direction = i ? 'l' : 0;
    }
    // Row 0 holds the default pins, row 1 the pins of the one part.
    e->PinTableCount = 2 * pins + 1;
    // With two pins PinTableCount is 5, and indices 1 to 4 hold 1, 2, 1, 2.
    e->PinTable = AllocInts(e->PinTableCount + 1);
    for (int i = 1; i <= pins; ++i) e->PinTable[i] = e->PinTable[pins + i] = i;
    LinkLibEntryLast(ObjLibHead, e);
    return e;
}

WireList* AddTestWire(const std::vector<std::pair<int, int>>& points)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    // tail is the link to fill next, which keeps the points in order and leaves Points null when
    // there are none.
    XYPair** tail = &w->Points;
    for (const auto& p : points) {
        XYPair* xy = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
        xy->X = p.first, xy->Y = p.second;
        *tail = xy;
        tail = &xy->Next;
    }
    WireList* last = WLHead;
    while (last->Next != WLHead) last = last->Next;
    w->Next = WLHead;
    last->Next = w;
    return w;
}
