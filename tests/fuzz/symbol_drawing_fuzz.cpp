// Symbols from arbitrary bytes through the window-free drawing decisions:
// the control-record walk, the bounds, pin shapes, display contents and
// picture headers must stay inside their records and buffers whatever a
// damaged library entry or circuit holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "editor/control_records.h"
#include "editor/device_drawing.h"
#include "editor/editor_state.h"
#include "model/drawing_seam.h"
#include "model/picture_layout.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

// A cursor over the input that never fails: once the bytes run out every read gives zero, so even
// a very short input builds a complete symbol and device.
struct Input {
    const uint8_t* data;
    size_t size;
    // Takes up to four bytes in the machine's own order. With only the bytes 34 12 (hex) left, a
    // little-endian machine gets 0x1234, because the upper half of v stays zero.
    int32_t Int()
    {
        int32_t v = 0;
        const size_t n = size < 4 ? size : 4;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
    // Uses up a whole Int, so each small choice below costs four input bytes, not one.
    uint8_t Byte() { return static_cast<uint8_t>(Int() & 0xff); }
};

long long Sink;
// Reads every point the shape claims to have, so a PointCount larger than its array shows up under
// a memory checker. Adding to the global Sink keeps the reads from being optimised away.
void TouchShape(void*, const PrimitiveShape& s)
{
    for (int i = 0; i < s.PointCount; ++i) Sink += s.Points[i].x + s.Points[i].y;
    Sink += s.PenColour + s.BrushColour;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Runs once per process. A failure is remembered too, and every later input then returns at
    // once.
    static bool ready = EnsureNodeStateColumns(kMinNodeStateColumns);
    if (!ready) return 0;
    Input in{data, size};
    ObjLib* entry = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    static const int kKinds[] = {1, 6, 163, 166, 169, 171, 172, 177, 178, 195, 196, 205, 206, 218};
    entry->Kind = kKinds[in.Byte() % (sizeof kKinds / sizeof kKinds[0])];
    const int primitives = in.Byte() % 40;
    // link always addresses the pointer that ends the chain, so records keep their input order and
    // the first needs no special case. calloc leaves the last Next null.
    SymbolPrimitive** link = &entry->Primitives;
    for (int i = 0; i < primitives; ++i) {
        SymbolPrimitive* p = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
        p->Kind = in.Byte() % 24;
        p->Color = in.Int();
        for (XY32& pt : p->Points) pt = {in.Int() % 100000, in.Int() % 100000};
        // About half of the control records get a second point from the full 32-bit range instead
        // of the bounded one. The extra byte is read only for that kind.
        if (p->Kind == kPrimControl && (in.Byte() & 1)) p->Points[1] = {in.Int(), in.Int()};
        p->Count = in.Int();
        *link = p;
        link = &p->Next;
    }
    entry->PinCount = in.Byte() % 20;
    entry->Pins = static_cast<PinRecord*>(std::calloc(size_t(entry->PinCount) + 1, sizeof(PinRecord)));
    static const char kDirections[] = {'u', 'd', 'l', 'r', 'x', 'n', 'q'};
    for (int i = 0; i < entry->PinCount; ++i) {
        PinRecord& pin = entry->Pins[i];
        pin.X = in.Int() % 1000;
        pin.Y = in.Int() % 1000;
        pin.PlusPin = in.Byte() & 1 ? '+' : 0;
        pin.Direction = kDirections[in.Byte() % sizeof kDirections];
        // The OR keeps the first character from being NUL, so a chosen name has one or two
        // characters. The empty name comes only from the next line's choice.
        const char name[3] = {char(in.Byte() | 1), char(in.Byte()), 0};
        SetPinName(&pin, in.Byte() & 1 ? name : "");
    }
    // Copies the remaining bytes without consuming them, so the reads below use the same bytes
    // again. The vector owns the picture: it must outlive the PictureSize call, and the cleanup
    // must not free PictureBits.
    std::vector<unsigned char> picture(in.data, in.data + in.size);
    entry->PictureForm = in.Byte() % 3;
    entry->PictureBits = picture.empty() ? nullptr : picture.data();
    entry->PictureSize = int32_t(picture.size());

    ObjList* device = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
    device->Kind = entry->Kind;
    device->Lib = entry;
    device->Orientation = uint32_t(in.Int());
    const int words = in.Byte() % 80;
    device->State = words ? AllocInts(words) : nullptr;
    device->StateAlloc = device->StateCount = words;
    // Coordinates and the values that move them stay within what a drawing
    // sheet holds; indexes and counts take any value.
    for (int i = 0; i < words; ++i) device->State[i] = in.Int() % 100000;

    Rect32 bounds;
    GetSymbolBounds(device, entry, 0, 0, &bounds, 1, 1, 0, 1);
    GetSymbolBounds(nullptr, entry, 5, 5, &bounds, 0, 0, 1, 0);
    unsigned char pinPick[kPinPickSize] = {};
    PrimitiveRun run{in.Byte() % 24, 0, 0, SymbolColours{20, 10, 13, true}, 20, PrimitiveSink{nullptr, TouchShape}};
    // A device without state words is walked as a bare library symbol, while the calls after the
    // walk still get the device with its null State.
    SymbolWalk walk{&run, words ? device : nullptr, entry->Primitives, entry->PinCount, pinPick, false, false};
    WalkSymbolChain(&walk);
    int mode = run.Mode, nameMode = 0;
    ResolveDrawMode(device, entry, &mode, &nameMode);
    ChooseDeviceColour(entry, device);
    LitTestMode(entry, device, kDrawNormal);
    WriteDisplayContents(entry, device);
    RestoreAsciiDisplayPins(entry, device);
    for (int i = 0; i < entry->PinCount; ++i) {
        PinShape shape;
        GetPinShape(entry->Pins[i], 10, 10, 8, &shape);
        char number[16];
        FormatPinNumber(device, i, number, sizeof number);
    }
    int w, h;
    PictureSize(entry, &w, &h);

    std::free(device->State);
    std::free(device);
    // The names are separate blocks reached only through the pin array, so they go before it.
    for (int i = 0; i < entry->PinCount; ++i) std::free(entry->Pins[i].PinName);
    std::free(entry->Pins);
    FreePrimitiveList(entry->Primitives);
    std::free(entry);
    return 0;
}
