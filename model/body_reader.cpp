#include "model/body_reader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/model_state.h"
#include "model/record_codecs.h"
#include "model/text_helpers.h"
#include "model/circuit_writer.h"

namespace {

// Longest text the reader accepts in one string field.
constexpr int kMaxStringLength = 1 << 16;
constexpr int kMaxBodyItems = 1 << 22;
constexpr int kMaxPoints = 1 << 20;
constexpr int kMaxDataBytes = 1 << 20;
constexpr uint32_t kDeviceFlagKeep = 0xffe0;
constexpr uint32_t kWireFlagKeep = 0x20 | 0x40;

bool IsMacroKind(int kind) { return kind == 163 || kind == 94; }

void ShowText(UiHandle owner, const char* text) {
    if (Ui.ShowMessageBox) Ui.ShowMessageBox(owner, text, "", kUiOk | kUiIconExclamation);
}

// A string of any length, for the texts a device keeps in its block.
bool ReadLongString(TextSource* source, std::string* out) {
    int length;
    if (!ReadInt(source, &length) || length < 0 || length > kMaxStringLength) return false;
    out->clear();
    if (length == 0) return true;
    if (ReadChar(source) < 0) return false;
    const size_t left = source->text.size() - source->pos;
    const size_t take = static_cast<size_t>(length) < left ? static_cast<size_t>(length) : left;
    out->assign(source->text, source->pos, take);
    source->pos += take;
    return true;
}

bool ReadInts(TextSource* source, int count, int32_t* out) {
    for (int i = 0; i < count; ++i) {
        int v;
        if (!ReadInt(source, &v)) return false;
        out[i] = v;
    }
    return true;
}

void StoreFloat(int32_t* word, double value) {
    const float f = NarrowToFloat(value);
    std::memcpy(word, &f, sizeof f);
}

bool ReadTextRect(TextSource* source, std::string* text, Rect32* rect) {
    if (!ReadLongString(source, text)) return false;
    if (text->empty()) return true;
    return ReadRectText(source, rect);
}

// Items 6 to 8 of the device text form: the texts with their rectangles and
// the pin-number row.
bool ReadDeviceTexts(TextSource* source, ObjList* d, bool sixTexts) {
    std::string label, desig, third, bus, spice, fault, params, pkg;
    Rect32 labelRect{}, desigRect{}, thirdRect{};
    if (!ReadTextRect(source, &label, &labelRect) || !ReadTextRect(source, &desig, &desigRect) ||
        !ReadTextRect(source, &third, &thirdRect) || !ReadLongString(source, &bus) ||
        !ReadLongString(source, &spice) || !ReadLongString(source, &fault))
        return false;
    if (!sixTexts && (!ReadLongString(source, &params) || !ReadLongString(source, &pkg)))
        return false;
    std::string descr = third;
    if (sixTexts) {
        pkg = third;
        descr.clear();
        thirdRect = Rect32{};
    }
    SetDeviceStrings(d, label.c_str(), desig.c_str(), pkg.c_str(), bus.c_str(), spice.c_str(),
                     fault.c_str(), params.c_str(), descr.c_str());
    if (!label.empty()) d->LabelRect = labelRect;
    if (!desig.empty()) d->DesignationRect = desigRect;
    d->DescriptionRect = descr.empty() ? Rect32{} : thirdRect;
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxTableWords) return false;
    const int stored = sixTexts && count < 64 ? 64 : count;
    std::free(d->PinTable);
    d->PinTable = AllocInts(static_cast<long long>(stored) + 1);
    if (!d->PinTable) return false;
    d->PinTableAlloc = stored + 1;
    if (!ReadInts(source, count + 1, d->PinTable)) return false;
    for (int i = count + 1; i <= stored; ++i) d->PinTable[i] = d->PinTable[count];
    d->PinTableCount = stored;
    return true;
}

bool ReadExtensions(TextSource* source, ObjList* d) {
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxExtWords) return false;
    d->ExtInts = AllocInts(count);
    if (!d->ExtInts || !ReadInts(source, count, d->ExtInts)) return false;
    d->ExtIntCount = count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxExtWords) return false;
    d->ExtReals = static_cast<double*>(std::calloc(count > 0 ? count : 1, sizeof(double)));
    if (!d->ExtReals) return false;
    for (int i = 0; i < count; ++i)
        if (!ReadReal(source, &d->ExtReals[i])) return false;
    d->ExtRealCount = count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxExtWords) return false;
    d->ExtTexts = static_cast<char**>(std::calloc(count > 0 ? count : 1, sizeof(char*)));
    if (!d->ExtTexts) return false;
    d->ExtTextCount = count;
    for (int i = 0; i < count; ++i) {
        std::string text;
        if (!ReadLongString(source, &text)) return false;
        d->ExtTexts[i] = DuplicateText(text.c_str());
        if (!d->ExtTexts[i]) return false;
    }
    return true;
}

