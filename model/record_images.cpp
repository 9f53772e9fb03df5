/*
 * Packs records into fixed-size byte images and unpacks them again. Each Visit function names one
 * record's fields in file order, and the visitor passed to it decides what happens: Counter adds
 * up sizes at compile time, Writer stores bytes, Reader loads them. Encoders turn the record's
 * pointers into presence marks in a slot struct before the visit; decoders fill the plain fields
 * and either hand the slots back or null the pointers. Nothing checks the length of a buffer, so
 * callers must supply a full image.
 */
#include "model/record_images.h"

#include <cstring>

namespace {

// One pass over an image, shared by the encoder, the decoder and the
// compile-time size count, so the three can never disagree on a layout.
struct Counter {
    size_t at = 0;
    constexpr void I32(int32_t&) { at += 4; }
    constexpr void U32(uint32_t&) { at += 4; }
    constexpr void Rect(Rect32&) { at += 16; }
    constexpr void Char(char&) { at += 1; }
    constexpr void Chars(char*, size_t n) { at += n; }
};

struct Writer {
    unsigned char* out;
    size_t at = 0;
    void U32(uint32_t& v)
    {
        // Shifting puts the low byte first whatever the host's byte order: 0x01020304 goes out as
        // 04 03 02 01.
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<unsigned char>(v >> (8 * i));
    }
    void I32(int32_t& v)
    {
        // The cast keeps the bit pattern, so -1 is stored as four FF bytes and Reader::I32 gets -1
        // back.
        uint32_t u = static_cast<uint32_t>(v);
        U32(u);
    }
    void Rect(Rect32& r)
    {
        I32(r.left), I32(r.top), I32(r.right), I32(r.bottom);
    }
    void Char(char& c) { out[at++] = static_cast<unsigned char>(c); }
    void Chars(char* text, size_t n)
    {
        // A fixed text field: the text, NUL-padded; never past the field.
        const size_t length = strnlen(text, n);
        std::memcpy(out + at, text, length);
        // With n = 8 and a text of 3 characters, 3 bytes are copied and 5 zeroed, so whatever
        // followed the terminator in memory stays out of the image. A text that fills the field is
        // stored without a terminator.
        std::memset(out + at + length, 0, n - length);
        at += n;
    }
};

struct Reader {
    const unsigned char* in;
    size_t at = 0;
    void U32(uint32_t& v)
    {
        // The bytes are OR-ed in, so the old value must go first; I32 relies on this when it
        // passes an uninitialised word.
        v = 0;
        // The cast comes before the shift because a byte would otherwise promote to int, and 0x80
        // or more shifted by 24 would run into the sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at++]) << (8 * i);
    }
    void I32(int32_t& v)
    {
        uint32_t u;
        U32(u);
        v = static_cast<int32_t>(u);
    }
    void Rect(Rect32& r)
    {
        I32(r.left), I32(r.top), I32(r.right), I32(r.bottom);
    }
    void Char(char& c) { c = static_cast<char>(in[at++]); }
    void Chars(char* text, size_t n)
    {
        // A field without a terminator gets one in its last byte.
        std::memcpy(text, in + at, n);
        // Needs n of at least 1; the last byte is overwritten even when the field was full.
        text[n - 1] = '\0';
        at += n;
    }
};

// The order of these calls is the file layout. Swapping two fields of equal size still passes the
// size asserts below but changes the format, so move nothing. Pointers go through the slots as 4
// bytes each, which keeps the image independent of the host's pointer width.
template <class V>
constexpr void VisitLib(V& v, ObjLib& e, LibImageSlots& s)
{
    v.I32(e.Kind);
    v.I32(e.RefX), v.I32(e.RefY);
    v.Chars(e.Name, kNameSize);
    v.I32(e.PinsInUse), v.I32(e.PinCount);
    v.U32(s.Pins);
    v.I32(e.Source), v.I32(e.ElementClass), v.I32(e.PictureForm);
    v.U32(s.PictureBits);
    v.I32(e.PictureExtX), v.I32(e.PictureExtY);
    v.U32(s.Metafile), v.U32(s.Primitives);
    v.U32(e.Flags);
    v.Rect(e.LabelRect), v.I32(e.LabelText);
    v.Rect(e.DesignationRect), v.I32(e.DesignationText);
    v.Rect(e.DescriptionRect), v.I32(e.DescriptionText);
    v.I32(e.BusDataText), v.I32(e.SpiceDataText);
    v.U32(s.Strings);
    v.I32(e.PinTableCount), v.U32(s.PinTable);
    v.Chars(e.Prefix, kPrefixSize);
    v.Char(e.SpiceLetter), v.Char(e.Spare1);
    v.I32(e.Reserved1), v.I32(e.HelpTopic), v.I32(e.FaultText), v.I32(e.Reserved2);
    v.I32(e.PartsPerPackage), v.I32(e.PartNumber), v.I32(e.PackageNumber), v.I32(e.Reserved3);
    v.I32(e.SimCodeCount), v.U32(s.SimCode);
    v.I32(e.MacroLock), v.I32(e.ParametersText), v.I32(e.PackageText), v.I32(e.Reserved4);
    v.I32(e.UserLibPos);
    v.I32(e.ExtIntCount), v.U32(s.ExtInts);
    v.I32(e.ExtRealCount), v.U32(s.ExtReals);
    v.I32(e.ExtTextCount), v.U32(s.ExtTexts);
    v.U32(s.Next);
}

// Follows the same rules as VisitLib, but the field order differs from the library entry's, so the
// two cannot share one function.
template <class V>
constexpr void VisitDevice(V& v, ObjList& d, DeviceImageSlots& s)
{
    v.I32(d.Kind), v.U32(s.Lib);
    v.I32(d.X), v.I32(d.Y), v.I32(d.Delay), v.I32(d.StateCount);
    v.U32(s.State), v.U32(s.DataBytes);
    v.I32(d.MacroId);
    v.Chars(d.Name, kNameSize);
    v.I32(d.Level), v.U32(s.CopyLink);
    v.U32(d.Flags), v.U32(d.Orientation);
    v.Rect(d.LabelRect), v.I32(d.LabelText);
    v.Rect(d.DesignationRect), v.I32(d.DesignationText);
    v.Rect(d.DescriptionRect), v.I32(d.DescriptionText);
    v.I32(d.BusDataText), v.I32(d.SpiceDataText);
    v.U32(s.Strings);
    v.I32(d.PinTableCount), v.U32(s.PinTable);
    v.Chars(d.Prefix, kPrefixSize);
    v.Char(d.SpiceLetter), v.Char(d.Spare1);
    v.I32(d.Reserved1), v.I32(d.Reserved2), v.I32(d.FaultText), v.U32(d.Status);
    v.I32(d.PartsPerPackage), v.I32(d.PartNumber), v.I32(d.PackageNumber), v.I32(d.Reserved3);
    v.I32(d.AuxCount), v.U32(s.Aux);
    v.I32(d.MacroLock), v.I32(d.ParametersText), v.I32(d.PackageText), v.I32(d.SimVar);
    v.I32(d.ExtIntCount), v.U32(s.ExtInts);
    v.I32(d.ExtRealCount), v.U32(s.ExtReals);
    v.I32(d.ExtTextCount), v.U32(s.ExtTexts);
    v.U32(s.Next);
}

struct PinSlots {
    uint32_t Name, PartPins;
};

template <class V>
constexpr void VisitPin(V& v, PinRecord& p, PinSlots& s)
{
    v.I32(p.X), v.I32(p.Y);
    v.Char(p.PlusPin), v.Char(p.Spare1);
    v.U32(s.Name);
    v.Char(p.Direction), v.Char(p.Spare2);
    v.U32(s.PartPins);
}

template <class V>
constexpr void VisitPrimitive(V& v, SymbolPrimitive& p, uint32_t& next)
{
    v.I32(p.Kind), v.I32(p.Color);
    // The size assert holds this array to four points: 4 + 4 + 4 * 8 + 4 + 4 = 48 bytes.
    for (XY32& point : p.Points) v.I32(point.x), v.I32(point.y);
    v.I32(p.Count);
    v.U32(next);
}

struct WireSlots {
    uint32_t Dev1, Dev2, Join1, Join2, Points, CopyLink, Next;
};

// Fourteen 4-byte fields, seven of them pointer slots, make the 56 bytes.
template <class V>
constexpr void VisitWire(V& v, WireList& w, WireSlots& s)
{
    v.I32(w.Pin1), v.I32(w.Pin2), v.I32(w.Node), v.I32(w.Level), v.I32(w.MacroId);
    v.U32(s.Dev1), v.U32(s.Dev2), v.U32(s.Join1), v.U32(s.Join2), v.U32(s.Points);
    v.U32(s.CopyLink);
    v.U32(w.Flags);
    v.I32(w.SavedNode);
    v.U32(s.Next);
}

template <class V>
constexpr void VisitPoint(V& v, XYPair& p, uint32_t& next)
{
    v.I32(p.X), v.I32(p.Y), v.U32(next);
}

// The empty record and slots only give the visitor something to bind its references to; Counter
// never reads them. They are value-initialised so that the function can run at compile time.
constexpr size_t LibImageBytes()
{
    Counter c;
    ObjLib e{};
    LibImageSlots s{};
    VisitLib(c, e, s);
    return c.at;
}
constexpr size_t DeviceImageBytes()
{
    Counter c;
    ObjList d{};
    DeviceImageSlots s{};
    VisitDevice(c, d, s);
    return c.at;
}
constexpr size_t PinImageBytes()
{
    Counter c;
    PinRecord p{};
    PinSlots s{};
    VisitPin(c, p, s);
    return c.at;
}
constexpr size_t PrimitiveImageBytes()
{
    Counter c;
    SymbolPrimitive p{};
    uint32_t next = 0;
    VisitPrimitive(c, p, next);
    return c.at;
}
constexpr size_t WireImageBytes()
{
    Counter c;
    WireList w{};
    WireSlots s{};
    VisitWire(c, w, s);
    return c.at;
}
constexpr size_t PointImageBytes()
{
    Counter c;
    XYPair p{};
    uint32_t next = 0;
    VisitPoint(c, p, next);
    return c.at;
}

// Adding, dropping or resizing a field in a Visit function stops the build here until the size
// constant agrees.
static_assert(LibImageBytes() == kLibImageSize, "library entry image must be 254 bytes");
static_assert(DeviceImageBytes() == kDeviceImageSize, "device image must be 242 bytes");
static_assert(PinImageBytes() == kPinImageSize, "pin image must be 20 bytes");
static_assert(PrimitiveImageBytes() == kPrimitiveImageSize, "primitive image must be 48 bytes");
static_assert(WireImageBytes() == kWireImageSize, "wire image must be 56 bytes");
static_assert(PointImageBytes() == kPointImageSize, "point image must be 12 bytes");

// Only the fact that a block exists goes into a slot, never its address, so equal records give
// equal images in every run.
uint32_t Present(const void* p)
{
    return p ? 1u : 0u;
}

}  // namespace

