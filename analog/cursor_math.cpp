/*
 * Converts a cursor's pixel into its value on one plot axis, and on a linear axis the value back
 * into a pixel. The pixel is clamped and turned into a distance from the low-value edge, so x and
 * y axes share one formula, and both stepping and the fallback of placement go through that
 * conversion.
 */
#include "analog/cursor_math.h"

#include <cmath>

namespace {

constexpr double kDecibelFloor = -720.0;

double Or1(double v) { return v == 0 ? 1 : v; }

int Clamp(const CursorAxis& axis, long long pixel)
{
    if (pixel < axis.low) return axis.low;
    if (pixel > axis.high) return axis.high;
    return static_cast<int>(pixel);
}

// How far the pixel lies from where values start: from the left edge, or
// up from the bottom edge.
int Distance(const CursorAxis& axis, int pixel) { return axis.vertical ? axis.high - pixel : pixel - axis.low; }

}  // namespace

double CursorValueAt(const CursorAxis& axis, int pixel)
{
    const int d = Distance(axis, Clamp(axis, pixel));
    const double zoom = Or1(axis.zoom);
    if (!axis.logarithmic) {
        const double u = Or1(axis.perPixel);
        return axis.pan * u + d * u / zoom + axis.origin;
    }
    // With origin 10, cell size 50, zoom 1 and pan 0, a distance of 100 gives 10^(100/50 + 1) =
    // 1000.
    const double cells = axis.cellSize > 0 ? axis.cellSize : 1;
    const double origin = axis.origin > 0 ? std::log10(axis.origin) : 0;
    return std::pow(10.0, std::trunc(d / zoom + axis.pan) / cells + origin);
}

int StepCursor(const CursorAxis& axis, int pixel, int delta, double* value)
{
    // At zoom 4 on a logarithmic axis four neighbouring pixels can truncate to one value, so the
    // loop goes on past them.
    const double start = CursorValueAt(axis, pixel);
    int at = Clamp(axis, pixel);
    do {
        at = Clamp(axis, static_cast<long long>(at) + delta);
        *value = CursorValueAt(axis, at);
    } while (delta != 0 && *value == start && at > axis.low && at < axis.high);
    return at;
}

bool PlaceCursorOnLinearAxis(const CursorAxis& axis, int edge, double* value, int* pixel)
{
    const double offset = (*value - axis.origin) / Or1(axis.perPixel);
    const double exact = axis.vertical ? axis.high - offset : axis.low + offset;
    if (exact >= axis.low && exact <= axis.high) {
        *pixel = static_cast<int>(exact);
        return true;
    }
    *pixel = Clamp(axis, edge);
    *value = CursorValueAt(axis, *pixel);
    return false;
}

double CursorFrequency(double a, double b) { return a == b ? 0 : 1 / std::fabs(a - b); }

double CursorToDecibels(double value)
{
    // The negated test also sends a NaN to the floor; 1e-36 is where 20 * log10 reaches -720.
    if (!(std::fabs(value) >= 1e-36)) return kDecibelFloor;
    return (value < 0 ? -20 : 20) * std::log10(std::fabs(value));
}

double CursorFromDecibels(double decibels) { return std::pow(10.0, 0.05 * decibels); }
