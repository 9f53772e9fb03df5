// The selections of devices, wires and texts, without a window: the flags
// and chains change, nothing is redrawn yet.
#pragma once

struct ObjList;

// Empties the device, wire and text selections.
void ClearSelection();
// Adds the device to the selection.
void SelectDeviceAt(ObjList* device);
