/*
 * Turns the vectors of a plot into axis limits, grid cells and pixel positions, and applies the
 * scale buttons and zoom box to them. LayoutPlot is the centre: it sets the margins, lets
 * AutoScalePlot find the limits and the shared division counts, then derives cell sizes and value
 * steps per pixel. UpdatePlotScale must follow it, because pan pixels and cursor positions are
 * computed from those results. In manual mode GetPlotArea replaces the automatic steps with units
 * per division, which StepUnitsPerDiv moves through 1, 2, 3, 5 and 10. Pan is kept as a fraction
 * of the plot size, so it survives a new layout.
 */
#include "analog/plot_scales.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analog/analog_state.h"
#include "analog/plot_host.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"

// Shared by all plots: AutoScalePlot overwrites both for the record it is given, and LayoutPlot
// reads them right after that call. At other times they belong to whichever plot was scaled last.
int XDivisions = 6, YDivisions = 6;

namespace {

// The start limits are reversed, low above high, so the first ordinary value replaces both. Limits
// still reversed after a scan mean that no value was found.
constexpr double kNoLow = 3.4e38;
constexpr double kNoHigh = -3.4e38;
// Units per division are held between these two, which also keeps them within the range of a
// float.
constexpr double kTiny = 1e-36;
constexpr double kHuge = 1e36;
constexpr int kLinearDivisions = 6;
// The bounded loops of the rounding: more steps than any double needs.
constexpr int kStepLimit = 32767;
constexpr int kSplitLimit = 400;
constexpr int kZoomMost = 9999;
constexpr int kZoomBoxLeast = 10;

// A zoom of zero or less counts as 100 percent, so callers can divide by the result.
double Zoom(int32_t percent) { return percent > 0 ? percent / 100.0 : 1.0; }

// A double that stands for a count of pixels, as an int that cannot
// overflow.
int32_t PixelCount(double value)
{
    // The negated test also catches NaN, which becomes 0. The limits must come before the cast,
    // since converting an out-of-range double to an int is undefined.
    if (!(value > -1e9)) return value > 0 ? 1000000000 : (value < 0 ? -1000000000 : 0);
    if (value > 1e9) return 1000000000;
    return static_cast<int32_t>(std::trunc(value));
}

// Equal limits open up around their value: 0 to -5..5, otherwise half and
// one and a half of it, the smaller below.
void SeparateEqualLimits(double* low, double* high)
{
    if (*low != *high) return;
    const double v = *low;
    if (v == 0) {
        *low = -5;
        *high = 5;
    } else if (v > 0) {
        *low = 0.5 * v;
        *high = 1.5 * v;
    } else {
        *low = 1.5 * v;
        *high = 0.5 * v;
    }
}

// The decades of a logarithmic axis from low to high; a ratio too large
// for a double is counted by the logarithms of the limits.
int Decades(double low, double high, double shave)
{
    const double ratio = high / low;
    // Limits in the wrong order, or a NaN ratio, count as one decade.
    if (!(ratio >= 1)) return 1;
    // The shave removes rounding noise before rounding up: with 1e-10, a ratio of 1000.00000001
    // still gives 3 decades, where the plain ratio would give 4.
    const double decades = std::isfinite(ratio) ? std::ceil(Log10OrOne(ratio - ratio * shave))
                                                : std::ceil(std::log10(high) - std::log10(low));
    if (!(decades < 10000)) return 10000;
    return static_cast<int>(decades);
}

// The values of a vector as the y axis shows them: complex vectors by the
// display bits, real ones with the Ref subtracted from voltages. Fills at
// most n values; returns how many.
int AxisValues(const PlotWindow& record, const ResultVector* v, int n, std::vector<double>* values)
{
    const int count = std::min(n, v->length);
    if (count <= 0) return 0;
    // Sized to the whole vector rather than to count, because GetTraceValues is told no count.
    values->resize(static_cast<size_t>(v->length));
    if (v->complexData) return GetTraceValues(record, v, values->data()) ? count : 0;
    if (!v->realData) return 0;
    const ResultVector* ref = record.refVector;
    const bool subtract = ref && ref->realData && v->type == kTypeVoltage;
    // Points beyond the end of a shorter Ref keep their own value.
    for (int i = 0; i < count; ++i)
        (*values)[static_cast<size_t>(i)] =
            v->realData[i] - (subtract && i < ref->length ? ref->realData[i] : 0.0);
    return count;
}

// The x values of the plot's scale vector: the phase of complex points
// when asked for, else their real parts.
int ScaleValues(const PlotWindow& record, int n, std::vector<double>* values)
{
    const ResultPlot* plot = record.plot;
    // Without a named scale, the first vector of the plot serves as x.
    const ResultVector* scale = plot ? (plot->scale ? plot->scale : plot->vectors) : nullptr;
    if (!scale) return 0;
    const int count = std::min(n, scale->length);
    if (count <= 0) return 0;
    values->resize(static_cast<size_t>(count));
    if (scale->complexData) {
        if (record.flags & kPlotXPhase)
            VectorPhase(scale, count, values->data(), (record.flags & kPlotXRadians) ? 1 : 0);
        else
            for (int i = 0; i < count; ++i) (*values)[static_cast<size_t>(i)] = scale->complexData[i].real;
        return count;
    }
    if (!scale->realData) return 0;
    std::copy(scale->realData, scale->realData + count, values->begin());
    return count;
}

// Splits v into a mantissa from 1 to 10 and a power of ten: 250 gives 2.5 and 100. Exactly 100
// gives 10 and 10, so callers must accept a mantissa of 10. v must be positive, which
// StepUnitsPerDiv ensures by raising it to kTiny first.
double SplitDecade(double v, double* power)
{
    double mantissa = v, p = 1.0;
    for (int i = 0; i < kSplitLimit && mantissa > 10; ++i) mantissa /= 10, p *= 10;
    for (int i = 0; i < kSplitLimit && mantissa < 1; ++i) mantissa *= 10, p /= 10;
    *power = p;
    return mantissa;
}

// Chooses the first units for a target t of p to 10p. The x axis starts at its low limit and takes
// a digit below t, while y has only three divisions on each side of zero and takes one at or above
// it. For t = 2.5 and p = 1, x gets 2, showing 12 units in all, and y gets 3, showing -9 to 9.
double DefaultUnits(bool xAxis, double t, double p)
{
    if (xAxis) {
        for (double digit : {5.0, 3.0, 2.0})
            if (digit * p < t) return digit * p;
        return t > 10 * p ? 10 * p : p;
    }
    if (p >= t) return p;
    for (double digit : {2.0, 3.0, 5.0})
        if (digit * p > t) return digit * p;
    return 10 * p;
}

// Snaps the mantissa to 1, 2, 3, 5 or 10, then moves one place up or down that series. A mantissa
// of 4 counts as 5, so it steps up to 10 or down to 3.
double SteppedUnits(double mantissa, double p, int direction)
{
    int digit;
    // The loose bounds absorb the rounding of units stored as floats. 0.01 comes back as
    // 0.0099999998, splits into 9.9999998 and 0.001, and is taken by the last branch as 1 times
    // 0.01.
    if (mantissa <= 1.9) digit = 1;
    else if (mantissa < 2.1) digit = 2;
    else if (mantissa < 3.1) digit = 3;
    else if (mantissa < 5.1) digit = 5;
    else digit = 1, p *= 10;
    if (direction > 0) {
        switch (digit) {
        case 1: digit = 2; break;
        case 2: digit = 3; break;
        case 3: digit = 5; break;
        default: digit = 1, p *= 10; break;
        }
    } else {
        switch (digit) {
        case 5: digit = 3; break;
        case 3: digit = 2; break;
        case 2: digit = 1; break;
        default: digit = 5, p /= 10; break;
        }
    }
    return digit * p;
}

// Decides who owns new y units. With no selected trace, or when the selected one is the only
// trace, they go to the plot; among several traces they go to the selected one. A traceUnitsY of 0
// means that the trace follows the plot.
void StoreUnitsY(PlotWindow& record, double units)
{
    PlotTrace* selected = record.selectedTrace;
    if (!selected) {
        record.unitsPerDivY = static_cast<float>(units);
        return;
    }
    // One millionth of the plot's units, and never zero, so float rounding does not give a trace
    // units of its own that equal the plot's.
    const double tolerance = std::clamp(std::fabs(record.unitsPerDivY * 1e-6), kTiny, kHuge);
    if (std::fabs(units - record.unitsPerDivY) <= tolerance) {
        selected->traceUnitsY = 0;
        record.displayFlags &= ~kDisplayTraceUnitsY;
    } else if (record.traces && record.traces->next) {
        selected->traceUnitsY = static_cast<float>(units);
        record.displayFlags |= kDisplayTraceUnitsY;
    } else {
        record.unitsPerDivY = static_cast<float>(units);
        selected->traceUnitsY = 0;
        record.displayFlags &= ~kDisplayTraceUnitsY;
    }
}

void ZeroTraceOffsets(PlotWindow& record)
{
    for (PlotTrace* t = record.traces; t; t = t->next) t->xOffset = t->yOffset = 0;
}

void ResetPan(PlotWindow& record)
{
    record.panFractionX = record.panFractionY = 0;
    record.zoomX = record.zoomY = 100;
    record.panX = record.panY = 0;
}

// The layout must come before UpdatePlotScale, which reads the plot edges and the steps per pixel
// that LayoutPlot sets.
void AfterScaleChange(int slot)
{
    PlotWindow& w = PlotWindows[slot];
    TraceOffsetFlags(w);
    LayoutPlot(slot);
    UpdatePlotScale(w);
    ActivatePlotWindow(w.window);
}

}  // namespace

