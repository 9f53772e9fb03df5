/*
 * Runs two modal mouse loops: DragPlacement carries the outline of a new device or of the copy
 * buffer until it is dropped, and TrackRubberBand stretches a selection rectangle. Both draw with
 * an inverting raster operation, so a shape is removed by drawing it again at the same place, and
 * it has to be off the screen before the window scrolls. Pointer and client area are compared in
 * zoomed logical units. While the pointer is outside the circuit window, both poll it and send
 * page scrolls at a limited pace.
 */
#include "editor/placement_drag_win.h"

#include "editor/device_drawing_win.h"
#include "editor/device_placement.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/hit_tests.h"
#include "editor/mouse_loops_win.h"
#include "editor/palette_pens_win.h"
#include "editor/wire_drawing_win.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"

namespace {

// Both times are in milliseconds: the least gap between two page scrolls, and the sleep of one
// polling pass outside the window.
constexpr DWORD kScrollPace = 200;
constexpr DWORD kOutsidePollPause = 10;

// The edges count as outside. This is the exact opposite of the tests in EdgeScroll, so a point
// that is not inside always yields a scroll direction.
bool Inside(const RECT& r, POINT p) { return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom; }

bool PaceAllows(DWORD lastScroll)
{
    const DWORD now = GetTickCount();
    // The second test covers the tick count wrapping round to 0, after which a scroll is allowed
    // at once.
    return now - lastScroll > kScrollPace || now < lastScroll;
}

POINT LogicalCursor(HWND window)
{
    POINT p;
    GetCursorLogical(window, &p);
    return p;
}

// The page scroll that the pointer at an edge asks for.
bool EdgeScroll(POINT p, const RECT& r, UINT* message, WPARAM* code, int* bar)
{
    // The horizontal edges are tested first, so a pointer past a corner scrolls sideways. When
    // nothing matches, the outputs are left untouched.
    if (p.x >= r.right) *message = WM_HSCROLL, *code = SB_PAGERIGHT, *bar = SB_HORZ;
    else if (p.x <= r.left) *message = WM_HSCROLL, *code = SB_PAGELEFT, *bar = SB_HORZ;
    else if (p.y >= r.bottom) *message = WM_VSCROLL, *code = SB_PAGEDOWN, *bar = SB_VERT;
    else if (p.y <= r.top) *message = WM_VSCROLL, *code = SB_PAGEUP, *bar = SB_VERT;
    else return false;
    return true;
}

void MovePointerToLogical(HWND window, HDC dc, POINT p)
{
    // Takes the steps of GetCursorLogical in reverse; dc must carry the same zoom mapping.
    LPtoDP(dc, &p, 1);
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
}

POINT SnapToGridAt(POINT p)
{
    if (!SnapToGrid) return p;
    return POINT{SnapWindowCoordinate(p.x, CircuitScrollX, GridX), SnapWindowCoordinate(p.y, CircuitScrollY, GridY)};
}

}  // namespace

void DrawDeviceListOutline(HDC dc, ObjList* devices, int dx, int dy)
{
    if (!devices) return;
    // The list is a ring whose head is only a marker, so the walk starts after it and ends on
    // coming back to it.
    for (ObjList* d = devices->Next; d != devices; d = d->Next)
        if (d->Level != -1 && !(d->Flags & kFlagDeleted) && d->Lib)
            DrawObject(dc, d->Lib, d, d->X + dx, d->Y + dy, kDrawXorOutline);
}

void DrawWireListOutline(HDC dc, WireList* wires, int dx, int dy)
{
    if (!wires) return;
    for (WireList* w = wires->Next; w != wires; w = w->Next)
        if (w->Level != -1 && !(w->Flags & kWireDeleted))
            DrawWire(dc, w, kDrawXorOutline, CircuitScrollX + dx, CircuitScrollY + dy);
}

void DrawTextListOutline(HDC dc, TextList* texts, int dx, int dy)
{
    if (!texts) return;
    SetROP2(dc, R2_NOTXORPEN);
    int keep = 0;
    HPEN old = SelectPalettePen(dc, ElementColor(kElemSelect), &keep);
    // The hollow brush keeps the inside of each box untouched; a filled one would take part in the
    // inversion.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (TextList* t = texts->Next; t != texts; t = t->Next)
        if (t->Level != -1 && !(t->Flags & kFlagDeleted))
            Rectangle(dc, t->HitRect.left + dx, t->HitRect.top + dy, t->HitRect.right + dx, t->HitRect.bottom + dy);
    SelectObject(dc, oldBrush);
    // Sets plain copying whatever was set before, so code that draws an outline next must choose
    // its own raster operation.
    SetROP2(dc, R2_COPYPEN);
    RestorePen(dc, old, keep);
}

