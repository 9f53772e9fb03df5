/*
 * Loads a circuit file, replacing the circuit on screen or merging into it. ReadCircuitFile tells
 * text from binary by the first line, checks the version, then reads header blocks and body in
 * file order, since each block starts where the last one stopped. Items collect in temporary
 * circular lists, so the live lists change only after the whole body was read, while header values
 * reach the globals earlier. Analysis settings and plot windows come last, because traces find
 * devices and wires by position in the live lists. LoadConvertedCircuit later reads what the
 * converter made of a binary file.
 */
#include "model/circuit_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <initializer_list>

#include "model/binary_circuit_file.h"
#include "model/body_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/load_repairs.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/option_words.h"
#include "model/path_helpers.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "model/file_question.h"
#include "model/save_query.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// Bit of the first option word that tells whether the wave window was open.
constexpr uint32_t kWaveWindowBit = 0x1000000;
constexpr int kGridElement = 4;
constexpr int kShowNormal = 1;
// The library flags a converted circuit's devices take over: Digital,
// Analog, Exclude From PCB and Exclude From Parts.
constexpr uint32_t kLibraryFlagsOfDevice = 0x20 | 0x40 | 0x4000 | 0x8000;

// The newline is part of the match, so a first line without one is not taken as text form.
const char* const kMagicLines[] = {"FerrousQuill Text\n", "AmberKestrel Text\n"};

// The float is widened with its rounding error, which decides the case of equal versions: 3.69 is
// held as about 3.69000006 and counts as above 3.69, while 3.79 is held as about 3.78999996 and
// does not count as above 3.79.
bool Above(float version, double constant) { return static_cast<double>(version) > constant; }
bool Below(float version, double constant) { return static_cast<double>(version) < constant; }

// Without a message box in the seam the text is dropped silently and the caller goes on.
void ShowText(UiHandle owner, const char* text) {
    if (Ui.ShowMessageBox) Ui.ShowMessageBox(owner, text, "", kUiOk | kUiIconExclamation);
}

// Skips a string of the string form.
bool SkipString(TextSource* source) {
    char ignored[2];
    int length;
    // The length is read ahead only to judge it; the position then goes back, because
    // ReadStringText expects to read the length itself.
    const size_t start = source->pos;
    if (!ReadInt(source, &length) || length < 0) return false;
    source->pos = start;
    // An empty string must report exactly 0; for a longer one any stored length will do, as the
    // small buffer keeps a single character.
    if (length == 0) return ReadStringText(source, ignored, sizeof ignored) == 0;
    return ReadStringText(source, ignored, sizeof ignored) >= 0;
}

// Every value goes through ReadReal, so a missing one still fails the block instead of shifting
// what follows.
bool SkipNumbers(TextSource* source, int count) {
    for (int i = 0; i < count; ++i) {
        double v;
        if (!ReadReal(source, &v)) return false;
    }
    return true;
}

bool ReadFloat(TextSource* source, float* value) {
    double v;
    if (!ReadReal(source, &v)) return false;
    *value = NarrowToFloat(v);
    return true;
}

// On failure the values before the bad one are already stored, so callers read into locals or a
// copy, or give up the record.
bool ReadFloats(TextSource* source, int count, float* out) {
    for (int i = 0; i < count; ++i)
        if (!ReadFloat(source, &out[i])) return false;
    return true;
}

bool ReadFaultBlock(TextSource* source, float version) {
    // Files up to this version have no such block: nothing is consumed and the defaults apply.
    if (!Above(version, 3.79)) {
        SetDefaultFaultBlock();
        return true;
    }
    // Each character is stored as a number whose low byte is combined with the scrambler's next
    // byte. The scrambler moves on with every call, so the characters must be taken in file order
    // from a fresh one.
    PasswordScrambler scrambler;
    char password[kFaultPasswordSize];
    for (char& c : password) {
        int v;
        if (!ReadInt(source, &v)) return false;
        c = static_cast<char>((v & 0xff) ^ scrambler.Next());
    }
    // The rest is read into locals first, so a block that ends early leaves all the fault settings
    // as they were.
    long restrictions;
    float values[4];
    double gear;
    if (!ReadLong(source, &restrictions) || !ReadFloats(source, 4, values) ||
        !ReadReal(source, &gear))
        return false;
    // The password holds at most 15 characters; the last byte always ends it.
    password[kFaultPasswordSize - 1] = '\0';
    std::memcpy(FaultPassword, password, sizeof password);
    CircuitRestrictions = restrictions;
    FaultHighValue = values[0], FaultLowValue = values[1], FaultOpenValue = values[2];
    FaultShortValue = values[3];
    GearOrder = GearOrderFrom(gear);
    return true;
}

