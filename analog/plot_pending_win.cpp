// Does nothing yet: the metafile path comes with the rest of the display.
#include "analog/plot_pending_win.h"

void DrawClippedPolyline(HDC, const RECT*, const POINT*, int, int) {}
