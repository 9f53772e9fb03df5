/*
 * Keeps the four measuring cursors of a plot window: 1 and 2 stand on the x axis, 3 and 4 on the y
 * axis. The window record holds each cursor twice, as a pixel position and as a value.
 * MovePlotCursor steps the pixel and derives the value, while ClampCursors goes from value to
 * pixel and pulls cursors outside the plot back to an edge. The rectangle functions and the
 * readouts only read what these two have stored.
 */
#include "analog/plot_cursors.h"

#include <cmath>

#include "analog/cursor_math.h"
#include "analog/plot_host.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/trace_editing.h"
#include "model/circuit_settings.h"

namespace {

bool IsXCursor(int cursor) { return cursor == 1 || cursor == 2; }

// Gives null for a slot out of range, which each caller tests before touching the record.
PlotWindow* Slot(int slot) { return slot >= 0 && slot < kPlotSlotCount ? &PlotWindows[slot] : nullptr; }

// The cursor arithmetic's view of one axis of the record, with the
// selected trace's own units.
CursorAxis AxisOf(const PlotWindow& w, bool xAxis)
{
    // The scale depends on the selected trace, so the same cursor value can lie at another pixel
    // once the selection changes.
    PlotArea area;
    GetPlotArea(w, w.selectedTrace, &area);
    CursorAxis axis{};
    if (xAxis) {
        axis.low = w.plotLeft, axis.high = w.plotRight;
        axis.logarithmic = PlotLogX(w);
        axis.perPixel = area.xPerPixel, axis.origin = area.xOrigin;
        axis.zoom = w.zoomX / 100.0, axis.pan = w.panX, axis.cellSize = w.cellWidth;
    } else {
        // Pixels grow downward, so the top of the plot is the low end of the vertical axis.
        axis.low = w.plotTop, axis.high = w.plotBottom, axis.vertical = true;
        axis.logarithmic = PlotLogY(w);
        axis.perPixel = area.yPerPixel, axis.origin = area.yOrigin;
        axis.zoom = w.zoomY / 100.0, axis.pan = w.panY, axis.cellSize = w.cellHeight;
    }
    return axis;
}

double& CursorValue(PlotWindow& w, int cursor)
{
    switch (cursor) {
    case 1: return w.valueA;
    case 2: return w.valueB;
    case 3: return w.valueC;
    default: return w.valueD;
    }
}

// An x value on a decibel x axis: 0 stays 0.
double XDecibels(double v) { return v == 0 ? 0 : (v < 0 ? -20 : 20) * std::log10(std::fabs(v)); }

// Where a logarithmic axis puts a value, with zoom and pan.
double LogPixel(const PlotWindow& w, bool xAxis, double value)
{
    PlotArea area;
    GetPlotArea(w, w.selectedTrace, &area);
    return xAxis ? PlotXPixelExact(w, area, value, w.panX) : PlotYPixelExact(w, area, value, w.panY);
}

// Finds the pixel for the stored value. A cursor that falls outside the plot goes to its own edge
// (a right, b left, c bottom, d top) and takes the value found there, so pixel and value keep
// agreeing.
void PlaceCursor(PlotWindow& w, int cursor)
{
    const bool xAxis = IsXCursor(cursor);
    const CursorAxis axis = AxisOf(w, xAxis);
    const int edge = cursor == 1 ? w.plotRight : cursor == 2 ? w.plotLeft : cursor == 3 ? w.plotBottom : w.plotTop;
    double& value = CursorValue(w, cursor);
    int pixel = edge;
    if (!axis.logarithmic) {
        PlaceCursorOnLinearAxis(axis, edge, &value, &pixel);
    } else {
        const double exact = LogPixel(w, xAxis, value);
        // The range is tested on the double, before the conversion, because converting a value too
        // large for int is undefined. A NaN fails both comparisons and also ends up at the edge.
        if (exact >= axis.low && exact <= axis.high) {
            pixel = static_cast<int>(exact);
        } else {
            pixel = edge;
            value = CursorValueAt(axis, edge);
        }
    }
    PlotPoint* point = CursorPoint(w, cursor);
    *point = xAxis ? PlotPoint{pixel, w.plotTop} : PlotPoint{w.plotRight, pixel};
}

}  // namespace

PlotPoint* CursorPoint(PlotWindow& w, int cursor)
{
    switch (cursor) {
    case 1: return &w.cursorA;
    case 2: return &w.cursorB;
    case 3: return &w.cursorC;
    case 4: return &w.cursorD;
    default: return nullptr;
    }
}

