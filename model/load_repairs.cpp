#include "model/load_repairs.h"

#include <cstdlib>
#include <cstring>

#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/pin_hit_tests.h"
#include "model/records.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kLibraryFlagBits = kFlagDigital | kFlagAnalog | kFlagExcludeFromPcb |
                                      kFlagExcludeFromParts;

// The texts an entry hands to its devices (null: the entry has none).
struct EntryTexts {
    const char* label = nullptr;
    const char* package = nullptr;
    const char* busData = nullptr;
    const char* spiceData = nullptr;
};

EntryTexts TextsOf(const ObjLib* e) {
    EntryTexts t;
    if (!e->Strings) return t;
    if (e->LabelText) t.label = LibEntryText(e, e->LabelText);
    if (e->PackageText) t.package = LibEntryText(e, e->PackageText);
    if (e->BusDataText) t.busData = LibEntryText(e, e->BusDataText);
    if (e->SpiceDataText) t.spiceData = LibEntryText(e, e->SpiceDataText);
    return t;
}

bool HasOwn(const ObjList* d, int32_t offset) { return d->Strings && offset != 0; }

int ConnectablePins(const ObjLib* entry) {
    int n = 0;
    if (entry->Pins)
        for (int i = 0; i < entry->PinCount; ++i)
            n += entry->Pins[i].Direction && std::strchr("udlr", entry->Pins[i].Direction);
    return n;
}

// The entry's pin-number row with word 0 and the last word 0.
bool CopyEntryPinTable(ObjList* d, const ObjLib* e) {
    const int count = e->PinTable && e->PinTableCount > 0 ? e->PinTableCount : 0;
    int32_t* table = AllocInts(static_cast<long long>(count) + 1);
    if (!table) return false;
    for (int i = 1; i < count && i < e->PinTableAlloc; ++i) table[i] = e->PinTable[i];
    std::free(d->PinTable);
    d->PinTable = table;
    d->PinTableCount = count;
    d->PinTableAlloc = count + 1;
    return true;
}

void RefreshDevice(ObjList* d, const ObjLib* e, const EntryTexts& texts) {
    const char* label = HasOwn(d, d->LabelText) ? nullptr : texts.label;
    const char* package = HasOwn(d, d->PackageText) ? nullptr : texts.package;
    const char* bus = HasOwn(d, d->BusDataText) ? nullptr : texts.busData;
    const bool forcedSpice = (d->Kind == kKindInitialCondition || d->Kind == kKindNodeset) && d->SpiceLetter == 'U';
    const char* spice = HasOwn(d, d->SpiceDataText) && !forcedSpice ? nullptr : texts.spiceData;
    if (spice) d->SpiceLetter = e->SpiceLetter;
    CopyEntryPinTable(d, e);
    SetDeviceStrings(d, label, nullptr, package, bus, spice, nullptr, nullptr, nullptr);
    d->Flags |= e->Flags & kLibraryFlagBits;
}

void NumberPart(ObjList* d, const ObjLib* e, int package, int part) {
    d->PackageNumber = package;
    d->PartNumber = part;
    d->PartsPerPackage = e->PartsPerPackage;
    const int m = ConnectablePins(e);
    for (int i = 1; i <= m; ++i) {
        const int from = part * m + i;
        if (from < e->PinTableAlloc && i < d->PinTableAlloc) d->PinTable[i] = e->PinTable[from];
    }
}

// The selection marks a repair leaves for the user to look at: a node in
// the selection list and flag 0x1, which an item has exactly while it has a
// node. The circuit window shows them when it is painted after the load.
void SelectItem(SelectionNode** list, void* item, uint32_t* flags) {
    if (*flags & kFlagSelected) return;
    SelectionNode* node = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    if (!node) return;
    node->Item = item;
    SelectionNode** tail = list;
    while (*tail) tail = &(*tail)->Next;
    *tail = node;
    *flags |= kFlagSelected;
}

bool IsMacroDevice(const ObjList* d) { return d && IsMacroKind(d->Kind); }

// Snaps one end of the wire onto its macro pin, or cuts it loose when the
// pin is gone. The end is the first point (and its neighbour) or the last.
struct WireEnd {
    ObjList** device;
    int32_t* pin;
    XYPair* end;
    XYPair* neighbour;
};

void RecheckEnd(WireList* w, WireEnd e, bool* changed, bool* disconnected) {
    if (!IsMacroDevice(*e.device) || !e.end) return;
    ObjList* device = *e.device;
    int x = e.end->X, y = e.end->Y, pin = 0;
    if (FindPinEndOfDevice(&x, &y, 3, 3, device, &pin)) {
        if (pin != *e.pin) {
            *e.pin = pin;
            *changed = true;
            SelectItem(&SelectedDevices, device, &device->Flags);
        }
        // The segment onto the pin stays orthogonal.
        if (e.neighbour) {
            if (e.neighbour->X == e.end->X) e.neighbour->X = x;
            else e.neighbour->Y = y;
        }
        e.end->X = x;
        e.end->Y = y;
        return;
    }
    SelectItem(&SelectedWires, w, &w->Flags);
    SelectItem(&SelectedDevices, device, &device->Flags);
    *disconnected = true;
    *e.pin = 0;
    *e.device = nullptr;
}

// Only wire ends on macro devices are rechecked. The devices lie anywhere
// in memory from the wires, so a circuit without a macro device is known
// by its own list, without a visit from every wire end.
bool AnyMacroDevice() {
    if (!OLHead) return false;
    for (const ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (IsMacroDevice(d)) return true;
    return false;
}

}  // namespace

int RecheckSymbolConnections() { return RecheckSymbolConnections(AnyMacroDevice()); }

int RecheckSymbolConnections(bool anyMacroDevice) {
    if (!WLHead) return 0;
    SetFrameCaption(IDS_CHECKING_SYMBOL_WIRES);
    if (!anyMacroDevice) return 0;
    // Hit tests work in circuit coordinates for the duration.
    const int keptX = CircuitScrollX, keptY = CircuitScrollY;
    CircuitScrollX = CircuitScrollY = 0;
    bool changed = false, disconnected = false;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Level != 0 || (w->Flags & (kWireBus | kWireDeleted))) continue;
        XYPair* first = w->Points;
        XYPair* beforeLast = nullptr;
        XYPair* last = first;
        while (last && last->Next) {
            beforeLast = last;
            last = last->Next;
        }
        RecheckEnd(w, WireEnd{&w->Dev1, &w->Pin1, first, first ? first->Next : nullptr}, &changed,
                   &disconnected);
        RecheckEnd(w, WireEnd{&w->Dev2, &w->Pin2, last, beforeLast}, &changed, &disconnected);
    }
    CircuitScrollX = keptX;
    CircuitScrollY = keptY;
    if (changed && disconnected) return IDS_SYMBOL_PINS_AND_WIRES_CHANGED;
    if (disconnected) return IDS_SYMBOL_WIRES_DISCONNECTED;
    return changed ? IDS_SYMBOL_PINS_CHANGED : 0;
}

void RefreshPlacedFromLibrary() {
    if (!ObjLibHead || !OLHead) return;
    int package = 1;
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next) {
        const EntryTexts texts = TextsOf(e);
        int part = 1;
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            if (d->Lib != e) continue;
            RefreshDevice(d, e, texts);
            if (e->PartsPerPackage > 1) {
                NumberPart(d, e, package, part);
                if (++part > e->PartsPerPackage) {
                    ++package;
                    part = 1;
                }
            }
        }
        if (part > 1) ++package;
    }
}
