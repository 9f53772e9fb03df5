// Circuits built in code for tests: library entries, devices, wires and
// texts, linked into the circuit's lists (made by InitCircuitLists), which
// own them from then on.
#pragma once
#include <initializer_list>
#include <vector>

#include "model/records.h"

// An entry with n connectable pins, each numbered in a one-part pin table,
// appended to ObjLibHead.
ObjLib* AddTestLibEntry(int kind, const char* name, int pins = 2);

// A device of the entry at (x, y), moved to the end of the device list so
// that list order is placing order (NewObject puts a new device first).
// Null when the device cannot be made.
ObjList* PlaceLast(ObjLib* entry, int x = 0, int y = 0);

// A chain of wire points in the order given; null for none.
XYPair* MakePoints(const std::vector<XY32>& points);

// Where a new item joins its list.
enum class ListEnd { kLast, kFirst };

// A wire from pin1 of dev1 to pin2 of dev2 (either may be null: an open
// end) through the points, linked at the end of the wire list (or first).
WireList* AddWire(ObjList* dev1, int pin1, ObjList* dev2, int pin2,
                  const std::vector<XY32>& points = {{0, 0}, {10, 0}}, ListEnd at = ListEnd::kLast);

// The same wire linked right after `after` (a wire of the list or its head),
// for building long lists without walking them.
WireList* AddWireAfter(WireList* after, ObjList* dev1, int pin1, ObjList* dev2, int pin2,
                       const std::vector<XY32>& points = {{0, 0}, {10, 0}});

// A text item of that height in Arial, linked at the end of the text list
// (or first).
TextList* AddText(const char* text, int height = 12, ListEnd at = ListEnd::kLast);

// A text whose kept fields all differ from a fresh one's (italic, pitch and
// family, both rectangles), for tests that write texts and read them back.
TextList* AddMarkedText(const char* text, int height);

// Appends the devices, in order, to the selection list SelectedDevices.
void SelectDevices(std::initializer_list<ObjList*> devices);