// Zero and negative values get 1.0, the logarithm of 10, which keeps pixel arithmetic finite. On a
// logarithmic axis such points are drawn where 10 would be.
double Log10OrOne(double v) { return v > 0 ? std::log10(v) : 1.0; }

// The logarithmic bit alone is not enough: with a low limit of zero or less the axis is treated as
// linear. AutoScalePlot makes the same test when it counts divisions, and the two must agree.
bool PlotLogX(const PlotWindow& record) { return (record.displayFlags & kDisplayLogX) && record.xMin > 0; }

bool PlotLogY(const PlotWindow& record) { return (record.displayFlags & kDisplayLogY) && record.yMin > 0; }

// Gives the origin and the value step per pixel before zoom and pan. A trace with its own y units
// changes only the y part, and only in manual mode; trace may be null.
void GetPlotArea(const PlotWindow& record, const PlotTrace* trace, PlotArea* area)
{
    area->left = record.plotLeft;
    area->right = record.plotRight;
    area->top = record.plotTop;
    area->bottom = record.plotBottom;
    area->xOrigin = record.xMin;
    if (record.scaleMode & kScaleManual) {
        const int width = record.plotRight - record.plotLeft;
        const int height = record.plotBottom - record.plotTop;
        const double u = trace && trace->traceUnitsY != 0 ? trace->traceUnitsY : record.unitsPerDivY;
        area->xPerPixel = width ? record.unitsPerDivX * 6.0 / width : 0.0;
        // Zero sits in the middle of six divisions. With u = 2 and a height of 300 the origin is
        // -6 and the step 0.04, so y = 0 lies 150 pixels above the bottom.
        area->yOrigin = -3 * u;
        area->yPerPixel = height ? 6 * u / height : 0.0;
    } else {
        area->xPerPixel = record.xPerPixel;
        area->yOrigin = record.yMin;
        area->yPerPixel = record.yPerPixel;
    }
}

