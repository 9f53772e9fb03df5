#include "analog/trace_symbols.h"

#include <cmath>

namespace {

// The y of the curve at x, searching its segments forward from *segment
// (which is left at the segment found); false when no segment spans x.
bool CurveYAt(const PlotPoint* points, int count, int x, int* segment, int* y)
{
    for (int i = *segment; i + 1 < count; ++i) {
        const PlotPoint a = points[i], b = points[i + 1];
        if (x < a.x || x > b.x) continue;
        *segment = i;
        if (a.x == b.x) {
            *y = a.y;
        } else {
            const double t = static_cast<double>(x - a.x) / (b.x - a.x);
            *y = static_cast<int>(std::ceil(a.y + t * (b.y - a.y)));
        }
        return true;
    }
    return false;
}

}  // namespace

int TraceSymbolPlaces(const Rect32& plot, int charWidth, int symbol, const PlotPoint* points, int count,
                      PlotPoint places[kSymbolsPerTrace])
{
    const int half = charWidth / 2;
    const int quarter = (plot.right - plot.left) / kSymbolsPerTrace;
    int placed = 0, segment = 0;
    for (int k = 0; k < kSymbolsPerTrace; ++k) {
        int x = plot.left + symbol * charWidth + half + k * quarter;
        if (x >= plot.right) x = plot.right - half;
        int y = 0;
        if (!CurveYAt(points, count, x, &segment, &y)) continue;
        if (y < plot.top || y > plot.bottom) continue;
        places[placed++] = PlotPoint{x, y};
    }
    return placed;
}
