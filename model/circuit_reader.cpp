#include "model/circuit_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/binary_circuit_file.h"
#include "model/body_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/load_repairs.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/option_words.h"
#include "model/path_helpers.h"
#include "model/record_codecs.h"
#include "model/records.h"
#include "model/save_query.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kWaveWindowBit = 0x1000000;
constexpr int kGridElement = 4;
constexpr int kShowNormal = 1;
// The library flags a converted circuit's devices take over: Digital,
// Analog, Exclude From PCB and Exclude From Parts.
constexpr uint32_t kLibraryFlagsOfDevice = 0x20 | 0x40 | 0x4000 | 0x8000;

const char* const kMagicLines[] = {"FerrousQuill Text\n", "AmberKestrel Text\n"};

bool Above(float version, double constant) { return static_cast<double>(version) > constant; }
bool Below(float version, double constant) { return static_cast<double>(version) < constant; }

void ShowText(UiHandle owner, const char* text) {
    if (Ui.ShowMessageBox) Ui.ShowMessageBox(owner, text, "", kUiOk | kUiIconExclamation);
}

// Skips a string of the string form.
bool SkipString(TextSource* source) {
    char ignored[2];
    int length;
    const size_t start = source->pos;
    if (!ReadInt(source, &length) || length < 0) return false;
    source->pos = start;
    if (length == 0) return ReadStringText(source, ignored, sizeof ignored) == 0;
    return ReadStringText(source, ignored, sizeof ignored) >= 0;
}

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

bool ReadFloats(TextSource* source, int count, float* out) {
    for (int i = 0; i < count; ++i)
        if (!ReadFloat(source, &out[i])) return false;
    return true;
}

bool ReadIntArray(TextSource* source, int count, int32_t* out) {
    for (int i = 0; i < count; ++i) {
        int v;
        if (!ReadInt(source, &v)) return false;
        out[i] = v;
    }
    return true;
}

bool ReadFaultBlock(TextSource* source, float version) {
    if (!Above(version, 3.79)) {
        SetDefaultFaultBlock();
        return true;
    }
    PasswordScrambler scrambler;
    char password[kFaultPasswordSize];
    for (char& c : password) {
        int v;
        if (!ReadInt(source, &v)) return false;
        c = static_cast<char>((v & 0xff) ^ scrambler.Next());
    }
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
        for (int i = 0; i < count; ++i) {
            int colour;
            if (!ReadInt(source, &colour)) return false;
            if (!merge && i < kElementCount) ElementColors[i] = colour;
        }
    }
    if (!merge && Below(version, 4.011) && ElementColors[kGridElement] == 15)
        ElementColors[kGridElement] = 18;
    CopyString(DvccText, "5.000 V");
    CopyString(DvddText, "5.000 V");
    CopyString(DgndText, "GND");
    return true;
}

