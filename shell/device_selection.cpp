/*
 * Holds the decisions of the device selection without touching a window: which menu nodes pass the
 * mode filter, how the orientation buttons turn a device, which category and hot key belong to an
 * entry, and how selected devices get another symbol. The filter and the remembered positions are
 * globals that outlive one opening of the dialog. For a replacement, the caller first asks
 * SymbolReplacementOffered and then calls ReplaceSelectedSymbols, which splits the device line
 * once and applies it to each matching device.
 */
#include "shell/device_selection.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_seam.h"
#include "library/device_menus.h"
#include "library/hot_keys.h"
#include "library/packages.h"
#include "library/symbol_groups.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/entry_names.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

DeviceSelectionMemory SelectionMemory;
uint8_t DeviceFilterMask = kModeAnalog | kModeDigital | kModeSymbolOnly;

namespace {

// The low nine bits hold the angle in degrees, and the mirror flag is the next bit, so either can
// change without the other.
constexpr uint32_t kAngleMask = 0x1ff;
constexpr uint32_t kMirrored = 0x200;
// Macros of the user library.
constexpr int kUserLibrarySource = 3;

// What a device keeps of itself when its symbol is replaced.
struct KeptDevice {
    std::string designation;
    uint32_t flags;
    std::vector<int32_t> state;
    int32_t part, package;
};

KeptDevice Keep(const ObjList* d)
{
    KeptDevice kept{DeviceText(d, d->DesignationText), d->Flags, {}, d->PartNumber, d->PackageNumber};
    kept.state.assign(d->State, d->State + HeldStateWords(d));
    return kept;
}

// The kept state words go into the new entry's array, as far as both reach.
void RestoreState(ObjList* d, const KeptDevice& kept)
{
    // Measured after the new entry is in place. With six kept words and room for four, the last
    // two are dropped; with two kept words, the remaining places hold what the new entry gave
    // them.
    const size_t room = static_cast<size_t>(HeldStateWords(d));
    for (size_t i = 0; i < room && i < kept.state.size(); ++i) d->State[i] = kept.state[i];
}

void Replace(ObjList* d, ObjLib* chosen, const char* value, const char* package, const char* type, int marks)
{
    // The order matters: the old symbol must be erased while the device still has it, and its data
    // kept before the new entry is copied over it.
    EditorWindow.DrawDevice(d, kDrawErase);
    const KeptDevice kept = Keep(d);
    CopyLibEntryToDevice(d, chosen);
    d->Lib = chosen;
    d->Kind = chosen->Kind;
    SetDeviceStrings(d, nullptr, kept.designation.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (d->PartsPerPackage < 2) {
        d->PartNumber = 1;
    } else {
        // The old part number survives only if the new package has it: part 3 stays 3 in a package
        // of four but becomes 1 in a package of two.
        d->PartNumber = kept.part > d->PartsPerPackage || kept.part < 1 ? 1 : kept.part;
        d->PackageNumber = kept.package;
    }
    RestoreState(d, kept);
    d->Flags = kept.flags;
    // The part number goes into the package parsing, so it has to be settled before this point.
    if (package && *package) ParsePackageAttribute(d, package, value, d->PartNumber, type);
    else SetDeviceStrings(d, value, nullptr, nullptr, nullptr, nullptr, nullptr, type ? type : "", nullptr);
    d->Status |= static_cast<uint32_t>(marks);
    EditorWindow.DrawDevice(d, kDrawHighlight);
}

}  // namespace

void ResetSelectionMemory()
{
    SelectionMemory = DeviceSelectionMemory{};
    // Zero is a valid list index, so cleared positions need -1 to mean none.
    for (int& position : SelectionMemory.positions) position = -1;
    DeviceFilterMask = kModeAnalog | kModeDigital | kModeSymbolOnly;
}

bool PassesFilter(const DeviceMenuNode* node, uint8_t filter)
{
    return node && (node->mode == 0 || (node->mode & filter));
}

DeviceMenuNode* FirstPassing(DeviceMenuNode* list, uint8_t filter)
{
    for (DeviceMenuNode* n = list; n; n = n->next)
        if (PassesFilter(n, filter)) return n;
    return nullptr;
}

uint8_t FilterFromBoxes(bool analog, bool digital, bool symbol)
{
    return static_cast<uint8_t>((analog ? kModeAnalog : 0) | (digital ? kModeDigital : 0) |
                                (symbol ? kModeSymbolOnly : 0));
}

uint32_t RotatedPlaceOrientation(uint32_t orientation)
{
    // Three quarters forward equal one quarter back. Unmirrored, 270 + 90 wraps to 0; mirrored, 0
    // + 270 gives 270. Bits above the angle are kept.
    const uint32_t turn = orientation & kMirrored ? 270 : 90;
    return (orientation & ~kAngleMask) | (((orientation & kAngleMask) + turn) % 360);
}

uint32_t MirroredPlaceOrientation(uint32_t orientation) { return orientation ^ kMirrored; }

int DeviceCategoryTextId(const ObjLib* entry)
{
    if (!entry) return IDS_CATEGORY_SYMBOL_ONLY;
    const bool digital = entry->Flags & kFlagDigital, analog = entry->Flags & kFlagAnalog;
    const bool macro = entry->Source == kUserLibrarySource;
    // The combined case must be tested first, or a mixed entry would be reported as purely
    // digital.
    if (digital && analog) return macro ? IDS_CATEGORY_MIXED_MACRO : IDS_CATEGORY_MIXED_DEVICE;
    if (digital) return macro ? IDS_CATEGORY_DIGITAL_MACRO : IDS_CATEGORY_DIGITAL_DEVICE;
    if (analog) return macro ? IDS_CATEGORY_ANALOG_MACRO : IDS_CATEGORY_ANALOG_DEVICE;
    return macro ? IDS_CATEGORY_MACRO_CIRCUIT : IDS_CATEGORY_SYMBOL_ONLY;
}

void FindDeviceHotKey(const ObjLib* entry, const char* value, char* out, size_t size)
{
    CopyString(out, size, "none");
    if (!entry) return;
    for (int slot = 0; slot < kHotKeyCount; ++slot) {
        char line[kDeviceLineSize];
        HotKeySlotLine(slot, line, sizeof line);
        if (!line[0]) continue;
        // The first character is the key, then follow name and value, parted by tabs. For
        // "rR\t10k\tP" the rest is "R\t10k\tP", the tab is at 1 and the value is the three
        // characters from 2, "10k". Without a second tab the huge count is clamped to the end of
        // the string.
        const std::string rest = line + 1;
        const size_t tab = rest.find('\t');
        const std::string shown = tab == std::string::npos ? "" : rest.substr(tab + 1, rest.find('\t', tab + 1) - tab - 1);
        if (CompareNames(rest.substr(0, tab).c_str(), entry->Name) == 0 && shown == (value ? value : "")) {
            const char key[2] = {line[0], '\0'};
            CopyString(out, size, key);
            return;
        }
    }
}

bool FindPassingNodes(const ObjLib* entry, uint8_t filter, DeviceMenuNode** major, DeviceMenuNode** minor,
                      DeviceMenuNode** device)
{
    for (DeviceMenuNode* a = DeviceMenuTree; a; a = a->next)
        for (DeviceMenuNode* b = a->child; b && PassesFilter(a, filter); b = b->next)
            for (DeviceMenuNode* c = b->child; c && PassesFilter(b, filter); c = c->next)
                if (c->entry == entry && PassesFilter(c, filter)) {
                    *major = a, *minor = b, *device = c;
                    return true;
                }
    return false;
}

bool SymbolReplacementOffered(const ObjLib* old, const ObjLib* chosen)
{
    if (!old || !chosen) return false;
    if (std::strcmp(old->Name, chosen->Name) == 0) return true;
    return SymbolsShareGroup(old->Name, chosen->Name) != 0;
}

int ReplaceSelectedSymbols(const ObjLib* old, ObjLib* chosen, const char* deviceLine)
{
    if (!old || !chosen) return 0;
    char line[kDeviceLineSize] = {};
    // SplitDeviceSelection gets a writable copy, so the caller's line is not altered.
    CopyString(line, deviceLine ? deviceLine : "");
    char name[kNameSize + 1] = {};
    char *value = nullptr, *package = nullptr, *type = nullptr;
    const int marks = SplitDeviceSelection(line, name, sizeof name, &value, &package, &type);
    int replaced = 0;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        // A mixed selection is allowed: devices of other entries are passed over and not counted.
        if (d->Lib != old) continue;
        Replace(d, chosen, value, package, type, marks);
        ++replaced;
    }
    return replaced;
}
