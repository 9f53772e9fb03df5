/*
 * Turns the display flags, connector names and bus numbers of circuit records into dialog values
 * and back. The display functions walk the selected devices, fold one flag into a box state and
 * later write the box states into the flags. The connector and bus functions work on the single
 * record they are given. The storing functions report whether the record changed and leave
 * redrawing and change tracking to their caller.
 */
#include "editor/display_settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/device_data.h"
#include "editor/editor_state.h"
#include "editor/wire_drawing.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

const uint32_t kDisplayBits[kDisplayBitCount] = {kFlagNameShown,        kFlagLabelShown,
                                                 kFlagDesignationShown, kFlagDescriptionShown,
                                                 kFlagPinNamesShown,    kFlagPinNumbersShown};

namespace {

constexpr int kNameFirstWord = 10, kNameLength = 8;

// A library name ending in '~' marks a device whose name bit the boxes leave alone; a device
// without a library entry is not marked.
bool NameHidden(const ObjList* device)
{
    const char* name = device->Lib ? device->Lib->Name : "";
    const size_t n = std::strlen(name);
    return n > 0 && name[n - 1] == '~';
}

// Whether the device has the text a bit shows; the name and pin bits need
// none.
int HasText(const ObjList* device, uint32_t bit)
{
    if (bit == kFlagLabelShown) return device->LabelText != 0;
    if (bit == kFlagDesignationShown) return device->DesignationText != 0;
    if (bit == kFlagDescriptionShown) return device->DescriptionText != 0;
    return 1;
}

bool BusAt(const WireList* joined) { return joined && (joined->Flags & kWireBus); }

}  // namespace

bool TakesDisplayData(const ObjList* device)
{
    return device && device->Kind != kKindPicture && device->Level != -1;
}

bool AnySelectedTakesDisplayData()
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next)
        if (TakesDisplayData(static_cast<ObjList*>(n->Item))) return true;
    return false;
}

int DisplayBoxState(uint32_t bit)
{
    // With no eligible device `all` stays true, so `some` is needed as well to keep the box
    // unchecked. Two of three devices with the bit give indeterminate.
    bool some = false, all = true;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        const ObjList* d = static_cast<ObjList*>(n->Item);
        if (!TakesDisplayData(d)) continue;
        if (d->Flags & bit) some = true;
        else all = false;
    }
    return all && some ? kBoxChecked : some ? kBoxIndeterminate : kBoxUnchecked;
}

bool ApplyDisplayBoxes(const int* states)
{
    bool changed = false;
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        if (!TakesDisplayData(d)) continue;
        // The boxes work on a copy, so one comparison at the end tells whether this device
        // changed.
        uint32_t flags = d->Flags;
        for (int i = 0; i < kDisplayBitCount; ++i) {
            if (states[i] == kBoxIndeterminate) continue;
            if (kDisplayBits[i] == kFlagNameShown && NameHidden(d)) continue;
            SetFlagBit(states[i], HasText(d, kDisplayBits[i]), &flags, kDisplayBits[i]);
        }
        changed = changed || flags != d->Flags;
        d->Flags = flags;
    }
    return changed;
}

void ConnectorName(const ObjList* device, char* out, size_t size)
{
    char name[kNameLength + 1] = {};
    for (int i = 0; i < kNameLength; ++i) {
        // A word the device does not hold is read as a blank.
        const int c = StateWord(device, kNameFirstWord + i, ' ') & 0xff;
        // A zero would end the string early, so it becomes a blank; the trim then removes those at
        // the end.
        name[i] = c ? static_cast<char>(c) : ' ';
    }
    TrimSpaces(name);
    CopyString(out, size, name);
}

bool StoreConnectorName(ObjList* device, const char* typed)
{
    char name[kNameLength + 1], old[kNameLength + 1];
    CopyString(name, typed);
    TrimSpaces(name);
    ConnectorName(device, old, sizeof old);
    // The second test keeps the loop below from writing past the state words the device holds:
    // word 17 is the last one needed, so 18 must be there.
    if (std::strcmp(name, old) == 0 || HeldStateWords(device) < kNameFirstWord + kNameLength) return false;
    const size_t length = std::strlen(name);
    // Blanks fill the rest of the eight words, so storing "OUT" over "INPUT" leaves no "UT"
    // behind. The cast keeps codes above 127 positive.
    for (int i = 0; i < kNameLength; ++i)
        device->State[kNameFirstWord + i] = static_cast<unsigned char>(static_cast<size_t>(i) < length ? name[i] : ' ');
    return true;
}

// A bus wire keeps its own number in Pin1, while another wire keeps there the line it joins at end
// 1.
int BusWireNumber(const WireList* wire) { return wire && (wire->Flags & kWireBus) ? wire->Pin1 : 0; }

bool SetBusWireNumber(WireList* wire, int number)
{
    if (!wire || !(wire->Flags & kWireBus) || wire->Pin1 == number) return false;
    wire->Pin1 = number;
    return true;
}

int DescribeBusConnection(const WireList* wire, char* text, size_t size, int* line)
{
    const int ends = (BusAt(wire->Join1) ? 1 : 0) | (BusAt(wire->Join2) ? 2 : 0);
    switch (ends) {
    case 1:
        std::snprintf(text, size, "on Data Bus %d", wire->Join1->Pin1);
        *line = wire->Pin1;
        break;
    case 2:
        std::snprintf(text, size, "on Data Bus %d", wire->Join2->Pin1);
        *line = wire->Pin2;
        break;
    case 3:
        std::snprintf(text, size, "on Bus %d and %d", wire->Join1->Pin1, wire->Join2->Pin1);
        *line = wire->Pin2;
        break;
    default:
        CopyString(text, size, "not connected");
        *line = 0;
        break;
    }
    return ends;
}

bool ApplyBusConnection(WireList* wire, int line, bool slant)
{
    // An end that lies on no bus keeps its pin value; when both ends do, both get the same line
    // number. The slant bit is set or cleared in every case.
    const int ends = (BusAt(wire->Join1) ? 1 : 0) | (BusAt(wire->Join2) ? 2 : 0);
    const int32_t pin1 = wire->Pin1, pin2 = wire->Pin2;
    const uint32_t flags = wire->Flags;
    if (ends & 1) wire->Pin1 = line;
    if (ends & 2) wire->Pin2 = line;
    if (slant) wire->Flags |= kWireBusEntrySlantOther;
    else wire->Flags &= ~kWireBusEntrySlantOther;
    return wire->Pin1 != pin1 || wire->Pin2 != pin2 || wire->Flags != flags;
}