bool ReadColours(TextSource* source, float version, bool merge) {
    if (Above(version, 3.69)) {
        int count;
        if (!ReadInt(source, &count) || count < 0) return false;
        // All the stored colours are consumed, even in a merge or past kElementCount; otherwise
        // the window block would start in the middle of this one.
        for (int i = 0; i < count; ++i) {
            int colour;
            if (!ReadInt(source, &colour)) return false;
            if (!merge && i < kElementCount) ElementColors[i] = colour;
        }
    }
    // Older files that hold 15 for the grid get 18 instead; a merge leaves the colours on screen
    // alone.
    if (!merge && Below(version, 4.011) && ElementColors[kGridElement] == 15)
        ElementColors[kGridElement] = 18;
    // These defaults must be set before ReadWindowBlock, which overwrites them only when the
    // file's sub-version is above 2.
    CopyString(DvccText, "5.000 V");
    CopyString(DvddText, "5.000 V");
    CopyString(DgndText, "GND");
    return true;
}

bool ReadWindowBlock(TextSource* source, bool merge) {
    int32_t v[5];
    Rect32 circuitRect;
    if (!ReadInts(source, 5, v) || !ReadRectText(source, &circuitRect)) return false;
    // A merge keeps the scroll position and window of the circuit on screen; the speed, zoom and
    // sub-version below are taken in both modes.
    if (!merge) {
        CircuitScrollX = v[0];
        CircuitScrollY = v[1];
        CircuitWindowRect = circuitRect;
    }
    SimSpeed = v[2];
    // Zoom outside 10 to 2000 falls back to 100: 9 and 2001 become 100, while 10 and 2000 stay.
    ZoomPercent = v[3] < 10 || v[3] > 2000 ? 100 : v[3];
    CircuitSubVersion = v[4];
    // The tests add up, each newer sub-version appending fields to the older ones. Sub-version 6
    // has the three supply texts, then 2 and 5 numbers, but none of the later strings. The skipped
    // values must still be consumed to reach the options block.
    if (CircuitSubVersion > 2) {
        if (ReadStringText(source, DvccText, sizeof DvccText) < 0 ||
            ReadStringText(source, DvddText, sizeof DvddText) < 0 ||
            ReadStringText(source, DgndText, sizeof DgndText) < 0)
            return false;
    }
    if (CircuitSubVersion > 3 && !SkipNumbers(source, 2)) return false;
    if (CircuitSubVersion > 5 && !SkipNumbers(source, 5)) return false;
    if (CircuitSubVersion > 7 && (!SkipString(source) || !SkipString(source))) return false;
    if (CircuitSubVersion > 8 && !SkipNumbers(source, 2)) return false;
    return true;
}

bool ReadOptionsAndTitle(TextSource* source, bool merge) {
    Rect32 waveRect;
    long word1, word2;
    if (!ReadRectText(source, &waveRect) || !ReadLong(source, &word1) || !ReadLong(source, &word2))
        return false;
    // A merge has consumed these values but drops them; the title block further down is stored in
    // both modes.
    if (!merge) {
        WaveWindowRect = waveRect;
        WaveWindowOpen = (static_cast<uint32_t>(word1) & kWaveWindowBit) ? 1 : 0;
        UnpackOptionFlags(static_cast<uint32_t>(word1), static_cast<uint32_t>(word2));
    }
    int mode;
    if (!ReadInt(source, &mode)) return false;
    TitleBlock.Mode = mode;
    for (char* text : TitleBlock.Texts)
        if (ReadStringText(source, text, kTitleTextSize) < 0) return false;
    return true;
}

