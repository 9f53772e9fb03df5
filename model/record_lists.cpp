// Creation, freeing and unlinking of the circuit and library records.
#include <cstdlib>
#include <cstring>

#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

// Counts beyond this are damage, never a real table.
constexpr long long kMaxAllocWords = 1 << 24;

// An empty list is a zeroed head that points to itself, so loops that run from head->Next until
// head end at once. Returns null when memory runs out.
template <typename T>
T* NewHead()
{
    T* head = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (head) head->Next = head;
    return head;
}

// Compares addresses only and never reads through the device pointer, so it can be asked about a
// device that may no longer be in the list.
bool InList(const ObjList* head, const ObjList* device)
{
    if (!head) return false;
    for (const ObjList* d = head->Next; d != head; d = d->Next)
        if (d == device) return true;
    return false;
}

// Unlinks from a circular list with a sentinel head; false when absent.
template <typename T>
bool UnlinkFromList(T* head, T* item)
{
    if (!head) return false;
    // Starting at the head and testing prev->Next keeps the predecessor at hand, and the head
    // itself can never be matched and removed.
    for (T* prev = head; prev->Next != head; prev = prev->Next) {
        if (prev->Next == item) {
            prev->Next = item->Next;
            // A null Next marks the item as outside any list; DeleteWire tests for that before it
            // walks.
            item->Next = nullptr;
            return true;
        }
    }
    return false;
}

// One-element blocks that stand for empty extension arrays. They are static and recognised by
// address, so they must never reach free; FreeExtensionArrays makes that check.
int32_t SharedEmptyInts[1];
double SharedEmptyReals[1];
char* SharedEmptyTexts[1];

void FreeTextArray(char** texts, int32_t count)
{
    if (!texts) return;
    for (int32_t i = 0; i < count; ++i) std::free(texts[i]);
    std::free(texts);
}

// The extension arrays of a record; the shared empty blocks stay.
void FreeExtensionArrays(int32_t* ints, double* reals, char** texts, int32_t textCount)
{
    if (ints != SharedEmptyInts) std::free(ints);
    if (reals != SharedEmptyReals) std::free(reals);
    if (texts != SharedEmptyTexts) FreeTextArray(texts, textCount);
}

void FreeWireList(WireList* head)
{
    if (!head) return;
    WireList* w = head->Next;
    while (w != head) {
        // The link is read before the wire is freed. FreeWire does not unlink, which is fine here
        // because the whole circle goes, head included.
        WireList* next = w->Next;
        FreeWire(w);
        w = next;
    }
    std::free(head);
}

void FreeDeviceList(ObjList* head)
{
    if (!head) return;
    ObjList* d = head->Next;
    while (d != head) {
        ObjList* next = d->Next;
        FreeObject(d);
        d = next;
    }
    std::free(head);
}

void FreeTextItemList(TextList* head)
{
    if (!head) return;
    TextList* t = head->Next;
    while (t != head) {
        TextList* next = t->Next;
        FreeTextItem(t);
        t = next;
    }
    std::free(head);
}

// Gives the device at least `words` zeroed state words, keeping the old ones.
bool EnsureStateWords(ObjList* device, int32_t words)
{
    // StateAlloc is the size of the block, not the number of words in use; StateCount is left
    // alone here. A block that is already large enough is returned without being cleared.
    if (device->State && device->StateAlloc >= words) return true;
    int32_t* grown = AllocInts(words);
    // On failure the old block is still attached and valid.
    if (!grown) return false;
    if (device->State) {
        // Growing from 12 to 20 words copies 12 and leaves the last 8 at the zero AllocInts gave
        // them.
        const int32_t keep = device->StateAlloc < words ? device->StateAlloc : words;
        std::memcpy(grown, device->State, sizeof(int32_t) * keep);
        std::free(device->State);
    }
    device->State = grown;
    device->StateAlloc = words;
    return true;
}

void SetStateFloat(int32_t* word, float value)
{
    // Stores the float's bits in an integer word; copying bytes avoids reading one type through a
    // pointer to another.
    std::memcpy(word, &value, sizeof value);
}

