#include "library/packages.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

// More pin numbers than this in one attribute is no package of this world.
constexpr size_t kMaxPackagePins = 4096;
// Bus-line numbers renumbered at most in one device.
constexpr size_t kMaxBusNumbers = 256;

struct PackageText {
    char name[kPackageTextMax + 1] = {};
    std::string group;
    bool hasGroup = false;
    std::vector<int32_t> pins;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads "pkg:" name [group] pin numbers, from just after "pkg:".
void ReadPackageText(const char* p, PackageText* out)
{
    while (IsBlank(*p)) ++p;
    size_t length = 0;
    while (p[length] && !IsBlank(p[length])) ++length;
    std::memcpy(out->name, p, length < kPackageTextMax ? length : kPackageTextMax);
    p += length;
    while (IsBlank(*p)) ++p;
    if (*p == '[') {
        const char* end = std::strchr(p + 1, ']');
        out->group.assign(p + 1, end ? static_cast<size_t>(end - p - 1) : std::strlen(p + 1));
        out->hasGroup = true;
        p = end ? end + 1 : p + std::strlen(p);
    }
    while (*p && out->pins.size() < kMaxPackagePins) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        long number = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
            if (number < 1000000) number = number * 10 + (*p - '0');
        if (number) out->pins.push_back(static_cast<int32_t>(number));
    }
}

// Sets the pin row to `entries` words. It never shrinks, since readers
// index it as far as it was made; what it held stays, the rest is 0.
bool ResizePinRow(ObjList* device, int entries)
{
    const int held = device->PinTable && device->PinTableAlloc > 0 ? device->PinTableAlloc : 0;
    if (entries > held) {
        int32_t* row = AllocInts(entries);
        if (!row) return false;
        for (int i = 0; i < held; ++i) row[i] = device->PinTable[i];
        std::free(device->PinTable);
        device->PinTable = row;
        device->PinTableAlloc = entries;
    }
    device->PinTableCount = entries;
    return true;
}

// Puts the pin numbers of the part (at part * pins + 1 on) in use.
void UsePartPins(ObjList* device, int part, int pins)
{
    if (!device->PinTable || part < 1) return;
    const int held = device->PinTableAlloc < device->PinTableCount ? device->PinTableAlloc : device->PinTableCount;
    for (int i = 1; i <= pins; ++i) {
        const long long from = static_cast<long long>(part) * pins + i;
        if (from < held && i < held) device->PinTable[i] = device->PinTable[from];
    }
}

// The entry's own package: its parts, pin table and package text.
void TakeEntryPackage(ObjList* device, PackageText* text)
{
    const ObjLib* entry = device->Lib;
    if (!entry) return;
    device->PartsPerPackage = entry->PartsPerPackage;
    device->PartNumber = entry->PartNumber;
    CopyString(text->name, LibEntryText(entry, entry->PackageText));
    if (!text->hasGroup) {
        text->group = LibEntryText(entry, entry->BusDataText);
        text->hasGroup = !text->group.empty();
    }
    const int count = entry->PinTable && entry->PinTableCount > 0 ? entry->PinTableCount : 0;
    if (!count || !ResizePinRow(device, count)) return;
    for (int i = 0; i < count && i < entry->PinTableAlloc; ++i) device->PinTable[i] = entry->PinTable[i];
}

// The numbers of the tokens that begin with a digit, split at blanks, '=',
// CR and LF.
std::vector<long> TokenNumbers(const std::string& text)
{
    std::vector<long> numbers;
    size_t at = 0;
    while (at < text.size() && numbers.size() < kMaxBusNumbers) {
        const size_t end = text.find_first_of(" =\r\n", at);
        const std::string token = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0])))
            numbers.push_back(std::strtol(token.c_str(), nullptr, 10));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return numbers;
}

// The SPICE data with its bus-line references ("%3b") moved from the old
// numbers to the new ones, each written with a lower-case b.
std::string RenumberBusLines(const std::string& spice, const std::vector<long>& from, const std::vector<long>& to)
{
    std::string out;
    size_t at = 0;
    while (at < spice.size()) {
        size_t digits = at + 1;
        while (spice[at] == '%' && digits < spice.size() && std::isdigit(static_cast<unsigned char>(spice[digits])))
            ++digits;
        if (spice[at] != '%' || digits == at + 1 || digits >= spice.size() ||
            (spice[digits] != 'b' && spice[digits] != 'B')) {
            out += spice[at++];
            continue;
        }
        long number = std::strtol(spice.c_str() + at + 1, nullptr, 10);
        for (size_t k = 0; k < from.size(); ++k)
            if (from[k] == number) {
                number = to[k];
                break;
            }
        out += "%" + std::to_string(number) + "b";
        at = digits + 1;
    }
    return out;
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StrNICmp(a.c_str(), b.c_str(), static_cast<int>(a.size()));
}

// The SPICE data renumbered for the group, or "" when nothing applies.
std::string SpiceForGroup(const ObjList* device, const std::string& group)
{
    const std::string bus = DeviceText(device, device->BusDataText);
    const std::string spice = DeviceText(device, device->SpiceDataText);
    if (bus.empty() || spice.empty() || SameNoCase(bus, group)) return "";
    const std::vector<long> from = TokenNumbers(bus);
    if (from.empty()) return "";
    const std::vector<long> to = TokenNumbers(group);
    if (to.size() != from.size()) return "";
    return RenumberBusLines(spice, from, to);
}

bool EndsWithTilde(const char* name)
{
    const size_t length = std::strlen(name);
    return length && name[length - 1] == '~';
}

