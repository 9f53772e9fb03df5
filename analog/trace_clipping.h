// Where a trace's segment crosses an edge of the plot rectangle: the
// window-free half of the clipped polylines a metafile copy of a plot gets.
#pragma once

// The x at which the segment from (x1, y1) to (x2, y2) crosses the line at
// y: 1 with *x set when y lies strictly between y1 and y2, else 0 (a level
// segment never crosses).
int ClipXAtY(int x1, int y1, int x2, int y2, int* x, int y);
// The same with the roles of x and y exchanged.
int ClipYAtX(int x1, int y1, int x2, int y2, int* y, int x);
