#include "model/circuit_writer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>

#include "model/binary_body.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/option_words.h"
#include "model/path_helpers.h"
#include "model/record_numbers.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kPasswordSeed = 0x2f6b1d35u;
constexpr int kPasswordMask = 0x7f;

// Lock field: a set lock starts with one of these key digits, an absent one
// with another; the rest is the masked lock or a filler.
constexpr int kSetLockDigits[] = {3, 5, 7};
constexpr int kNoLockDigits[] = {1, 2, 4, 6, 8, 9};
constexpr int kLockMultiplier = 1187;
constexpr int kLockFillerBound = 100000;

std::minstd_rand LockRandom(20261219u);

constexpr int kBodyWriteError = kFileDiskFull;

const char* const kNoSpace = "Insufficient disk space.";
const char* const kCanceled = "Save canceled";
const char* const kCannotCreate =
    "Unable to save file in specified location.\rThe specified disk may be full or read-only";

bool Hidden(int32_t level) { return level == -1; }

// The reference numbers of one save, counted once, so that a large circuit
// does not walk its lists once per wire end: the records carry them.
// The walk that numbers them also counts the records a text body writes.
struct ReferenceNumbers {
    RecordNumbers<ObjList> devices;
    RecordNumbers<WireList> wires;
    int devicesWritten = 0;
    int wiresWritten = 0;
};
const ReferenceNumbers* ActiveNumbers = nullptr;

class NumbersDuringSave {
public:
    NumbersDuringSave() {
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            if (d->Level == 0) numbers_.devices.Add(d);
            numbers_.devicesWritten += !Hidden(d->Level);
        }
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
            if (w->Level == 0) numbers_.wires.Add(w);
            numbers_.wiresWritten += !Hidden(w->Level);
        }
        ActiveNumbers = &numbers_;
    }
    ~NumbersDuringSave() {
        ActiveNumbers = nullptr;
        numbers_.devices.Restore();
        numbers_.wires.Restore();
    }
    NumbersDuringSave(const NumbersDuringSave&) = delete;
    NumbersDuringSave& operator=(const NumbersDuringSave&) = delete;

private:
    ReferenceNumbers numbers_;
};

// "%c%g" with a line end before words 0, 10, 20, ...
void WriteWordReal(TextSink* sink, int index, double value) {
    SinkWordReal(sink, index % 10 == 0 ? '\n' : ' ', value);
}

float StateFloat(int32_t word) {
    float f;
    std::memcpy(&f, &word, sizeof f);
    return f;
}

void WriteDataLetters(TextSink* sink, const unsigned char* bytes, long count) {
    char line[81];
    int used = 0;
    for (long i = 0; i < count; ++i) {
        line[used++] = static_cast<char>('A' + (bytes[i] >> 4));
        line[used++] = static_cast<char>('A' + (bytes[i] & 0xf));
        if (used == 80) {
            line[used] = '\0';
            SinkPrintf(sink, "%s\n", line);
            used = 0;
        }
    }
    if (used > 0) {
        line[used] = '\0';
        SinkPrintf(sink, "%s\n", line);
    }
}

long DataByteCount(const ObjList* device) {
    if (!device->DataBytes) return 0;
    const int bytes = FileDataBytes(device->Kind);
    if (bytes != kDataBytesInWord17) return bytes;
    return StateWord(device, 17);
}

void WriteTextItem(TextSink* sink, const TextList* item) {
    const FontRecord& f = item->Font;
    SinkInts(sink, {f.Height, f.Width, f.Escapement, f.Orientation, f.Weight, f.Italic, f.Underline,
                    f.StrikeOut, f.CharSet, f.OutPrecision, f.ClipPrecision, f.Quality, f.PitchAndFamily});
    char face[sizeof f.FaceName + 1];
    CopyString(face, sizeof face, f.FaceName);
    WriteString(sink, face);
    SinkInts(sink, {item->Level, item->Flags, item->MacroId, item->Length});
    WriteRect(sink, item->HitRect);
    WriteRect(sink, item->DrawRect);
    WriteString(sink, item->Text);
}

