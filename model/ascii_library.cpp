// USER.LIB to the ASCII library and back, entry by entry and item by item.
#include "model/ascii_library.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/body_reader.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/picture_layout.h"
#include "model/record_codecs.h"
#include "model/record_images.h"
#include "model/text_helpers.h"
#include "model/user_library_entry.h"
#include "resources/resource_ids.h"

namespace {

constexpr const char* kSymbolKeyword = "*** Symbol ***";
constexpr const char* kDevicesKeyword = "*** Devices";
constexpr const char* kWiresKeyword = "*** Wires";
constexpr const char* kPointsKeyword = "*** XYPairs";
constexpr const char* kFieldsKeyword = "*** Fields";
constexpr int kPrimitiveFields = 11;
constexpr int kWireFields = 11;
constexpr int kFaceNameMax = 31;
constexpr size_t kKeywordBuffer = 32;

// Shows the wait cursor and a caption for the time of one conversion, and
// keeps the user library version of the loaded libraries for the program.
class ConversionScope {
public:
    ConversionScope(int captionId, const char* path)
        : previousCursor_(Ui.SetCursorShape ? Ui.SetCursorShape(kUiCursorWait) : nullptr),
          savedVersion_(UserLibVersion)
    {
        SetFrameCaption(captionId, MessageArg(path));
    }
    ~ConversionScope()
    {
        UserLibVersion = savedVersion_;
        SetFrameCaption(IDS_PRODUCT_NAME);
        if (Ui.RestoreCursor) Ui.RestoreCursor(previousCursor_);
    }
    ConversionScope(const ConversionScope&) = delete;
    ConversionScope& operator=(const ConversionScope&) = delete;

private:
    void* previousCursor_;
    int savedVersion_;
};

struct LibEntryHolder {
    ObjLib entry{};
    ~LibEntryHolder() { ClearLibEntry(&entry); }
};

// ---- Export -----------------------------------------------------------

void WriteCountLine(TextSink* sink, int32_t count, const char* keyword)
{
    SinkPrintf(sink, "%d ", count);
    WriteString(sink, keyword);
}

void WritePrimitiveLine(TextSink* sink, const SymbolPrimitive& p)
{
    SinkPrintf(sink, "%d %d %d %d %d %d %d %d %d %d %d\n", p.Kind, p.Color, p.Points[0].x, p.Points[0].y,
               p.Points[1].x, p.Points[1].y, p.Points[2].x, p.Points[2].y, p.Points[3].x, p.Points[3].y,
               p.Count);
}

// The rectangle a picture symbol becomes: the picture's area, shrunk to
// the pins on its sides.
Rect32 PictureOutline(const ObjLib& entry, int width, int height)
{
    Rect32 r{0, 0, width, height};
    for (int32_t i = 1; entry.Pins && i < entry.PinCount; ++i) {
        const PinRecord& pin = entry.Pins[i];
        if (pin.Direction == 'n') break;
        if (pin.Direction == 'r' && pin.X < r.right) r.right = pin.X;
        if (pin.Direction == 'l' && pin.X > r.left) r.left = pin.X;
        if (pin.Direction == 'u' && pin.Y > r.top) r.top = pin.Y;
        if (pin.Direction == 'd' && pin.Y < r.bottom) r.bottom = pin.Y;
    }
    return r;
}

// A picture symbol leaves the exchange form as a plain symbol of one
// rectangle; false when its picture cannot be measured.
bool ExportPictureSymbol(TextSink* sink, ObjLib* entry, EntrySymbol* symbol)
{
    const size_t size = symbol->picture.size();
    int width = 0, height = 0;
    bool measured = false;
    if (entry->PictureForm == kPictureMetafile) {
        measured = PictureSize(entry, &width, &height);
    } else if (entry->PictureForm == kPictureDib || entry->PictureForm == kPictureDibPacked) {
        DibLayout layout;
        measured = ReadDibLayout(symbol->picture.data(), size, &layout);
        width = layout.Width;
        height = layout.Height < 0 ? -layout.Height : layout.Height;
    }
    if (!measured) return false;
    ObjLib plain = *entry;
    plain.Kind = kKindMacro;
    plain.PictureForm = kPictureDib;
    WriteLibRecordText(sink, &plain);
    const Rect32 r = PictureOutline(*entry, width, height);
    SinkPrintf(sink, "1\n%d 1 %d %d %d %d 0 0 0 0 0\n", kPrimRectangle, r.left, r.top, r.right, r.bottom);
    return true;
}

void WriteTextItemText(TextSink* sink, const TextList& item)
{
    const FontRecord& f = item.Font;
    SinkPrintf(sink, "%d %d %d %d %d %u %u %u %u %u %u %u %u\n", f.Height, f.Width, f.Escapement, f.Orientation,
               f.Weight, f.Italic, f.Underline, f.StrikeOut, f.CharSet, f.OutPrecision, f.ClipPrecision, f.Quality,
               f.PitchAndFamily);
    char face[sizeof f.FaceName + 1];
    CopyString(face, sizeof face, f.FaceName);
    WriteString(sink, face);
    SinkPrintf(sink, "%d %d %d %d\n", item.Level, static_cast<int>(item.Flags), item.MacroId, item.Length);
    WriteRect(sink, item.HitRect);
    WriteRect(sink, item.DrawRect);
    WriteString(sink, item.Text);
}

// The body of one entry; 0, or the failure number.
int ExportBody(int refNum, TextSink* sink)
{
    int32_t count = 0;
    if (ReadBodyCount(refNum, &count)) return kAsciiUserLibReadFailed;
    WriteCountLine(sink, count, kDevicesKeyword);
    for (int32_t i = 0; i < count; ++i) {
        BodyDevice item;
        if (ReadBodyDevice(refNum, &item)) return kAsciiUserLibReadFailed;
        WriteString(sink, item.libraryName);
        if (!WriteObjectRecordText(sink, &item.device)) return kAsciiBadDevice;
    }
    int32_t wires = 0;
    if (ReadBodyCount(refNum, &wires)) return kAsciiUserLibReadFailed;
    WriteCountLine(sink, wires, kWiresKeyword);
    for (int32_t i = 0; i < wires; ++i) {
        WireList w{};
        int32_t refs[4];
        if (ReadBodyWire(refNum, &w, refs)) return kAsciiUserLibReadFailed;
        SinkPrintf(sink, "%d %d %d %d %d %d %d %d %d %d %d\n", w.Pin1, w.Pin2, w.Node, w.Level, w.MacroId,
                   static_cast<int>(w.Flags), w.SavedNode, refs[0], refs[1], refs[2], refs[3]);
    }
    if (sink->failed) return kAsciiBadWire;
    for (int32_t i = 0; i < wires; ++i) {
        std::vector<XY32> points;
        if (ReadBodyPoints(refNum, &points)) return kAsciiUserLibReadFailed;
        WriteCountLine(sink, static_cast<int32_t>(points.size()), kPointsKeyword);
        for (const XY32& p : points) WritePoint(sink, p.x, p.y);
    }
    if (sink->failed) return kAsciiBadPoint;
    int32_t texts = 0;
    if (ReadBodyCount(refNum, &texts)) return kAsciiUserLibReadFailed;
    WriteCountLine(sink, texts, kFieldsKeyword);
    for (int32_t i = 0; i < texts; ++i) {
        TextList item{};
        const int error = ReadBodyTextItem(refNum, &item);
        if (!error) WriteTextItemText(sink, item);
        std::free(item.Text);
        if (error) return kAsciiUserLibReadFailed;
    }
    return sink->failed ? kAsciiBadTextItem : 0;
}

// One entry from its next-entry word on; 0 or the failure number. next
// receives the position of the following entry.
int ExportEntry(int refNum, TextSink* sink, int32_t* next)
{
    if (ReadInt32(refNum, next)) return kAsciiUserLibReadFailed;
    LibEntryHolder holder;
    ObjLib* entry = &holder.entry;
    if (ReadLibRecord(refNum, entry, 1)) return kAsciiUserLibReadFailed;
    WriteString(sink, kSymbolKeyword);
    EntrySymbol symbol;
    if (ReadEntrySymbol(refNum, *entry, &symbol)) return kAsciiUserLibReadFailed;
    if (entry->Kind == kKindPicture) {
        // PictureSize measures a metafile by its extents alone; the bits
        // stay with the symbol.
        if (!ExportPictureSymbol(sink, entry, &symbol)) return kAsciiUserLibReadFailed;
    } else {
        if (!WriteLibRecordText(sink, entry)) return kAsciiBadSymbol;
        int32_t count = 0;
        for (const SymbolPrimitive* p = symbol.primitives; p; p = p->Next) ++count;
        SinkPrintf(sink, "%d\n", count);
        for (const SymbolPrimitive* p = symbol.primitives; p; p = p->Next) WritePrimitiveLine(sink, *p);
        if (sink->failed) return kAsciiBadPrimitive;
    }
    return ExportBody(refNum, sink);
}

int ExportEntries(int refNum, int32_t count, TextSink* sink)
{
    for (int32_t i = 0; i < count; ++i) {
        long start = 0;
        if (GetFilePos(refNum, &start)) return kAsciiUserLibReadFailed;
        int32_t next = 0;
        if (const int failure = ExportEntry(refNum, sink, &next)) return failure;
        if (i + 1 == count) break;
        // Each entry must lead forward, so damage cannot loop the export.
        if (next <= start || SetFilePos(refNum, kSeekStart, next)) return kAsciiUserLibReadFailed;
    }
    return 0;
}

// ---- Import -----------------------------------------------------------

bool ReadKeyword(TextSource* source, const char* keyword)
{
    char text[kKeywordBuffer];
    return ReadStringText(source, text, sizeof text) >= 0 && std::strcmp(text, keyword) == 0;
}

bool ReadCountWithKeyword(TextSource* source, int32_t* count, const char* keyword)
{
    int value;
    if (!ReadInt(source, &value) || value < 0 || !ReadKeyword(source, keyword)) return false;
    *count = value;
    return true;
}

// The open binary file being written, with the next-entry word of the last
// entry begun so the following entry can point it at itself.
struct BinaryOut {
    int refNum = -1;
    long lastNextAt = -1;
    int error = 0;
    bool Write(int result)
    {
        if (result && !error) error = result;
        return result == 0;
    }
};

uint32_t LibraryFlagsOf(const char* name)
{
    if (!ObjLibHead) return 0;
    for (const ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e->Flags & (kFlagDigital | kFlagAnalog);
    return 0;
}

int ImportPrimitives(TextSource* source, BinaryOut* out)
{
    int32_t count;
    if (!ReadInts(source, 1, &count) || count < 0 || count > kMaxPrimitives) return kAsciiBadPrimitiveCount;
    if (!out->Write(WriteInt32(out->refNum, count))) return kAsciiWriteFailed;
    for (int32_t i = 0; i < count; ++i) {
        int32_t f[kPrimitiveFields];
        if (!ReadInts(source, kPrimitiveFields, f)) return kAsciiBadPrimitive;
        SymbolPrimitive p{};
        p.Kind = f[0];
        p.Color = f[1];
        for (int k = 0; k < 4; ++k) p.Points[k] = XY32{f[2 + 2 * k], f[3 + 2 * k]};
        p.Count = f[10];
        unsigned char image[kPrimitiveImageSize];
        EncodePrimitiveImage(p, image);
        if (!out->Write(FileWrite(out->refNum, sizeof image, image))) return kAsciiWriteFailed;
    }
    return 0;
}

int ImportDevices(TextSource* source, BinaryOut* out)
{
    int32_t count;
    if (!ReadCountWithKeyword(source, &count, kDevicesKeyword)) return kAsciiBadDeviceCount;
    if (!out->Write(WriteInt32(out->refNum, count))) return kAsciiWriteFailed;
    for (int32_t i = 0; i < count; ++i) {
        char name[kNameSize];
        ObjList device{};
        if (ReadStringText(source, name, sizeof name) < 0 || !ReadObjectRecordText(source, &device, 1)) {
            ClearObject(&device);
            return kAsciiBadDevice;
        }
        if (!(device.Flags & (kFlagDigital | kFlagAnalog))) device.Flags |= LibraryFlagsOf(name);
        // The data bytes have no place in the exchange form: the binary
        // body gets zeros of the size it needs.
        const bool written = BodyDataSize(device) >= 0 && out->Write(WriteBodyDevice(out->refNum, name, device, nullptr));
        ClearObject(&device);
        if (!written) return out->error ? kAsciiWriteFailed : kAsciiBadDevice;
    }
    return 0;
}

int ImportWires(TextSource* source, BinaryOut* out)
{
    int32_t count;
    if (!ReadCountWithKeyword(source, &count, kWiresKeyword)) return kAsciiBadWireCount;
    if (!out->Write(WriteInt32(out->refNum, count))) return kAsciiWriteFailed;
    for (int32_t i = 0; i < count; ++i) {
        int32_t f[kWireFields];
        if (!ReadInts(source, kWireFields, f)) return kAsciiBadWire;
        WireList w{};
        w.Pin1 = f[0], w.Pin2 = f[1], w.Node = f[2], w.Level = f[3], w.MacroId = f[4];
        w.Flags = static_cast<uint32_t>(f[5]);
        w.SavedNode = f[6];
        if (!out->Write(WriteBodyWire(out->refNum, w, &f[7]))) return kAsciiWriteFailed;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t points;
        if (!ReadCountWithKeyword(source, &points, kPointsKeyword)) return kAsciiBadPointCount;
        std::vector<XY32> list;
        for (int32_t p = 0; p < points; ++p) {
            int x, y;
            if (!ReadPointText(source, &x, &y)) return kAsciiBadPoint;
            list.push_back(XY32{x, y});
        }
        if (!out->Write(WriteBodyPoints(out->refNum, list))) return kAsciiWriteFailed;
    }
    return 0;
}

int ImportTextItems(TextSource* source, BinaryOut* out)
{
    int32_t count;
    if (!ReadCountWithKeyword(source, &count, kFieldsKeyword)) return kAsciiBadTextCount;
    if (!out->Write(WriteInt32(out->refNum, count))) return kAsciiWriteFailed;
    for (int32_t i = 0; i < count; ++i) {
        int32_t f[13], item[4];
        TextList t{};
        FontRecord& font = t.Font;
        char face[kFaceNameMax + 1];
        if (!ReadInts(source, 13, f) || ReadStringText(source, face, sizeof face) < 0 || !ReadInts(source, 4, item) ||
            !ReadRectText(source, &t.HitRect) || !ReadRectText(source, &t.DrawRect))
            return kAsciiBadTextItem;
        font.Height = f[0], font.Width = f[1], font.Escapement = f[2], font.Orientation = f[3], font.Weight = f[4];
        uint8_t* bytes[] = {&font.Italic, &font.Underline, &font.StrikeOut, &font.CharSet,
                            &font.OutPrecision, &font.ClipPrecision, &font.Quality, &font.PitchAndFamily};
        for (int b = 0; b < 8; ++b) *bytes[b] = static_cast<uint8_t>(f[5 + b]);
        CopyString(font.FaceName, face);
        t.Level = item[0];
        t.Flags = static_cast<uint32_t>(item[1]);
        t.MacroId = item[2];
        t.Text = ReadCountedString(source);
        if (!t.Text) return kAsciiBadText;
        const bool written = out->Write(WriteBodyTextItem(out->refNum, t));
        std::free(t.Text);
        if (!written) return kAsciiWriteFailed;
    }
    return 0;
}

// Points the previous entry at this one and begins it with a next-entry
// word of 0.
int BeginEntry(BinaryOut* out)
{
    long at = 0;
    if (GetFilePos(out->refNum, &at)) return kAsciiBadPosition;
    if (out->lastNextAt >= 0) {
        if (SetFilePos(out->refNum, kSeekStart, out->lastNextAt)) return kAsciiBadPosition;
        if (!out->Write(WriteInt32(out->refNum, static_cast<int32_t>(at)))) return kAsciiWriteFailed;
        if (SetFilePos(out->refNum, kSeekStart, at)) return kAsciiBadPosition;
    }
    out->lastNextAt = at;
    return out->Write(WriteInt32(out->refNum, 0)) ? 0 : kAsciiWriteFailed;
}

int ImportEntry(TextSource* source, BinaryOut* out)
{
    if (const int failure = BeginEntry(out)) return failure;
    if (!ReadKeyword(source, kSymbolKeyword)) return kAsciiBadSymbol;
    LibEntryHolder holder;
    // A picture has no place in the exchange form, so no entry of it can
    // be rebuilt from the text.
    if (!ReadLibRecordText(source, &holder.entry) || holder.entry.Kind == kKindPicture) return kAsciiBadSymbol;
    if (!out->Write(WriteLibRecord254(out->refNum, &holder.entry))) return kAsciiWriteFailed;
    if (const int failure = ImportPrimitives(source, out)) return failure;
    if (const int failure = ImportDevices(source, out)) return failure;
    if (const int failure = ImportWires(source, out)) return failure;
    return ImportTextItems(source, out);
}

int ImportEntries(TextSource* source, BinaryOut* out)
{
    int version, count;
    if (!ReadInt(source, &version) || !ReadInt(source, &count) || count < 0) return kAsciiBadHeader;
    UserLibVersion = version;
    if (!out->Write(WriteInt32(out->refNum, kUserLibCurrentVersion)) ||
        !out->Write(WriteInt32(out->refNum, count)) ||
        !out->Write(FileWrite(out->refNum, kUserMagicLength, kUserLibMagic)))
        return kAsciiWriteFailed;
    for (int32_t i = 0; i < count; ++i)
        if (const int failure = ImportEntry(source, out)) return failure;
    return 0;
}

}  // namespace

int ExportUserLibAscii(UiHandle, const char* userLibPath, const char* asciiPath)
{
    int refNum = -1;
    if (!userLibPath || !asciiPath || FileOpen(userLibPath, &refNum, kFileModeRead)) return kAsciiOpenFailed;
    const ConversionScope scope(IDS_SAVING_ASCII_LIB, asciiPath);
    int32_t version = 0, count = 0;
    if (ReadInt32(refNum, &version) || ReadInt32(refNum, &count) || !CheckLibMagic(refNum, kUserLibMagic)) {
        if (CheckRefNum(refNum) == kFileOk) FileClose(refNum);
        return kAsciiOpenFailed;
    }
    UserLibVersion = version;
    if (count < 0) {
        FileClose(refNum);
        return kAsciiUserLibReadFailed;
    }
    TextSink sink;
    WriteString(&sink, kAsciiLibMagic);
    SinkPrintf(&sink, "%d %d\n", kUserLibCurrentVersion, count);
    int result = ExportEntries(refNum, count, &sink);
    FileClose(refNum);
    if (!result && sink.failed) result = kAsciiWriteFailed;
    // The text goes to a temporary file first: a failed export never
    // leaves half an exchange file in place of an old one.
    if (!result && RewriteTextFile(asciiPath, SinkFinish(&sink)) != kFileOk) result = kAsciiOpenFailed;
    return result;
}

int ImportUserLibAscii(UiHandle, const char* asciiPath, const char* binaryPath)
{
    TextSource source;
    if (!asciiPath || !binaryPath || !LoadTextFile(asciiPath, &source)) return kAsciiOpenFailed;
    char magic[kKeywordBuffer];
    if (ReadStringText(&source, magic, sizeof magic) < 0 ||
        (std::strcmp(magic, kAsciiLibMagic) != 0 && std::strcmp(magic, kAsciiLibMagicOld) != 0))
        return kAsciiOpenFailed;
    // The library is built beside its target and put in place only when
    // it is whole, so a failed import leaves the old library as it was.
    FileRewrite rewrite;
    if (BeginRewrite(&rewrite, binaryPath)) return kAsciiOpenFailed;
    BinaryOut out;
    out.refNum = rewrite.refNum;
    const ConversionScope scope(IDS_CONVERTING_ASCII_LIB, asciiPath);
    const int result = ImportEntries(&source, &out);
    if (result) return result;
    return FinishRewrite(&rewrite) ? kAsciiWriteFailed : 0;
}
