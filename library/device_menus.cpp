#include "library/device_menus.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "library/device_class_tree.h"
#include "library/hot_keys.h"
#include "model/entry_names.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

const char kDevicesMenuText[] = "Devices";
const char kLibraryItemText[] = "Library";
const char kMacrosMenuText[] = "Macros";
const char kSaveAsciiItemText[] = "Save &ASCII Library...";
const char kConvertAsciiItemText[] = "Convert ASCII &Library...";
const char kHotkeysMenuFormat[] = "Hotkeys%d";
const char kHelpMenuText[] = "Help";
const char kHelpTopicsItemText[] = "FerrousQuill &Help Topics";
const char kAboutItemText[] = "&About FerrousQuill...";

namespace {

// x and X always open the selection dialog: their slots offer no device.
constexpr int kSlotLowerX = 10 + 2 * ('x' - 'a');
constexpr int kSlotUpperX = kSlotLowerX + 1;
// A label-value field holds 15 characters.
constexpr size_t kValueFieldMax = 15;

// The slots in menu order: X first (under the id of "Library"), then every
// other slot but x.
int MenuSlot(int index)
{
    if (index == 0) return kSlotUpperX;
    const int slot = index - 1;
    return slot < kSlotLowerX ? slot : slot + 2;
}

std::string Trim(std::string text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The model item's parameter field: from "type:" (else "alias:") to its end,
// cut where a later "pkg:" begins and after the first '}'.
std::string ItemParameterField(const std::string& item)
{
    size_t at = item.find("type:");
    if (at == std::string::npos) at = item.find("alias:");
    if (at == std::string::npos) return "";
    std::string field = item.substr(at);
    const size_t pkg = field.find("pkg:");
    if (pkg != std::string::npos) field.resize(pkg);
    const size_t brace = field.find('}');
    if (brace != std::string::npos) field.resize(brace + 1);
    field = Trim(field);
    return field.empty() ? "" : "\t" + field;
}

// The entry's package as a "pkg:" field: its package name and the pin
// numbers of its one part, or of every part of a multi-part type.
std::string EntryPackageField(const ObjLib* entry)
{
    const std::string package = LibEntryText(entry, entry->PackageText);
    if (package.empty()) return "";
    std::string field = "\tpkg:" + package + " ";
    const int pins = PinsWithDirection(entry);
    const int parts = entry->PartsPerPackage >= 2 ? entry->PartsPerPackage : 0;
    const int first = parts ? pins + 1 : 1;
    const int last = parts ? (parts + 1) * pins : pins;
    const int held = entry->PinTable ? (entry->PinTableAlloc < entry->PinTableCount ? entry->PinTableAlloc
                                                                                    : entry->PinTableCount)
                                     : 0;
    for (int i = first; i <= last && i < held; ++i) field += std::to_string(entry->PinTable[i]) + ",";
    if (field.back() == ',') field.pop_back();
    return field;
}

const ObjLib* EntryNamed(const char* name)
{
    if (!ObjLibHead) return nullptr;
    for (const ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (CompareNames(e->Name, name) == 0) return e;
    return nullptr;
}

}  // namespace

void HotKeySlotLine(int slot, char* out, size_t size)
{
    if (!size) return;
    out[0] = '\0';
    if (slot < 0 || slot >= kHotKeyCount) return;
    if (HotKeyOverrides[slot]) CopyString(out, size, HotKeyOverrides[slot]);
    else LoadStringText(IDS_DEVICE_LINE_FIRST + slot, out, size);
}

bool HotKeyItemText(const char* line, char* out, size_t size)
{
    if (!size) return false;
    out[0] = '\0';
    if (!line || !line[0] || !line[1] || line[1] == '\t') return false;
    std::string text = line + 1;
    const size_t tab = text.find('\t');
    if (tab != std::string::npos) {
        text[tab] = ' ';
        const size_t end = text.find_first_of(" \t\r\n", tab + 1);
        if (end != std::string::npos) text.resize(end);
    }
    std::snprintf(out, size, "%s\t%c", text.c_str(), line[0]);
    return true;
}

int ListDeviceMenuItems(DeviceMenuItem* items, int max)
{
    int count = 0;
    for (int index = 0; index < kDeviceMenuItemMax && count < max; ++index) {
        char line[kDeviceLineSize];
        HotKeySlotLine(MenuSlot(index), line, sizeof line);
        DeviceMenuItem& item = items[count];
        if (!HotKeyItemText(line, item.text, sizeof item.text)) continue;
        item.id = count + 1;
        item.popup = count / kHotKeyItemsPerMenu + 1;
        ++count;
    }
    return count;
}

void GetHotKeyValueText(const DeviceMenuNode* node, char* out, size_t size)
{
    if (!size) return;
    out[0] = '\0';
    const ObjLib* entry = GetMenuNodeEntry(node);
    if (!entry) return;
    for (const char* line : HotKeyOverrides) {
        if (!line || !line[0]) continue;
        const std::string rest = line + 1;
        const size_t tab = rest.find('\t');
        if (CompareNames(rest.substr(0, tab).c_str(), entry->Name) != 0) continue;
        if (tab != std::string::npos) CopyString(out, size, rest.substr(tab + 1, rest.find('\t', tab + 1) - tab - 1).c_str());
        return;
    }
    CopyString(out, size, LibEntryText(entry, entry->LabelText));
}

void BuildPendingDeviceLine(const PendingLineFields& fields, const char* name)
{
    const char* key = fields.hotKey ? fields.hotKey : "";
    const char keyChar = !key[0] || std::strcmp(key, "none") == 0 ? ' ' : key[0];
    std::string value = Trim(fields.value ? fields.value : "");
    if (value.size() > kValueFieldMax) value = Trim(value.substr(0, kValueFieldMax));
    std::string package, parameters;
    bool ownParameters = false;
    if (fields.modelItem) {
        const std::string item = fields.modelItem;
        const size_t tab = item.find('\t');
        const bool subcircuit = tab != std::string::npos && tab + 1 < item.size() && item[tab + 1] == 'x';
        if (subcircuit) value += "\t\tx";
        parameters = ItemParameterField(item);
        const size_t pkg = item.find("pkg:");
        if (pkg != std::string::npos) package = (subcircuit ? " " : "\t") + item.substr(pkg);
        // A model row that names no package leaves the device its own.
        const ObjLib* entry = !subcircuit && pkg == std::string::npos ? EntryNamed(name) : nullptr;
        if (entry) package = EntryPackageField(entry);
    } else if (const ObjLib* entry = EntryNamed(name)) {
        const std::string own = LibEntryText(entry, entry->ParametersText);
        if (!own.empty()) parameters = "\t" + own;
        ownParameters = true;
        package = EntryPackageField(entry);
    }
    const std::string head = std::string(1, keyChar) + (name ? name : "") + "\t" + value;
    std::string line = head + package + parameters;
    // The entry's own parameter text is what a placed device gets anyway:
    // on a line too long it goes before the pin list does.
    if (line.size() > kDeviceLineSize - 1 && ownParameters) line = head + package;
    // A cut pin list would give the part wrong pins: drop it whole instead.
    if (line.size() > kDeviceLineSize - 1) line = head + parameters;
    CopyString(PendingDeviceLine, line.c_str());
}