bool TextItemWritten(const TextList* item) {
    return !Hidden(item->Level) && !(item->Flags & kFlagDeleted);
}

// The wire's numbers, then its points as one row.
void WriteWire(TextSink* sink, const WireList* wire) {
    int points = 0;
    for (const XYPair* p = wire->Points; p; p = p->Next) ++points;
    SinkInts(sink, {wire->Pin1, wire->Pin2, wire->Node, wire->Level, wire->MacroId, wire->Flags,
                    wire->SavedNode, ObjectIndex(wire->Dev1), ObjectIndex(wire->Dev2),
                    WireIndex(wire->Join1), WireIndex(wire->Join2), points});
    SinkPointRow(sink, wire->Points, points);
}

// A wire's devices and points lie anywhere in memory, and writing the wire
// waits for each of them in turn: asking for those of a wire further on
// lets their misses overlap the writing of the wires before it.
void PrefetchWire(const WireList* wire) {
    if (wire->Dev1) __builtin_prefetch(&wire->Dev1->CopyLink);
    if (wire->Dev2) __builtin_prefetch(&wire->Dev2->CopyLink);
    if (wire->Points) __builtin_prefetch(wire->Points);
}

void WriteDevice(TextSink* sink, const ObjList* d) {
    char libName[kNameSize + 1] = "";
    if (d->Lib) CopyString(libName, sizeof libName, d->Lib->Name);
    WriteString(sink, libName);
    if (WriteObjectRecordText(sink, d)) WriteDataLetters(sink, d->DataBytes, DataByteCount(d));
}

// The body of a text file, with the numbers of this save standing.
void WriteTextBody(TextSink* sink) {
    int texts = 0;
    for (const TextList* t = TLHead->Next; t != TLHead; t = t->Next) texts += TextItemWritten(t);
    SinkInts(sink, {ActiveNumbers->devicesWritten});
    for (const ObjList* d = OLHead->Next; d != OLHead && !sink->failed; d = d->Next)
        if (!Hidden(d->Level)) WriteDevice(sink, d);
    SinkInts(sink, {ActiveNumbers->wiresWritten});
    constexpr int kWiresAhead = 4;
    const WireList* ahead = WLHead->Next;
    for (int i = 0; i < kWiresAhead && ahead != WLHead; ++i, ahead = ahead->Next) PrefetchWire(ahead);
    for (const WireList* w = WLHead->Next; w != WLHead && !sink->failed; w = w->Next) {
        if (ahead != WLHead) {
            PrefetchWire(ahead);
            ahead = ahead->Next;
        }
        if (!Hidden(w->Level)) WriteWire(sink, w);
    }
    SinkInts(sink, {texts});
    for (const TextList* t = TLHead->Next; t != TLHead && !sink->failed; t = t->Next)
        if (TextItemWritten(t)) WriteTextItem(sink, t);
}

