/*
 * Builds small circuits directly in the program's global lists from zero-filled nodes, so fields
 * not set here stay zero. A library entry comes first, devices are placed from it, and wires and
 * selections then refer to those devices by pointer. Library entries, devices, wires and texts
 * join lists that run in a circle through a head node, while wire points and the selection end in
 * null.
 */
#include "tests/support/circuit_builder.h"

#include <cstdlib>
#include <cstring>

#include "model/model_state.h"
#include "model/text_helpers.h"

namespace {

// An empty list must have its head pointing to itself, or the walk to the end never stops.
template <typename T>
void Link(T* head, T* item, ListEnd at)
{
    T* after = head;
    if (at == ListEnd::kLast)
        while (after->Next != head) after = after->Next;
    item->Next = after->Next;
    after->Next = item;
}

}  // namespace

// Pins are numbered from 1, so the array has one extra slot at index 0, which gets an empty name
// and direction 0.
ObjLib* AddTestLibEntry(int kind, const char* name, int pins)
{
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = kind;
    CopyString(e->Name, name);
    e->PinCount = pins + 1;
    e->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(e->PinCount), sizeof(PinRecord)));
    for (int i = 0; i < e->PinCount; ++i) {
        SetPinName(&e->Pins[i], "");
        e->Pins[i].Direction = i ? 'l' : 0;
    }
    // Row 0 holds the default pins, row 1 the pins of the one part.
    e->PinTableCount = 2 * pins + 1;
    e->PinTable = AllocInts(e->PinTableCount + 1);
    // With 3 pins, slots 1 to 3 and slots 4 to 6 both hold 1, 2, 3, and PinTableCount is 7.
    for (int i = 1; i <= pins; ++i) e->PinTable[i] = e->PinTable[pins + i] = i;
    LinkLibEntryLast(ObjLibHead, e);
    return e;
}

ObjList* PlaceLast(ObjLib* entry, int x, int y)
{
    ObjList* d = NewObject(entry, x, y, 0);
    if (!d) return nullptr;
    // Unlinks the new device by stepping over it, which relies on NewObject having put it first in
    // the list.
    OLHead->Next = d->Next;
    Link(OLHead, d, ListEnd::kLast);
    return d;
}

// The tail pointer addresses the link to fill next, so points keep their order and an empty vector
// gives null.
XYPair* MakePoints(const std::vector<XY32>& points)
{
    XYPair* first = nullptr;
    XYPair** tail = &first;
    for (const XY32& p : points) {
        XYPair* pair = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
        pair->X = p.x;
        pair->Y = p.y;
        *tail = pair;
        tail = &pair->Next;
    }
    return first;
}

// Passing WLHead as the node to follow puts the wire first. The devices themselves are not
// changed.
WireList* AddWireAfter(WireList* after, ObjList* dev1, int pin1, ObjList* dev2, int pin2,
                       const std::vector<XY32>& points)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    w->Dev1 = dev1;
    w->Pin1 = pin1;
    w->Dev2 = dev2;
    w->Pin2 = pin2;
    w->Points = MakePoints(points);
    w->Next = after->Next;
    after->Next = w;
    return w;
}

WireList* AddWire(ObjList* dev1, int pin1, ObjList* dev2, int pin2, const std::vector<XY32>& points,
                  ListEnd at)
{
    WireList* after = WLHead;
    if (at == ListEnd::kLast)
        while (after->Next != WLHead) after = after->Next;
    return AddWireAfter(after, dev1, pin1, dev2, pin2, points);
}

TextList* AddText(const char* text, int height, ListEnd at)
{
    TextList* t = static_cast<TextList*>(std::calloc(1, sizeof(TextList)));
    t->Font.Height = height;
    CopyString(t->Font.FaceName, "Arial");
    t->Length = static_cast<int32_t>(std::strlen(text));
    // The text is duplicated, so the caller's string need not outlive the call.
    t->Text = DuplicateText(text);
    Link(TLHead, t, at);
    return t;
}

TextList* AddMarkedText(const char* text, int height)
{
    TextList* t = AddText(text, height);
    t->Font.Italic = 1;
    t->Font.PitchAndFamily = 200;
    // The eight coordinates all differ, so a swapped or dropped one shows up in a comparison.
    t->HitRect = Rect32{1, 2, 3, 4};
    t->DrawRect = Rect32{5, 6, 7, 8};
    return t;
}

// Appends to the current selection in argument order; a device passed twice gets two nodes.
void SelectDevices(std::initializer_list<ObjList*> devices)
{
    // Starting at the address of the list pointer lets an empty selection be filled by the same
    // code.
    SelectionNode** next = &SelectedDevices;
    while (*next) next = &(*next)->Next;
    for (ObjList* d : devices) {
        *next = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
        (*next)->Item = d;
        next = &(*next)->Next;
    }
}