// Loops while result is 0 and relies on PlacementMouseLoop to set it. Results 2 and 3 return the
// position 0, 0, and 3 also reports a missing window or outline device; any other result returns
// the drop point. The returned orientation may differ from the one passed in, since the mouse loop
// can change it. The offsets ox and oy are written, as 0, only for the copy buffer.
uint32_t DragPlacement(ObjLib* entry, int* result, int* x, int* y, int* ox, int* oy, bool copyBuffer,
                       bool noFinalDraw, uint32_t orientation)
{
    *result = 0;
    *x = *y = 0;
    HWND window = CircuitWindow;
    if (!window) {
        *result = 3;
        return orientation;
    }
    RECT client;
    GetClientRect(window, &client);
    int left = 0, top = 0, right = 0, bottom = 0;
    ObjList* outline = nullptr;
    if (copyBuffer) {
        GetListsBounds(CopyBufTexts, CopyBufDevices, CopyBufWires, &left, &top, &right, &bottom);
        *ox = *oy = 0;
    } else {
        // The outline device belongs to this function and is freed at the end. Failing here is
        // simple, as no DC has been taken yet.
        outline = MakeOutlineDevice(entry, orientation);
        if (!outline) {
            *result = 3;
            return orientation;
        }
    }
    HDC dc = nullptr;
    GetZoomDC(window, &dc);
    // The RECT is converted as two points, so it can be compared with the logical pointer: at 200
    // percent a client area 800 pixels wide becomes 400.
    DPtoLP(dc, reinterpret_cast<POINT*>(&client), 2);
    POINT p = LogicalCursor(window);
    DWORD lastScroll = GetTickCount();
    auto target = [&](POINT at) {
        // For the copy buffer the target is an offset, not a position. With its left edge at 100
        // and the pointer at 130 it is 30, which puts that edge under the pointer. Only a single
        // device snaps to the grid.
        if (copyBuffer) return POINT{at.x - left, at.y - top};
        return SnapToGridAt(at);
    };
    POINT at = target(p);
    auto drawOutline = [&]() {
        if (copyBuffer) {
            DrawTextListOutline(dc, CopyBufTexts, at.x, at.y);
            DrawDeviceListOutline(dc, CopyBufDevices, at.x, at.y);
            DrawWireListOutline(dc, CopyBufWires, at.x, at.y);
        } else {
            outline->Orientation = orientation;
            DrawObject(dc, entry, outline, at.x, at.y, kDrawXorOutline);
        }
    };
    while (*result == 0) {
        POINT c = LogicalCursor(window);
        if (!Inside(client, c)) {
            // The pointer is pulled back to the edge at the scroll pace only, so between scrolls
            // it can still move freely outside.
            if (PaceAllows(lastScroll)) {
                if (c.x >= client.right) c.x = client.right;
                if (c.y >= client.bottom) c.y = client.bottom;
                if (c.x <= client.left) c.x = client.left;
                if (c.y <= client.top) c.y = client.top;
                MovePointerToLogical(window, dc, c);
                c = LogicalCursor(window);
            }
            UINT message = 0;
            WPARAM code = 0;
            int bar = 0;
            if (EdgeScroll(c, client, &message, &code, &bar)) {
                int low = 0, high = 0;
                GetScrollRange(window, bar, &low, &high);
                const int position = GetScrollPos(window, bar);
                const bool back = code == SB_PAGELEFT || code == SB_PAGEUP;
                // Scrolls only while the bar has room left in that direction.
                if ((back ? position > low : position < high) && PaceAllows(lastScroll)) {
                    // SendMessage returns after the scroll is done, and no outline is on screen at
                    // this point, so none is carried along with the picture.
                    SendMessageA(window, message, code, 0);
                    lastScroll = GetTickCount();
                }
            }
            // Inside the window p keeps the position the mouse loop reported, so it is replaced
            // only here.
            p = c;
            at = target(p);
        }
        drawOutline();
        if (Inside(client, c)) {
            int px = p.x, py = p.y;
            // A copy buffer passes no orientation, so this loop cannot turn it.
            PlacementMouseLoop(window, result, &px, &py, copyBuffer ? nullptr : &orientation);
            p = POINT{px, py};
        } else {
            Sleep(kOutsidePollPause);
        }
        drawOutline();
        // The target moves only after the second drawing, so both drawings of a pass fall on the
        // same point.
        at = target(p);
    }
    SetROP2(dc, R2_COPYPEN);
    if (*result == 2 || *result == 3) {
        *x = *y = 0;
    } else {
        *x = at.x, *y = at.y;
        // The contents of the copy buffer are not drawn here; the caller gets just their offset.
        if (!copyBuffer && !noFinalDraw) DrawObject(dc, entry, outline, at.x, at.y, kDrawNormal);
    }
    if (outline) FreeOutlineDevice(outline);
    ReleaseDC(window, dc);
    return orientation;
}