// Pan counts unzoomed pixels, so it is taken off before the zoom is applied. With left 50, origin
// 0, 0.5 per pixel, pan 20 and zoom 200, x = 30 gives (30 - 10) / 0.5 * 2 = 80, that is pixel 130.
// On a logarithmic axis cellWidth is one whole decade.
double PlotXPixelExact(const PlotWindow& record, const PlotArea& area, double x, double panX)
{
    const double zx = Zoom(record.zoomX);
    if (PlotLogX(record))
        return area.left + std::trunc((Log10OrOne(x) - Log10OrOne(area.xOrigin)) * record.cellWidth * zx) -
               std::trunc(panX * zx);
    const double perPixel = area.xPerPixel == 0 ? 1.0 : area.xPerPixel;
    return area.left + std::trunc((x - (panX * perPixel + area.xOrigin)) / perPixel * zx);
}

// Pixels grow downwards, so the distance is subtracted from the bottom, and a positive panY moves
// the curve down.
double PlotYPixelExact(const PlotWindow& record, const PlotArea& area, double y, double panY)
{
    const double zy = Zoom(record.zoomY);
    if (PlotLogY(record))
        return std::trunc(area.bottom - (Log10OrOne(y) - Log10OrOne(area.yOrigin)) * record.cellHeight * zy +
                          std::trunc(panY * zy));
    const double perPixel = area.yPerPixel == 0 ? 1.0 : area.yPerPixel;
    return area.bottom - std::trunc((y - (panY * perPixel + area.yOrigin)) / perPixel * zy);
}

