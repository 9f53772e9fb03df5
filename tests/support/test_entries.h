// Library entries and wires made in code for tests that need devices but
// no library file: n connectable pins, each numbered in a one-part pin table.
#pragma once

#include <utility>
#include <vector>

struct ObjLib;
struct WireList;

// Appends the entry to ObjLibHead and returns it; the list owns it.
ObjLib* AddTestLibEntry(int kind, const char* name, int pins = 2);
// Appends a wire through the points to WLHead, after every wire there, so
// wires keep the order they were made in; the list owns it.
WireList* AddTestWire(const std::vector<std::pair<int, int>>& points);