// The per-kind start state of a new device; false when memory runs out.
bool InitialState(ObjList* device, ObjLib* entry)
{
    // The state block must already be large enough, since nothing here grows it: the highest index
    // written below is 42, which takes 43 words.
    int32_t* s = device->State;
    // Both ends are included: fill(11, 16, 1) sets six words.
    auto fill = [s](int from, int to, int32_t value) {
        for (int i = from; i <= to; ++i) s[i] = value;
    };
    auto dataBytes = [device](size_t count) {
        device->DataBytes = static_cast<unsigned char*>(std::calloc(count, 1));
        device->DataBytesSize = device->DataBytes ? static_cast<int32_t>(count) : 0;
        return device->DataBytes != nullptr;
    };
    const int kind = device->Kind;
    // A result of 0 leaves the StateCount the device already has.
    if (const int words = StateWordsOfNewDevice(kind)) device->StateCount = words;
    const int colour = OwnColourElement(kind);
    if (colour != kNoOwnColour) s[0] = ElementColors[colour];
    switch (kind) {
    case kKindPulser:
        s[6] = 0, s[7] = 5, s[8] = 5, s[11] = 0;
        break;
    case kKindHexDisplay:
        fill(11, 16, 1);
        s[17] = 0, s[18] = 0;
        break;
    case kKindProbe:
        // Naming the entry changes it for every device that uses it, so the next probe made from
        // the same entry skips this branch.
        if (entry->Name[0] == '\0') {
            SetDeviceStrings(device, "Probe", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
            CopyString(entry->Name, "SCOPE");
            s[10] = 1;
            device->Level = -1;
        }
        break;
    case kKindRam:
        return dataBytes(1025);
    case kKindProm:
        return dataBytes(32);
    case kKindHexKey:
        s[10] = 0, s[11] = 48;
        break;
    case kKindAsciiKey:
        s[10] = 0, s[11] = 65;
        break;
    case kKindDataSequencer:
        fill(11, 15, 1);
        s[16] = 0, s[17] = 33;
        return dataBytes(34);
    case kKindAsciiDisplay:
        fill(11, 42, 0x2020);
        break;
    case kKindSpdtRelay:
    case kKindPushButtonClosed:
    case kKindLadderRelayCoil: case kKindRelayCoil: case kKindPolarRelayCoil: case kKindImpulseRelay:
    case kKindPolarImpulseRelay: case kKindLadderContacts: case kKindSpdtContacts: case kKindUprightSpdtContacts:
    case kKindSpdtPushButton:
        s[10] = 1;
        break;
    case kKindInputConnector:
    case kKindOutputConnector:
        fill(10, 17, ' ');
        // Pins 2 and 3 are blanked only as far as the entry has them. The names belong to the
        // library entry, not the device, so the change outlasts this device.
        for (int pin = 2; pin <= 3 && pin < entry->PinCount; ++pin)
            if (!SetPinName(&entry->Pins[pin], "    ")) return false;
        break;
    case kKindLeverSwitch:
        s[11] = 1;
        break;
    case kKindHoist:
        s[20] = -1500;
        break;
    case kKindTravelCart:
        s[20] = 1000;
        break;
    case kKindSignalGenerator:
        // A generator whose word 3 is already set keeps its settings.
        if (s[3] == 0) {
            s[3] = 2;  // sine
            s[4] = 'V';
            s[5] = -8, s[6] = 8;
            fill(16, 35, 0);
            // Words 16, 17 and 19 hold floats. Word 18 and words 20 to 35 keep the integer 0,
            // whose bits also read as 0.0f.
            SetStateFloat(&s[16], 1.0f);
            SetStateFloat(&s[17], 1000.0f);
            SetStateFloat(&s[19], 1.0f);
        }
        break;
    case kKindScope:
        s[3] = 'A';
        break;
    default:
        break;
    }
    return true;
}

}  // namespace

int32_t* AllocInts(long long count)
{
    // The count is a long long so that a size worked out from file data can be checked before it
    // is narrowed. The limit itself, 16,777,216 words or 64 MB, is still accepted.
    if (count < 0 || count > kMaxAllocWords) return nullptr;
    // A count of 0 gets one word, so null means failure and never an empty table.
    return static_cast<int32_t*>(std::calloc(count > 0 ? static_cast<size_t>(count) : 1, sizeof(int32_t)));
}

