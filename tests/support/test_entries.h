// Library entries made in code for tests that need devices but no library
// file: n connectable pins, each numbered in a one-part pin table.
#pragma once

struct ObjLib;

// Appends the entry to ObjLibHead and returns it; the list owns it.
ObjLib* AddTestLibEntry(int kind, const char* name, int pins = 2);