bool OldDeviceForm(int fromUserLib) {
    return fromUserLib ? UserLibVersion <= 10 : static_cast<double>(ReadFileVersion) <= 4.011;
}

bool ReadStateWords(TextSource* source, ObjList* d, int n, bool oldForm) {
    if (oldForm) {
        const int last = n < 0 ? -n : n;
        if (last > kMinStateWords) return false;
        d->StateCount = kMinStateWords;
        d->State = AllocInts(kMinStateWords + 1);
        if (!d->State) return false;
        d->StateAlloc = kMinStateWords + 1;
        if (!ReadInts(source, last + 1, d->State)) return false;
        if (n >= 0) {
            for (int i = last + 1; i <= kMinStateWords; ++i) d->State[i] = d->State[last];
        } else {
            for (int i = 0; i < 20; ++i) {
                double v;
                if (!ReadReal(source, &v)) return false;
                StoreFloat(&d->State[16 + i], v);
            }
        }
        if (d->Kind == 170) d->State[17] = 1025;
        return true;
    }
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxTableWords) return false;
    if (n < 0 || n > count) return false;
    int words = (count > kMinStateWords ? count : kMinStateWords) + 1;
    d->State = AllocInts(words);
    if (!d->State) return false;
    d->StateAlloc = words;
    d->StateCount = count;
    if (!ReadInts(source, n + 1, d->State)) return false;
    if (d->Kind == 195) {
        int m;
        if (!ReadInt(source, &m) || m < 0 || m > kMaxExtWords) return false;
        for (int i = 0; i < m; ++i) {
            double v;
            if (!ReadReal(source, &v)) return false;
            if (i < 20) StoreFloat(&d->State[16 + i], v);
        }
    }
    if (d->Kind == 5 || d->Kind == 164 || d->Kind == 165 || d->Kind == 218) d->StateCount = 11;
    if (d->Kind == 7) d->StateCount = 19;
    return true;
}

// Current form: the state array is grown to the number of pins per part.
bool GrowStateToPins(ObjList* d) {
    const int p = d->Kind == 205 ? 21
                                 : static_cast<int>(d->PinTableCount /
                                                    (static_cast<long long>(d->PartsPerPackage) + 1));
    if (d->StateCount >= p) return true;
    const int words = (p > kMinStateWords ? p : kMinStateWords) + 1;
    if (words > d->StateAlloc) {
        int32_t* grown = AllocInts(words);
        if (!grown) return false;
        std::memcpy(grown, d->State, sizeof(int32_t) * static_cast<size_t>(d->StateAlloc));
        std::free(d->State);
        d->State = grown;
        d->StateAlloc = words;
    }
    d->StateCount = p;
    return true;
}

bool ReadDataLetters(TextSource* source, unsigned char* bytes, long count) {
    long stored = 0;
    char line[256];
    while (stored < count) {
        int c;
        do c = ReadChar(source);
        while (c == ' ' || c == '\n' || c == '\r' || c == '\t');
        if (c < 0) return false;
        source->pos--;
        if (!ReadLineText(source, line, sizeof line)) return false;
        for (int i = 0; line[i] >= 'A' && line[i + 1] >= 'A' && stored < count; i += 2)
            bytes[stored++] = static_cast<unsigned char>(((line[i] - 'A') << 4) | ((line[i + 1] - 'A') & 0xf));
    }
    return true;
}

long DataCountFor(const ObjList* d) {
    if (d->Kind == 80) return 32;
    if (d->Kind == 79) return 1025;
    if (d->Kind == 170) return d->StateAlloc > 17 ? d->State[17] : 0;
    return -1;
}

struct LocalLists {
    ObjList* devices = nullptr;
    WireList* wires = nullptr;
    TextList* texts = nullptr;
    ~LocalLists() {
        FreeDeviceChain();
        if (wires) {
            for (WireList* w = wires->Next; w != wires;) {
                WireList* next = w->Next;
                FreeWire(w);
                w = next;
            }
            std::free(wires);
        }
        if (texts) {
            for (TextList* t = texts->Next; t != texts;) {
                TextList* next = t->Next;
                FreeTextItem(t);
                t = next;
            }
            std::free(texts);
        }
    }
    void FreeDeviceChain() {
        if (!devices) return;
        for (ObjList* d = devices->Next; d != devices;) {
            ObjList* next = d->Next;
            FreeObject(d);
            d = next;
        }
        std::free(devices);
        devices = nullptr;
    }
};