int32_t* EmptyExtInts() { return SharedEmptyInts; }
double* EmptyExtReals() { return SharedEmptyReals; }
char** EmptyExtTexts() { return SharedEmptyTexts; }

char* DuplicateText(const char* text)
{
    // Null becomes an empty text, so the result is null only when memory runs out. The caller
    // frees it.
    if (!text) text = "";
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

bool InitCircuitLists()
{
    // Clears out the previous circuit first, so the function can be called again for a new one.
    // After a false result some heads may be null; FreeCircuitLists accepts that.
    FreeCircuitLists();
    OLHead = NewHead<ObjList>();
    WLHead = NewHead<WireList>();
    TLHead = NewHead<TextList>();
    ObjLibHead = NewHead<ObjLib>();
    CopyBufDevices = NewHead<ObjList>();
    CopyBufWires = NewHead<WireList>();
    CopyBufTexts = NewHead<TextList>();
    TraceListHead = NewHead<TraceBuffer>();
    MacroInstanceCounter = 0;
    OpenMacro = nullptr;
    return OLHead && WLHead && TLHead && ObjLibHead && CopyBufDevices && CopyBufWires &&
           CopyBufTexts && TraceListHead;
}

void FreeCircuitLists()
{
    FreeSelectionList(SelectedDevices);
    FreeSelectionList(SelectedWires);
    FreeSelectionList(SelectedTexts);
    SelectedDevices = SelectedWires = SelectedTexts = nullptr;
    FreeDeviceList(OLHead);
    FreeDeviceList(CopyBufDevices);
    FreeWireList(WLHead);
    FreeWireList(CopyBufWires);
    FreeTextItemList(TLHead);
    FreeTextItemList(CopyBufTexts);
    if (TraceListHead) {
        // Empties the circle but keeps its head, which is why the head is freed separately; the
        // library list below works the same way.
        FreeTraceBuffers();
        std::free(TraceListHead);
    }
    if (ObjLibHead) {
        FreeLibEntryList(ObjLibHead);
        std::free(ObjLibHead);
    }
    // The heads were freed above, so they are nulled to let a second call find nothing to free.
    OLHead = CopyBufDevices = nullptr;
    WLHead = CopyBufWires = nullptr;
    TLHead = CopyBufTexts = nullptr;
    TraceListHead = nullptr;
    ObjLibHead = nullptr;
    OpenMacro = nullptr;
}

ObjList* NewObject(ObjLib* entry, int x, int y, unsigned orientation)
{
    if (!entry || !OLHead) return nullptr;
    ObjList* device = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
    if (!device) return nullptr;
    // The device is linked at the front before it is complete, so each later failure has to unlink
    // it again.
    device->Next = OLHead->Next;
    OLHead->Next = device;
    // FreeObject counts this up too, so a changed value tells that devices were added or freed.
    ++DeviceListVersion;

    device->Kind = entry->Kind;
    device->Lib = entry;
    device->X = x;
    device->Y = y;
    device->Orientation = orientation;
    // Runs before InitialState, so the per-kind start values win over what was copied from the
    // entry.
    CopyLibEntryToDevice(device, entry);

    const int kind = device->Kind;
    // Macros and pictures carry no pin nodes of their own, unless a SimCode
    // program makes them devices; a SimCode device has pins like any kind.
    const bool simCode = entry->SimCode && entry->SimCodeCount > 0;
    if ((kind == kKindMacro || kind == kKindPicture) && !simCode) return device;

    bool ok = EnsureStateWords(device, kMinStateWords + 1);
    // EnsureStateWords does not clear a block it finds large enough, so the words past StateCount
    // are zeroed here. With StateCount 4, clearing starts at word 4.
    if (ok && device->StateCount < kMinStateWords)
        for (int i = device->StateCount > 0 ? device->StateCount : 0; i < kMinStateWords; ++i)
            device->State[i] = 0;
    ok = ok && InitialState(device, entry);
    // Each new probe brings its own trace buffer; failing to get one undoes the whole device.
    if (ok && kind == kKindProbe) {
        TraceBuffer* trace = NewTraceBuffer();
        if (trace) {
            trace->Next = TraceListHead->Next;
            TraceListHead->Next = trace;
        }
        ok = trace != nullptr;
    }
    if (!ok) {
        // Must come before FreeObject, which does not unlink; otherwise the list would keep a
        // pointer to freed memory.
        UnlinkFromList(OLHead, device);
        FreeObject(device);
        return nullptr;
    }
    return device;
}

namespace {

// The blocks a device owns, freed and left dangling.
void FreeObjectBlocks(ObjList* device)
{
    // Lib is missing on purpose: the entry belongs to the library list and may serve several
    // devices.
    std::free(device->DataBytes);
    std::free(device->State);
    std::free(device->Strings);
    std::free(device->PinTable);
    std::free(device->Aux);
    FreeExtensionArrays(device->ExtInts, device->ExtReals, device->ExtTexts, device->ExtTextCount);
}

}  // namespace

void ClearObject(ObjList* device)
{
    if (!device) return;
    FreeObjectBlocks(device);
    // Next is zeroed as well, so a device must be out of its list before it is cleared.
    std::memset(device, 0, sizeof *device);
}

// The record goes too, so its fields are not cleared first: a circuit of
// many devices is freed on every load.
void FreeObject(ObjList* device)
{
    if (!device) return;
    ++DeviceListVersion;
    FreeObjectBlocks(device);
    std::free(device);
}

void ClearLibEntry(ObjLib* entry)
{
    if (!entry) return;
    std::free(entry->PictureBits);
    std::free(entry->Metafile);
    FreePrimitiveList(entry->Primitives);
    if (entry->Pins) {
        // PinCount must match the Pins array here, as each pin owns two blocks of its own.
        for (int32_t i = 0; i < entry->PinCount; ++i) {
            std::free(entry->Pins[i].PinName);
            std::free(entry->Pins[i].PartPins);
        }
        std::free(entry->Pins);
    }
    std::free(entry->Strings);
    std::free(entry->PinTable);
    std::free(entry->SimCode);
    FreeExtensionArrays(entry->ExtInts, entry->ExtReals, entry->ExtTexts, entry->ExtTextCount);
    std::memset(entry, 0, sizeof *entry);
}

void FreeLibEntry(ObjLib* entry)
{
    if (!entry) return;
    ClearLibEntry(entry);
    std::free(entry);
}

void FreePrimitiveList(SymbolPrimitive* first)
{
    // This chain ends in null, unlike the circular record lists.
    while (first) {
        SymbolPrimitive* next = first->Next;
        std::free(first);
        first = next;
    }
}

void FreeXYPairList(XYPair* first)
{
    while (first) {
        XYPair* next = first->Next;
        FreePoint(first);
        first = next;
    }
}

void FreeSelectionList(SelectionNode* first)
{
    while (first) {
        SelectionNode* next = first->Next;
        std::free(first);
        first = next;
    }
}

void UnlinkLibEntry(ObjLib* entry)
{
    // Frees the entry as well, but only when the library list holds it; an entry from elsewhere is
    // left alone.
    if (entry && UnlinkFromList(ObjLibHead, entry)) FreeLibEntry(entry);
}

void FreeLibEntryList(ObjLib* head)
{
    if (!head) return;
    ObjLib* e = head->Next;
    while (e && e != head) {
        ObjLib* next = e->Next;
        FreeLibEntry(e);
        e = next;
    }
    // The head survives as an empty circle, ready for new entries.
    head->Next = head;
}

void LinkLibEntryLast(ObjLib* head, ObjLib* entry)
{
    // Walks the whole circle so that entries keep the order they were added in. The head must not
    // be null.
    ObjLib* last = head;
    while (last->Next != head) last = last->Next;
    entry->Next = head;
    last->Next = entry;
}

void DeleteDevice(ObjList* device)
{
    // A device outside the current list is not ours to free, nor its entry.
    if (!device || !InList(OLHead, device)) return;
    // Either condition closes the open macro and resets the circuit path to the untitled name. A
    // private entry serves this device alone, so it is freed along with it.
    if ((device->Flags & kFlagPrivateEntry) || device == OpenMacro) {
        if (device->Flags & kFlagPrivateEntry) {
            UnlinkLibEntry(device->Lib);
            device->Lib = nullptr;
        }
        OpenMacro = nullptr;
        CopyString(CircuitFileRecord.path, kUntitledCircuitName);
    }
    // Kind and macro id are taken now because the device is gone after FreeObject, and the member
    // search below needs them.
    const bool isMacro = IsMacroKind(device->Kind);
    const int32_t macroId = device->MacroId;
    UnlinkFromList(OLHead, device);
    FreeObject(device);
    if (!isMacro) return;

    for (WireList* w = WLHead->Next; w != WLHead;) {
        WireList* next = w->Next;
        // Members of the macro are the records at level -1 with its id. The next pointer was saved
        // above because unlinking clears the item's own.
        if (w->Level == -1 && w->MacroId == macroId && UnlinkFromList(WLHead, w)) FreeWire(w);
        w = next;
    }
    for (TextList* t = TLHead->Next; t != TLHead;) {
        TextList* next = t->Next;
        if (t->Level == -1 && t->MacroId == macroId && UnlinkFromList(TLHead, t)) FreeTextItem(t);
        t = next;
    }
    for (ObjList* d = OLHead->Next; d != OLHead;) {
        ObjList* next = d->Next;
        if (d->Level == -1 && d->MacroId == macroId && UnlinkFromList(OLHead, d)) FreeObject(d);
        d = next;
    }
}

void FreeWire(WireList* wire)
{
    if (!wire) return;
    FreeXYPairList(wire->Points);
    FreeWireRecord(wire);
}

void DeleteWire(WireList* wire)
{
    if (!wire) return;
    // The predecessor is found by walking the circle from the wire itself,
    // whichever list holds it.
    if (wire->Next) {
        // The wire must be in an intact circle, or this walk never comes back to it. A null Next
        // means it is in no list and needs no unlinking.
        WireList* prev = wire;
        while (prev->Next != wire) prev = prev->Next;
        prev->Next = wire->Next;
    }
    FreeWire(wire);
}

// FreeWire and DeleteWire leave the joins of other wires alone, so links to a wire that is going
// away are cleared by calling this. Only the circuit's own list is searched, not the copy buffer.
void ClearWireJunctionLinks(const WireList* wire)
{
    if (!WLHead) return;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Join1 == wire) w->Join1 = nullptr;
        if (w->Join2 == wire) w->Join2 = nullptr;
    }
}

