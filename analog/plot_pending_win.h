// The metafile drawing of a trace: still to be built.
// The window code calls it by its final name; it does nothing yet.
#pragma once
#include <windows.h>

// The points of a trace as metafile lines clipped to the rectangle.
void DrawClippedPolyline(HDC dc, const RECT* rect, const POINT* points, int count, int mark);