int ClampPixel(double pixel)
{
    if (!(pixel >= 0)) return 0;  // NaN too
    if (pixel > 32000) return 32000;
    return static_cast<int>(pixel);
}

// Works out the plot edges from font sizes and the client area; LayoutPlot later pulls the right
// and bottom edges in to fit whole cells. The least size of 0.6 inch can push these edges past the
// client area of a small window, and is skipped when the pixel size is not known.
void PlotMarginsFromFont(PlotWindow& w, const PlotMetrics& m)
{
    w.plotLeft = 11 * m.labelCharWidth;
    w.plotRight = m.client.right - PlotLineHeight - 1;
    w.plotTop = 6 * PlotLineHeight / 4 + 45;
    w.plotBottom = m.client.bottom - 2 * m.labelTextHeight;
    if ((w.displayFlags & kDisplayXValues) && !(w.displayFlags & kDisplayTraceOffsetX))
        w.plotBottom -= PlotLineHeight / 2;
    if ((w.displayFlags & kDisplayYValues) && (w.displayFlags & kDisplayTraceUnitsY))
        w.plotLeft = 11 * m.labelCharWidth + 3 * PlotCharWidth;
    // Never less than 0.6 inch either way.
    if (m.inchesPerPixelX > 0 &&
        (w.plotRight < w.plotLeft || (w.plotRight - w.plotLeft) * m.inchesPerPixelX < 0.6))
        w.plotRight = w.plotLeft + static_cast<int>(0.6 / m.inchesPerPixelX);
    if (m.inchesPerPixelY > 0 &&
        (w.plotBottom < w.plotTop || (w.plotBottom - w.plotTop) * m.inchesPerPixelY < 0.6))
        w.plotBottom = w.plotTop + static_cast<int>(0.6 / m.inchesPerPixelY);
}