// The name must have room for 16 bytes: up to 15 characters and the terminator.
bool ReadName(TextSource* source, char* name) {
    return ReadStringText(source, name, 16) >= 0;
}

bool ReadAnalysisBlock(TextSource* source, float version) {
    // All values go into a copy that replaces the live settings only at the end, so a failed read
    // changes nothing. The copy's options pointer is cleared because the live record still owns
    // that text.
    AnalysisSettingsRecord a = AnalysisSettings;
    a.SpiceOptions = nullptr;
    std::string spice;
    {
        int length;
        const size_t start = source->pos;
        // The length comes from the file and sizes the buffer, so negative values and those above
        // 1048576 are refused before anything is allocated.
        if (!ReadInt(source, &length) || length < 0 || length > (1 << 20)) return false;
        source->pos = start;
        std::string buffer(static_cast<size_t>(length) + 1, '\0');
        if (ReadStringText(source, &buffer[0], buffer.size()) < 0) return false;
        spice = buffer.c_str();
    }
    int32_t words[3];
    if (!ReadInts(source, 3, words)) return false;
    a.Analyses = words[0], a.Flags = words[1], a.MeterMode = words[2];
    if (!ReadName(source, a.ReservedName1) || !ReadName(source, a.ReservedName2) ||
        !ReadName(source, a.Sweep1Source))
        return false;
    float f[5];
    if (!ReadFloats(source, 3, f)) return false;
    a.Sweep1Start = f[0], a.Sweep1Stop = f[1], a.Sweep1Step = f[2];
    if (!ReadName(source, a.Sweep2Source) || !ReadFloats(source, 3, f)) return false;
    a.Sweep2Start = f[0], a.Sweep2Stop = f[1], a.Sweep2Step = f[2];
    if (!ReadInts(source, 2, words) || !ReadFloats(source, 2, f)) return false;
    a.AcSweepType = words[0], a.AcPoints = words[1], a.AcStart = f[0], a.AcStop = f[1];
    // Version 5.0 itself still has five values; only later versions dropped the fifth, and then
    // TranFifth keeps its present value.
    const int tranCount = Above(version, 5.0) ? 4 : 5;
    if (!ReadFloats(source, tranCount, f)) return false;
    a.TranStep = f[0], a.TranStop = f[1], a.TranStart = f[2], a.TranMaxStep = f[3];
    if (tranCount == 5) a.TranFifth = f[4];
    if (!ReadName(source, a.ReservedName3) || !ReadName(source, a.ReservedName4) ||
        !ReadInts(source, 3, a.ReservedInt1) || !ReadFloats(source, 3, a.ReservedReal1) ||
        !ReadName(source, a.ReservedName5) || !ReadName(source, a.ReservedName6) ||
        !ReadInts(source, 2, a.ReservedInt2) || !ReadFloats(source, 2, a.ReservedReal2) ||
        !ReadName(source, a.ReservedName7) || !ReadInts(source, 3, a.ReservedInt3) ||
        !ReadFloats(source, 2, a.ReservedReal3))
        return false;
    // Newer files append a block that is not kept. It is consumed in its exact order, ending in a
    // counted run of strings, so that the plot windows after it are found.
    if (Above(version, 5.0)) {
        int n;
        if (!SkipNumbers(source, 4) || !SkipString(source) || !SkipNumbers(source, 3) ||
            !SkipString(source) || !SkipNumbers(source, 3) || !SkipNumbers(source, 8) ||
            !ReadInt(source, &n) || n < 0)
            return false;
        for (int i = 0; i < n; ++i)
            if (!SkipString(source)) return false;
    }
    if (!spice.empty()) {
        // Duplicated before the old text is freed, so running out of memory leaves the live
        // settings whole. An empty text leaves the pointer null.
        a.SpiceOptions = DuplicateText(spice.c_str());
        if (!a.SpiceOptions) return false;
    }
    std::free(AnalysisSettings.SpiceOptions);
    AnalysisSettings = a;
    return true;
}

