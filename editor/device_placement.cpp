/*
 * Readies library entries for placing, marks the parts of a placed macro, takes a new device back
 * out, and makes the loose device used as an outline. The device, wire and text lists are rings
 * whose head is no item: an empty list's head points at itself, and a walk ends on reaching the
 * head again. AdoptMacroBody relies on this, taking everything behind the given last items as new,
 * so those have to be fetched before the body is appended. Parts inside a macro get Level -1,
 * which GetListsBounds leaves out.
 */
#include "editor/device_placement.h"

#include <cstdlib>

#include "editor/editor_seam.h"
#include "editor/undo.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

constexpr char kBlankPinName[] = "    ";
constexpr int32_t kSymbolColour = 5;
constexpr int32_t kMacroColour = 7;
constexpr int32_t kLastDisplayColour = 9;

// The pin numbered last is included, and the range is cut off at the entry's PinCount.
void BlankPins(ObjLib* entry, int first, int last)
{
    for (int n = first; n <= last && n < entry->PinCount; ++n)
        if (entry->Pins) SetPinName(&entry->Pins[n], kBlankPinName);
}

template <typename T>
T* LastOf(T* head)
{
    // An empty ring gives back its head, and linking a new item behind that works the same way.
    // The ring must be closed, since the walk ends only at head.
    if (!head) return nullptr;
    T* last = head;
    while (last->Next != head) last = last->Next;
    return last;
}

void AppendTraceBuffer()
{
    TraceBuffer* trace = NewTraceBuffer();
    if (!trace || !TraceListHead) {
        // Without a list nobody would own the new buffer, so it is freed here; free accepts the
        // null of a failed allocation.
        std::free(trace);
        return;
    }
    TraceBuffer* last = LastOf(TraceListHead);
    trace->Next = TraceListHead;
    last->Next = trace;
}

}  // namespace

void RecolourMacroSymbol(ObjLib* entry)
{
    if (!entry) return;
    const int32_t colour = entry->Source == kSourceUserSymbol ? kSymbolColour : kMacroColour;
    for (SymbolPrimitive* p = entry->Primitives; p; p = p->Next) {
        if (p->Kind == kPrimControl) continue;
        const int32_t code = p->Color & kColorCodeMask;
        // Codes 1 to 9 all become the one colour and keep their fill bit; 0 and codes above 9
        // stay. Both new colours lie within 1 to 9, so a symbol can be recoloured again.
        if (code >= 1 && code <= kLastDisplayColour) p->Color = (p->Color & kColorFilled) | colour;
    }
}

void PrepareEntryForPlacement(ObjLib* entry)
{
    if (!entry) return;
    // The blanked ranges take in the pins that WriteDisplayContents fills later, so the library's
    // pin names do not stand there as contents.
    switch (entry->Kind) {
    case kKindMacro:
        if (entry->Source & 0x2) RecolourMacroSymbol(entry);
        break;
    case kKindAsciiDisplay:
        BlankPins(entry, 9, 24);
        break;
    case kKindInputConnector:
    case kKindOutputConnector:
        BlankPins(entry, 2, 3);
        break;
    case kKindMultimeter:
        BlankPins(entry, 5, 7);
        break;
    default:
        break;
    }
}

int SnapToGridLine(int value, int grid)
{
    if (grid <= 0) return value;
    const int r = value % grid;
    // Exactly half goes down: with a grid of 8, 12 becomes 8 and 13 becomes 16.
    return r > grid / 2 ? value + grid - r : value - r;
}

// The grid belongs to the circuit, not the window, so the scroll is added before snapping and
// taken off after: 10 with scroll 5 and grid 8 goes 15, 16, 11.
int SnapWindowCoordinate(int value, int scroll, int grid) { return SnapToGridLine(value + scroll, grid) - scroll; }

