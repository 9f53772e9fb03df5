/*
 * Reads and writes the settings behind the small instrument dialogs, straight in the device
 * records. The delay and pulser functions work on the list of selected devices, while the travel
 * and probe name functions take one device. Values pass through unchecked, so the caller keeps
 * them in range, and for a name calls CheckProbeName before StoreProbeName.
 */
#include "editor/instrument_settings.h"

#include <cstdlib>
#include <cstring>

#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"

namespace {

ObjList* FirstSelected()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}

void SetWord(ObjList* device, int word, int value)
{
    // A word beyond what the device holds is dropped without notice, which keeps the write inside
    // the State array.
    if (word < HeldStateWords(device)) device->State[word] = value;
}

// Whether another live probe of either kind already has the name; "Probe"
// is kept for the unnamed ones.
bool NameTaken(const ObjList* device, const char* name)
{
    // The reserved name counts as taken even when no list exists.
    if (std::strcmp(name, "Probe") == 0) return true;
    if (!OLHead) return false;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (d != device && (d->Kind == kKindProbe || d->Kind == kKindScope) && !(d->Flags & kFlagDeleted) &&
            std::strcmp(GetLabelValue(d), name) == 0)
            return true;
    return false;
}

}  // namespace

int SelectedDelay()
{
    const ObjList* d = FirstSelected();
    // Delay is stored one less than the ticks shown: a stored 0 reads as 1 and a stored 13 as 14.
    return d ? d->Delay + 1 : kDelayLowest;
}

bool ApplyDelay(int ticks)
{
    bool changed = false;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        // Devices that already have the value are skipped, so the result is true only for a real
        // change.
        if (!d || !HasPropDelay(d) || d->Delay == ticks - 1) continue;
        d->Delay = ticks - 1;
        changed = true;
    }
    return changed;
}

PulserSettings SelectedPulserSettings()
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        const ObjList* d = static_cast<ObjList*>(n->Item);
        if (d && d->Kind == kKindPulser)
            return PulserSettings{StateWord(d, kPulserFormatWord), StateWord(d, kPulserLowWord, 5),
                                  StateWord(d, kPulserHighWord, 5), StateWord(d, kPulserTriggerWord)};
    }
    return PulserSettings{0, 5, 5, 0};
}

void ApplyPulserSettings(const PulserSettings& s)
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        if (!d || d->Kind != kKindPulser) continue;
        SetWord(d, kPulserFormatWord, s.format);
        SetWord(d, kPulserLowWord, s.low);
        SetWord(d, kPulserHighWord, s.high);
        SetWord(d, kPulserTriggerWord, s.trigger);
    }
}

int TravelDistance(const ObjList* device) { return std::abs(StateWord(device, kTravelWord)); }

void SetTravelDistance(ObjList* device, int distance)
{
    // A hoist set to 20 stores -20; TravelDistance takes the magnitude and shows 20 again.
    SetWord(device, kTravelWord, device->Kind == kKindHoist ? -distance : distance);
}

int ProbeNameLimit(const ObjList* device) { return device && device->Kind == kKindProbe ? 5 : 8; }

int CheckProbeName(const ObjList* device, const char* name)
{
    if (!name[0]) return IDS_PROBE_NAME_EMPTY;
    const char* own = GetLabelValue(device);
    // A device may keep the name it already has, including a reserved one; any other name must be
    // unused.
    if ((!own[0] || std::strcmp(own, name) != 0) && NameTaken(device, name)) return IDS_PROBE_NAME_USED;
    return 0;
}

bool StoreProbeName(ObjList* device, const char* name)
{
    // A name equal to the device's own needs no store; one equal to the
    // entry's name ("SCOPE") is still a name of its own.
    if (std::strcmp(GetLabelValue(device), name) == 0) return false;
    SetDeviceStrings(device, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return true;
}
