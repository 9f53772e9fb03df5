// The plot windows' trace drags and the dialogs the buttons open: still to
// be built.
// The window code calls them by their final names; each does nothing yet.
#pragma once
#include <windows.h>

struct PlotTrace;

// A press inside the plot area drags the selected trace; 1 when it did.
int DragSelectedTrace(HWND window, PlotTrace* trace, int x, int y);
// The dialog of the Value Window and the analog settings dialog.
void ValueWindowDialog(HWND owner);
void AnalogSettingsDialog(HWND owner);