// The offset becomes the reader's start position; four bytes from there must lie inside the image.
int32_t GetImage32(const unsigned char* image, size_t offset)
{
    Reader r{image, offset};
    int32_t v;
    r.I32(v);
    return v;
}

void PutImage32(unsigned char* image, size_t offset, int32_t value)
{
    Writer w{image, offset};
    w.I32(value);
}

void EncodeLibImage(const ObjLib& entry, unsigned char* image)
{
    // Visitors take non-const references because Reader shares them, so a copy is visited. It is
    // shallow: its pointers still belong to the entry and are not freed here.
    ObjLib e = entry;
    LibImageSlots s{};
    s.Pins = Present(e.Pins);
    // In picture form 1 this slot carries the map mode itself: mode 8 is stored as 8. Other forms
    // store 0 or 1 for the picture bits.
    s.PictureBits = e.PictureForm == 1 ? static_cast<uint32_t>(e.PictureMapMode) : Present(e.PictureBits);
    s.Metafile = Present(e.Metafile);
    s.Primitives = Present(e.Primitives);
    s.Strings = Present(e.Strings);
    s.PinTable = Present(e.PinTable);
    s.SimCode = Present(e.SimCode);
    s.ExtInts = Present(e.ExtInts);
    s.ExtReals = Present(e.ExtReals);
    s.ExtTexts = Present(e.ExtTexts);
    s.Next = 0;
    Writer w{image};
    VisitLib(w, e, s);
}

