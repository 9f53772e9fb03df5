// The window-free steps of placing a library device: the preparation of
// the entry by its kind, the grid snap, the macro's inner circuit after it
// was read, and the removal of a device whose dialog was cancelled.
#pragma once
#include <cstdint>

struct ObjList;
struct ObjLib;
struct WireList;
struct TextList;

// Prepares the entry once per placement: a user macro's display colours
// become the Symbol or Macro colour; the ASCII display, the connectors and
// the multimeter get blank names on the pins they write themselves. Only
// pins and primitives the entry has are touched.
void PrepareEntryForPlacement(ObjLib* entry);
// The colour codes 1 to 9 of a user macro's primitives (control records
// aside) become 5 (Symbol) for Source 2 and 7 (Macro) otherwise, keeping
// only the fill bit.
void RecolourMacroSymbol(ObjLib* entry);
// A coordinate snapped to the nearest grid line; a remainder of exactly
// half a grid rounds down.
int SnapToGridLine(int value, int grid);
// A window-logical coordinate snapped in circuit coordinates, so devices
// land on the grid whatever the scroll origin.
int SnapWindowCoordinate(int value, int scroll, int grid);
// After a macro's body was appended behind the remembered last items: the
// first new device is the macro's own (level 0, the next instance id, the
// entry's flags and texts, orientation o); every later new item is a
// hidden member with the same id, and a new probe gets a trace buffer at
// the end of the list. Null when the read appended no device.
ObjList* AdoptMacroBody(ObjLib* entry, ObjList* lastDevice, WireList* lastWire, TextList* lastText, uint32_t o);
// Removes a device just linked first in the circuit (its dialog was
// cancelled): erased, its probe trace buffer (the first of the list)
// unlinked and freed, the record unlinked and freed.
void RemoveNewDevice(ObjList* device);
// The record whose outline follows the pointer while a device is placed:
// made from the entry but linked nowhere, with no trace buffer, no new
// name and no change counted. Null when memory runs out.
ObjList* MakeOutlineDevice(ObjLib* entry, uint32_t orientation);
void FreeOutlineDevice(ObjList* device);
// The bounds (circuit coordinates) of the visible, undeleted items of three
// lists: text draw rectangles, device symbols with their texts, wire
// points; (32767, 32767, 0, 0) when there is nothing.
void GetListsBounds(TextList* texts, ObjList* devices, WireList* wires, int* l, int* t, int* r, int* b);
// The last item of each circuit list (its head when empty).
ObjList* LastDevice();
WireList* LastWire();
TextList* LastText();
