/*
 * Carries a device's training faults between edited fields, the stored text of key|value| entries
 * and the device's status bits, and keeps the password for them. Building the text checks and cuts
 * the fields without changing the device; storing it sets text and bits together. The pin helpers
 * offer pins not yet listed and gather the chosen ones into a list.
 */
#include "analog/fault_settings.h"

#include <cstring>

#include "analog/fault_lines.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"

namespace {

std::string Bounded(const std::string& text, size_t size) { return text.substr(0, size); }

void AddEntry(std::string* text, const char* key, const std::string& value)
{
    if (value.empty()) return;
    *text += key;
    *text += '|';
    *text += value + "|";
}

// A value entry only when it differs from the circuit's default.
void AddValue(std::string* text, const char* key, const std::string& value, float fallback)
{
    const std::string v = Bounded(value, 16);
    // Compared as numbers, not as text: with a default of 5, both "5" and "5.0" are left out.
    if (v.empty() || static_cast<float>(ParseEngValue(v.c_str())) == fallback) return;
    AddEntry(text, key, v);
}


// The typed text trimmed, then cut to the password's length; the scratch
// copy is cleared by the caller.
void TrimmedPassword(const char* typed, char (&text)[kFaultTextMax], char (&password)[kFaultPasswordSize])
{
    CopyString(text, typed ? typed : "");
    TrimSpaces(text);
    CopyString(password, text);
    // The cut can leave a space at the new end, so the copy is trimmed again.
    TrimSpaces(password);
}

}  // namespace

bool BuildFaultText(const DeviceFaultFields& f, const ObjList* device, std::string* text, const char** field)
{
    text->clear();
    // Both are cut before the test for |, the separator of the stored text, so one past the limit
    // is dropped and causes no refusal.
    const std::string label = Bounded(f.label, 16), hint = Bounded(f.hint, 128);
    if (label.find('|') != std::string::npos) {
        *field = "label";
        return false;
    }
    if (hint.find('|') != std::string::npos) {
        *field = "hint";
        return false;
    }
    const char* own = GetLabelValue(device);
    if (!own || label != own) AddEntry(text, "0=", label);
    AddEntry(text, "5=", Bounded(f.highPins, kFaultPinListRoom));
    AddEntry(text, "6=", Bounded(f.lowPins, kFaultPinListRoom));
    AddEntry(text, "7=", Bounded(f.openPins, kFaultPinListRoom));
    AddEntry(text, "8=", Bounded(f.shortPins, kFaultPinListRoom));
    AddEntry(text, "9=", hint);
    // Changed values alone make no fault text; they are added only beside a label, pin list or
    // hint.
    if (text->empty()) return true;
    AddValue(text, "1=", f.high, FaultHighValue);
    AddValue(text, "2=", f.low, FaultLowValue);
    AddValue(text, "3=", f.open, FaultOpenValue);
    AddValue(text, "4=", f.shorted, FaultShortValue);
    return true;
}

bool TakeFaultPinSelection(std::string* pinList, const std::vector<std::string>& selected, int minimum)
{
    // The minimum holds only while the list is empty: with minimum 2, one chosen pin is then
    // refused, but an existing list may shrink to one or none.
    if (pinList->empty() && static_cast<int>(selected.size()) < minimum) return false;
    pinList->clear();
    for (const std::string& item : selected) {
        // The extra 1 is the comma. The first item that does not fit ends the list, so
        // BuildFaultText's cut at the same length does not split an item of it.
        if (pinList->size() + item.size() + 1 > static_cast<size_t>(kFaultPinListRoom)) break;
        *pinList += item + ",";
    }
    return true;
}

std::vector<std::string> FaultPinChoices(const ObjList* device, const std::vector<std::string>& pinTexts,
                                         const char* separators)
{
    const int highest = FaultablePinCount(device);
    std::vector<bool> marked(static_cast<size_t>(highest) + 1, false);
    for (const std::string& text : pinTexts) ParsePinNumberList(text.c_str(), marked, separators, highest);
    return FaultPinItems(device, marked);
}

bool HasFaultText(const ObjList* device)
{
    return device && DeviceText(device, device->FaultText)[0] != '\0';
}

bool HasFaultData(const ObjList* device)
{
    // The value entries "1=" to "4=" do not count as fault data by themselves.
    for (const char* key : {"0=", "5=", "6=", "7=", "8=", "9="})
        if (GetFaultEntry(device, key, nullptr, 0)) return true;
    return false;
}

void StoreDeviceFaults(ObjList* device, const std::string& text, bool enabled, bool internalHigh,
                       bool internalLow)
{
    // Cleared first, so an empty text leaves all three off whatever the arguments say.
    device->Status &= ~(kStatusTrainingFaults | kStatusInternalHigh | kStatusInternalLow);
    if (!text.empty()) {
        if (enabled) device->Status |= kStatusTrainingFaults;
        if (internalHigh) device->Status |= kStatusInternalHigh;
        if (internalLow) device->Status |= kStatusInternalLow;
    }
    SetDeviceStrings(device, nullptr, nullptr, nullptr, nullptr, nullptr, text.c_str(), nullptr, nullptr);
}

void SetFaultPassword(const char* typed)
{
    char text[kFaultTextMax], password[kFaultPasswordSize];
    TrimmedPassword(typed, text, password);
    // Clearing the whole buffer leaves no tail of a longer earlier password.
    std::memset(FaultPassword, 0, sizeof FaultPassword);
    CopyString(FaultPassword, password);
    std::memset(text, 0, sizeof text);
    std::memset(password, 0, sizeof password);
}

bool FaultPasswordAccepted(const char* typed)
{
    char text[kFaultTextMax], password[kFaultPasswordSize];
    TrimmedPassword(typed, text, password);
    // The typed text has had the same trimming and cut as the stored password; upper and lower
    // case differ.
    const bool accepted = std::strcmp(password, FaultPassword) == 0;
    std::memset(text, 0, sizeof text);
    std::memset(password, 0, sizeof password);
    return accepted;
}

std::string DisplayFaultHint(ObjList* device)
{
    device->Status |= kStatusHintShown;
    char hint[kFaultTextMax + 1];
    GetFaultEntry(device, "9=", hint, sizeof hint);
    return hint;
}

bool ReplaceFaultyDevice(ObjList* device)
{
    const bool faulty = (device->Status & kStatusTrainingFaults) != 0;
    // With this bit off WriteFaultLines adds nothing for the device, though its fault text stays.
    // The replaced bit is set for a device without faults too; the result tells the two cases
    // apart.
    device->Status &= ~kStatusTrainingFaults;
    device->Status |= kStatusReplaced;
    return faulty;
}

int CountDevicesWithStatus(unsigned bit)
{
    int count = 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (!(d->Flags & kFlagDeleted) && (d->Status & bit)) ++count;
    return count;
}