// The entry's own pointers are left as they were; the caller learns from the slots which blocks
// were present and sets the pointers itself.
void DecodeLibImage(const unsigned char* image, ObjLib* entry, LibImageSlots* slots)
{
    Reader r{image};
    VisitLib(r, *entry, *slots);
    // Undoes the special use of the slot in EncodeLibImage; in other forms PictureMapMode keeps
    // its former value.
    if (entry->PictureForm == 1) entry->PictureMapMode = static_cast<int32_t>(slots->PictureBits);
}

void EncodeDeviceImage(const ObjList& device, unsigned char* image)
{
    ObjList d = device;
    DeviceImageSlots s{};
    s.Lib = Present(d.Lib);
    s.State = Present(d.State);
    s.DataBytes = Present(d.DataBytes);
    s.Strings = Present(d.Strings);
    s.PinTable = Present(d.PinTable);
    s.ExtInts = Present(d.ExtInts);
    s.ExtReals = Present(d.ExtReals);
    s.ExtTexts = Present(d.ExtTexts);
    // The copy link, the aux array and the list link are never stored.
    Writer w{image};
    VisitDevice(w, d, s);
}

// As with library entries, the device's pointers, Next included, are not touched.
void DecodeDeviceImage(const unsigned char* image, ObjList* device, DeviceImageSlots* slots)
{
    Reader r{image};
    VisitDevice(r, *device, *slots);
}

