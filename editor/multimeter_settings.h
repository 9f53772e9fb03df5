// The multimeter's measuring function and mode: its SPICE letter, its
// mode word, its value (meter resistance or test current) and the Spice
// Data template that goes with them.
#pragma once
#include "model/ui_seam.h"

struct ObjList;

// The mode word of a multimeter.
constexpr int kMeterWord = 20;
constexpr int kMeterDc = 0, kMeterDcAverage = 1, kMeterAcRms = 2, kMeterOhms = 4;

// The letter and mode of a big-bar meter command (IDS_METER_FIRST to
// IDS_METER_LAST); false for any other id.
bool MultimeterCommandSetting(int command, char* letter, int* mode);
// The value a function starts with: 100 megohm for Voltage, 1 micro-ohm for
// Current, 1 microampere for Ohms.
double MultimeterDefaultValue(char letter);
// Stores a setting: the value always; the letter, mode and template only
// when they change, and then the meter's reading is shown again.
void StoreMultimeterSetting(ObjList* device, char letter, int mode, double value);
// Sets the first selected multimeter by a big-bar meter command, without a
// dialog.
void SetMultimeterMode(UiHandle window, int command);
