// Where a trace's segment crosses an edge of the plot rectangle: the
// window-free half of the clipped polylines a metafile copy of a plot gets.
#pragma once
#include <vector>

#include "model/circuit_settings.h"
#include "model/geometry.h"

// The x at which the segment from (x1, y1) to (x2, y2) crosses the line at
// y: 1 with *x set when y lies strictly between y1 and y2, else 0 (a level
// segment never crosses).
int ClipXAtY(int x1, int y1, int x2, int y2, int* x, int y);
// The same with the roles of x and y exchanged.
int ClipYAtX(int x1, int y1, int x2, int y2, int* y, int x);

// The pieces of a polyline that a metafile copy draws inside the rectangle
// (edges included), widened by 3 pixels above and below: pairs of ends,
// one pair a segment. Only segments that run left to right (x not
// decreasing) are drawn, so a sweep that starts again at the left gets no
// line back; an end outside is moved onto the edge the segment crosses,
// first the top or bottom, then the left or right; a segment that misses
// the rectangle is left out.
void ClipPolyline(const Rect32& rect, const PlotPoint* points, int count, std::vector<PlotPoint>* segments);
// The points of the polyline inside the same widened rectangle: where the
// data points are marked.
void PointsInside(const Rect32& rect, const PlotPoint* points, int count, std::vector<PlotPoint>* inside);
