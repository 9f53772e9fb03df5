// The arithmetic of a plot's measurement cursors along one axis: a pixel's
// value, the step of a cursor to the next pixel that changes its value, a
// cursor put back inside the plot area, and the values the readouts show.
// The plot window fills the axis from its plot area, zoom and pan.
#pragma once

struct CursorAxis {
    int low, high;       // the pixel range: left to right, or top to bottom
    bool vertical;       // a y axis: values grow from the bottom pixel up
    bool logarithmic;
    double perPixel;     // units per pixel on a linear axis (0 counts as 1)
    double origin;       // the value at the low end (x) or the bottom (y)
    double zoom;         // the zoom percent / 100 (0 counts as 1)
    double pan;          // the pan in pixels
    double cellSize;     // pixels per decade on a logarithmic axis
};

// The value at a pixel, the pixel first clamped into the range.
double CursorValueAt(const CursorAxis& axis, int pixel);
// Moves a cursor delta pixels (clamped to the range); with a step, on
// until the value differs from the one it had or an edge is reached.
// Returns the new pixel and its value.
int StepCursor(const CursorAxis& axis, int pixel, int delta, double* value);
// The pixel of a value on a linear axis without zoom or pan, as the
// cursors are put back after a layout; false when it lies outside the
// range, and then *pixel is the cursor's edge (a: right, b: left, c:
// bottom, d: top) and *value that edge's value.
bool PlaceCursorOnLinearAxis(const CursorAxis& axis, int edge, double* value, int* pixel);
// Readout 9: the frequency of the a-b interval, 0 when a equals b.
double CursorFrequency(double a, double b);
// A y cursor's value turned to decibels and back: 0 gives the floor of
// the decibel scale, -720, which turns back into 1e-36.
double CursorToDecibels(double value);
double CursorFromDecibels(double decibels);
