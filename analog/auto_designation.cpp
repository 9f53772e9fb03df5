// Designations before a netlist: every device with a designation prefix
// gets the next number of its prefix, selected devices first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "analog/netlist_writer.h"
#include "library/packages.h"
#include "model/circuit_changes.h"
#include "model/device_kinds.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr size_t kCounterPrefixSize = 20;

// One prefix and the last number it handed out.
struct DesignationCounter {
    char prefix[kCounterPrefixSize];
    int count;
    DesignationCounter* next;
};

// Devices still waiting for their designation during one AutoDesignate.
std::unordered_set<const ObjList*>* Pending = nullptr;

// The next number of the prefix (case-insensitive), or 0 when no counter
// could be made for it.
int NextCount(DesignationCounter** counters, const char* prefix)
{
    for (DesignationCounter* c = *counters; c; c = c->next)
        if (StrNICmp(c->prefix, prefix, static_cast<int>(kCounterPrefixSize))) return ++c->count;
    DesignationCounter* c = static_cast<DesignationCounter*>(std::calloc(1, sizeof *c));
    if (!c) return 0;
    CopyString(c->prefix, prefix);
    c->count = 1;
    c->next = *counters;
    *counters = c;
    return 1;
}

void FreeCounters(DesignationCounter* c)
{
    while (c) {
        DesignationCounter* next = c->next;
        std::free(c);
        c = next;
    }
}

void SetDesignation(ObjList* device, const char* designation)
{
    SetDeviceStrings(device, nullptr, designation, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
}

// Designates one device; 0, or the message id of a counter that could not
// be made. changed is set when a visible device got a new designation.
int DesignateDevice(int renumberAll, ObjList* device, DesignationCounter** counters, int* changed)
{
    if (!Pending || !Pending->erase(device)) return 0;
    char prefix[kPrefixSize + 1];
    CopyString(prefix, sizeof prefix, device->Prefix);
    if (!prefix[0]) return 0;
    char designation[kCounterPrefixSize + 16];
    if (device->Level == -1 || device->Kind == kKindMultimeter) {
        char key[kCounterPrefixSize];
        std::snprintf(key, sizeof key, "%c%dm", prefix[0], device->MacroId);
        const int count = NextCount(counters, key);
        if (!count) return IDS_NO_MEMORY_OPERATION;
        std::snprintf(designation, sizeof designation, "%s%d", key, count);
        SetDesignation(device, designation);
        return 0;
    }
    if (!renumberAll) return 0;
    const int count = NextCount(counters, prefix);
    if (!count) return IDS_NO_MEMORY_OPERATION;
    std::snprintf(designation, sizeof designation, "%s%d", prefix, count);
    if (std::strcmp(designation, DeviceText(device, device->DesignationText)) != 0) *changed = 1;
    SetDesignation(device, designation);
    return 0;
}

// The parts of one package share their prefix's next number and differ by
// letter (U1A, U1B); they are then designated and leave the pending set.
int DesignatePackages(DesignationCounter** counters, int* changed)
{
    PackagePart* packages = ListPackagedParts(nullptr, 0);
    int result = 0;
    for (PackagePart* package = packages; package && !result; package = package->nextPackage) {
        char prefix[kPrefixSize + 1];
        CopyString(prefix, sizeof prefix, package->device->Prefix);
        const int count = NextCount(counters, prefix);
        if (!count) result = IDS_NO_MEMORY_OPERATION;
        for (PackagePart* part = package; part && !result; part = part->nextPart) {
            ObjList* device = part->device;
            Pending->erase(device);
            char designation[kCounterPrefixSize + 16];
            std::snprintf(designation, sizeof designation, "%s%d%c", prefix, count,
                          static_cast<char>('A' + (device->PartNumber - 1) % 26));
            if (std::strcmp(designation, DeviceText(device, device->DesignationText)) != 0) *changed = 1;
            SetDesignation(device, designation);
        }
    }
    FreePartList(packages);
    return result;
}

}  // namespace

int AutoDesignate(int renumberAll, int)
{
    const int firstUnused = UpdateNodeNumbers() + 2;
    MergeSwitchNodes(1);
    std::unordered_set<const ObjList*> pending;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (!(d->Flags & kFlagDeleted)) pending.insert(d);
    Pending = &pending;
    DesignationCounter* counters = nullptr;
    int changed = 0;
    int result = renumberAll ? DesignatePackages(&counters, &changed) : 0;
    for (SelectionNode* n = SelectedDevices; n && !result; n = n->Next)
        result = DesignateDevice(renumberAll, static_cast<ObjList*>(n->Item), &counters, &changed);
    for (ObjList* d = OLHead->Next; d != OLHead && !result; d = d->Next)
        result = DesignateDevice(renumberAll, d, &counters, &changed);
    if (result) MessageBoxId(CircuitWindowUi, result, kUiOk | kUiIconHand);
    Pending = nullptr;
    FreeCounters(counters);
    if (changed) {
        ChangedSinceRun = 1;
        SetCircuitModified();
    }
    return firstUnused;
}