template <typename T>
T* NewLocalHead() {
    T* head = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (head) head->Next = head;
    return head;
}

template <typename T>
void AppendChain(T* head, T* local) {
    if (local->Next == local) return;
    T* last = head;
    while (last->Next != head) last = last->Next;
    T* localLast = local;
    while (localLast->Next != local) localLast = localLast->Next;
    last->Next = local->Next;
    localLast->Next = head;
    local->Next = local;
}

template <typename T>
void SettleLevels(T* head) {
    for (T* item = head->Next; item != head; item = item->Next) {
        if (item->Level == 1) item->Level = 0;
        else if (item->Level > 1) item->Level = -1;
    }
}

// Reads one device; null with *failed set when the body read must end,
// null alone when the device was dropped.
ObjList* ReadOneDevice(UiHandle owner, TextSource* source, int offsetX, int offsetY,
                       const char** failure) {
    ObjList* d = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
    if (!d) {
        *failure = "calloc ObjListPtr1";
        return nullptr;
    }
    char libName[kNameSize];
    if (ReadStringText(source, libName, sizeof libName) < 0 ||
        !ReadObjectRecordText(source, d, 0)) {
        FreeObject(d);
        *failure = "Unable to read a device record";
        return nullptr;
    }
    d->Flags &= kDeviceFlagKeep;
    d->MacroId = ReadDepth == 1 ? 0 : MacroInstanceCounter;
    d->CopyLink = nullptr;
    FindLibEntryForDevice(libName, d);
    if (IsMacroKind(d->Kind) && ReadDepth == 1) d->MacroId = ++MacroInstanceCounter;
    d->Level = ReadDepth;
    d->X = ShiftCoordinate(d->X, offsetX);
    d->Y = ShiftCoordinate(d->Y, offsetY);
    const long count = DataCountFor(d);
    if (count >= 0) {
        if (count > kMaxDataBytes) {
            FreeObject(d);
            *failure = "Unable to read a device record";
            return nullptr;
        }
        d->DataBytes = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(count) + 1, 1));
        if (!d->DataBytes) {
            FreeObject(d);
            *failure = "calloc dataPtr";
            return nullptr;
        }
        if (d->Kind != 79 && !ReadDataLetters(source, d->DataBytes, count)) {
            FreeObject(d);
            *failure = "Unable to read a device record";
            return nullptr;
        }
    }
    if (!d->Lib) {
        char text[96];
        CopyString(text, "Device: ");
        AppendString(text, libName);
        AppendString(text, "\nnot in present library.");
        ShowText(owner, text);
        FreeObject(d);
        return nullptr;
    }
    return d;
}

bool ReadWires(TextSource* source, LocalLists* local, int offsetX, int offsetY, int instanceId,
               std::vector<ObjList*>& byIndex, std::vector<WireList*>* own, const char** failure) {
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxBodyItems) {
        *failure = "Unable to read the wires";
        return false;
    }
    WireList* after = local->wires;
    for (int i = 0; i < count; ++i) {
        int32_t f[12];
        if (!ReadInts(source, 12, f) || f[11] < 0 || f[11] > kMaxPoints) {
            *failure = "Unable to read the wires";
            return false;
        }
        WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
        if (!w) {
            *failure = "calloc WireListPtr1";
            return false;
        }
        w->Next = after->Next;
        after->Next = w;
        after = w;
        own->push_back(w);
        w->Pin1 = f[0];
        w->Pin2 = f[1];
        w->Node = 0;
        w->Level = ReadDepth;
        w->MacroId = instanceId;
        w->Flags = static_cast<uint32_t>(f[5]) & kWireFlagKeep;
        w->SavedNode = f[6];
        auto device = [&byIndex](int n) {
            return n >= 1 && n <= static_cast<int>(byIndex.size()) ? byIndex[n - 1] : nullptr;
        };
        w->Dev1 = device(f[7]);
        w->Dev2 = device(f[8]);
        // The wire indexes wait in the join fields until every wire is read.
        w->Join1 = reinterpret_cast<WireList*>(static_cast<intptr_t>(f[9] & 0xffff));
        w->Join2 = reinterpret_cast<WireList*>(static_cast<intptr_t>(f[10] & 0xffff));
        XYPair** tail = &w->Points;
        for (int p = 0; p < f[11]; ++p) {
            int x, y;
            if (!ReadPointText(source, &x, &y)) {
                *failure = "Unable to read the wires";
                return false;
            }
            XYPair* point = static_cast<XYPair*>(std::malloc(sizeof(XYPair)));
            if (!point) {
                *failure = "malloc XYPairPtr1";
                return false;
            }
            point->X = ShiftCoordinate(x, offsetX);
            point->Y = ShiftCoordinate(y, offsetY);
            point->Next = nullptr;
            *tail = point;
            tail = &point->Next;
        }
    }
    return true;
}