// Follows the button until it is released and returns the rectangle in circuit coordinates, scroll
// position included.
void TrackRubberBand(HWND window, RECT* band, int x, int y)
{
    HDC dc = nullptr;
    GetZoomDC(window, &dc);
    SetROP2(dc, R2_NOTXORPEN);
    int keep = 0;
    HPEN oldPen = SelectPalettePen(dc, ElementColor(kElemSelect), &keep);
    RECT client;
    GetClientRect(window, &client);
    DPtoLP(dc, reinterpret_cast<POINT*>(&client), 2);
    // Both corners include the scroll position so that they stay fixed to the circuit. With scroll
    // 200, a press at 50 is kept as 250; after scrolling on to 300 it is drawn at -50.
    const POINT start{x + CircuitScrollX, y + CircuitScrollY};
    POINT current = start;
    // Tells whether the band is on the screen now. Each draw call inverts it, so this flag must
    // change with every unpaired call.
    bool drawn = true;
    auto draw = [&]() {
        Rectangle(dc, start.x - CircuitScrollX, start.y - CircuitScrollY, current.x - CircuitScrollX,
                  current.y - CircuitScrollY);
    };
    draw();
    DWORD lastScroll = GetTickCount();
    int down = 1;
    while (down) {
        POINT p = LogicalCursor(window);
        // Windows other than the circuit window do not scroll, so for them the mouse loop runs
        // even with the pointer outside.
        if (Inside(client, p) || window != CircuitWindow) {
            int mx = p.x, my = p.y;
            DragMouseLoop(window, &down, &mx, &my, true);
            p = POINT{mx, my};
        } else {
            // Outside the window the mouse messages still tell when the
            // button comes up.
            MSG msg;
            ModalMessages messages;
            while (messages.Take(&msg)) {
                if (msg.message == WM_LBUTTONUP) down = 0;
                // A move without the button flag ends the drag too, in case the release itself was
                // never received.
                if (msg.message == WM_MOUSEMOVE) down = (msg.wParam & MK_LBUTTON) ? 1 : 0;
            }
            UINT message = 0;
            WPARAM code = 0;
            int bar = 0;
            EdgeScroll(p, client, &message, &code, &bar);
            int low = 0, high = 0;
            GetScrollRange(window, bar, &low, &high);
            const int position = GetScrollPos(window, bar);
            const bool back = code == SB_PAGELEFT || code == SB_PAGEUP;
            // At the end of the scroll range the pointer is held one unit beyond the edge. The
            // band then reaches the border, and the pointer still counts as outside.
            if (back && position <= low) {
                if (p.x <= client.left) p.x = client.left - 1;
                if (p.y <= client.top) p.y = client.top - 1;
                MovePointerToLogical(window, dc, p);
            } else if (!back && position >= high) {
                if (p.x >= client.right) p.x = client.right + 1;
                if (p.y >= client.bottom) p.y = client.bottom + 1;
                MovePointerToLogical(window, dc, p);
            } else {
                // The band is taken off before the scroll moves the pixels under it, and is drawn
                // again further down.
                if (drawn) draw();
                drawn = false;
                if (PaceAllows(lastScroll)) {
                    SendMessageA(window, message, code, 0);
                    lastScroll = GetTickCount();
                }
            }
            Sleep(kOutsidePollPause);
        }
        // Worked out after the scroll, so the band grows even when the mouse rests: with the
        // pointer at 400, scrolling from 200 to 300 moves the corner from 600 to 700.
        const POINT next{p.x + CircuitScrollX, p.y + CircuitScrollY};
        if (!PointsEqual(next.x, next.y, current.x, current.y)) {
            if (drawn) draw();
            current = next;
            draw();
            // The band was removed for a scroll but its corner has not moved, so it is just put
            // back.
            drawn = true;
        } else if (!drawn) {
            draw();
            drawn = true;
        }
    }
    Rect32 r;
    RectFromPoints(start.x, start.y, current.x, current.y, &r);
    *band = RECT{r.left, r.top, r.right, r.bottom};
    // Removes the last band; this must happen while the inverting operation and the pen are still
    // selected.
    if (drawn) draw();
    SetROP2(dc, R2_COPYPEN);
    RestorePen(dc, oldPen, keep);
    ReleaseDC(window, dc);
}
