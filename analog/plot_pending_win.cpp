// Each of these does nothing yet: the trace drags and the settings dialogs
// come with the rest of the display.
#include "analog/plot_pending_win.h"

int DragSelectedTrace(HWND, PlotTrace*, int, int) { return 0; }
void ValueWindowDialog(HWND) {}
void AnalogSettingsDialog(HWND) {}