bool JoinsByEntry(int kind) { return kind == kKindModelDevice || kind == kKindPicture || kind == kKindMacro; }

// Whether a new device may become a further part of the package that
// begins with `first`: the same kind and label-value, and for devices that
// are defined by their entry also the same entry (or library name).
bool FitsPackage(const ObjList* device, const ObjList* first)
{
    if (first->Kind != device->Kind) return false;
    const char* value = GetLabelValue(device);
    if (std::strcmp(GetLabelValue(first), value) != 0) return false;
    if (!JoinsByEntry(device->Kind)) return true;
    if (value[0]) return first->Lib == device->Lib;
    return first->Lib && device->Lib && std::strcmp(first->Lib->Name, device->Lib->Name) == 0;
}

PackagePart* NewPart(ObjList* device)
{
    PackagePart* part = static_cast<PackagePart*>(std::calloc(1, sizeof(PackagePart)));
    if (part) part->device = device;
    return part;
}

// Puts the part into its package (ascending part number, a repeated
// number in front) or starts the package in its place among the packages.
void InsertPart(PackagePart** packages, PackagePart* part)
{
    const int32_t number = part->device->PackageNumber;
    PackagePart** link = packages;
    while (*link && (*link)->device->PackageNumber < number) link = &(*link)->nextPackage;
    if (!*link || (*link)->device->PackageNumber != number) {
        part->nextPackage = *link;
        *link = part;
        return;
    }
    if (part->device->PartNumber <= (*link)->device->PartNumber) {
        part->nextPackage = (*link)->nextPackage;
        part->nextPart = *link;
        (*link)->nextPackage = nullptr;
        *link = part;
        return;
    }
    PackagePart* previous = *link;
    while (previous->nextPart && previous->nextPart->device->PartNumber < part->device->PartNumber)
        previous = previous->nextPart;
    part->nextPart = previous->nextPart;
    previous->nextPart = part;
}

}  // namespace

int ParsePackageAttribute(ObjList* device, const char* text, const char* value, int part, const char* type)
{
    if (!device) return 0;
    const int pins = PinsWithDirection(device->Lib);
    device->PartNumber = device->PartsPerPackage = 0;
    device->Status &= ~kStatusChosenWithX;
    PackageText package;
    bool found = false;
    if (text && *text) {
        const char* tab = std::strchr(text, '\t');
        if (tab && tab[1] == 'x') device->Status |= kStatusChosenWithX;
        const int at = FindWord("pkg:", text);
        if (at >= 0) {
            ReadPackageText(text + at + 4, &package);
            found = true;
        }
    }
    const int count = static_cast<int>(package.pins.size());
    const bool used = found && count > 0 && pins > 0 && count % pins == 0 &&
                      ResizePinRow(device, pins + count + 1);
    if (used) {
        for (int i = 0; i < count; ++i) device->PinTable[pins + 1 + i] = package.pins[static_cast<size_t>(i)];
        device->PartsPerPackage = count / pins;
        device->PartNumber = part < 1 ? 1 : part > device->PartsPerPackage ? device->PartsPerPackage : part;
        UsePartPins(device, device->PartNumber, pins);
    } else if (pins == 0 || count % pins != 0) {
        TakeEntryPackage(device, &package);
    }
    const std::string spice = package.hasGroup ? SpiceForGroup(device, package.group) : "";
    SetDeviceStrings(device, value, nullptr, package.name, package.hasGroup ? package.group.c_str() : nullptr,
                     spice.empty() ? nullptr : spice.c_str(), nullptr, type ? type : "", nullptr);
    if (value && value[0] && value[0] != ' ' && (device->Flags & kFlagNameShown) && device->Lib &&
        !EndsWithTilde(device->Lib->Name))
        device->Flags |= kFlagLabelAsName;
    return used ? 1 : 0;
}

void AssignPackagePart(ObjList* device)
{
    if (!device) return;
    if (device->PartsPerPackage < 2) {
        device->PartNumber = device->PackageNumber = 0;
        return;
    }
    PackagePart* packages = ListPackagedParts(device, 0);
    const PackagePart* join = nullptr;
    int32_t freeNumber = 1;
    for (const PackagePart* p = packages; p; p = p->nextPackage) {
        if (p->device->PackageNumber == freeNumber) ++freeNumber;
        if (FitsPackage(device, p->device)) join = p;
    }
    int32_t part = 1, number = freeNumber;
    if (join) {
        const PackagePart* last = join;
        while (last->nextPart) last = last->nextPart;
        if (last->device->PartNumber < join->device->PartsPerPackage) {
            part = last->device->PartNumber + 1;
            number = join->device->PackageNumber;
        }
    }
    FreePartList(packages);
    if (part > device->PartsPerPackage) part = 1, number = freeNumber;
    UsePartPins(device, part, PinsWithDirection(device->Lib));
    device->PartNumber = part;
    device->PackageNumber = number;
}

PackagePart* ListPackagedParts(const ObjList* leaveOut, int level)
{
    if (!OLHead) return nullptr;
    PackagePart* packages = nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d == leaveOut || d->Level != level || (d->Flags & kFlagDeleted) || d->PartsPerPackage < 2) continue;
        PackagePart* part = NewPart(d);
        if (!part) {
            FreePartList(packages);
            return nullptr;
        }
        InsertPart(&packages, part);
    }
    return packages;
}

void FreePartList(PackagePart* list)
{
    while (list) {
        PackagePart* next = list->nextPackage;
        for (PackagePart* part = list; part;) {
            PackagePart* following = part->nextPart;
            std::free(part);
            part = following;
        }
        list = next;
    }
}
