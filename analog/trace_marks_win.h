// What a plot draws on and beside a trace's curve besides the curve
// itself: the clipped lines of a metafile copy, the circles on the data
// points and the designation symbols.
#pragma once
#include <windows.h>

struct PlotWindow;
struct PlotTrace;

// The points as lines clipped to the rectangle (widened by 3 rows above and
// below), in the DC's pen; with mark a circle of radius 2 on every point
// inside it.
void DrawClippedPolyline(HDC dc, const RECT* rect, const POINT* points, int count, int mark);
// A circle of radius 2 on every point inside the rectangle, in the DC's pen.
void MarkDataPoints(HDC dc, const RECT* rect, const POINT* points, int count);
// The trace's symbol at its four places on the curve and beside its legend
// entry, in a pen of the colour and the trace's style; the open shapes
// (1 to 4) filled with openFill (the background), the solid ones (5 to 8)
// with solidFill (black, or the background when erasing).
void DrawTraceSymbols(HDC dc, const PlotWindow& record, const PlotTrace& trace, const POINT* points, int count,
                      COLORREF colour, COLORREF openFill, COLORREF solidFill);