// Whatever the record held (a live copy's handles and links) goes: only
// what the file stores comes back.
bool ReadPlotWindow(TextSource* source, PlotWindow* w) {
    // Must come before the record is cleared, which would lose the only link to the chain.
    FreeSavedTraceChain(w->savedTraces);
    *w = PlotWindow{};
    int32_t head[6];
    if (!ReadInts(source, 6, head)) return false;
    w->window = PlotWindowFromNumber(head[0]);
    w->flags = static_cast<uint32_t>(head[1]);
    w->zoomX = head[2], w->zoomY = head[3], w->panX = head[4], w->panY = head[5];
    if (!ReadRectText(source, &w->oldPlotArea) || !ReadRectText(source, &w->windowRect)) return false;
    for (PlotPoint* p : {&w->cursorA, &w->cursorB, &w->cursorC, &w->cursorD, &w->refPoint})
        if (!ReadPointText(source, &p->x, &p->y)) return false;
    for (double* v : {&w->valueA, &w->valueB, &w->valueC, &w->valueD, &w->spanX, &w->spanY})
        if (!ReadReal(source, v)) return false;
    int32_t state[2];
    if (!ReadInts(source, 2, state)) return false;
    w->displayFlags = static_cast<uint32_t>(state[0]);
    w->activeCursor = state[1];
    long scale;
    float units[2];
    if (!ReadLong(source, &scale) || !ReadFloats(source, 2, units)) return false;
    // The lowest bit is dropped, so a stored 5 becomes 4.
    w->scaleMode = static_cast<uint32_t>(scale) & ~1u;
    w->unitsPerDivX = units[0], w->unitsPerDivY = units[1];
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > (1 << 16)) return false;
    // Points at the link the next trace goes into, which keeps the traces in file order. A trace
    // is linked before its fields are read, so after a failure the window still owns it and a
    // later read frees it.
    SavedTrace** tail = &w->savedTraces;
    for (int i = 0; i < count; ++i) {
        SavedTrace* t = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
        if (!t) return false;
        *tail = t;
        tail = &t->next;
        int32_t words[7];
        float reals[2];
        if (!ReadPointText(source, &t->probePoint.x, &t->probePoint.y) || !ReadInts(source, 7, words) ||
            !ReadFloats(source, 2, reals))
            return false;
        t->userColour = static_cast<uint32_t>(words[0]);
        t->node = words[1], t->xOffset = words[2], t->yOffset = words[3], t->part = words[4];
        // The stored indexes are 1-based and 0 gives null. They count through the live lists, so
        // the loaded items must already have been moved there.
        t->device = NthObject(words[5], 0, OLHead);
        t->wire = NthWire(words[6], 0, WLHead);
        t->traceUnitsX = reals[0], t->traceUnitsY = reals[1];
    }
    return true;
}

template <typename T>
T* NewHead() {
    // The lists are circular with a head that holds no item; a head linked to itself is an empty
    // list.
    T* head = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (head) head->Next = head;
    return head;
}

template <typename T, typename F>
void FreeChain(T* head, F freeItem) {
    if (!head) return;
    // The link is fetched before the item is freed, and the walk ends on coming back to the head,
    // which freeItem never sees.
    for (T* item = head->Next; item != head;) {
        T* next = item->Next;
        freeItem(item);
        item = next;
    }
    std::free(head);
}

// Null heads are accepted, so this also serves when only some of the three could be allocated.
void FreeHeads(ObjList* d, WireList* w, TextList* t) {
    FreeChain(d, FreeObject);
    FreeChain(w, FreeWire);
    FreeChain(t, FreeTextItem);
}

// The last record of each loaded list, met by the walk that tidies them,
// so that the lists are not walked once more to be moved, and whether a
// loaded device is a macro device, so that the wire ends' recheck need
// not walk the devices again.
struct LoadedTails {
    // For an empty list the tail is the list's own head.
    ObjList* device;
    WireList* wire;
    TextList* text;
    bool anyMacroDevice;
};

template <typename T>
void MoveItemsAfter(T* to, T* from, T* fromLast) {
    // With nothing to move, fromLast is the head itself and must not be linked in.
    if (from->Next == from) return;
    T* last = to;
    while (last->Next != to) last = last->Next;
    // Splices the whole run at the end without touching the items between: A, B followed by C, D
    // gives A, B, C, D. The source head is linked back to itself, so freeing it later cannot reach
    // the moved items.
    last->Next = from->Next;
    fromLast->Next = to;
    from->Next = from;
}