bool ReadTexts(TextSource* source, TextList* head, int instanceId, const char** failure) {
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxBodyItems) {
        *failure = "Unable to read the text items";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        TextList* t = static_cast<TextList*>(std::calloc(1, sizeof(TextList)));
        if (!t) {
            *failure = "malloc TextListPtr";
            return false;
        }
        t->Next = head->Next;
        head->Next = t;
        int32_t f[13];
        FontRecord& font = t->Font;
        int32_t item[4];
        std::string text;
        if (!ReadInts(source, 13, f) ||
            ReadStringText(source, font.FaceName, sizeof font.FaceName) < 0 ||
            !ReadInts(source, 4, item) || !ReadRectText(source, &t->HitRect) ||
            !ReadRectText(source, &t->DrawRect) || !ReadLongString(source, &text)) {
            *failure = "Unable to read the text items";
            return false;
        }
        font.Height = f[0], font.Width = f[1], font.Escapement = f[2], font.Orientation = f[3];
        font.Weight = f[4];
        uint8_t* bytes[] = {&font.Italic, &font.Underline, &font.StrikeOut, &font.CharSet,
                            &font.OutPrecision, &font.ClipPrecision, &font.Quality,
                            &font.PitchAndFamily};
        for (int b = 0; b < 8; ++b) *bytes[b] = static_cast<uint8_t>(f[5 + b]);
        t->Flags = static_cast<uint32_t>(item[1]);
        t->Length = static_cast<int32_t>(text.size());
        t->Text = static_cast<char*>(std::calloc(text.size() + 2, 1));
        if (!t->Text) {
            *failure = "malloc TextListPtr";
            return false;
        }
        std::memcpy(t->Text, text.data(), text.size());
        t->Level = ReadDepth;
        t->MacroId = instanceId;
    }
    return true;
}

bool ReadBody(UiHandle owner, TextSource* source, int offsetX, int offsetY, LocalLists* local,
              const char** failure) {
    int count;
    if (!ReadInt(source, &count) || count < 0 || count > kMaxBodyItems) {
        *failure = "Unable to read the devices";
        return false;
    }
    // File index to device, null for a dropped device, so the wires keep
    // pointing at the devices the file meant.
    std::vector<ObjList*> byIndex;
    byIndex.reserve(static_cast<size_t>(count));
    ObjList* last = local->devices;
    for (int i = 0; i < count; ++i) {
        ObjList* d = ReadOneDevice(owner, source, offsetX, offsetY, failure);
        if (*failure) return false;
        byIndex.push_back(d);
        if (!d) continue;
        d->Next = local->devices;
        last->Next = d;
        last = d;
    }
    const int instanceId = local->devices->Next != local->devices ? local->devices->Next->MacroId : 0;
    std::vector<WireList*> own;
    if (!ReadWires(source, local, offsetX, offsetY, instanceId, byIndex, &own, failure))
        return false;
    if (!ReadTexts(source, local->texts, instanceId, failure)) return false;
    std::vector<WireList*> atLevel;
    for (WireList* w = local->wires->Next; w != local->wires; w = w->Next)
        if (w->Level == ReadDepth) atLevel.push_back(w);
    auto wire = [&atLevel](WireList* stored) {
        const intptr_t n = reinterpret_cast<intptr_t>(stored);
        return n >= 1 && n <= static_cast<intptr_t>(atLevel.size()) ? atLevel[n - 1] : nullptr;
    };
    for (WireList* w : own) {
        if (w->Node != 0) continue;
        w->Join1 = wire(w->Join1);
        w->Join2 = wire(w->Join2);
        w->Node = -1;
    }
    return true;
}

}  // namespace