void WriteAnalysisBlock(TextSink* sink) {
    const AnalysisSettingsRecord& a = AnalysisSettings;
    WriteString(sink, a.SpiceOptions);
    SinkPrintf(sink, "%d %d %d\n", a.Analyses, a.Flags, a.MeterMode);
    WriteString(sink, a.ReservedName1);
    WriteString(sink, a.ReservedName2);
    WriteString(sink, a.Sweep1Source);
    SinkPrintf(sink, "%g %g %g\n", a.Sweep1Start, a.Sweep1Stop, a.Sweep1Step);
    WriteString(sink, a.Sweep2Source);
    SinkPrintf(sink, "%g %g %g\n", a.Sweep2Start, a.Sweep2Stop, a.Sweep2Step);
    SinkPrintf(sink, "%d %d %g %g\n", a.AcSweepType, a.AcPoints, a.AcStart, a.AcStop);
    SinkPrintf(sink, "%g %g %g %g %g\n", a.TranStep, a.TranStop, a.TranStart, a.TranMaxStep,
               a.TranFifth);
    WriteString(sink, a.ReservedName3);
    WriteString(sink, a.ReservedName4);
    SinkPrintf(sink, "%d %d %d\n", a.ReservedInt1[0], a.ReservedInt1[1], a.ReservedInt1[2]);
    SinkPrintf(sink, "%g %g %g\n", a.ReservedReal1[0], a.ReservedReal1[1], a.ReservedReal1[2]);
    WriteString(sink, a.ReservedName5);
    WriteString(sink, a.ReservedName6);
    SinkPrintf(sink, "%d %d %g %g\n", a.ReservedInt2[0], a.ReservedInt2[1], a.ReservedReal2[0],
               a.ReservedReal2[1]);
    WriteString(sink, a.ReservedName7);
    SinkPrintf(sink, "%d %d %d %g %g\n", a.ReservedInt3[0], a.ReservedInt3[1], a.ReservedInt3[2],
               a.ReservedReal3[0], a.ReservedReal3[1]);
}

void WritePlotWindow(TextSink* sink, const PlotWindow& w) {
    SinkPrintf(sink, "%d %ld %d %d %d %d\n", PlotWindowNumber(w.window), static_cast<long>(static_cast<int32_t>(w.flags)),
               w.zoomX, w.zoomY, w.panX, w.panY);
    WriteRect(sink, w.oldPlotArea);
    WriteRect(sink, w.windowRect);
    for (const PlotPoint* p : {&w.cursorA, &w.cursorB, &w.cursorC, &w.cursorD, &w.refPoint})
        WritePoint(sink, p->x, p->y);
    SinkPrintf(sink, "%g %g %g %g %g %g\n", w.valueA, w.valueB, w.valueC, w.valueD, w.spanX, w.spanY);
    SinkPrintf(sink, "%d %d\n", static_cast<int>(w.displayFlags), w.activeCursor);
    SinkPrintf(sink, "%ld %g %g\n", static_cast<long>(w.scaleMode), w.unitsPerDivX, w.unitsPerDivY);
    int traces = 0;
    for (const SavedTrace* t = w.savedTraces; t; t = t->next) ++traces;
    SinkPrintf(sink, "%d\n", traces);
    for (const SavedTrace* t = w.savedTraces; t; t = t->next) {
        WritePoint(sink, t->probePoint.x, t->probePoint.y);
        SinkPrintf(sink, "%ld %d %d %d %d\t%d %d %g %g\n", static_cast<long>(static_cast<int32_t>(t->userColour)),
                   t->node, t->xOffset, t->yOffset, t->part, ObjectIndex(t->device), WireIndex(t->wire),
                   t->traceUnitsX, t->traceUnitsY);
    }
}

void WriteHeaderBlocks(TextSink* sink) {
    SinkPrintf(sink, "FerrousQuill Text\n%g\n", static_cast<double>(kCircuitFileVersion));
    PasswordScrambler scrambler;
    for (int i = 0; i < kFaultPasswordSize; ++i)
        SinkPrintf(sink, "%d ", static_cast<signed char>(FaultPassword[i]) ^ scrambler.Next());
    SinkPrintf(sink, "\n%ld %g %g %g %g %g\n", CircuitRestrictions, FaultHighValue, FaultLowValue,
               FaultOpenValue, FaultShortValue, static_cast<double>(GearOrder));
    SinkPrintf(sink, "%d", kElementCount);
    for (int i = 0; i < kElementCount; ++i) {
        if (i % 10 == 0) SinkPrintf(sink, "\n");
        SinkPrintf(sink, "%d ", ElementColors[i]);
    }
    CircuitSubVersion = 3;
    SinkPrintf(sink, "\n%d %d %d %d %d\n", CircuitScrollX, CircuitScrollY, SimSpeed, ZoomPercent,
               CircuitSubVersion);
    WriteRect(sink, CircuitWindowRect);
    WriteString(sink, DvccText);
    WriteString(sink, DvddText);
    WriteString(sink, DgndText);
    WriteRect(sink, WaveWindowHandle ? WaveWindowRect : CircuitWindowRect);
    uint32_t word2 = 0;
    const uint32_t word1 = PackOptionFlags(&word2);
    SinkPrintf(sink, "%ld %ld\n%d\n", static_cast<long>(static_cast<int32_t>(word1)),
               static_cast<long>(static_cast<int32_t>(word2)), TitleBlock.Mode);
    for (const char* text : TitleBlock.Texts) {
        char bounded[kTitleTextSize];
        CopyString(bounded, text);
        WriteString(sink, bounded);
    }
}