// Pins of the symbol a wire can end on (at least 1).
int ConnectablePins(const ObjLib* entry) {
    int n = 0;
    // The second test is needed because strchr also finds the terminating zero, so a pin with
    // direction 0 would otherwise count.
    if (entry && entry->Pins)
        for (int i = 0; i < entry->PinCount; ++i)
            n += std::strchr("udlr", entry->Pins[i].Direction) && entry->Pins[i].Direction;
    return n > 0 ? n : 1;
}

// Steps 15 and 16 of a load: the instance ids and old state words.
LoadedTails TidyLoadedItems(float version, ObjList* devices, WireList* wires, TextList* texts) {
    LoadedTails tails{devices, wires, texts, false};
    for (ObjList* d = devices->Next; d != devices; d = d->Next) {
        tails.device = d;
        tails.anyMacroDevice = tails.anyMacroDevice || IsMacroKind(d->Kind);
        // Older files get their pin table expanded by the symbol's connectable pins, for devices
        // with at most one part per package.
        if (Below(version, 4.011) && d->PartsPerPackage <= 1 && d->PinTable) {
            const int m = ConnectablePins(d->Lib);
            ExpandPinOrderTable(&d->PinTableCount, &d->PinTable, &d->PinTableAlloc, m);
        }
        // Only macro devices and items at level -1 keep the macro id from the file; the same rule
        // clears wires and texts below.
        if (d->Level != -1 && !IsMacroKind(d->Kind)) d->MacroId = 0;
        // Index 10 exists only with more than ten state words. A nonzero LED value there moves to
        // word 0 and its old place is cleared, so a second pass would not move it again.
        if (d->StateCount > 10 && StateWord(d, 10) != 0 && IsLedKind(d->Kind)) {
            d->State[0] = d->State[10];
            d->State[10] = 0;
        }
    }
    for (WireList* w = wires->Next; w != wires; w = w->Next) {
        tails.wire = w;
        if (w->Level != -1) w->MacroId = 0;
    }
    for (TextList* t = texts->Next; t != texts; t = t->Next) {
        tails.text = t;
        if (t->Level != -1) t->MacroId = 0;
    }
    return tails;
}

bool IsBinaryMagic(const char* line) {
    for (const char* magic : kBinaryMagicLines)
        if (std::strcmp(line, magic) == 0) return true;
    return false;
}

bool IsTextMagic(const char* line) {
    for (const char* magic : kMagicLines)
        if (std::strcmp(line, magic) == 0) return true;
    return false;
}

bool AskMergeFile(UiHandle owner, char* path, size_t size) {
    // Cuts the path to its folder, backslash included, as the dialog's starting point: C:\A\B.CKT
    // becomes C:\A\. A path without a backslash becomes empty.
    char* slash = std::strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    else path[0] = '\0';
    return AskFileFromString(owner, IDS_OPEN_CIRCUIT, false, path, size);
}

}  // namespace

bool CircuitVersionAccepted(float version) {
    // Written as a negation so that a NaN is refused too, along with the 0 that stands for an
    // unreadable version.
    if (!(version > 0.0f)) return false;
    // 5.5 is exact as a float, so the equality test holds; versions between the two limits, such
    // as 5.2, are refused.
    return version == 5.5f || static_cast<double>(version) <= 5.01;
}

void ReadCircuit(UiHandle owner, int mode) {
    const bool merge = mode == kReadMerge;
    char path[sizeof CircuitFileRecord.path];
    // The dialog edits this copy, so choosing a file to merge does not rename the circuit on
    // screen.
    CopyString(path, CircuitFileRecord.path);
    if (merge && !AskMergeFile(owner, path, sizeof path)) return;
    ReadCircuitFile(owner, path, mode, true);
}