// Recomputes edges, limits, cells and steps for one slot. When the plot is too small it returns
// early with kPlotTooSmall set; edges and limits are then new, but cell sizes and steps per pixel
// remain those of the last layout that fitted.
void LayoutPlot(int slot)
{
    if (slot < 0 || slot >= kPlotSlotCount) return;
    PlotWindow& w = PlotWindows[slot];
    if (w.flags & kPlotValueWindow) return;
    PlotMetrics metrics{};
    PlotHost.Measure(w.window, &metrics);
    PlotMarginsFromFont(w, metrics);
    double xMin, xMax, yMin, yMax;
    AutoScalePlot(w, &xMin, &xMax, &yMin, &yMax, false);
    w.xMin = xMin, w.xMax = xMax, w.yMin = yMin, w.yMax = yMax;
    const int width = w.plotRight - w.plotLeft;
    const int height = w.plotBottom - w.plotTop;
    if (XDivisions <= 0 || YDivisions <= 0 || height <= 2 * PlotLineHeight || width <= 2 * PlotCharWidth) {
        w.flags |= kPlotTooSmall;
        return;
    }
    // A linear division is split into 5 cells, while on a logarithmic axis one cell is a whole
    // decade.
    const int sx = PlotLogX(w) ? 1 : 5;
    const int sy = PlotLogY(w) ? 1 : 5;
    const int cellWidth = width / XDivisions / sx;
    const int cellHeight = height / YDivisions / sy;
    // More divisions than pixels: no grid cell to draw in.
    if (cellWidth <= 0 || cellHeight <= 0) {
        w.flags |= kPlotTooSmall;
        return;
    }
    w.flags &= ~kPlotTooSmall;
    w.cellWidth = cellWidth;
    w.cellHeight = cellHeight;
    // The edges are pulled in so that grid lines fall on whole pixels: a width of 605 with 6
    // linear divisions gives cells of 20 and a final width of 600. The steps per pixel below must
    // use this final size.
    w.plotRight = w.plotLeft + sx * cellWidth * XDivisions;
    w.plotBottom = w.plotTop + sy * cellHeight * YDivisions;
    w.yPerPixel = (w.yMax - w.yMin) / (w.plotBottom - w.plotTop);
    w.xPerPixel = (w.xMax - w.xMin) / (w.plotRight - w.plotLeft);
}

// Finds the limits of both axes and, as a side effect, sets XDivisions and YDivisions. With all
// set, each vector of the plot counts, not just those that have a trace. The limits are returned
// and the record is left alone.
void AutoScalePlot(const PlotWindow& record, double* xMin, double* xMax, double* yMin, double* yMax, bool all)
{
    double yLow = kNoLow, yHigh = kNoHigh, xLow = kNoLow, xHigh = kNoHigh;
    const ResultPlot* plot = record.plot;
    const int n = plot && plot->vectors ? plot->vectors->length : 0;
    bool noTraces = !all && !record.traces;
    std::vector<double> values;
    if (!noTraces && plot) {
        for (const ResultVector* v = plot->vectors; v; v = v->next) {
            if (!all && !TraceListHas(record.traces, v->name)) continue;
            const int count = AxisValues(record, v, n, &values);
            MinMaxOfDoubles(count, values.data(), &yLow, &yHigh);
        }
        // Traces whose vectors gave no value scale like no traces at all.
        if (yLow > yHigh) noTraces = true;
        else if (!((record.displayFlags & kDisplayLogY) && yLow > 0)) NiceAxisRange(&yLow, &yHigh);
    }
    const int count = ScaleValues(record, n, &values);
    MinMaxOfDoubles(count, values.data(), &xLow, &xHigh);
    // No x values leave 0 to 0, which SeparateEqualLimits below opens to -5..5.
    if (xLow > xHigh) xLow = xHigh = 0;
    // With nothing to show on y, the y axis borrows the x limits.
    if (noTraces) yLow = xLow, yHigh = xHigh;
    SeparateEqualLimits(&yLow, &yHigh);
    SeparateEqualLimits(&xLow, &xHigh);
    YDivisions = ((record.displayFlags & kDisplayLogY) && yLow > 0) ? Decades(yLow, yHigh, 0) : kLinearDivisions;
    XDivisions = ((record.displayFlags & kDisplayLogX) && xLow > 0) ? Decades(xLow, xHigh, 1e-10) : kLinearDivisions;
    *xMin = xLow, *xMax = xHigh, *yMin = yLow, *yMax = yHigh;
}