bool ReadWindowBlock(TextSource* source, bool merge) {
    int32_t v[5];
    Rect32 circuitRect;
    if (!ReadIntArray(source, 5, v) || !ReadRectText(source, &circuitRect)) return false;
    if (!merge) {
        CircuitScrollX = v[0];
        CircuitScrollY = v[1];
        CircuitWindowRect = circuitRect;
    }
    SimSpeed = v[2];
    ZoomPercent = v[3] < 10 || v[3] > 2000 ? 100 : v[3];
    CircuitSubVersion = v[4];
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

bool ReadName(TextSource* source, char* name) {
    return ReadStringText(source, name, 16) >= 0;
}

bool ReadAnalysisBlock(TextSource* source, float version) {
    AnalysisSettingsRecord a = AnalysisSettings;
    a.SpiceOptions = nullptr;
    std::string spice;
    {
        int length;
        const size_t start = source->pos;
        if (!ReadInt(source, &length) || length < 0 || length > (1 << 20)) return false;
        source->pos = start;
        std::string buffer(static_cast<size_t>(length) + 1, '\0');
        if (ReadStringText(source, &buffer[0], buffer.size()) < 0) return false;
        spice = buffer.c_str();
    }
    int32_t words[3];
    if (!ReadIntArray(source, 3, words)) return false;
    a.Analyses = words[0], a.Flags = words[1], a.MeterMode = words[2];
    if (!ReadName(source, a.ReservedName1) || !ReadName(source, a.ReservedName2) ||
        !ReadName(source, a.Sweep1Source))
        return false;
    float f[5];
    if (!ReadFloats(source, 3, f)) return false;
    a.Sweep1Start = f[0], a.Sweep1Stop = f[1], a.Sweep1Step = f[2];
    if (!ReadName(source, a.Sweep2Source) || !ReadFloats(source, 3, f)) return false;
    a.Sweep2Start = f[0], a.Sweep2Stop = f[1], a.Sweep2Step = f[2];
    if (!ReadIntArray(source, 2, words) || !ReadFloats(source, 2, f)) return false;
    a.AcSweepType = words[0], a.AcPoints = words[1], a.AcStart = f[0], a.AcStop = f[1];
    const int tranCount = Above(version, 5.0) ? 4 : 5;
    if (!ReadFloats(source, tranCount, f)) return false;
    a.TranStep = f[0], a.TranStop = f[1], a.TranStart = f[2], a.TranMaxStep = f[3];
    if (tranCount == 5) a.TranFifth = f[4];
    if (!ReadName(source, a.ReservedName3) || !ReadName(source, a.ReservedName4) ||
        !ReadIntArray(source, 3, a.ReservedInt1) || !ReadFloats(source, 3, a.ReservedReal1) ||
        !ReadName(source, a.ReservedName5) || !ReadName(source, a.ReservedName6) ||
        !ReadIntArray(source, 2, a.ReservedInt2) || !ReadFloats(source, 2, a.ReservedReal2) ||
        !ReadName(source, a.ReservedName7) || !ReadIntArray(source, 3, a.ReservedInt3) ||
        !ReadFloats(source, 2, a.ReservedReal3))
        return false;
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
        a.SpiceOptions = DuplicateText(spice.c_str());
        if (!a.SpiceOptions) return false;
    }
    std::free(AnalysisSettings.SpiceOptions);
    AnalysisSettings = a;
    return true;
}

void FreeTraceChain(SavedTrace* t) {
    while (t) {
        SavedTrace* next = t->Next;
        std::free(t);
        t = next;
    }
}

bool ReadPlotWindow(TextSource* source, PlotWindow* w) {
    FreeTraceChain(w->Traces);
    w->Traces = nullptr;
    int32_t head[6];
    if (!ReadIntArray(source, 6, head)) return false;
    w->WindowNumber = head[0], w->FlagsWord = head[1];
    std::memcpy(w->ZoomWords, head + 2, sizeof w->ZoomWords);
    if (!ReadRectText(source, &w->PlotArea) || !ReadRectText(source, &w->ScreenRect)) return false;
    for (PlotPoint& p : w->CursorPoints)
        if (!ReadPointText(source, &p.x, &p.y)) return false;
    for (double& v : w->CursorValues)
        if (!ReadReal(source, &v)) return false;
    if (!ReadIntArray(source, 2, w->CursorState)) return false;
    long scale;
    if (!ReadLong(source, &scale) || !ReadFloats(source, 2, w->ScaleReals)) return false;
    w->ScaleMode = static_cast<int32_t>(scale) & ~1;
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > (1 << 16)) return false;
    SavedTrace** tail = &w->Traces;
    for (int i = 0; i < count; ++i) {
        SavedTrace* t = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
        if (!t) return false;
        *tail = t;
        tail = &t->Next;
        int32_t words[7];
        if (!ReadPointText(source, &t->Probe.x, &t->Probe.y) || !ReadIntArray(source, 7, words) ||
            !ReadFloats(source, 2, t->Reals))
            return false;
        t->FirstWord = words[0];
        std::memcpy(t->Words, words + 1, sizeof t->Words);
        t->Device = NthObject(words[5], 0, OLHead);
        t->Wire = NthWire(words[6], 0, WLHead);
    }
    return true;
}

template <typename T>
T* NewHead() {
    T* head = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (head) head->Next = head;
    return head;
}

template <typename T, typename F>
void FreeChain(T* head, F freeItem) {
    if (!head) return;
    for (T* item = head->Next; item != head;) {
        T* next = item->Next;
        freeItem(item);
        item = next;
    }
    std::free(head);
}

