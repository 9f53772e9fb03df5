// Hit tests on the circuit window, in window points (circuit units less the
// scroll origin).
#pragma once

struct WireList;

// The 1-based index of the first segment of a visible wire that lies within
// the tolerances of the window point (0: none), with the wire and its node;
// the point is snapped onto the segment.
int FindWireSegmentAtPoint(int* x, int* y, int toleranceX, int toleranceY, WireList** wire,
                           int* node);