// Changes the record only and repaints nothing. InvalidateCursor works from the current position,
// so the old place must be invalidated before this call and the new one after it.
void MovePlotCursor(int cursor, int slot, int direction, int step)
{
    PlotWindow* w = Slot(slot);
    if (!w || cursor < 1 || cursor > 4) return;
    const bool xAxis = IsXCursor(cursor);
    const CursorAxis axis = AxisOf(*w, xAxis);
    PlotPoint* point = CursorPoint(*w, cursor);
    // A reference into the record, so the result of StepCursor is stored there directly.
    int& pixel = xAxis ? point->x : point->y;
    // Right and down are growing pixels: a and b move right, c and d up
    // for direction 0.
    const int delta = (direction == 0) == xAxis ? step : -step;
    double value = 0;
    pixel = StepCursor(axis, pixel, delta, &value);
    if (xAxis && (w->flags & kPlotXDecibels)) value = XDecibels(value);
    CursorValue(*w, cursor) = value;
}

void ClampCursors(int slot)
{
    PlotWindow* w = Slot(slot);
    if (!w || (w->flags & kPlotValueWindow)) return;
    for (int cursor = 1; cursor <= 4; ++cursor) PlaceCursor(*w, cursor);
}

// Gives the cursor line and its tab: above the plot for a and b, right of it for c and d. Both are
// empty for a bad slot or cursor. With a character width of 8 and a cursor at x = 100, the tab
// runs from 90 to 108.
void CursorRects(int slot, int cursor, Rect32* line, Rect32* tab)
{
    *line = *tab = Rect32{};
    PlotWindow* w = Slot(slot);
    const PlotPoint* point = w ? CursorPoint(*w, cursor) : nullptr;
    if (!point) return;
    const int q = PlotCharWidth, h = PlotLineHeight;
    if (IsXCursor(cursor)) {
        const int x = point->x;
        *line = Rect32{x - 1, w->plotTop, x + 1, w->plotBottom};
        *tab = Rect32{x - q - 2, w->plotTop - h - 1, x + q, w->plotTop};
    } else {
        const int y = point->y;
        *line = Rect32{w->plotLeft, y - 1, w->plotRight, y + 2};
        *tab = Rect32{w->plotRight, y - h / 2, w->plotRight + h + 3, y + h / 2 + 1};
    }
}

void InvalidateCursor(int cursor, int slot, int validate)
{
    PlotWindow* w = Slot(slot);
    if (!w || !w->window || cursor < 1 || cursor > 4) return;
    Rect32 line, tab;
    CursorRects(slot, cursor, &line, &tab);
    PlotHost.InvalidateArea(w->window, &line, validate);
    PlotHost.InvalidateArea(w->window, &tab, validate);
}

// True when traces have their own y units, none is selected to supply a scale and automatic
// scaling is off.
bool YCursorsHidden(const PlotWindow& w)
{
    return !w.selectedTrace && (w.displayFlags & kDisplayTraceUnitsY) && !(w.scaleMode & kScaleAuto);
}

bool GetCursorReadout(int slot, int readout, CursorReadout* out)
{
    PlotWindow* w = Slot(slot);
    if (!w || readout < 1 || readout > 9) return false;
    const int q = PlotCharWidth, h = PlotLineHeight;
    const int x0 = q / 2 + 52;
    // One text line apart: a line height of 16 gives rows at 4, 20 and 36.
    const int row1 = h / 4, row2 = 5 * h / 4, row3 = 9 * h / 4;
    const bool offsets = (w->scaleMode & kScaleOffset) && w->selectedTrace;
    switch (readout) {
    // Single positions are shown relative to the selected trace's offset. The differences a-b and
    // c-d need no correction, because the offset would cancel.
    case 1: *out = {"Xa:", w->valueA - SelectedTraceXOffset(*w), x0, row1}; break;
    case 2: *out = {"Xb:", w->valueB - SelectedTraceXOffset(*w), x0 + 12 * q, row1}; break;
    case 3: *out = {"Yc:", w->valueC - SelectedTraceYOffset(*w), x0, row2}; break;
    case 4: *out = {"Yd:", w->valueD - SelectedTraceYOffset(*w), x0 + 12 * q, row2}; break;
    case 5: *out = {"a-b:", w->valueA - w->valueB, x0 + 24 * q, row1}; break;
    case 6: *out = {"c-d:", w->valueC - w->valueD, x0 + 24 * q, row2}; break;
    case 7: *out = {"X:", offsets ? SelectedTraceXOffset(*w) : w->unitsPerDivX, x0 + 13 * q, row3}; break;
    case 8: {
        // The selected trace's offset comes first when offsets are shown, then its own units if
        // they are not 0, and otherwise the window's units per division.
        double units = w->unitsPerDivY;
        if (offsets) units = SelectedTraceYOffset(*w);
        else if (w->selectedTrace && w->selectedTrace->traceUnitsY != 0) units = w->selectedTrace->traceUnitsY;
        *out = {"Y:", units, x0 + 26 * q, row3};
        break;
    }
    default: *out = {"freq:", CursorFrequency(w->valueA, w->valueB), x0 + 36 * q, row1}; break;
    }
    return true;
}
