/*
 * Changes the zoom and scroll origin of the circuit window and brings the display into line with
 * them. A zoom step sets ZoomPercent, then the origin, then the mouse pointer, and ends in
 * ShowCircuitView, which sends the origin to both scroll bars as thumb positions and paints once.
 * Scroll messages go the other way: ScrollCircuitWindow turns them into a bar position and writes
 * that back as the origin. ZoomPercent, CircuitScrollX and CircuitScrollY are the state the two
 * paths share.
 */
#include "editor/zoom_win.h"

#include "editor/drawing_seam_win.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/palette_pens_win.h"
#include "editor/window_title.h"
#include "editor/zoom.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/gdi_objects_win.h"
#include "model/ui_seam.h"

HCURSOR ZoomInCursor = nullptr, ZoomOutCursor = nullptr, ZoomLimitCursor = nullptr;

namespace {

constexpr int kZoomInCursorId = 8, kZoomOutCursorId = 9, kZoomLimitCursorId = 7;

HCURSOR ToolCursor(int id) { return ToolCursors[id - kFirstToolCursor]; }

// Moves the mouse pointer to a point of the circuit window's client area.
void PointerTo(int x, int y)
{
    POINT screen{x, y};
    if (!CircuitWindow) return;
    ClientToScreen(CircuitWindow, &screen);
    SetCursorPos(screen.x, screen.y);
}

}  // namespace

void ShowCircuitView()
{
    UpdateWindowTitle();
    if (!CircuitWindow) return;
    InvalidateRect(CircuitWindow, nullptr, TRUE);
    // The zero lParam tells ScrollCircuitWindow not to paint, so the two bars can be set one after
    // the other with a single WM_PAINT at the end. Handling the message also limits the origin to
    // the range of the bar.
    SendMessageA(CircuitWindow, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, CircuitScrollX), 0);
    SendMessageA(CircuitWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, CircuitScrollY), 0);
    SendMessageA(CircuitWindow, WM_PAINT, 0, 0);
}

void TakeZoomCursors()
{
    ZoomInCursor = ToolCursor(kZoomInCursorId);
    ZoomOutCursor = ToolCursor(kZoomOutCursorId);
    ZoomLimitCursor = ToolCursor(kZoomLimitCursorId);
}

HCURSOR ZoomAtPoint(HCURSOR cursor, const POINT* point, int showLimitCursor)
{
    // The null test matters before TakeZoomCursors has run: ZoomInCursor is null then too, and a
    // request that only centres would pass for a zoom step.
    const bool zoomIn = cursor && cursor == ZoomInCursor;
    const bool zoomOut = cursor && cursor == ZoomOutCursor;
    if (cursor && !zoomIn && !zoomOut) return cursor;

    POINT at{0, 0};
    if (point) {
        at = *point;
    } else if (CircuitWindow) {
        GetCursorLogical(CircuitWindow, &at);
    }
    int next = ZoomPercent;
    if (zoomIn) next = ZoomedIn(ZoomPercent, AutoScaleStep, ScaleStepPercent);
    if (zoomOut) next = ZoomedOut(ZoomPercent, AutoScaleStep, ScaleStepPercent);
    // A null cursor also leaves next equal to ZoomPercent, so the limit applies to real zoom steps
    // only and centring carries on below.
    if ((zoomIn || zoomOut) && next == ZoomPercent) {
        Ui.PlayBeep(kUiBeepDefault);
        if (showLimitCursor) SetCursor(ZoomLimitCursor);
        return ZoomLimitCursor;
    }
    // Stored before the client size is converted, since that size has to be in units of the new
    // zoom.
    ZoomPercent = next;

    // The client size in logical units of the new zoom, so that centring
    // works at every zoom.
    RECT client;
    CircuitClientRect(&client);
    POINT size{client.right - client.left, client.bottom - client.top};
    if (CircuitDc dc; dc.Get()) DPtoLP(dc.Get(), &size, 1);
    const int oldX = CircuitScrollX, oldY = CircuitScrollY;
    bool clampedX = false, clampedY = false;
    CircuitScrollX = CentredScroll(CircuitScrollX, at.x, size.x, &clampedX);
    CircuitScrollY = CentredScroll(CircuitScrollY, at.y, size.y, &clampedY);
    // Where the point now lies on the screen along an axis whose origin had
    // to stop at 0; elsewhere it is the middle of the window.
    const int middleX = (client.right - client.left) / 2, middleY = (client.bottom - client.top) / 2;
    // With the old origin at 0, the point at 100 and a new zoom of 200 %, a clamped axis puts the
    // pointer at pixel (0 + 100) * 200 / 100 = 200. The old origin is needed because
    // CircuitScrollX has already been overwritten.
    const int pointerX = clampedX ? (oldX + at.x) * ZoomPercent / 100 : middleX;
    const int pointerY = clampedY ? (oldY + at.y) * ZoomPercent / 100 : middleY;
    PointerTo(pointerX, pointerY);
    ShowCircuitView();
    return cursor;
}

void ScrollCircuitWindow(HWND window, bool vertical, WPARAM wParam, LPARAM lParam)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    const int bar = vertical ? SB_VERT : SB_HORZ;
    // At 96 pixels per inch the range is 36 * 96 = 3456.
    const int range = ScrollBarRange(GetDeviceCaps(WindowDc(window).Get(), vertical ? LOGPIXELSY : LOGPIXELSX));
    SetScrollRange(window, bar, 0, range, FALSE);
    const int old = GetScrollPos(window, bar);
    int& origin = vertical ? CircuitScrollY : CircuitScrollX;

    RECT client;
    GetClientRect(window, &client);
    const int pixels = vertical ? client.bottom - client.top : client.right - client.left;
    int position = old;
    bool repaint = true;
    const int code = LOWORD(wParam);
    const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
    switch (code) {
    case SB_LINEUP: position -= ScrollStep(false, pixels, ZoomPercent); break;
    case SB_LINEDOWN: position += ScrollStep(false, pixels, ZoomPercent); break;
    case SB_PAGEUP: position -= ScrollStep(true, pixels, ZoomPercent); break;
    case SB_PAGEDOWN: position += ScrollStep(true, pixels, ZoomPercent); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = HIWORD(wParam);
        // For thumb codes the low word of lParam says whether to send WM_PAINT here; line and page
        // steps always send it when the position changes.
        repaint = LOWORD(lParam) != 0;
        break;
    default:
        // Other codes, such as the end of a scroll, move nothing; only the cursor and the window
        // frame are put back.
        SetCursor(CurrentCursor);
        DefWindowProcA(window, WM_NCPAINT, 1, 0);
        return;
    }
    if (position < 0) position = 0;
    if (position > range) position = range;
    // A thumb position is the origin at once, even when the bar stays put.
    if (thumb) origin = position;
    if (position != old) {
        // The contents move by the distance in pixels at the current zoom.
        const int shift = (old - position) * ZoomPercent / 100;
        ScrollWindow(window, vertical ? 0 : shift, vertical ? shift : 0, nullptr, nullptr);
        SetScrollPos(window, bar, position, TRUE);
        origin = position;
        if (repaint) SendMessageA(window, WM_PAINT, 0, 0);
    }
    SetCursor(CurrentCursor);
    DefWindowProcA(window, WM_NCPAINT, 1, 0);
}
