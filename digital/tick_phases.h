// What each phase of a tick does to one device: the floating preset, the
// contact timers and the sources. The tick runs them over the devices its
// lists name for the phase; a kind outside a phase's list would do nothing
// in that phase.
#pragma once

struct ObjList;

// The floating preset of tri-state outputs and contacts, SimCode's preset
// pass and the pull resistors, into WriteRow.
void PresetDevice(ObjList* device);
// Relay and lever contact timers, the first pass of the source phase.
void StepContactTimer(ObjList* device);
// A source writing its pins, the second pass of the source phase; the row
// selectors are set for the device.
void StepSource(ObjList* device);

// Whether devices of the kind take part in each phase.
bool PresetsKind(int kind);
bool HasContactTimer(int kind);
bool IsTickSource(int kind);