void StartConverter(const char* path) {
    // Emptied first, so that every early return leaves no name and LoadConvertedCircuit then does
    // nothing.
    ConvertedFileName[0] = '\0';
    // Every path on the converter's command line is quoted, so a path that
    // holds a quote cannot be passed.
    char folder[256];
    if (std::strchr(path, '"') || !ModuleFolder(folder, sizeof folder)) return;
    char command[2 * 256 + 16];
    const int length = std::snprintf(command, sizeof command, "\"%sCVRT.EXE\" \"%s\"", folder, path);
    // A length that reaches the buffer size means a cut command line, which must not be started.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof command || !Ui.StartProgram) return;
    // Results below 32 are start failures. The name is only where the copy is expected: the
    // program may still be running.
    if (Ui.StartProgram(command, kShowNormal) >= 32) ChangeExtension(path, ConvertedFileName, ".CKT");
}

bool LoadConvertedCircuit(UiHandle owner) {
    if (!ConvertedFileName[0]) return false;
    CopyString(CircuitFileRecord.path, ConvertedFileName);
    // Called without the converter, so a copy that is not in text form cannot start another
    // conversion.
    if (!ReadCircuitFile(owner, CircuitFileRecord.path, kReadReplace, false)) return false;
    // The library's flags are only added; a bit the device already has is not cleared.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (d->Lib) d->Flags |= d->Lib->Flags & kLibraryFlagsOfDevice;
    RefreshPlacedFromLibrary();
    return true;
}

