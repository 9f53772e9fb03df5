/*
 * Draws through GDI what goes with a trace's curve: clipped line pieces, circles on points and
 * symbols. The geometry comes from ClipPolyline, PointsInside and TraceSymbolPlaces, which work on
 * PlotPoint arrays, so the caller's POINT arrays are cast to that type and the results drawn. The
 * lines and point circles use the pen already in the DC, while DrawTraceSymbols makes its own pen
 * and brush and puts the old ones back.
 */
#include "analog/trace_marks_win.h"

#include <vector>

#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/trace_clipping.h"
#include "analog/trace_symbols.h"

// AsPlotPoints reads the caller's array in place instead of copying it, so indexing stays in step
// only while both types have the same size.
static_assert(sizeof(POINT) == sizeof(PlotPoint), "trace points go to GDI as they are");

namespace {

constexpr int kMarkRadius = 2;
constexpr uint32_t kFirstSolidSymbol = 5;
constexpr uint32_t kShapes = 4;

Rect32 ToRect32(const RECT& r) { return Rect32{r.left, r.top, r.right, r.bottom}; }

const PlotPoint* AsPlotPoints(const POINT* points) { return reinterpret_cast<const PlotPoint*>(points); }

// Ellipse leaves out the right and bottom edge of its box, hence the + 1: radius 2 at x = 10
// passes 8 and 13 and covers 8 to 12.
void Circle(HDC dc, int x, int y, int radius) { Ellipse(dc, x - radius, y - radius, x + radius + 1, y + radius + 1); }

void Circles(HDC dc, const std::vector<PlotPoint>& at)
{
    // The hollow brush keeps the curve visible inside the circles; as a stock object it needs no
    // deleting.
    HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (const PlotPoint& p : at) Circle(dc, p.x, p.y, kMarkRadius);
    SelectObject(dc, old);
}

// One symbol of size 2 x half centred on x, y, in the DC's pen and brush:
// circle, triangle (apex up), square, diamond.
void Shape(HDC dc, uint32_t symbol, int x, int y, int half)
{
    // Symbols 5 to 8 repeat the shapes of 1 to 4: 7 gives (7 - 1) % 4 = 2, a square. The
    // difference in fill comes from the brush.
    switch ((symbol - 1) % kShapes) {
    case 0: Circle(dc, x, y, half); break;
    case 1: {
        const POINT corners[] = {{x, y - half}, {x + half, y + half}, {x - half, y + half}};
        Polygon(dc, corners, 3);
        break;
    }
    case 2: Rectangle(dc, x - half, y - half, x + half + 1, y + half + 1); break;
    default: {
        const POINT corners[] = {{x, y - half}, {x + half, y}, {x, y + half}, {x - half, y}};
        Polygon(dc, corners, 4);
        break;
    }
    }
}

}  // namespace

void DrawClippedPolyline(HDC dc, const RECT* rect, const POINT* points, int count, int mark)
{
    if (!dc || !rect || !points || count <= 0) return;
    std::vector<PlotPoint> segments;
    ClipPolyline(ToRect32(*rect), AsPlotPoints(points), count, &segments);
    // The points come in pairs, each a separate piece, because clipping can break the curve where
    // it leaves the rectangle.
    for (size_t i = 0; i + 1 < segments.size(); i += 2) {
        MoveToEx(dc, segments[i].x, segments[i].y, nullptr);
        LineTo(dc, segments[i + 1].x, segments[i + 1].y);
    }
    if (mark) MarkDataPoints(dc, rect, points, count);
}

void MarkDataPoints(HDC dc, const RECT* rect, const POINT* points, int count)
{
    if (!dc || !rect || !points || count <= 0) return;
    std::vector<PlotPoint> inside;
    PointsInside(ToRect32(*rect), AsPlotPoints(points), count, &inside);
    Circles(dc, inside);
}

void DrawTraceSymbols(HDC dc, const PlotWindow& w, const PlotTrace& trace, const POINT* points, int count,
                      COLORREF colour, COLORREF openFill, COLORREF solidFill)
{
    if (trace.symbol < 1 || trace.symbol > 2 * kShapes) return;
    const int half = PlotCharWidth / 2;
    PlotPoint places[kSymbolsPerTrace];
    const Rect32 plot{w.plotLeft, w.plotTop, w.plotRight, w.plotBottom};
    const int placed = TraceSymbolPlaces(plot, PlotCharWidth, static_cast<int>(trace.symbol), AsPlotPoints(points),
                                         count, places);
    // Styles 0 to 4 are GDI's PS_SOLID to PS_DASHDOTDOT; a higher value falls back to solid.
    const int style = static_cast<int>(trace.lineStyle <= 4 ? trace.lineStyle : 0);
    HPEN pen = CreatePen(style, 1, colour);
    HBRUSH brush = CreateSolidBrush(trace.symbol >= kFirstSolidSymbol ? solidFill : openFill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    for (int i = 0; i < placed; ++i) Shape(dc, trace.symbol, places[i].x, places[i].y, half);
    // The legend's symbol is drawn even when no place on the curve was found.
    const Rect32& legend = trace.labelRect;
    Shape(dc, trace.symbol, legend.left + half, (legend.top + legend.bottom) / 2, half);
    // The new brush and pen must leave the DC before they are deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