const char* BinaryBodyResult(int error) { return error ? FileErrorText(error) : nullptr; }

// Asks about a name without the ".CKT" extension; false when cancelled.
bool SettleExtension(UiHandle owner) {
    char* path = CircuitFileRecord.path;
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '\\');
    const char* fslash = std::strrchr(path, '/');
    if (fslash > slash) slash = fslash;
    if (dot && (!slash || dot > slash) && StrNICmp(dot, ".CKT", 5) != 0) return true;
    const int answer =
        MessageBoxId(owner, IDS_CHANGE_TO_CKT, kUiYesNoCancel | kUiIconQuestion, path);
    if (answer == kUiIdCancel) return false;
    if (answer == kUiIdYes) {
        char renamed[sizeof CircuitFileRecord.path];
        ChangeExtension(path, renamed, ".CKT");
        CopyString(CircuitFileRecord.path, renamed);
    }
    return true;
}

}  // namespace

PasswordScrambler::PasswordScrambler() : state(kPasswordSeed) {}

int PasswordScrambler::Next() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & kPasswordMask);
}

int WriteString(TextSink* sink, const char* text) {
    const size_t length = text ? std::strlen(text) : 0;
    if (!SinkCountedText(sink, text, length)) return -1;
    return length == 0 ? 2 : 1;
}

int WritePoolString(TextSink* sink, const ObjList* device, int32_t offset) {
    const char* text = offset > 0 ? DeviceText(device, offset) : "";
    const size_t length = std::strlen(text);
    SinkCountedText(sink, text, length);
    return static_cast<int>(length);
}

int WriteRect(TextSink* sink, const Rect32& r) {
    return SinkInts(sink, {r.left, r.top, r.right, r.bottom}) ? 1 : -1;
}

int WritePoint(TextSink* sink, int32_t x, int32_t y) {
    return SinkInts(sink, {x, y}) ? 1 : -1;
}

int WritePinText(TextSink* sink, const PinRecord& pin) {
    SinkPrintf(sink, "%d %d %d %d\n", pin.X, pin.Y, pin.Direction, pin.PlusPin == '+' ? 1 : 0);
    return WriteString(sink, pin.PinName);
}

int ObjectIndex(const ObjList* device) {
    if (!device) return 0;
    if (ActiveNumbers) {
        const RecordNumbers<ObjList>& numbers = ActiveNumbers->devices;
        const int32_t found = numbers.Find(device);
        return found >= 0 ? found + 1 : static_cast<int>(numbers.records.size());
    }
    int n = 0;
    for (const ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Level != 0) continue;
        ++n;
        if (d == device) return n;
    }
    return n;
}

int WireIndex(const WireList* wire) {
    if (!wire) return 0;
    if (ActiveNumbers) {
        const RecordNumbers<WireList>& numbers = ActiveNumbers->wires;
        const int32_t found = numbers.Find(wire);
        return found >= 0 ? found + 1 : static_cast<int>(numbers.records.size());
    }
    int n = 0;
    for (const WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Level != 0) continue;
        ++n;
        if (w == wire) return n;
    }
    return n;
}

void SeedLockField(unsigned seed) { LockRandom.seed(seed); }