bool ReadCircuitFile(UiHandle owner, const char* path, int mode, bool startConverter) {
    const bool merge = mode == kReadMerge;
    TextSource source;
    if (!LoadTextFile(path, &source)) {
        MessageBoxId(owner, IDS_LOAD_ERROR, kUiOk | kUiIconExclamation, FileErrorText(kFileNotFound));
        return false;
    }
    char line[256];
    const bool hasLine = ReadLineText(&source, line, 255);
    // Anything that is not text form is tried as binary, even without a known first line; the
    // version check then decides.
    const bool text = hasLine && IsTextMagic(line);
    // A binary file is read here and handed to the converter, which writes
    // its text copy beside it in the background.
    std::optional<OpenFile> binary;
    int binaryRef = 0, binaryError = kFileOk;
    if (!text) {
        // A merged file is not converted: the converter's report would load
        // its copy in place of the circuit it was merged into.
        if (startConverter && !merge) StartConverter(path);
        else if (startConverter) ConvertedFileName[0] = '\0';
        if (const int error = binary.emplace(path, kFileModeRead).Error()) {
            MessageBoxId(owner, IDS_LOAD_ERROR, kUiOk | kUiIconExclamation, FileErrorText(error));
            return false;
        }
        binaryRef = binary->RefNum();
        const bool magic = hasLine && IsBinaryMagic(line);
        // The version follows the magic line; without that line reading starts at the beginning of
        // the file.
        if (magic) SetFilePos(binaryRef, kSeekStart, static_cast<long>(std::strlen(line)));
    }
    SetFrameCaption(IDS_LOADING_CIRCUIT, path);
    float version = 0.0f;
    if (text) {
        double versionValue = 0;
        // A missing version becomes 0, which the check below refuses with its own message.
        version = ReadReal(&source, &versionValue) ? NarrowToFloat(versionValue) : 0.0f;
    } else {
        version = ReadBinaryVersion(binaryRef, &binaryError);
    }
    if (!CircuitVersionAccepted(version)) {
        MessageBoxId(owner, IDS_INVALID_CIRCUIT_FILE, kUiOk | kUiIconExclamation);
        SetFrameCaption(IDS_PRODUCT_NAME);
        return false;
    }
    ObjList* devices = NewHead<ObjList>();
    WireList* wires = NewHead<WireList>();
    TextList* texts = NewHead<TextList>();
    if (!devices || !wires || !texts) {
        FreeHeads(devices, wires, texts);
        MessageBoxId(owner, IDS_NO_MEMORY_OPERATION, kUiOk | kUiIconExclamation);
        SetFrameCaption(IDS_PRODUCT_NAME);
        return false;
    }
    ReadFileVersion = version;
    // A merge shifts the loaded items by the present scroll position; a replacing load keeps their
    // stored positions.
    const int offsetX = merge ? CircuitScrollX : 0;
    const int offsetY = merge ? CircuitScrollY : 0;
    bool read;
    if (text) {
        // The order is that of the file, and the chain stops at the first block that fails.
        read = ReadFaultBlock(&source, version) && ReadColours(&source, version, merge) &&
               ReadWindowBlock(&source, merge) && ReadOptionsAndTitle(&source, merge);
    } else {
        ReadBinaryHeader(binaryRef, version, merge, &binaryError);
        read = binaryError == kFileOk;
    }
    // ReadCircuitBody shows its own message, so the one below is only for a header that failed.
    if (read)
        read = ReadCircuitBody(owner, text ? &source : nullptr, &UserLibRecord, 0, binaryRef, 0,
                               0, offsetX, offsetY, nullptr, devices, wires, texts);
    else
        ShowText(owner, binaryError && binaryError != kFileEndOfFile
                            ? FileErrorText(binaryError)
                            : "Unable to ReadCircuit");
    if (!read) {
        // The circuit on screen and its name stay, so a later save cannot
        // put an empty circuit over the file that failed to load.
        FreeHeads(devices, wires, texts);
        SetFrameCaption(IDS_PRODUCT_NAME);
        return false;
    }
    // Must run while the loaded items are still apart, so that a merge does not alter the items
    // already on screen.
    const LoadedTails tails = TidyLoadedItems(version, devices, wires, texts);
    if (!merge) {
        // The selections and the open macro are dropped before the old lists, so nothing refers to
        // a freed item.
        FreeSelectionList(SelectedDevices);
        FreeSelectionList(SelectedWires);
        FreeSelectionList(SelectedTexts);
        SelectedDevices = SelectedWires = SelectedTexts = nullptr;
        OpenMacro = nullptr;
        FreeChain(OLHead, FreeObject);
        FreeChain(WLHead, FreeWire);
        FreeChain(TLHead, FreeTextItem);
        OLHead = NewHead<ObjList>();
        WLHead = NewHead<WireList>();
        TLHead = NewHead<TextList>();
    }
    MoveItemsAfter(OLHead, devices, tails.device);
    ++DeviceListVersion;
    // Runs after the devices have joined the live list, since older files need theirs refreshed
    // from the library.
    if (Below(version, 3.9)) RefreshPlacedFromLibrary();
    MoveItemsAfter(WLHead, wires, tails.wire);
    MoveItemsAfter(TLHead, texts, tails.text);
    // The three lists were emptied by the moves, so only their heads are freed.
    FreeHeads(devices, wires, texts);
    // A merge counts as one unsaved change; a replacing load starts unchanged.
    ModifiedCount = merge ? 1 : 0;
    ResultsModifiedCount = 0;
    // Holding Shift while a circuit loads keeps the analysis settings and
    // plot windows the program has now.
    const bool keepSettings = Ui.IsShiftDown && Ui.IsShiftDown();
    if (Above(version, 3.45) && !keepSettings) {
        if (text) {
            bool settings = ReadAnalysisBlock(&source, version);
            // After the first failure no further window is read, as the position in the file is no
            // longer known. The circuit itself stays loaded and the call still succeeds.
            for (PlotWindow& w : SavedPlotWindows)
                settings = settings && ReadPlotWindow(&source, &w);
            if (!settings) ShowText(owner, "Unable to read the analysis settings");
        } else {
            ReadBinarySettings(binaryRef, version, &binaryError);
        }
    }
    if (binary) {
        // At most one message appears, a read error going before a close error. Reaching the end
        // of the file is not reported.
        const int closeError = binary->Close();
        if (binaryError && binaryError != kFileEndOfFile) ShowText(owner, FileErrorText(binaryError));
        else if (closeError) ShowText(owner, FileErrorText(closeError));
    }
    ShiftDown = 0;
    UpdateNodeNumbers();
    // A merged circuit keeps the devices it had, which the loaded ones do not tell of.
    const int note = merge ? RecheckSymbolConnections() : RecheckSymbolConnections(tails.anyMacroDevice);
    ModelNotices.CircuitRead(merge);
    SetFrameCaption(IDS_PRODUCT_NAME);
    // Shown last, once the lists, node numbers and caption are final; 0 means there is nothing to
    // tell.
    if (note) MessageBoxId(owner, note, kUiOk | kUiIconExclamation);
    return true;
}
