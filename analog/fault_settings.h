// What the fault dialogs decide, apart from their windows: the fault text
// of a device from the dialog's fields, the pins moved into a pin list, the
// password, and the hint and replacement that the user asks for.
#pragma once
#include <string>
#include <vector>

struct ObjList;

// Device status bits of the exercise: its hint was shown, it was replaced.
constexpr unsigned kStatusHintShown = 0x2;
constexpr unsigned kStatusReplaced = 0x4;

// The characters a pin list of the Device Faults dialog holds.
constexpr int kFaultPinListRoom = 64;

// The fields of the Device Faults dialog as typed.
struct DeviceFaultFields {
    std::string label;                 // the fault label-value (up to 16)
    std::string high, low, open, shorted;  // values (up to 16 each)
    std::string highPins, lowPins, openPins, shortPins;  // pin lists (up to 64)
    std::string hint;                  // up to 128
};

// The fault text the fields give ("0=|...|5=|...|"): the label only when it
// differs from the device's own, values only when they differ from the
// circuit's defaults and withValues (the fault is enabled or has data).
// False when the label or the hint holds '|', which separates the
// entries; field then names it ("label" or "hint").
bool BuildFaultText(const DeviceFaultFields& fields, const ObjList* device, std::string* text,
                    const char** field);

// Moves the selected pin items into a pin list: refused (false, the list
// kept) when the list is empty and fewer than minimum items are chosen.
// Only whole items go in, as many as a pin list's room takes: a cut item
// would read as another pin.
bool TakeFaultPinSelection(std::string* pinList, const std::vector<std::string>& selected, int minimum);

// The items of the Device Pins list: every connectable pin that none of
// the pin texts (HIGH, LOW, OPEN, SHORT) names yet, split at separators.
std::vector<std::string> FaultPinChoices(const ObjList* device, const std::vector<std::string>& pinTexts,
                                         const char* separators);

// Whether the device has a fault text at all.
bool HasFaultText(const ObjList* device);
// Whether the device's fault text holds anything that makes it faulty: a
// label, a pin list or a hint.
bool HasFaultData(const ObjList* device);

// What OK of the Device Faults dialog leaves on the device: the fault text
// (empty removes it) and, only with a text, the enabled, Internal High and
// Internal Low flags; without a text the device is not faulty.
void StoreDeviceFaults(ObjList* device, const std::string& text, bool enabled, bool internalHigh,
                       bool internalLow);

// The fault password from a dialog field: trimmed, at most 15 characters;
// every byte of the old one is cleared first, so no tail of a longer
// password stays behind.
void SetFaultPassword(const char* typed);
// Whether the typed text (trimmed) is the password; with none set an empty
// text passes.
bool FaultPasswordAccepted(const char* typed);

// The user looks at the hint: the device counts as hinted; its "9=" text
// (empty: no hint).
std::string DisplayFaultHint(ObjList* device);
// The user replaces the device: it is no longer faulty and counts as
// replaced; true when it was faulty.
bool ReplaceFaultyDevice(ObjList* device);
// The devices whose status has the bit.
int CountDevicesWithStatus(unsigned bit);
