// Copies of records, and refreshing devices from their library entries.
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/device_kinds.h"
#include "model/lib_entry_index.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/record_texts.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

// A copy of an int table with room for at least `words` + 1 words.
int32_t* CopyIntTable(const int32_t* table, int32_t count, int32_t words, int32_t* allocated)
{
    // The buffer gets the larger of the two sizes plus one spare word: `words` 10 with `count` 3
    // gives 11, and with `count` 12 gives 13. It is allocated even when the source table is empty,
    // so a null result means that memory ran out, not that there was nothing to copy.
    const int32_t size = (words > count ? words : count) + 1;
    int32_t* copy = AllocInts(size);
    if (copy && table && count > 0) std::memcpy(copy, table, sizeof(int32_t) * count);
    if (allocated) *allocated = copy ? size : 0;
    return copy;
}

// Null comes back both for an empty source and for a failed allocation; only the failure clears
// *ok. The flag is never set to true here, so one flag can be passed through a row of calls and
// tested once at the end. Elements are copied as raw bytes, so T must not own memory of its own.
template <typename T>
T* CopyArray(const T* source, int32_t count, bool* ok)
{
    if (!source || count <= 0) return nullptr;
    T* copy = static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(count)));
    if (copy) std::memcpy(copy, source, sizeof(T) * static_cast<size_t>(count));
    else *ok = false;
    return copy;
}

unsigned char* CopyBytes(const unsigned char* source, int32_t size, bool* ok)
{
    return CopyArray(source, size, ok);
}

// Null slots stay null and keep their index. When a single text fails, the loop carries on and the
// partly filled array is still returned with *ok cleared, so the caller has to free it.
char** CopyTextArray(char* const* texts, int32_t count, bool* ok)
{
    if (!texts || count <= 0) return nullptr;
    char** copy = static_cast<char**>(std::calloc(static_cast<size_t>(count), sizeof(char*)));
    if (!copy) {
        *ok = false;
        return nullptr;
    }
    for (int32_t i = 0; i < count; ++i)
        if (texts[i] && !(copy[i] = DuplicateText(texts[i]))) *ok = false;
    return copy;
}

template <typename To, typename From>
void CopyPackageFields(To* to, const From* from)
{
    to->PartsPerPackage = from->PartsPerPackage;
    to->PartNumber = from->PartNumber;
    to->PackageNumber = from->PackageNumber;
}

// The new table is complete before the old one is freed. Running out of memory therefore leaves
// table, count and size as they were, and the source may even be the table being replaced. A
// negative source count is stored as 0.
bool ReplacePinTable(int32_t** table, int32_t* count, int32_t* allocated, const int32_t* source,
                     int32_t sourceCount)
{
    int32_t size = 0;
    int32_t* copy = CopyIntTable(source, sourceCount, kMinStateWords, &size);
    if (!copy) return false;
    std::free(*table);
    *table = copy;
    *count = sourceCount > 0 ? sourceCount : 0;
    *allocated = size;
    return true;
}

}  // namespace

// Null means either an empty source list or no memory, so a caller that must tell them apart
// checks `first` itself.
SymbolPrimitive* CopyPrimitiveList(const SymbolPrimitive* first)
{
    SymbolPrimitive* head = nullptr;
    SymbolPrimitive** tail = &head;
    for (const SymbolPrimitive* p = first; p; p = p->Next) {
        SymbolPrimitive* copy = static_cast<SymbolPrimitive*>(std::malloc(sizeof *copy));
        if (!copy) {
            FreePrimitiveList(head);
            return nullptr;
        }
        *copy = *p;
        // The structure copy has just brought over the source's Next. It must be cleared before
        // the node is linked in, or freeing a half-built list would run on into the source's own
        // nodes.
        copy->Next = nullptr;
        *tail = copy;
        tail = &copy->Next;
    }
    return head;
}

bool SetPinName(PinRecord* pin, const char* name)
{
    char* copy = DuplicateText(name);
    if (!copy) return false;
    std::free(pin->PinName);
    pin->PinName = copy;
    return true;
}

