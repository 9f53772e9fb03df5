// The device selection dialog's decisions, window-free: the state it keeps
// between openings, the mode filter, the orientation buttons, the category
// and hot key shown for a device, and the replacement of the symbol of the
// devices selected in the circuit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "library/device_class_tree.h"

struct ObjLib;

// The lists of the dialog, for their remembered positions.
enum SelectionList { kMajorList, kMinorList, kDeviceList, kModelList, kSelectionListCount };

// What survives between openings: the three cursors (kept with the tree's
// generation, so a reload is noticed), the list positions (-1: none) and
// the mode filter (4 analog, 2 digital, 1 symbol).
struct DeviceSelectionMemory {
    DeviceNodeCursor major, minor, device;
    int positions[kSelectionListCount];
};
extern DeviceSelectionMemory SelectionMemory;
extern uint8_t DeviceFilterMask;

// Forgets the cursors and positions; the filter shows everything.
void ResetSelectionMemory();
// Whether a node's devices pass the filter (a mask of 0 always does).
bool PassesFilter(const DeviceMenuNode* node, uint8_t filter);
// The first node of the list that passes the filter, else null.
DeviceMenuNode* FirstPassing(DeviceMenuNode* list, uint8_t filter);
// The filter of the three boxes; 0 (refused) when none is checked.
uint8_t FilterFromBoxes(bool analog, bool digital, bool symbol);

// Rotate 90: a quarter turn, three quarters when mirrored; Mirror flips.
uint32_t RotatedPlaceOrientation(uint32_t orientation);
uint32_t MirroredPlaceOrientation(uint32_t orientation);

// The string id of the entry's category ("Digital Only Device", ...).
int DeviceCategoryTextId(const ObjLib* entry);
// The key of the first hot-key line that names the entry with exactly this
// value, or "none".
void FindDeviceHotKey(const ObjLib* entry, const char* value, char* out, size_t size);
// The first device node (in tree order) that uses the entry and passes the
// filter, with its minor and major; false when there is none.
bool FindPassingNodes(const ObjLib* entry, uint8_t filter, DeviceMenuNode** major, DeviceMenuNode** minor,
                      DeviceMenuNode** device);

// Whether choosing `chosen` while devices of `old` are selected offers to
// replace their symbol: the same entry, or a SYMBOLDB.DAT group naming both.
bool SymbolReplacementOffered(const ObjLib* old, const ObjLib* chosen);
// Gives every selected device of `old` the symbol `chosen`, keeping its
// designation, flags, state words (in an array of the new size) and
// package part, then the value and package of the device line. The number
// of devices replaced.
int ReplaceSelectedSymbols(const ObjLib* old, ObjLib* chosen, const char* deviceLine);
