/*
 * Switches the selected multimeter between its voltage, current and ohms functions. A menu command
 * is looked up in a table that gives a SPICE letter and a mode, a value is kept or defaulted to
 * suit the letter, and the store step writes both into the device with a matching SPICE template.
 * The letter and the mode together identify the function, since DC and AC share a letter.
 */
#include "editor/multimeter_settings.h"

#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

struct MeterCommand {
    int command;
    char letter;
    int mode;
};
const MeterCommand kMeterCommands[] = {
    {IDS_METER_DC_VOLTAGE, 'R', kMeterDc}, {IDS_METER_DC_CURRENT, 'V', kMeterDc},
    {IDS_METER_OHMS, 'I', kMeterOhms},     {IDS_METER_AC_VOLTAGE, 'R', kMeterAcRms},
    {IDS_METER_AC_CURRENT, 'V', kMeterAcRms},
};

int TemplateOf(char letter, int mode)
{
    // The mode decides first, so the letter only separates current from voltage.
    if (mode == kMeterOhms) return IDS_METER_OHMS_TEMPLATE;
    return letter == 'V' ? IDS_METER_CURRENT_TEMPLATE : IDS_METER_VOLTAGE_TEMPLATE;
}

}  // namespace

bool MultimeterCommandSetting(int command, char* letter, int* mode)
{
    for (const MeterCommand& m : kMeterCommands)
        if (m.command == command) {
            *letter = m.letter;
            *mode = m.mode;
            return true;
        }
    return false;
}

// For 'R' the value is the meter's resistance, hence large; the other letters get a small one.
double MultimeterDefaultValue(char letter) { return letter == 'R' ? 1e8 : 1e-6; }

void StoreMultimeterSetting(ObjList* device, char letter, int mode, double value)
{
    char text[kEngTextSize];
    FormatEngValue(static_cast<float>(value), text, 1);
    const char prefix[2] = {letter, '\0'};
    CopyString(device->Prefix, prefix);
    // Compared before the new letter and mode are written below; when both are unchanged only the
    // value text is replaced, and the SPICE text and readouts are left alone.
    if (letter == device->SpiceLetter && mode == StateWord(device, kMeterWord, -1)) {
        SetDeviceStrings(device, text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return;
    }
    // A device holding too few state words is not written past its end.
    if (kMeterWord < HeldStateWords(device)) device->State[kMeterWord] = mode;
    device->SpiceLetter = letter;
    char spice[256] = {};
    LoadStringText(TemplateOf(letter, mode), spice, sizeof spice);
    SetDeviceStrings(device, text, nullptr, nullptr, nullptr, spice, nullptr, nullptr, nullptr);
    ModelNotices.UpdateMeterReadouts(device, 0);
}

void SetMultimeterMode(UiHandle window, int command)
{
    ObjList* device = SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
    if (!device || device->Kind != kKindMultimeter) {
        MessageBoxId(window, IDS_NO_MULTIMETER_SELECTED, kUiOk);
        return;
    }
    char letter;
    int mode;
    // An unknown command leaves the device untouched, and letter and mode unset.
    if (!MultimeterCommandSetting(command, &letter, &mode)) return;
    if (!ModelNotices.SimulationRunning()) {
        ChangedSinceRun = 1;
        SetCircuitModified();
    }
    // The value stays while the function does; a new function starts from
    // its own default (a meter resistance is no test current).
    const char* label = GetLabelValue(device);
    // Going from DC to AC volts keeps the value, as both use 'R'; going from volts to ohms changes
    // 'R' to 'I' and starts from 1e-6.
    const double value =
        letter == device->SpiceLetter && label && *label ? ParseEngValue(label) : MultimeterDefaultValue(letter);
    StoreMultimeterSetting(device, letter, mode, value);
}