// The destination must already hold valid or null pointers, because its old name and part pins are
// freed, and it must not be the source pin. A false return can leave it partly changed, with the
// new position but the old name.
bool CopyPin(PinRecord* destination, const PinRecord* source)
{
    destination->X = source->X;
    destination->Y = source->Y;
    destination->Direction = source->Direction;
    destination->PlusPin = source->PlusPin;
    if (!SetPinName(destination, source->PinName)) return false;
    std::free(destination->PartPins);
    destination->PartPins = nullptr;
    // The first word of PartPins is the number of words after it, so a leading 3 means 4 words to
    // copy. With a null source or a negative count the destination keeps null.
    if (source->PartPins && source->PartPins[0] >= 0) {
        const int32_t words = source->PartPins[0] + 1;
        destination->PartPins = AllocInts(words);
        if (!destination->PartPins) return false;
        std::memcpy(destination->PartPins, source->PartPins, sizeof(int32_t) * words);
    }
    return true;
}

// Failures aren't returned. If the texts can't be copied, the pin table, prefix and package fields
// stay untouched; CopyLibEntry finds out by looking at what its fresh copy received.
void CopyLibEntryToLibEntry(ObjLib* destination, const ObjLib* source)
{
    if (!CopyTextFields(LibEntryTextFields(destination), LibEntryTextFields(const_cast<ObjLib*>(source)),
                        0xffffffffu, IDS_NO_MEMORY_LIB_COPY))
        return;
    ReplacePinTable(&destination->PinTable, &destination->PinTableCount,
                    &destination->PinTableAlloc, source->PinTable, source->PinTableCount);
    destination->SpiceLetter = source->SpiceLetter;
    CopyString(destination->Prefix, source->Prefix);
    CopyPackageFields(destination, source);
}

// Returns an unlinked deep copy, or null if any part of it couldn't be allocated. The structure is
// copied whole first, so every owned pointer has to be cleared before anything below can free or
// fill it; a newly added owned field needs the same treatment.
ObjLib* CopyLibEntry(const ObjLib* entry)
{
    if (!entry) return nullptr;
    ObjLib* copy = static_cast<ObjLib*>(std::malloc(sizeof *copy));
    if (!copy) return nullptr;
    *copy = *entry;
    // Nothing owned is shared with the original.
    copy->Pins = nullptr;
    copy->PinCount = 0;
    copy->PictureBits = nullptr;
    copy->Metafile = nullptr;
    copy->Primitives = nullptr;
    copy->Strings = nullptr;
    copy->StringsSize = 0;
    copy->PinTable = nullptr;
    copy->PinTableCount = 0;
    copy->PinTableAlloc = 0;
    copy->SimCode = nullptr;
    copy->ExtInts = nullptr;
    copy->ExtReals = nullptr;
    copy->ExtTexts = nullptr;
    copy->ExtTextCount = 0;
    copy->Next = nullptr;

    bool ok = true;
    if (entry->Kind == kKindPicture) {
        copy->PictureBits = CopyBytes(entry->PictureBits, entry->PictureSize, &ok);
        copy->Metafile = CopyBytes(entry->Metafile, entry->MetafileSize, &ok);
    } else if (entry->Primitives) {
        // The list is known to be non-empty here, so a null result can only mean a failed
        // allocation.
        copy->Primitives = CopyPrimitiveList(entry->Primitives);
        ok = copy->Primitives != nullptr;
    }
    // This relies on Strings and PinTable being null already, otherwise the original's table would
    // be freed. Since the call reports nothing, failure is read from the result: a source pool of
    // two bytes or more that produced no Strings, or a missing PinTable, which is allocated even
    // for an empty table.
    CopyLibEntryToLibEntry(copy, entry);
    if ((entry->Strings && LibEntryPoolSize(entry) >= 2 && !copy->Strings) || !copy->PinTable)
        ok = false;
    if (ok && entry->PinCount > 0 && entry->Pins) {
        copy->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(entry->PinCount), sizeof(PinRecord)));
        if (copy->Pins) {
            // The count is set before the pins are filled, so after a failure halfway the cleanup
            // sees the whole zeroed array, including pins not yet reached.
            copy->PinCount = entry->PinCount;
            for (int32_t i = 0; ok && i < entry->PinCount; ++i) ok = CopyPin(&copy->Pins[i], &entry->Pins[i]);
        } else {
            ok = false;
        }
    }
    copy->SimCode = CopyArray(entry->SimCode, entry->SimCodeCount, &ok);
    copy->ExtInts = CopyArray(entry->ExtInts, entry->ExtIntCount, &ok);
    copy->ExtReals = CopyArray(entry->ExtReals, entry->ExtRealCount, &ok);
    copy->ExtTexts = CopyTextArray(entry->ExtTexts, entry->ExtTextCount, &ok);
    if (copy->ExtTexts) copy->ExtTextCount = entry->ExtTextCount;
    if (!ok) {
        FreeLibEntry(copy);
        return nullptr;
    }
    return copy;
}

