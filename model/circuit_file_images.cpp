/*
 * Turns records into fixed byte images and back by running one visitor template per record with
 * either a Writer or a Reader. The visitor passes the fields in file order and the codec object
 * keeps the position, so the order of calls is the layout: a field added, dropped or moved shifts
 * what follows it. Encoders work on a copy, because visitors take fields by reference and store
 * converted values back. Decoders fill the caller's record in place.
 */
#include "model/circuit_file_images.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "model/circuit_settings.h"

namespace {

// One pass over an image, shared by the encoder and the decoder so the two
// can never disagree on a layout. A decoder stops at the image's size: the
// fields past the end of an older, shorter image keep what they had.
struct Writer {
    unsigned char* out;
    size_t size;
    size_t at = 0;
    // Lowest byte first, whatever the machine's own order: 0x12345678 is written as 78 56 34 12.
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<unsigned char>(v >> (8 * i));
    }
    // Takes a reference it does not change, so that a visitor can make the same call on a Reader,
    // which does.
    void I32(int32_t& v) { U32(static_cast<uint32_t>(v)); }
    void F32(float& v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void F64(double& v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        // The low half goes first, which keeps all eight bytes little-endian; Reader::F64 relies
        // on this order.
        U32(static_cast<uint32_t>(bits));
        U32(static_cast<uint32_t>(bits >> 32));
    }
    void U8(uint8_t& v) { out[at++] = v; }
    void Rect(Rect32& r) { I32(r.left), I32(r.top), I32(r.right), I32(r.bottom); }
    void Chars(char* text, size_t n)
    {
        // The text may fill the field with no terminator; the rest of the field is zeroed so that
        // no stray memory reaches the file.
        const size_t length = strnlen(text, n);
        std::memcpy(out + at, text, length);
        std::memset(out + at + length, 0, n - length);
        at += n;
    }
    void Slot() { U32(0); }
    // The offset must not lie before the current position, or the unsigned difference would wrap
    // to a huge length.
    void PadTo(size_t offset)
    {
        std::memset(out + at, 0, offset - at);
        at = offset;
    }
    bool Has(size_t) const { return true; }
};

struct Reader {
    const unsigned char* in;
    size_t size;
    size_t at = 0;
    // The size is not checked here: an image must hold the fields a visitor reads before it asks
    // Has.
    uint32_t Get()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at++]) << (8 * i);
        return v;
    }
    void I32(int32_t& v) { v = static_cast<int32_t>(Get()); }
    void F32(float& v)
    {
        const uint32_t bits = Get();
        std::memcpy(&v, &bits, 4);
    }
    void F64(double& v)
    {
        const uint64_t low = Get();
        const uint64_t bits = low | (static_cast<uint64_t>(Get()) << 32);
        std::memcpy(&v, &bits, 8);
    }
    void U8(uint8_t& v) { v = in[at++]; }
    void Rect(Rect32& r) { I32(r.left), I32(r.top), I32(r.right), I32(r.bottom); }
    void Chars(char* text, size_t n)
    {
        // A field without a terminator gets one in its last byte.
        std::memcpy(text, in + at, n);
        text[n - 1] = '\0';
        at += n;
    }
    void Slot() { at += 4; }
    void PadTo(size_t offset) { at = offset; }
    bool Has(size_t end) const { return end <= size; }
};

template <class V>
void VisitTextItem(V& v, TextList& t)
{
    FontRecord& f = t.Font;
    v.I32(f.Height), v.I32(f.Width), v.I32(f.Escapement), v.I32(f.Orientation), v.I32(f.Weight);
    v.U8(f.Italic), v.U8(f.Underline), v.U8(f.StrikeOut), v.U8(f.CharSet);
    v.U8(f.OutPrecision), v.U8(f.ClipPrecision), v.U8(f.Quality), v.U8(f.PitchAndFamily);
    v.Chars(f.FaceName, sizeof f.FaceName);
    v.I32(t.Level);
    // The codecs know only signed words, so an unsigned field travels through a signed local and
    // is stored back; when writing, that changes only the copy.
    int32_t flags = static_cast<int32_t>(t.Flags);
    v.I32(flags);
    t.Flags = static_cast<uint32_t>(flags);
    v.I32(t.MacroId), v.I32(t.Length);
    v.Rect(t.HitRect), v.Rect(t.DrawRect);
    v.Slot(), v.Slot();
}

