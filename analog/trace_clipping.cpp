#include "analog/trace_clipping.h"

#include <cstdint>

int ClipXAtY(int x1, int y1, int x2, int y2, int* x, int y)
{
    if (y1 == y2) return 0;
    const bool between = (y1 < y && y < y2) || (y2 < y && y < y1);
    if (!between) return 0;
    // 64-bit products: pixel coordinates reach 32000 on both axes.
    const int64_t run = static_cast<int64_t>(y1 - y) * (x2 - x1);
    *x = x1 + static_cast<int>(run / (y1 - y2));
    return 1;
}

int ClipYAtX(int x1, int y1, int x2, int y2, int* y, int x) { return ClipXAtY(y1, x1, y2, x2, y, x); }
