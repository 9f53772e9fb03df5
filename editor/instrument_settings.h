// The single settings of instruments and simple devices that their small
// dialogs edit: propagation delays, pulsers, travel limits and probe names.
// Each apply function takes values already checked.
#pragma once

struct ObjList;

constexpr int kDelayLowest = 1, kDelayHighest = 14;
constexpr int kPulserLowest = 1, kPulserHighest = 100;
constexpr int kTravelLowest = 1, kTravelHighest = 1000;

// The pulser's words: format (0 Normal, 1 Invert), Pulse Low and High in
// ticks, and the one-shot External Trigger.
constexpr int kPulserFormatWord = 6, kPulserLowWord = 7, kPulserHighWord = 8, kPulserTriggerWord = 11;
// The travel limit of the travel devices.
constexpr int kTravelWord = 20;

struct PulserSettings {
    int format, low, high, trigger;
};

// The delay shown for the first selected device (ticks, 1 to 14), or 1.
int SelectedDelay();
// Sets the delay of every selected device that has one; true when any
// changed.
bool ApplyDelay(int ticks);

// The settings of the first selected pulser, or Normal, 5, 5, off.
PulserSettings SelectedPulserSettings();
void ApplyPulserSettings(const PulserSettings& settings);

// The travel limit as the user sees it (its magnitude) and as the device
// keeps it (a falling device negative).
int TravelDistance(const ObjList* device);
void SetTravelDistance(ObjList* device, int distance);

// The longest name of a probe of the kind, and the check of a new name: 0
// or the message id.
int ProbeNameLimit(const ObjList* device);
int CheckProbeName(const ObjList* device, const char* name);
// Stores a probe's name; true when it changed the device.
bool StoreProbeName(ObjList* device, const char* name);
