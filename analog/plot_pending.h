// Plot cursors, their measurements and the logarithmic checks of new traces:
// still to be built. The display calls them by their final names; each
// does nothing yet.
#pragma once

struct PlotWindow;

// Re-places the four cursors after the plot area or the scale changed.
void ClampCursors(int slot);
// Moves cursor 1..4 of the slot by step pixels (0: only converts its pixel
// into its value).
void MovePlotCursor(int cursor, int slot, int direction, int step);
// Repaints a cursor's line and tab.
void InvalidateCursor(int cursor, int slot, int validate);
// 2: the scale vector cannot be shown logarithmically; 4: the vector of
// that name cannot; 0: both can.
int CheckVectorLogScale(const PlotWindow& record, const char* name);