void FreeHeads(ObjList* d, WireList* w, TextList* t) {
    FreeChain(d, FreeObject);
    FreeChain(w, FreeWire);
    FreeChain(t, FreeTextItem);
}

template <typename T>
void MoveItemsAfter(T* to, T* from) {
    if (from->Next == from) return;
    T* last = to;
    while (last->Next != to) last = last->Next;
    T* fromLast = from;
    while (fromLast->Next != from) fromLast = fromLast->Next;
    last->Next = from->Next;
    fromLast->Next = to;
    from->Next = from;
}

// Pins of the symbol a wire can end on (at least 1).
int ConnectablePins(const ObjLib* entry) {
    int n = 0;
    if (entry && entry->Pins)
        for (int i = 0; i < entry->PinCount; ++i)
            n += std::strchr("udlr", entry->Pins[i].Direction) && entry->Pins[i].Direction;
    return n > 0 ? n : 1;
}

// Steps 15 and 16 of a load: the instance ids and old state words.
void TidyLoadedItems(float version, ObjList* devices, WireList* wires, TextList* texts) {
    for (ObjList* d = devices->Next; d != devices; d = d->Next) {
        if (Below(version, 4.011) && d->PartsPerPackage <= 1 && d->PinTable) {
            const int m = ConnectablePins(d->Lib);
            ExpandPinOrderTable(&d->PinTableCount, &d->PinTable, &d->PinTableAlloc, m);
        }
        if (d->Level != -1 && !IsMacroKind(d->Kind)) d->MacroId = 0;
        if (d->StateCount > 10 && d->StateAlloc > 10 && d->State[10] != 0 && IsLedKind(d->Kind)) {
            d->State[0] = d->State[10];
            d->State[10] = 0;
        }
    }
    for (WireList* w = wires->Next; w != wires; w = w->Next)
        if (w->Level != -1) w->MacroId = 0;
    for (TextList* t = texts->Next; t != texts; t = t->Next)
        if (t->Level != -1) t->MacroId = 0;
}

bool IsBinaryMagic(const char* line) {
    for (const char* magic : kBinaryMagicLines)
        if (std::strcmp(line, magic) == 0) return true;
    return false;
}

// The binary circuit file being read, closed on every way out.
struct BinaryFile {
    int refNum = 0;
    bool open = false;
    int error = kFileOk;
    BinaryFile() = default;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    ~BinaryFile() {
        if (open) FileClose(refNum);
    }
};

bool IsTextMagic(const char* line) {
    for (const char* magic : kMagicLines)
        if (std::strcmp(line, magic) == 0) return true;
    return false;
}

bool AskMergeFile(UiHandle owner, char* path, size_t size) {
    char* slash = std::strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    else path[0] = '\0';
    return AskFileFromString(owner, IDS_OPEN_CIRCUIT, false, path, size);
}

}  // namespace

bool CircuitVersionAccepted(float version) {
    if (!(version > 0.0f)) return false;
    return version == 5.5f || static_cast<double>(version) <= 5.01;
}

void ReadCircuit(UiHandle owner, int mode) {
    const bool merge = mode == kReadMerge;
    char path[sizeof CircuitFileRecord.path];
    CopyString(path, CircuitFileRecord.path);
    if (merge && !AskMergeFile(owner, path, sizeof path)) return;
    ReadCircuitFile(owner, path, mode, true);
}

void StartConverter(const char* path) {
    ConvertedFileName[0] = '\0';
    // Every path on the converter's command line is quoted, so a path that
    // holds a quote cannot be passed.
    char folder[256];
    if (std::strchr(path, '"') || !ModuleFolder(folder, sizeof folder)) return;
    char command[2 * 256 + 16];
    const int length = std::snprintf(command, sizeof command, "\"%sCVRT.EXE\" \"%s\"", folder, path);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof command || !Ui.StartProgram) return;
    if (Ui.StartProgram(command, kShowNormal) >= 32) ChangeExtension(path, ConvertedFileName, ".CKT");
}