template <class V>
void VisitTitleBlock(V& v, TitleBlockRecord& t)
{
    v.I32(t.Mode);
    for (char* text : t.Texts) v.Chars(text, kTitleTextSize);
}

template <class V>
void VisitAnalysis(V& v, AnalysisSettingsRecord& a)
{
    // The place of the SPICE options pointer; without this slot the fields after it would be read
    // four bytes early.
    v.Slot();
    v.I32(a.Analyses), v.I32(a.Flags), v.I32(a.MeterMode);
    v.Chars(a.ReservedName1, 16), v.Chars(a.ReservedName2, 16), v.Chars(a.Sweep1Source, 16);
    v.F32(a.Sweep1Start), v.F32(a.Sweep1Stop), v.F32(a.Sweep1Step);
    v.Chars(a.Sweep2Source, 16);
    v.F32(a.Sweep2Start), v.F32(a.Sweep2Stop), v.F32(a.Sweep2Step);
    v.I32(a.AcSweepType), v.I32(a.AcPoints), v.F32(a.AcStart), v.F32(a.AcStop);
    v.F32(a.TranStep), v.F32(a.TranStop), v.F32(a.TranStart), v.F32(a.TranMaxStep);
    v.F32(a.TranFifth);
    v.Chars(a.ReservedName3, 16), v.Chars(a.ReservedName4, 16);
    for (int32_t& i : a.ReservedInt1) v.I32(i);
    for (float& r : a.ReservedReal1) v.F32(r);
    v.Chars(a.ReservedName5, 16), v.Chars(a.ReservedName6, 16);
    for (int32_t& i : a.ReservedInt2) v.I32(i);
    for (float& r : a.ReservedReal2) v.F32(r);
    v.Chars(a.ReservedName7, 16);
    for (int32_t& i : a.ReservedInt3) v.I32(i);
    for (float& r : a.ReservedReal3) v.F32(r);
}

template <class V>
void VisitPlotWindow(V& v, PlotWindow& w)
{
    // The file keeps a window as a number. When writing, the number comes from the record; when
    // reading, this first value is overwritten before it is turned back into a window.
    int32_t number = PlotWindowNumber(w.window);
    int32_t flags = static_cast<int32_t>(w.flags);
    v.I32(number), v.I32(flags);
    w.window = PlotWindowFromNumber(number);
    w.flags = static_cast<uint32_t>(flags);
    v.I32(w.zoomX), v.I32(w.zoomY), v.I32(w.panX), v.I32(w.panY);
    v.Rect(w.oldPlotArea), v.Rect(w.windowRect);
    for (PlotPoint* p : {&w.cursorA, &w.cursorB, &w.cursorC, &w.cursorD, &w.refPoint}) v.I32(p->x), v.I32(p->y);
    for (double* c : {&w.valueA, &w.valueB, &w.valueC, &w.valueD, &w.spanX, &w.spanY}) v.F64(*c);
    // The two caption links.
    v.Slot(), v.Slot();
    int32_t display = static_cast<int32_t>(w.displayFlags);
    v.I32(display), v.I32(w.activeCursor);
    w.displayFlags = static_cast<uint32_t>(display);
    // The plot, reference-trace, saved-trace and live-trace links.
    v.Slot(), v.Slot(), v.Slot(), v.Slot();
    // The fields so far take 176 bytes, so 100 are skipped or zeroed to reach 276, where the older
    // image ends.
    v.PadTo(kOldPlotWindowImageSize);
    // For a 276-byte image 316 <= 276 fails, and the three newer fields keep what the decoder put
    // there beforehand.
    if (!v.Has(kPlotWindowImageSize)) return;
    int32_t scale = static_cast<int32_t>(w.scaleMode);
    v.I32(scale), v.F32(w.unitsPerDivX), v.F32(w.unitsPerDivY);
    w.scaleMode = static_cast<uint32_t>(scale);
    v.PadTo(kPlotWindowImageSize);
}

