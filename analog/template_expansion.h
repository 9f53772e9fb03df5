// Device template expansion: a device's Spice Data template, with its '%'
// commands, turned into its netlist line.
#pragma once
#include <cstdint>

#include "analog/netlist_state.h"

struct ObjList;

// Builds the device's line in state.line (ending with CR LF; sometimes after
// included data lines already written) and returns the device's problem bits.
uint32_t ExpandDeviceTemplate(ObjList* device, NetlistState& state);

// The number after "KEY=" in a parameter text, or the default when the key
// is missing or no number follows it.
float KeywordValue(const char* text, const char* key, float fallback);

// Reads the '+' lines of a PWL file: the numbers alternate time and
// amplitude; reading stops at a time that does not grow. Gives the last
// accepted time and the amplitude range; returns the count of numbers read
// (0 when the file cannot be read).
int ScanPwlFile(const char* path, float* lastTime, float* minimum, float* maximum);
