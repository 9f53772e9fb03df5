// Delete and the arrow keys belong to the current plot window while it has
// a picked cursor or a selected trace, wherever the keyboard focus is in
// the frame (the frame itself, the circuit window, the plot window): the
// message loop offers them here before the menu shortcuts, which would turn
// Delete into deleting the circuit's selection.
#pragma once
#include <windows.h>

// True when the plot window took the key (the message is then done).
bool RoutePlotKey(const MSG* msg);
