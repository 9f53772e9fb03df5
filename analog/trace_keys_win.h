// The traces of a plot window under the mouse and the keys: a click on a
// legend entry picks a trace, the arrows shift the picked one, Delete
// removes it.
#pragma once
#include <windows.h>

// A click on a trace's legend entry selects or deselects it; 1 when it was.
int SelectTraceAtLegend(int slot, int x, int y);
// The arrows and Delete with a selected trace and no picked cursor; 1 when
// handled.
int TraceKeyCommand(int slot, UINT message, WPARAM key, LPARAM keyData);