// Widens the limits to six divisions of a round size. For -2.3 to 9.1 the range is 11.4, the unit
// e is 1 and k is 2; divisions of 2 give -4 to 8, which misses 9.1, so divisions of 3 are used,
// giving -3 to 15.
void NiceAxisRange(double* low, double* high)
{
    if (!std::isfinite(*low) || !std::isfinite(*high)) return;
    const double range = *high - *low;
    if (range <= 0) {
        *low -= 0.3;
        *high += 0.3;
        // For very large values adding 0.3 changes nothing; the limits then stay equal, and
        // AutoScalePlot separates them afterwards.
        return;
    }
    const double s = range / 6;
    double d = 1e-34;
    for (int i = 0; i < kStepLimit && d < s; ++i) d *= 10;
    const double e = d / 10;
    int k = 1;
    while (k < kStepLimit && 6 * k * e < range) ++k;
    const double magnitude = std::fabs(*low);
    auto place = [&](double g, double* newLow, double* newHigh) {
        double m = std::floor(magnitude / g) * g;
        // The small bound ends the loop when g is too small to change m.
        for (int i = 0; i < 4 && m < magnitude; ++i) m += g;
        if (*low < 0) *newLow = -m;
        else *newLow = m > 0 ? m - g : 0;
        *newHigh = *newLow + 6 * g;
    };
    double newLow, newHigh;
    place(k * e, &newLow, &newHigh);
    if (newLow > *low || newHigh < *high) place((k + 1) * e, &newLow, &newHigh);
    *low = newLow;
    *high = newHigh;
}

// Direction 0, or plot units of 0, picks default units from the limits; otherwise the current
// units move one step. Only the units are stored, so a layout and UpdatePlotScale must follow
// before they show.
void StepUnitsPerDiv(PlotWindow& record, bool xAxis, int direction)
{
    const PlotTrace* selected = record.selectedTrace;
    bool byDefault = direction == 0;
    double v = 0;
    if (!byDefault) {
        if (xAxis) v = record.unitsPerDivX;
        else v = selected && selected->traceUnitsY != 0 ? selected->traceUnitsY : record.unitsPerDivY;
        if ((xAxis ? record.unitsPerDivX : record.unitsPerDivY) == 0) byDefault = true;
        if (v < kTiny) v = kTiny;
    }
    double target = 0;
    if (byDefault) {
        double x0 = record.xMin, x1 = record.xMax, y0 = record.yMin, y1 = record.yMax;
        // This call also overwrites the shared division counts, which the next LayoutPlot sets
        // again.
        if (!record.traces) AutoScalePlot(record, &x0, &x1, &y0, &y1, true);
        const double m = xAxis ? std::max(std::fabs(x0), std::fabs(x1)) : std::max(std::fabs(y0), std::fabs(y1));
        // A third of the largest magnitude, because three divisions lie on each side of zero on
        // the y axis.
        target = m / 3;
        // Written as a negation so that NaN also becomes kTiny.
        if (!(target >= kTiny)) target = kTiny;
        if (target > kHuge) target = kHuge;
        v = target;
    }
    double p = 1;
    const double mantissa = SplitDecade(v, &p);
    double units = byDefault ? DefaultUnits(xAxis, target, p) : SteppedUnits(mantissa, p, direction);
    units = std::clamp(units, kTiny, kHuge);
    if (xAxis) record.unitsPerDivX = static_cast<float>(units);
    else StoreUnitsY(record, units);
}

// Automatic and manual exclude each other, while offset is added on top and survives a change
// between them. Offset asked for without a selected trace falls through to manual.
void SetScaleMode(int slot, uint32_t mode)
{
    if (slot < 0 || slot >= kPlotSlotCount) return;
    PlotWindow& w = PlotWindows[slot];
    if (w.selectedTrace && (mode & kScaleOffset)) {
        w.scaleMode |= kScaleOffset;
    } else if (mode & kScaleAuto) {
        w.scaleMode = (w.scaleMode | kScaleAuto) & ~kScaleManual;
    } else {
        w.scaleMode = (w.scaleMode | kScaleManual) & ~kScaleAuto;
    }
    UpdatePlotScale(w);
    ActivatePlotWindow(w.window);
}