ObjList* AdoptMacroBody(ObjLib* entry, ObjList* lastDevice, WireList* lastWire, TextList* lastText, uint32_t o)
{
    // Nothing behind lastDevice means no body was added, and the instance counter is left as it
    // was.
    if (!OLHead || !lastDevice || lastDevice->Next == OLHead) return nullptr;
    ++MacroInstanceCounter;
    ObjList* own = lastDevice->Next;
    // The first new device stands for the whole macro at Level 0; the rest become its inside at
    // Level -1, tied to it by the same MacroId.
    own->Level = 0;
    own->MacroId = MacroInstanceCounter;
    if (own->Kind == kKindMacro) RecolourMacroSymbol(own->Lib);
    own->Flags = entry->Flags;
    own->Orientation = o;
    CopyLibEntryToDevice(own, entry);
    for (ObjList* d = own->Next; d != OLHead; d = d->Next) {
        d->Level = -1;
        d->MacroId = MacroInstanceCounter;
        // Each probe inside the body needs a trace buffer of its own.
        if (d->Kind == kKindProbe) AppendTraceBuffer();
    }
    if (lastWire)
        for (WireList* w = lastWire->Next; w != WLHead; w = w->Next) {
            w->Level = -1;
            w->MacroId = MacroInstanceCounter;
        }
    if (lastText)
        for (TextList* t = lastText->Next; t != TLHead; t = t->Next) {
            t->Level = -1;
            t->MacroId = MacroInstanceCounter;
        }
    return own;
}

void RemoveNewDevice(ObjList* device)
{
    if (!device || !OLHead) return;
    // The second test keeps the head of the trace ring from being freed when no other buffer is
    // left.
    if (device->Kind == kKindProbe && TraceListHead && TraceListHead->Next != TraceListHead) {
        TraceBuffer* first = TraceListHead->Next;
        TraceListHead->Next = first->Next;
        std::free(first);
    }
    // Erasing and dropping the undo records both use the device, so they come before it is freed.
    EditorWindow.DrawDevice(device, kDrawErase);
    ForgetUndoRecordsOf(device, nullptr, nullptr);
    if (OLHead->Next == device) {
        OLHead->Next = device->Next;
        FreeObject(device);
    } else {
        DeleteDevice(device);
    }
}

// The device is never linked into the circuit's lists; the caller owns it and gives it back
// through FreeOutlineDevice.
ObjList* MakeOutlineDevice(ObjLib* entry, uint32_t orientation)
{
    if (!entry) return nullptr;
    ObjList* d = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
    if (!d) return nullptr;
    d->Kind = entry->Kind;
    d->Lib = entry;
    d->Orientation = orientation;
    CopyLibEntryToDevice(d, entry);
    // Zeroed state words: the outline shows the symbol at rest.
    if (!d->State) {
        d->State = AllocInts(kMinStateWords + 1);
        d->StateAlloc = d->State ? kMinStateWords + 1 : 0;
        d->StateCount = d->State ? kMinStateWords : 0;
    }
    return d;
}

void FreeOutlineDevice(ObjList* device) { FreeObject(device); }

// With nothing to measure, left and top stay 32767 and right and bottom 0, so left greater than
// right tells the caller that the lists were empty.
void GetListsBounds(TextList* texts, ObjList* devices, WireList* wires, int* l, int* t, int* r, int* b)
{
    *l = *t = 32767;
    *r = *b = 0;
    auto widen = [&](const Rect32& rect) {
        if (rect.left < *l) *l = rect.left;
        if (rect.top < *t) *t = rect.top;
        if (rect.right > *r) *r = rect.right;
        if (rect.bottom > *b) *b = rect.bottom;
    };
    if (texts)
        for (TextList* x = texts->Next; x != texts; x = x->Next)
            if (x->Level != -1 && !(x->Flags & kFlagDeleted)) widen(x->DrawRect);
    if (devices)
        for (ObjList* d = devices->Next; d != devices; d = d->Next) {
            if (d->Level == -1 || (d->Flags & kFlagDeleted) || !d->Lib) continue;
            Rect32 rect;
            GetSymbolBounds(d, d->Lib, d->X, d->Y, &rect, 1, 0, 1, 1);
            widen(rect);
        }
    if (wires)
        for (WireList* w = wires->Next; w != wires; w = w->Next) {
            if (w->Level == -1 || (w->Flags & kWireDeleted)) continue;
            // Each point counts as a rectangle without size, so bends widen the bounds as well as
            // ends.
            for (const XYPair* p = w->Points; p; p = p->Next) widen(Rect32{p->X, p->Y, p->X, p->Y});
        }
}

// These give the head for an empty list and null when there is no list; AdoptMacroBody skips wires
// or texts when given null.
ObjList* LastDevice() { return LastOf(OLHead); }
WireList* LastWire() { return LastOf(WLHead); }
TextList* LastText() { return LastOf(TLHead); }
