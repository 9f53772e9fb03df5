// A plot window's data in pixels: the ranges of both axes, round limits and
// units per division, logarithmic axes, zoom and pan with the zoom box, and
// the layout of the grid cells. Everything here is window-free; the window
// code paints what it computes.
#pragma once
#include <cstdint>

#include "analog/result_records.h"
#include "model/circuit_settings.h"

struct PlotMetrics;
struct PlotTrace;

// The divisions of the window laid out last: 6 on a linear axis, the
// decades on a logarithmic one.
extern int XDivisions, YDivisions;

// The plot edges with the origins and units per pixel of both axes.
struct PlotArea {
    int left, right, top, bottom;
    double xOrigin, xPerPixel, yOrigin, yPerPixel;
};
// Automatic mode takes the laid-out ranges; manual mode centres y on zero
// with the trace's own units (when given and set) or the window's.
void GetPlotArea(const PlotWindow& record, const PlotTrace* trace, PlotArea* area);

// log10 for v > 0, else 1.
double Log10OrOne(double v);
// Whether an axis is drawn logarithmic: asked for, and its minimum above 0.
bool PlotLogX(const PlotWindow& record);
bool PlotLogY(const PlotWindow& record);
// The pixel of a value by the coordinate rules, pan given in pixels, in
// double (the caller clamps), and clamped to 0..32000 as an int.
double PlotXPixelExact(const PlotWindow& record, const PlotArea& area, double x, double panX);
double PlotYPixelExact(const PlotWindow& record, const PlotArea& area, double y, double panY);
int ClampPixel(double pixel);

// The plot edges from the client size and the label font.
void PlotMarginsFromFont(PlotWindow& record, const PlotMetrics& metrics);
// Margins, ranges and whole grid cells of a slot; 0x400 in flags when the
// area is too small. Nothing for the Value Window.
void LayoutPlot(int slot);
// The ranges over the traced vectors (every vector with all set).
void AutoScalePlot(const PlotWindow& record, double* xMin, double* xMax, double* yMin, double* yMax, bool all);
// Round limits over six divisions.
void NiceAxisRange(double* low, double* high);
// Units per division stepped 1-2-3-5 up (direction > 0) or down (< 0), or
// the default of the axis (0).
void StepUnitsPerDiv(PlotWindow& record, bool xAxis, int direction);
void SetScaleMode(int slot, uint32_t mode);
void ResetZoom(PlotWindow& record);
// Pans in pixels from the fractions; the cursors' pixels from their values.
void UpdatePlotScale(PlotWindow& record);
// A zoom box (client pixels, normalised) released at (x, y) after a press
// at (pressX, pressY): false, with nothing changed, when it does not count.
bool ApplyZoomBox(PlotWindow& record, const Rect32& box, int pressX, int pressY, int x, int y);

// Widens min and max over n values (NaNs pass).
void MinMaxOfDoubles(int n, const double* values, double* min, double* max);
double ComplexMagnitude(const ComplexValue& point);
// 20 log10 of the magnitude; -720 dB below 1e-36 (log10 of 1e-36 is -36).
double ComplexMagnitudeDb(const ComplexValue& point);

// The buttons of a plot window, by the command ids their WM_COMMAND carries.
enum PlotButtonId { kButtonSet = 1, kButtonRestore, kButtonOff, kButtonLeft, kButtonRight, kButtonUp,
                    kButtonMan, kButtonAuto, kButtonDown };
// What a button press does to the slot's settings.
void PlotButtonCommand(int slot, int button);
