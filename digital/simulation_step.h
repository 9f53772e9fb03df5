// One tick of the digital simulator: the floating-output preset, the source
// phase, the evaluation of every device in list order, the display, the
// advance of the wheel and the stop test.
#pragma once

struct ObjList;

// The delay a device runs with: sources always 0, every other device its
// delay field kept within 0..13 (a damaged file may hold anything).
int DeviceDelay(const ObjList* device);
// The row that the preset retires this tick: the previous tick's BeforeRow,
// which no device reads now and every driver writes before it comes round.
int RetiredRow();

// Runs one tick; called by SimulationTick.
void SimulationStep();
// Floating presets of tri-state outputs and contacts, and the pull
// resistors; the first phase of a tick.
void PresetFloatingOutputs();
// Contact timers and sources; the second phase of a tick.
void UpdateSources();
// Every device in list order, the gates from their compact records; the
// third phase of a tick.
void EvaluateDevices();
// The pull rule of one resistor (element class 1) into a row; with
// onlyFloating set only where the row still floats.
void ApplyPullResistor(const ObjList* device, int row, bool onlyFloating);
// True when some trace record has a break condition.
bool AnyTraceBreakArmed();