bool LoadConvertedCircuit(UiHandle owner) {
    if (!ConvertedFileName[0]) return false;
    CopyString(CircuitFileRecord.path, ConvertedFileName);
    if (!ReadCircuitFile(owner, CircuitFileRecord.path, kReadReplace, false)) return false;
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
    const bool text = hasLine && IsTextMagic(line);
    // A binary file is read here and handed to the converter, which writes
    // its text copy beside it in the background.
    BinaryFile binary;
    if (!text) {
        // A merged file is not converted: the converter's report would load
        // its copy in place of the circuit it was merged into.
        if (startConverter && !merge) StartConverter(path);
        else if (startConverter) ConvertedFileName[0] = '\0';
        const int error = FileOpen(path, &binary.refNum, kFileModeRead);
        if (error) {
            MessageBoxId(owner, IDS_LOAD_ERROR, kUiOk | kUiIconExclamation, FileErrorText(error));
            return false;
        }
        binary.open = true;
        const bool magic = hasLine && IsBinaryMagic(line);
        if (magic) SetFilePos(binary.refNum, kSeekStart, static_cast<long>(std::strlen(line)));
    }
    SetFrameCaption(IDS_LOADING_CIRCUIT, path);
    float version = 0.0f;
    if (text) {
        double versionValue = 0;
        version = ReadReal(&source, &versionValue) ? NarrowToFloat(versionValue) : 0.0f;
    } else {
        version = ReadBinaryVersion(binary.refNum, &binary.error);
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
    const int offsetX = merge ? CircuitScrollX : 0;
    const int offsetY = merge ? CircuitScrollY : 0;
    bool read;
    if (text) {
        read = ReadFaultBlock(&source, version) && ReadColours(&source, version, merge) &&
               ReadWindowBlock(&source, merge) && ReadOptionsAndTitle(&source, merge);
    } else {
        ReadBinaryHeader(binary.refNum, version, merge, &binary.error);
        read = binary.error == kFileOk;
    }
    if (read)
        read = ReadCircuitBody(owner, text ? &source : nullptr, &UserLibRecord, 0, binary.refNum, 0,
                               0, offsetX, offsetY, nullptr, devices, wires, texts);
    else
        ShowText(owner, binary.error && binary.error != kFileEndOfFile
                            ? FileErrorText(binary.error)
                            : "Unable to ReadCircuit");
    if (!read) {
        // The circuit on screen and its name stay, so a later save cannot
        // put an empty circuit over the file that failed to load.
        FreeHeads(devices, wires, texts);
        SetFrameCaption(IDS_PRODUCT_NAME);
        return false;
    }
    TidyLoadedItems(version, devices, wires, texts);
    if (!merge) {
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
    MoveItemsAfter(OLHead, devices);
    ++DeviceListVersion;
    if (Below(version, 3.9)) RefreshPlacedFromLibrary();
    MoveItemsAfter(WLHead, wires);
    MoveItemsAfter(TLHead, texts);
    FreeHeads(devices, wires, texts);
    ModifiedCount = merge ? 1 : 0;
    ResultsModifiedCount = 0;
    // Holding Shift while a circuit loads keeps the analysis settings and
    // plot windows the program has now.
    const bool keepSettings = Ui.IsShiftDown && Ui.IsShiftDown();
    if (Above(version, 3.45) && !keepSettings) {
        if (text) {
            bool settings = ReadAnalysisBlock(&source, version);
            for (PlotWindow& w : SavedPlotWindows)
                settings = settings && ReadPlotWindow(&source, &w);
            if (!settings) ShowText(owner, "Unable to read the analysis settings");
        } else {
            ReadBinarySettings(binary.refNum, version, &binary.error);
        }
    }
    if (binary.open) {
        const int closeError = FileClose(binary.refNum);
        binary.open = false;
        if (binary.error && binary.error != kFileEndOfFile) ShowText(owner, FileErrorText(binary.error));
        else if (closeError) ShowText(owner, FileErrorText(closeError));
    }
    UpdateNodeNumbers();
    const int note = RecheckSymbolConnections();
    SetFrameCaption(IDS_PRODUCT_NAME);
    if (note) MessageBoxId(owner, note, kUiOk | kUiIconExclamation);
    return true;
}