void EncodePinImage(const PinRecord& pin, unsigned char* image)
{
    PinRecord p = pin;
    PinSlots s{};
    Writer w{image};
    VisitPin(w, p, s);
}

void DecodePinImage(const unsigned char* image, PinRecord* pin)
{
    PinSlots s{};
    Reader r{image};
    VisitPin(r, *pin, s);
    // Overwritten without being freed, so the record passed in must not own a name or part pins
    // yet.
    pin->PinName = nullptr;
    pin->PartPins = nullptr;
}

void EncodePrimitiveImage(const SymbolPrimitive& primitive, unsigned char* image)
{
    SymbolPrimitive p = primitive;
    uint32_t next = 0;
    Writer w{image};
    VisitPrimitive(w, p, next);
}

void DecodePrimitiveImage(const unsigned char* image, SymbolPrimitive* primitive)
{
    uint32_t next = 0;
    Reader r{image};
    VisitPrimitive(r, *primitive, next);
    primitive->Next = nullptr;
}

void EncodeWireImage(const WireList& wire, unsigned char* image)
{
    WireList w = wire;
    WireSlots s{};
    // The point list is the one block a wire image marks; the remaining slots stay 0.
    s.Points = Present(w.Points);
    Writer out{image};
    VisitWire(out, w, s);
}

void DecodeWireImage(const unsigned char* image, WireList* wire)
{
    WireSlots s{};
    Reader r{image};
    VisitWire(r, *wire, s);
    wire->Dev1 = wire->Dev2 = nullptr;
    wire->Join1 = wire->Join2 = nullptr;
    wire->Points = nullptr;
    wire->CopyLink = nullptr;
    wire->Next = nullptr;
}

void EncodePointImage(const XYPair& point, unsigned char* image)
{
    XYPair p = point;
    // Marks whether another point follows. DecodePointImage drops the mark, so a caller that needs
    // it reads bytes 8 to 11 of the image.
    uint32_t next = Present(point.Next);
    Writer w{image};
    VisitPoint(w, p, next);
}

void DecodePointImage(const unsigned char* image, XYPair* point)
{
    uint32_t next = 0;
    Reader r{image};
    VisitPoint(r, *point, next);
    point->Next = nullptr;
}