// Both blocks are allocated before either old one is released, so the device changes completely or
// not at all. State gets the same size as the pin table, and the device's previous state values
// are dropped.
void CopyLibPinsToDevice(ObjList* device, const ObjLib* entry)
{
    int32_t size = 0;
    int32_t* table = CopyIntTable(entry->PinTable, entry->PinTableCount, kMinStateWords, &size);
    int32_t* state = AllocInts(size);
    if (!table || !state) {
        std::free(table);
        std::free(state);
        return;
    }
    std::free(device->PinTable);
    std::free(device->State);
    device->PinTable = table;
    device->PinTableCount = entry->PinTableCount > 0 ? entry->PinTableCount : 0;
    device->PinTableAlloc = size;
    device->State = state;
    device->StateAlloc = size;
    // The entry's kind decides how many state words are in use; when it gives 0, the pin table's
    // count is used, so a table of 12 words gives a StateCount of 12.
    const int words = StateWordsFromEntry(entry->Kind);
    device->StateCount = words ? words : device->PinTableCount;
}

void CopyLibEntryToDevice(ObjList* device, const ObjLib* entry)
{
    std::string probeLabel;
    // A probe keeps its own label through the refresh. It is held in a separate string because the
    // text copy replaces the device's texts, and it is put back afterwards unless it was empty.
    if (entry->Kind == kKindProbe) probeLabel = GetLabelValue(device);
    CopyTextFields(DeviceTextFields(device), LibEntryTextFields(const_cast<ObjLib*>(entry)),
                   0xffffffffu, IDS_NO_MEMORY_LIB_COPY);
    CopyLibPinsToDevice(device, entry);
    device->SpiceLetter = entry->SpiceLetter;
    CopyString(device->Prefix, entry->Prefix);
    if (!probeLabel.empty())
        SetDeviceStrings(device, probeLabel.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    CopyPackageFields(device, entry);
}

void CopyDeviceToDevice(ObjList* destination, const ObjList* source)
{
    if (!CopyTextFields(DeviceTextFields(destination), DeviceTextFields(const_cast<ObjList*>(source)),
                        kFlagCopyMask, IDS_NO_MEMORY_DEVICE_COPY))
        return;
    // The number of words read is limited by both the count and the allocation: a StateCount of 20
    // with a StateAlloc of 12 copies 12 words, and a negative StateCount copies none.
    const int32_t count = source->StateCount > 0 ? source->StateCount : 0;
    int32_t size = 0;
    int32_t* state = CopyIntTable(source->State, count < source->StateAlloc ? count : source->StateAlloc,
                                  kMinStateWords, &size);
    // Without memory for the new state, the destination keeps its old block together with the
    // matching sizes.
    if (state) {
        std::free(destination->State);
        destination->State = state;
        destination->StateAlloc = size;
        destination->StateCount = source->StateCount;
    }
    ReplacePinTable(&destination->PinTable, &destination->PinTableCount,
                    &destination->PinTableAlloc, source->PinTable, source->PinTableCount);
    destination->SpiceLetter = source->SpiceLetter;
    CopyString(destination->Prefix, source->Prefix);
    CopyPackageFields(destination, source);
}

// Returns an unlinked copy, or null if any part failed. Lib is not cleared, so the copy refers to
// the same library entry as the original.
ObjList* CopyDevice(const ObjList* device)
{
    if (!device) return nullptr;
    ObjList* copy = static_cast<ObjList*>(std::malloc(sizeof *copy));
    if (!copy) return nullptr;
    *copy = *device;
    // The copy owns nothing of the original; its data bytes come from the
    // caller.
    copy->State = nullptr;
    copy->StateAlloc = 0;
    copy->DataBytes = nullptr;
    copy->DataBytesSize = 0;
    copy->Strings = nullptr;
    copy->StringsSize = 0;
    copy->PinTable = nullptr;
    copy->PinTableCount = 0;
    copy->PinTableAlloc = 0;
    copy->Aux = nullptr;
    copy->ExtInts = nullptr;
    copy->ExtReals = nullptr;
    copy->ExtTexts = nullptr;
    copy->ExtTextCount = 0;
    copy->Next = nullptr;

    CopyDeviceToDevice(copy, device);
    // Both tables are allocated even when empty, so a null one shows that CopyDeviceToDevice ran
    // out of memory or stopped early at the texts.
    bool ok = copy->State && copy->PinTable;
    if (device->Strings && ObjectPoolSize(device) >= 2 && !copy->Strings) ok = false;
    copy->Aux = CopyArray(device->Aux, device->AuxCount, &ok);
    copy->ExtInts = CopyArray(device->ExtInts, device->ExtIntCount, &ok);
    copy->ExtReals = CopyArray(device->ExtReals, device->ExtRealCount, &ok);
    copy->ExtTexts = CopyTextArray(device->ExtTexts, device->ExtTextCount, &ok);
    if (copy->ExtTexts) copy->ExtTextCount = device->ExtTextCount;
    if (!ok) {
        FreeObject(copy);
        return nullptr;
    }
    return copy;
}

void CopyDevicePinsToLibEntry(ObjLib* entry, const ObjList* device)
{
    ReplacePinTable(&entry->PinTable, &entry->PinTableCount, &entry->PinTableAlloc,
                    device->PinTable, device->PinTableCount);
}

// The reverse of CopyLibEntryToDevice. The entry's Kind, Pins and drawing are not touched, and
// nothing beyond the texts is attempted if they can't be copied.
void CopyDeviceToLibEntry(ObjLib* entry, const ObjList* device)
{
    if (!CopyTextFields(LibEntryTextFields(entry), DeviceTextFields(const_cast<ObjList*>(device)),
                        kFlagCopyMask, IDS_NO_MEMORY_LIB_SAVE))
        return;
    CopyDevicePinsToLibEntry(entry, device);
    entry->SpiceLetter = device->SpiceLetter;
    CopyString(entry->Prefix, device->Prefix);
    CopyPackageFields(entry, device);
}

// The list is a ring whose head is only a marker: the walk starts after it, ends on returning to
// it, and never tests the head's own kind.
ObjLib* FirstEntryOfKind(int kind)
{
    if (!ObjLibHead) return nullptr;
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (e->Kind == kind) return e;
    return nullptr;
}

// When no entry is found, Lib becomes null and the rest of the device stays as it was. Otherwise
// the device takes the entry's kind, and only devices from older files are refreshed from the
// entry as well.
void FindLibEntryForDevice(const char* libraryName, ObjList* device)
{
    ObjLib* found = LookUpLibEntry(libraryName, device->Kind == kKindProbe);
    device->Lib = found;
    if (!found) return;
    device->Kind = found->Kind;
    // While the user library is held open its own version decides, so 3 counts as older and 4 does
    // not; otherwise the version of the file being read is compared with 3.29.
    const bool olderForm = UserLibHeldOpen ? UserLibVersion < 4
                                           : static_cast<double>(ReadFileVersion) < 3.29;
    if (!olderForm) return;
    const size_t length = std::strlen(found->Name);
    // The flags are replaced, not merged: a name such as "AB~" gives 0x1000, while "AB" or an
    // empty name gives 0x1080. The length test keeps an empty name from being indexed at -1.
    device->Flags = (length && found->Name[length - 1] == '~') ? 0x1000 : 0x1080;
    CopyLibEntryToDevice(device, found);
}