int ReadStringText(TextSource* source, char* buffer, size_t size) {
    int length;
    if (size == 0 || !ReadInt(source, &length) || length < 0) return -1;
    buffer[0] = '\0';
    if (length == 0) return 0;
    if (ReadChar(source) < 0) return -1;
    const size_t left = source->text.size() - source->pos;
    const size_t take = static_cast<size_t>(length) < left ? static_cast<size_t>(length) : left;
    const size_t keep = take < size - 1 ? take : size - 1;
    std::memcpy(buffer, source->text.data() + source->pos, keep);
    buffer[keep] = '\0';
    source->pos += take;
    return static_cast<int>(keep);
}

bool ReadRectText(TextSource* source, Rect32* rect) {
    int32_t v[4];
    if (!ReadInts(source, 4, v)) return false;
    *rect = Rect32{v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadPointText(TextSource* source, int* x, int* y) {
    return ReadInt(source, x) && ReadInt(source, y);
}

ObjList* NthObject(int n, int level, ObjList* head) {
    if (n <= 0) return nullptr;
    for (ObjList* d = head->Next; d != head; d = d->Next)
        if (d->Level == level && --n == 0) return d;
    return nullptr;
}

WireList* NthWire(int n, int level, WireList* head) {
    if (n <= 0) return nullptr;
    for (WireList* w = head->Next; w != head; w = w->Next)
        if (w->Level == level && --n == 0) return w;
    return nullptr;
}

int ReadObjectRecordText(TextSource* source, ObjList* d, int fromUserLib) {
    const bool oldForm = OldDeviceForm(fromUserLib);
    int32_t head[5];
    if (!ReadInts(source, 5, head)) return 0;
    d->Kind = head[0], d->X = head[1], d->Y = head[2], d->Delay = head[3];
    if (!ReadStateWords(source, d, head[4], oldForm)) return 0;
    int32_t item[4];
    if (ReadStringText(source, d->Name, sizeof d->Name) < 0 || !ReadInts(source, 4, item)) return 0;
    d->MacroId = item[0], d->Level = item[1];
    d->Flags = static_cast<uint32_t>(item[2]);
    d->Orientation = static_cast<uint32_t>(item[3]);
    const bool sixTexts = fromUserLib ? UserLibVersion < 9 : static_cast<double>(ReadFileVersion) < 4.0;
    if (!ReadDeviceTexts(source, d, sixTexts)) return 0;
    int32_t words[8];
    if (!ReadInts(source, 8, words)) return 0;
    d->SpiceLetter = static_cast<char>(words[0]);
    d->Reserved1 = words[1], d->Reserved2 = words[2];
    d->Status = static_cast<uint32_t>(words[3]);
    d->PartsPerPackage = words[4] < 1 ? 1 : words[4];
    d->PartNumber = words[5], d->PackageNumber = words[6], d->Reserved3 = words[7];
    if (ReadStringText(source, d->Prefix, sizeof d->Prefix) < 0) return 0;
    int lockField;
    if (oldForm) {
        int32_t rest[4];
        if (!ReadInts(source, 4, rest)) return 0;
        lockField = rest[0];
        d->SimVar = rest[3];
    } else {
        if (!GrowStateToPins(d)) return 0;
        int32_t rest[2];
        if (!ReadInts(source, 2, rest) || !ReadExtensions(source, d)) return 0;
        lockField = rest[0];
        d->SimVar = rest[1];
    }
    d->MacroLock = DecodeLockField(lockField);
    if (lockField == 0 && d->Kind >= 209 && d->Kind <= 216) RelinkObjectToLibrary(d);
    return 1;
}

bool ReadCircuitBody(UiHandle owner, TextSource* source, int offsetX, int offsetY,
                     ObjList* devices, WireList* wires, TextList* texts) {
    LocalLists local;
    local.devices = NewLocalHead<ObjList>();
    local.wires = NewLocalHead<WireList>();
    local.texts = NewLocalHead<TextList>();
    if (!local.devices || !local.wires || !local.texts) {
        ShowText(owner, !local.devices ? "calloc OLHead" : !local.wires ? "malloc WLHead" : "malloc TLHead");
        return false;
    }
    if (ReadDepth == 0) UserLibRefNum = -999;
    ++ReadDepth;
    const char* failure = nullptr;
    const bool read = ReadBody(owner, source, offsetX, offsetY, &local, &failure);
    if (read) {
        AppendChain(devices, local.devices);
        AppendChain(wires, local.wires);
        AppendChain(texts, local.texts);
    }
    --ReadDepth;
    if (ReadDepth == 0) {
        UserLibHeldOpen = 0;
        SettleLevels(devices);
        SettleLevels(wires);
        SettleLevels(texts);
    }
    if (!read) ShowText(owner, failure);
    return read;
}