void FreeTextItem(TextList* item)
{
    if (!item) return;
    std::free(item->Text);
    std::free(item);
}

TraceBuffer* NewTraceBuffer()
{
    // The buffer comes back zeroed and unlinked; NewObject puts it into the trace list.
    return static_cast<TraceBuffer*>(std::calloc(1, sizeof(TraceBuffer)));
}

void FreeTraceBuffers()
{
    if (!TraceListHead) return;
    TraceBuffer* t = TraceListHead->Next;
    while (t != TraceListHead) {
        TraceBuffer* next = t->Next;
        std::free(t);
        t = next;
    }
    TraceListHead->Next = TraceListHead;
}

namespace {
// The flag is a parameter because wires mark deletion with a different one from devices and texts.
// A null head or an empty list counts as all deleted.
template <typename Record>
bool AllDeleted(Record* head, unsigned deletedFlag)
{
    if (!head) return true;
    for (Record* item = head->Next; item && item != head; item = item->Next)
        if (!(item->Flags & deletedFlag)) return false;
    return true;
}
}  // namespace

bool IsCircuitEmpty()
{
    // Without an open window the lists are not looked at. Otherwise records marked as deleted may
    // still be linked, so a true result does not mean the lists are empty.
    if (!CircuitWindowOpen) return true;
    return AllDeleted(OLHead, kFlagDeleted) && AllDeleted(WLHead, kWireDeleted) &&
           AllDeleted(TLHead, kFlagDeleted);
}