// Clears offsets, trace units, pan and zoom in the record only; the caller has to lay the plot out
// again.
void ResetZoom(PlotWindow& record)
{
    for (PlotTrace* t = record.traces; t; t = t->next) {
        t->xOffset = t->yOffset = 0;
        t->traceUnitsX = t->traceUnitsY = 0;
    }
    ResetPan(record);
    record.displayFlags &= ~kDisplayTraceBits;
}

void UpdatePlotScale(PlotWindow& record)
{
    // Pixels are derived anew from the fractions, so the pan keeps its proportion when the window
    // is resized.
    record.panX = PixelCount((record.plotRight - record.plotLeft) * record.panFractionX);
    record.panY = PixelCount((record.plotBottom - record.plotTop) * record.panFractionY);
    PlotArea area;
    GetPlotArea(record, record.selectedTrace, &area);
    // Only the local copy of the origin is converted, with its sign carried over: 100 becomes 40
    // and -100 becomes -40. Zero has no logarithm and is left as it is.
    if ((record.flags & kPlotXDecibels) && area.xOrigin != 0)
        area.xOrigin = (area.xOrigin < 0 ? -20 : 20) * std::log10(std::fabs(area.xOrigin));
    auto xPixel = [&](double value) {
        const double pixel = PlotXPixelExact(record, area, value, record.panX);
        return ClampPixel(std::clamp(pixel, static_cast<double>(record.plotLeft), static_cast<double>(record.plotRight)));
    };
    auto yPixel = [&](double value) {
        const double pixel = PlotYPixelExact(record, area, value, record.panY);
        return ClampPixel(std::clamp(pixel, static_cast<double>(record.plotTop), static_cast<double>(record.plotBottom)));
    };
    // Cursors hold values, and their pixels follow the scale. One outside the view rests on the
    // nearest plot edge and keeps its value.
    record.cursorA = PlotPoint{xPixel(record.valueA), record.plotTop};
    record.cursorB = PlotPoint{xPixel(record.valueB), record.plotTop};
    record.cursorC = PlotPoint{record.plotRight, yPixel(record.valueC)};
    record.cursorD = PlotPoint{record.plotRight, yPixel(record.valueD)};
}

// Turns a dragged box into pan and zoom. The record changes only when the result is true, and the
// caller must then refresh the scale. With left 50, width 600, no pan and zoom 100, a box from 200
// to 350 gives a pan fraction of 0.25, a panX of 150 and a zoom of 400.
bool ApplyZoomBox(PlotWindow& w, const Rect32& box, int pressX, int pressY, int x, int y)
{
    const Rect32 clipped{std::max(box.left, w.plotLeft), std::max(box.top, w.plotTop),
                         std::min(box.right, w.plotRight), std::min(box.bottom, w.plotBottom)};
    const int boxWidth = clipped.right - clipped.left, boxHeight = clipped.bottom - clipped.top;
    if (boxWidth <= kZoomBoxLeast || boxHeight <= kZoomBoxLeast || x == pressX || y == pressY) return false;
    const double zx = Zoom(w.zoomX), zy = Zoom(w.zoomY);
    const int unzoomedWidth = PixelCount(boxWidth / zx), unzoomedHeight = PixelCount(boxHeight / zy);
    if (unzoomedWidth == 0 || unzoomedHeight == 0) return false;
    // The corner goes back to unzoomed pixels using the old zoom and pan, so this must happen
    // before either is overwritten. It reverses the linear formulas of PlotXPixelExact and
    // PlotYPixelExact.
    const int nx = PixelCount((clipped.left - w.plotLeft) / zx + w.plotLeft + w.panX);
    const int ny = PixelCount(w.plotBottom - (w.plotBottom - clipped.top) / zy - w.panY);
    const Rect32 r{nx, ny, nx + unzoomedWidth, ny + unzoomedHeight};
    const int width = w.plotRight - w.plotLeft, height = w.plotBottom - w.plotTop;
    if (width <= 0 || height <= 0) return false;
    w.panFractionX = static_cast<double>(r.left - w.plotLeft) / width;
    w.panX = PixelCount(w.panFractionX * width);
    w.panFractionY = static_cast<double>(w.plotBottom - r.bottom) / height;
    w.panY = PixelCount(w.panFractionY * height);
    w.zoomX = std::min(PixelCount(static_cast<double>(width) / unzoomedWidth * 100), kZoomMost);
    w.zoomY = std::min(PixelCount(static_cast<double>(height) / unzoomedHeight * 100), kZoomMost);
    return true;
}

