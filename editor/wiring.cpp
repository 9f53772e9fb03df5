/*
 * Finds what a wire can connect to near the pointer, shows it with a marker box and starts a new
 * wire from a press. HighlightConnectionPoint looks for a pin end first and falls back to
 * FindWireSnapPoint, which searches free wire ends and segments. The shown marker lives in two
 * globals shared with HideConnectionMarker. StartWire measures the press, removes the marker and
 * then either routes the wire or draws it by clicks.
 */
#include "editor/wiring.h"

#include <cmath>
#include <cstdlib>

#include "editor/auto_router.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/hit_tests.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/ui_seam.h"

Rect32 ConnectionMarkerRect{0, 0, 0, 0};
// Either null or pointing at ConnectionMarkerRect, which holds the box as it was last drawn.
Rect32* ConnectionMarkerShown = nullptr;

namespace {

constexpr double kLockInches = 0.05;

// All four edges count as inside.
bool Inside(const Rect32& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

bool Live(const WireList* w) { return w && !(w->Flags & kWireDeleted); }
bool Live(const ObjList* d) { return d && !(d->Flags & kFlagDeleted); }

// A point of the wire's end: snapped when it lies in the tolerance box and
// nothing live is connected there.
bool SnapToFreeEnd(const XYPair* end, const WireList* join, const ObjList* dev, int tx, int ty, int* x, int* y,
                   Rect32* box)
{
    const int ex = end->X - CircuitScrollX, ey = end->Y - CircuitScrollY;
    const Rect32 r{ex - tx, ey - ty, ex + tx, ey + ty};
    // x, y and box are left untouched on failure, so the caller can go on testing the same point.
    if (!Inside(r, *x, *y) || Live(join) || Live(dev)) return false;
    *x = ex, *y = ey, *box = r;
    return true;
}

void ToggleMarker(const Rect32& r)
{
    if (ShowBox) EditorWindow.DrawMarkerBox(r);
}

}  // namespace

bool PressRoutesWire(uint32_t heldMs) { return heldMs >= kWireDragMs; }

int DirectionLockThreshold(int dotsPerInch)
{
    // At 96 dots per inch 4.8 rounds up to 5. The tiny subtraction keeps a product a hair above a
    // whole number from gaining an extra unit; zero or negative dots count as 96.
    return static_cast<int>(std::ceil(kLockInches * (dotsPerInch > 0 ? dotsPerInch : 96) - 1e-9));
}

int WireAxisAfterMove(int dx, int dy, int threshold)
{
    // x is tested first: with a threshold of 5, a move of (6, 40) still gives 1. A move of exactly
    // 5 does not count.
    if (std::abs(dx) > threshold) return 1;
    if (std::abs(dy) > threshold) return 2;
    return 0;
}

bool FindWireSnapPoint(int tx, int ty, int* x, int* y, Rect32* box, const WireList* ignore)
{
    if (!WLHead) return false;
    for (const WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        // Only wires on level 0 can be snapped to.
        if (w->Level != 0 || (w->Flags & kWireDeleted) || w == ignore || !w->Points) continue;
        if (SnapToFreeEnd(w->Points, w->Join1, w->Dev1, tx, ty, x, y, box)) return true;
        for (const XYPair* a = w->Points; a->Next; a = a->Next) {
            const XYPair* b = a->Next;
            // The last point is tried before its segment, so near the end of a wire a free end
            // wins over the line leading to it.
            if (!b->Next && SnapToFreeEnd(b, w->Join2, w->Dev2, tx, ty, x, y, box)) return true;
            const int x1 = a->X - CircuitScrollX, y1 = a->Y - CircuitScrollY;
            const int x2 = b->X - CircuitScrollX, y2 = b->Y - CircuitScrollY;
            Rect32 r{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
            const bool vertical = x1 == x2;
            // The segment is widened only across its run. For a vertical one at x 100 with tx 4, a
            // pointer at x 103 moves to 100 and keeps its y, which must lie within the segment's
            // own span.
            if (vertical) r.left -= tx, r.right += tx;
            else r.top -= ty, r.bottom += ty;
            if (!Inside(r, *x, *y)) continue;
            if (vertical) {
                *x = x1;
                *box = Rect32{r.left, *y - ty, r.right, *y + ty};
            } else {
                *y = y1;
                *box = Rect32{*x - tx, r.top, *x + tx, r.bottom};
            }
            return true;
        }
    }
    return false;
}

int HighlightConnectionPoint(int x, int y, const WireList* ignore)
{
    // Staying inside the box returns early, so the marker does not flicker or beep again with each
    // pointer move.
    if (ConnectionMarkerShown && Inside(*ConnectionMarkerShown, x, y)) return 1;
    Rect32 box{0, 0, 0, 0};
    int px = x, py = y;
    ObjList* device = nullptr;
    int pin = 0;
    bool hit = FindPinEndAtPoint(&px, &py, PinHitToleranceX, PinHitToleranceY, &device, &pin, nullptr, &box);
    if (!hit) {
        // The pin search was given px and py to change, so the wire search starts again from the
        // pointer.
        px = x, py = y;
        hit = FindWireSnapPoint(WireHitToleranceX, WireHitToleranceY, &px, &py, &box, ignore);
    }
    // The old box is toggled off before ConnectionMarkerRect is overwritten, since the pointer
    // refers to that same rectangle.
    if (ConnectionMarkerShown) ToggleMarker(*ConnectionMarkerShown);
    if (!hit) {
        ConnectionMarkerShown = nullptr;
        return 0;
    }
    ConnectionMarkerRect = box;
    ConnectionMarkerShown = &ConnectionMarkerRect;
    ToggleMarker(ConnectionMarkerRect);
    if (SoundOn) Ui.PlayBeep(kUiBeepSimple);
    return 1;
}

void HideConnectionMarker()
{
    if (ConnectionMarkerShown) ToggleMarker(*ConnectionMarkerShown);
    ConnectionMarkerShown = nullptr;
}

void StartWire(int x, int y)
{
    // The wire tool is in force only for this wire; a press from another tool gets its own tool
    // back at the end.
    const int savedTool = CursorTool;
    CursorTool = kToolWire;
    int ex = x, ey = y;
    uint32_t held = 0;
    EditorWindow.TrackWirePress(x, y, &ex, &ey, &held);
    // The marker goes before either way of drawing begins, because toggling it later would invert
    // the new wire's pixels.
    HideConnectionMarker();
    if (PressRoutesWire(held)) RouteWire(x, y, ex, ey, 1);
    else DrawWireByClicks(x, y);
    // Node numbers are brought up to date only when they are shown and automatic refresh is on.
    if (ShowNodeNumbers && AutoRefresh) UpdateNodeNumbers();
    EditorWindow.ShowToolPointer();
    CursorTool = savedTool;
    EditorWindow.UpdateMenus();
}