template <class V>
void VisitSavedTrace(V& v, SavedTrace& t, int32_t& device, int32_t& wire)
{
    int32_t colour = static_cast<int32_t>(t.userColour);
    v.I32(t.probePoint.x), v.I32(t.probePoint.y), v.I32(colour);
    t.userColour = static_cast<uint32_t>(colour);
    v.I32(t.node), v.I32(t.xOffset), v.I32(t.yOffset), v.I32(t.part);
    v.I32(device), v.I32(wire);
    v.Slot();
    // The fields above take exactly 40 bytes, the whole of an older image; the two reals bring the
    // newer one to 48.
    if (!v.Has(kSavedTraceImageSize)) return;
    v.F32(t.traceUnitsX), v.F32(t.traceUnitsY);
}

}  // namespace

void EncodeTextItemImage(const TextList& item, unsigned char* image)
{
    // The copy is shallow: its pointers still belong to the item, and nothing here frees or
    // follows them.
    TextList t = item;
    Writer w{image, kTextItemImageSize};
    VisitTextItem(w, t);
}

void DecodeTextItemImage(const unsigned char* image, TextList* item)
{
    Reader r{image, kTextItemImageSize};
    VisitTextItem(r, *item);
    // The visitor skips both slots without touching these members, so they are cleared here.
    item->Text = nullptr;
    item->Next = nullptr;
}

void EncodeTitleBlockImage(const TitleBlockRecord& title, unsigned char* image)
{
    TitleBlockRecord t = title;
    Writer w{image, kTitleBlockImageSize};
    VisitTitleBlock(w, t);
}

void DecodeTitleBlockImage(const unsigned char* image, TitleBlockRecord* title)
{
    Reader r{image, kTitleBlockImageSize};
    VisitTitleBlock(r, *title);
}

void EncodeAnalysisImage(const AnalysisSettingsRecord& settings, unsigned char* image)
{
    AnalysisSettingsRecord a = settings;
    Writer w{image, kAnalysisImageSize};
    VisitAnalysis(w, a);
}

void DecodeAnalysisImage(const unsigned char* image, AnalysisSettingsRecord* settings)
{
    Reader r{image, kAnalysisImageSize};
    VisitAnalysis(r, *settings);
    // The pointer is overwritten, not freed; text the record owned before has to be dealt with by
    // the caller.
    settings->SpiceOptions = nullptr;
}

void EncodePlotWindowImage(const PlotWindow& window, unsigned char* image)
{
    PlotWindow p = window;
    Writer w{image, kPlotWindowImageSize};
    VisitPlotWindow(w, p);
}

void DecodePlotWindowImage(const unsigned char* image, size_t size, PlotWindow* window)
{
    // Set before the visit, because an older image ends before these fields and a newer one
    // overwrites them.
    window->scaleMode = 4;
    window->unitsPerDivX = window->unitsPerDivY = 0.0f;
    Reader r{image, size};
    VisitPlotWindow(r, *window);
    // Traces are stored as images of their own, so the chain starts empty; an earlier chain is not
    // freed here.
    window->savedTraces = nullptr;
}

void EncodeSavedTraceImage(const SavedTrace& trace, int deviceIndex, int wireIndex,
                           unsigned char* image)
{
    SavedTrace t = trace;
    int32_t device = deviceIndex, wire = wireIndex;
    Writer w{image, kSavedTraceImageSize};
    VisitSavedTrace(w, t, device, wire);
}

void DecodeSavedTraceImage(const unsigned char* image, size_t size, SavedTrace* trace,
                           int* deviceIndex, int* wireIndex)
{
    trace->traceUnitsX = trace->traceUnitsY = 0.0f;
    // Only the low 16 bits are handed back, so a word of 0x00010003 gives index 3. The caller
    // turns the indexes into links, which is why the pointers below stay null.
    int32_t device = 0, wire = 0;
    Reader r{image, size};
    VisitSavedTrace(r, *trace, device, wire);
    *deviceIndex = device & 0xffff;
    *wireIndex = wire & 0xffff;
    trace->device = nullptr;
    trace->wire = nullptr;
    trace->next = nullptr;
}
