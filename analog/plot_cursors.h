// The four measurement cursors of a plot window, window-free: a and b are
// vertical lines that measure x, c and d horizontal lines that measure y.
// Here they move pixel by pixel, come back inside the plot area after a
// layout, have their line and tab rectangles, and give the readouts at
// the top of the window their labels, values and places. The window code
// (analog/plot_cursors_win.*) draws and drags them.
#pragma once

#include "model/geometry.h"

struct PlotWindow;
struct PlotPoint;

// Moves cursor 1..4 (a..d) of the slot step pixels and converts its pixel
// into its value; step 0 only converts. Direction 0 moves a and b right and
// c and d up, any other left or down. A step goes on to the next pixel that
// changes the value or to an edge. Any other cursor number does nothing.
void MovePlotCursor(int cursor, int slot, int direction, int step);
// Re-places the four cursors from their values after the plot area or the
// scale changed; a value outside the area puts its cursor on an edge (a
// right, b left, c bottom, d top) with that edge's value. Nothing for the
// Value Window.
void ClampCursors(int slot);
// The pixel point of cursor 1..4 of the record (null for another number).
PlotPoint* CursorPoint(PlotWindow& record, int cursor);
// The line and the lettered tab of cursor 1..4 of the slot, client pixels.
void CursorRects(int slot, int cursor, Rect32* line, Rect32* tab);
// Repaints the cursor's line and tab; with validate they are marked drawn
// instead.
void InvalidateCursor(int cursor, int slot, int validate);
// Whether a y cursor is hidden: no trace selected while some trace has its
// own y units and the window is not in automatic mode.
bool YCursorsHidden(const PlotWindow& record);

// Readout 1..9 of the slot: its label ("Xa:", "a-b:", "freq:" ...), its
// value and the point its text starts at; false for another number.
struct CursorReadout {
    const char* label;
    double value;
    int x, y;
};
bool GetCursorReadout(int slot, int readout, CursorReadout* out);