// Only widens the limits passed in, so one pair can collect several vectors. NaN fails both
// comparisons and is skipped.
void MinMaxOfDoubles(int n, const double* values, double* min, double* max)
{
    for (int i = 0; i < n; ++i) {
        if (values[i] < *min) *min = values[i];
        if (values[i] > *max) *max = values[i];
    }
}

double ComplexMagnitude(const ComplexValue& point) { return std::hypot(point.real, point.imag); }

double ComplexMagnitudeDb(const ComplexValue& point)
{
    const double magnitude = ComplexMagnitude(point);
    // The floor matches kTiny, as 20 times log10 of 1e-36 is -720. It also covers zero and NaN.
    if (!(magnitude >= kTiny)) return -720.0;
    return 20 * std::log10(magnitude);
}

// Each button changes the record first and then refreshes, through AfterScaleChange when the
// layout may change, or through SetScaleMode when only the mode does.
void PlotButtonCommand(int slot, int button)
{
    if (slot < 0 || slot >= kPlotSlotCount) return;
    PlotWindow& w = PlotWindows[slot];
    switch (button) {
    case kButtonRestore:
        // The selection goes first, so that the default y units below are stored in the plot and
        // not in a trace.
        w.selectedTrace = nullptr;
        ResetZoom(w);
        if (w.scaleMode & kScaleManual) {
            StepUnitsPerDiv(w, true, 0);
            StepUnitsPerDiv(w, false, 0);
        }
        AfterScaleChange(slot);
        break;
    case kButtonSet:
        AfterScaleChange(slot);
        break;
    case kButtonOff:
        // Works as a toggle. The offset bit is cleared before SetScaleMode is called with the mode
        // already in force, which then only refreshes the display.
        if (w.scaleMode & kScaleOffset) {
            w.scaleMode &= ~kScaleOffset;
            SetScaleMode(slot, (w.scaleMode & kScaleAuto) ? kScaleAuto : kScaleManual);
        } else if (w.selectedTrace) {
            SetScaleMode(slot, kScaleOffset);
        }
        break;
    case kButtonMan:
        if (w.scaleMode & kScaleManual) break;
        // Offsets and pan are dropped only on entering manual mode, and before SetScaleMode, which
        // derives the pan pixels and cursors from them.
        ZeroTraceOffsets(w);
        ResetPan(w);
        SetScaleMode(slot, kScaleManual);
        break;
    case kButtonAuto:
        if (!(w.scaleMode & kScaleAuto)) SetScaleMode(slot, kScaleAuto);
        break;
    case kButtonLeft:
    case kButtonRight:
    case kButtonUp:
    case kButtonDown:
        // The window code hands the arrows of offset mode to the trace keys.
        if (!(w.scaleMode & kScaleManual) || (w.scaleMode & kScaleOffset)) break;
        // Left and right change the x units, up and down the y units. Right and up give larger
        // units, so the curve is drawn smaller.
        StepUnitsPerDiv(w, button == kButtonLeft || button == kButtonRight,
                        button == kButtonRight || button == kButtonUp ? 1 : -1);
        AfterScaleChange(slot);
        break;
    }
}
