/*
 * Window-free arithmetic behind the circuit's painting. Nothing here touches a DC: results follow
 * from the arguments alone, except in WireBounds, which also reads the circuit scroll position.
 * WireBounds gives its rectangle in window units, so a caller can hand it to Overlaps with an area
 * in the same units.
 */
#include "editor/circuit_painting.h"

#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {
constexpr int kSheetInches = 36;
}  // namespace

bool GridShown(int gridStep, int zoomPercent)
{
    if (gridStep < 1) return false;
    // The division drops the fraction: a step of 10 at 29 percent gives 2 and hides the grid, at
    // 30 percent it gives 3 and shows it.
    return static_cast<long long>(gridStep) * zoomPercent / 100 >= 3;
}

int FirstGridLine(int scroll, int step)
{
    if (step < 1) return 0;
    // Scroll 25 and step 10 truncate to 20, so one step more gives 30 and the result 5; scroll -25
    // truncates to -20, which already fits.
    long long first = static_cast<long long>(scroll) / step * step;
    if (first < scroll) first += step;
    return static_cast<int>(first - scroll);
}

void SheetPageCounts(int scale, int pageWidth, int pageHeight, int* across, int* down)
{
    const long long sheet = static_cast<long long>(kSheetInches) * scale;
    *across = pageWidth > 0 && sheet > 0 ? static_cast<int>(sheet / pageWidth) : 0;
    *down = pageHeight > 0 && sheet > 0 ? static_cast<int>(sheet / pageHeight) : 0;
}

int TitleBoxesDrawn(int titleMode, int across, int down)
{
    if (titleMode == 0 || across < 1 || down < 1) return 0;
    return titleMode == 1 ? 1 : across * down;
}

bool Overlaps(const Rect32& item, const Rect32& area, int margin)
{
    const long long m = margin;
    return item.left - m < area.right && item.right + m >= area.left && item.top - m < area.bottom &&
           item.bottom + m >= area.top;
}

bool WireBounds(const WireList* wire, int dx, int dy, Rect32* bounds)
{
    const XYPair* p = wire->Points;
    if (!p) return false;
    const int offsetX = dx - CircuitScrollX, offsetY = dy - CircuitScrollY;
    *bounds = Rect32{p->X + offsetX, p->Y + offsetY, p->X + offsetX, p->Y + offsetY};
    for (p = p->Next; p; p = p->Next) {
        const int x = p->X + offsetX, y = p->Y + offsetY;
        if (x < bounds->left) bounds->left = x;
        if (x > bounds->right) bounds->right = x;
        if (y < bounds->top) bounds->top = y;
        if (y > bounds->bottom) bounds->bottom = y;
    }
    return true;
}
