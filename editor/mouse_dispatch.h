// A press of a mouse button in the circuit window: the Help tool, the
// interactive devices a click operates (switches, push buttons, keys,
// lever, travel and selector devices), then the current tool. Points are
// window-logical.
#pragma once
#include <cstdint>

struct ObjList;

// Message times of the last click on a device, a wire, a text item and a
// device text, for telling double clicks.
extern uint32_t LastDeviceClickTime, LastWireClickTime, LastTextClickTime, LastLabelClickTime;

// The press dispatch; ctrl is MK_CONTROL of the message, button 1 left and
// 0 right. The caller sets ShiftDown first.
void CircuitLeftButtonDown(int x, int y, int ctrl, int button);
// A click on the nth hot spot of an unselected device: true when the kind
// took the click (the press ends there).
bool OperateHotSpot(ObjList* device, int n);
// The dialog or the editing command that suits the device.
void EditDeviceByKind(ObjList* device);
// 1 when the press hit a shown text of a device (dragged, or the device's
// dialog opened on a double click); 0 otherwise.
int DragOrEditLabel(int x, int y, uint32_t time);
// Makes the key device active, or steps its value when it already is; null
// gives up the active key.
void SelectKeypad(ObjList* device);
// A character typed while a key device is active: the ASCII key takes any,
// the hex key hexadecimal digits. True when the device took it.
bool TypeIntoKeypad(ObjList* device, int c);
// The first letter free for a new run-time test point ('?' when none).
char FreeLabelLetter();
// 1 when a device of the SPICE letter takes a .MODEL line, -1 for a
// subcircuit, 0 otherwise.
int DesignatorHasModel(char letter, const char* spiceData);
int ObjectHasModel(const ObjList* device);
// The name without one trailing '~' or '-', in a buffer the next call
// overwrites.
const char* NameNoTilde(const char* name);
// The level a two-level switch gives for a state: 5 V for 1, 0 V for 0,
// unless its Spice Data begins with '*' and names "0=" and "1=" levels.
double SwitchLevel(const ObjList* device, int state);
// Draws a device of the circuit window in a draw mode (22 erased, 20
// highlighted).
void DrawDeviceInCircuit(ObjList* device, int mode);