int EncodeLockField(int lock) {
    int key, value;
    if (lock != 0) {
        key = kSetLockDigits[LockRandom() % (sizeof kSetLockDigits / sizeof(int))];
        value = lock ^ (key * kLockMultiplier);
    } else {
        key = kNoLockDigits[LockRandom() % (sizeof kNoLockDigits / sizeof(int))];
        value = static_cast<int>(LockRandom() % kLockFillerBound);
    }
    // The field is the key digit written before the value, read back as
    // one number: a negative value leaves the key alone, and a number past
    // the range of long reads as its limit.
    char text[24];
    text[0] = static_cast<char>('0' + key);
    const char* end = std::to_chars(text + 1, text + sizeof text, value).ptr;
    long field = 0;
    if (std::from_chars(text, end, field).ec == std::errc::result_out_of_range) field = LONG_MAX;
    return static_cast<int>(field);
}

int DecodeLockField(int field) {
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, field).ptr;
    const int key = text[0] - '0';
    bool setKey = false;
    for (int d : kSetLockDigits) setKey |= d == key;
    if (!setKey || end == text + 1) return 0;
    long value = 0;
    std::from_chars(text + 1, end, value);
    return static_cast<int>(value) ^ (key * kLockMultiplier);
}

int WriteObjectRecordText(TextSink* sink, const ObjList* d) {
    const int32_t* s = d->State;
    int n = d->StateCount;
    if (n >= d->StateAlloc) n = d->StateAlloc - 1;
    while (n > 1 && StateWord(d, n) == 0) --n;
    if (n < 1) n = 1;
    SinkInts(sink, {d->Kind, d->X, d->Y, d->Delay, n, d->StateCount}, '\0');
    SinkWordRow(sink, s, HeldStateWords(d), n + 1);
    if (d->Kind == kKindSignalGenerator && HeldStateWords(d) >= 36) {
        int32_t block[20];
        SaveStateBlock(block, s);
        SinkPrintf(sink, "\n%d", 20);
        for (int i = 0; i < 20; ++i) WriteWordReal(sink, i, StateFloat(block[i]));
    }
    SinkText(sink, "\n");
    char name[kNameSize + 1];
    CopyString(name, sizeof name, d->Name);
    WriteString(sink, name);
    SinkInts(sink, {d->MacroId, d->Level, d->Flags, d->Orientation});
    if (WritePoolString(sink, d, d->LabelText) > 0) WriteRect(sink, d->LabelRect);
    if (WritePoolString(sink, d, d->DesignationText) > 0) WriteRect(sink, d->DesignationRect);
    if (WritePoolString(sink, d, d->DescriptionText) > 0) WriteRect(sink, d->DescriptionRect);
    WritePoolString(sink, d, d->BusDataText);
    WritePoolString(sink, d, d->SpiceDataText);
    WritePoolString(sink, d, d->FaultText);
    WritePoolString(sink, d, d->ParametersText);
    WritePoolString(sink, d, d->PackageText);
    int pins = d->PinTable ? d->PinTableCount : 0;
    if (pins >= d->PinTableAlloc) pins = d->PinTableAlloc - 1;
    if (pins < 0) pins = 0;
    SinkInts(sink, {pins});
    SinkWordRow(sink, d->PinTable, d->PinTable ? pins + 1 : 0, pins + 1);
    SinkText(sink, "\n");
    SinkInts(sink, {static_cast<signed char>(d->SpiceLetter), d->Reserved1, d->Reserved2, d->Status,
                    d->PartsPerPackage, d->PartNumber, d->PackageNumber, d->Reserved3});
    char prefix[kPrefixSize + 1];
    CopyString(prefix, sizeof prefix, d->Prefix);
    WriteString(sink, prefix);
    const int ints = d->ExtInts ? d->ExtIntCount : 0;
    SinkInts(sink, {EncodeLockField(d->MacroLock), d->SimVar, ints}, '\0');
    SinkWordRow(sink, d->ExtInts, ints, ints);
    const int reals = d->ExtReals ? d->ExtRealCount : 0;
    SinkText(sink, "\n");
    SinkInts(sink, {reals}, '\0');
    for (int i = 0; i < reals; ++i) WriteWordReal(sink, i, d->ExtReals[i]);
    const int texts = d->ExtTexts ? d->ExtTextCount : 0;
    SinkText(sink, "\n");
    SinkInts(sink, {texts});
    for (int i = 0; i < texts; ++i) WriteString(sink, d->ExtTexts[i]);
    return sink->failed ? 0 : 1;
}

