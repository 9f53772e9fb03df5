// Each of these does nothing yet: the cursors and their readouts come with
// the measurement part of the display.
#include "analog/plot_pending.h"

void ClampCursors(int) {}
void MovePlotCursor(int, int, int, int) {}
void InvalidateCursor(int, int, int) {}
int CheckVectorLogScale(const PlotWindow&, const char*) { return 0; }
