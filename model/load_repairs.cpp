#include "model/load_repairs.h"

#include <cstdlib>
#include <cstring>

#include "model/model_state.h"
#include "model/records.h"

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
    const bool forcedSpice = (d->Kind == 207 || d->Kind == 208) && d->SpiceLetter == 'U';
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

}  // namespace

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