const char* WriteCircuitBody(TextSink* sink, int refNum) {
    // A written body starts with nothing selected, in a file or a macro.
    ModelNotices.ClearSelection();
    // A body written on its own numbers its items once for every wire end.
    std::optional<NumbersDuringSave> numbers;
    if (!ActiveNumbers) numbers.emplace();
    if (!sink) return BinaryBodyResult(WriteBinaryBody(refNum));
    WriteTextBody(sink);
    return sink->failed ? FileErrorText(kBodyWriteError) : nullptr;
}

namespace {

// The room of the last save's text, kept whole for the next save and for
// the program's life: a large circuit's text stays held between saves, as
// it would otherwise take fresh pages from the system on every save, each
// one cleared and faulted in before the first byte is written.
std::string KeptSaveRoom;

class SaveRoom {
public:
    explicit SaveRoom(TextSink* sink) : sink_(sink) { sink_->buffer.swap(KeptSaveRoom); }
    ~SaveRoom() { KeptSaveRoom.swap(sink_->buffer); }
    SaveRoom(const SaveRoom&) = delete;
    SaveRoom& operator=(const SaveRoom&) = delete;

private:
    TextSink* sink_;
};

}  // namespace

const char* SaveCircuit(UiHandle owner) {
    if (!SettleExtension(owner)) return kCanceled;
    ModelNotices.EndTextEdit();
    // What is held only for Undo is freed, so the file holds what is seen.
    ModelNotices.SetUndoState(kUndoNone);
    // The file carries the plot windows as they are now.
    ModelNotices.SavePlotSettings();
    const NumbersDuringSave numbers;
    // The sink writes the file's CR LF line ends itself, so its text goes
    // to disk as it stands, with no second pass to translate it.
    TextSink sink;
    sink.fileLineEnds = true;
    const SaveRoom kept(&sink);
    WriteHeaderBlocks(&sink);
    if (const char* error = WriteCircuitBody(&sink, 0)) return error;
    WriteAnalysisBlock(&sink);
    for (const PlotWindow& w : SavedPlotWindows) WritePlotWindow(&sink, w);
    if (sink.failed) return FileErrorText(kFileCannotWrite);
    // The text is taken where it stands, its room after it kept: a room
    // cut down to the text would be cleared again as it grows next time.
    const char* const bytes = sink.buffer.data();
    const size_t size = sink.used;
    // The file must fit with a fifth to spare, or the save is not begun;
    // the measure is the text with one byte for each line end. The bytes,
    // with two, are more: only when they do not fit are the line ends
    // counted.
    const double room = static_cast<double>(DiskFreeBytes(CircuitFileRecord.path));
    if (1.2 * static_cast<double>(size) > room &&
        1.2 * static_cast<double>(size - static_cast<size_t>(std::count(bytes, bytes + size, '\n'))) > room)
        return kNoSpace;
    if (RewriteFile(CircuitFileRecord.path, bytes, size) != kFileOk) return kCannotCreate;
    // A circuit is mostly saved again at about the size it had, or a little
    // more: the room keeps an eighth to spare, made only when the text has
    // outgrown it.
    SinkReserve(&sink, size + size / 8);
    ModifiedCount = 0;
    ResultsModifiedCount = 0;
    UpdateWindowTitle();
    return nullptr;
}
