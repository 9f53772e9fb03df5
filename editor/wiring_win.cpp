/*
 * Draws temporary lines over the circuit window with a NOTXOR pen, so that drawing the same line a
 * second time brings the old pixels back. The marker box is one pass of four such lines. The press
 * loop keeps a single line from the press point to the pointer, removes it before each move and
 * once more at the end. Both borrow their DC from XorPen, whose destructor restores and releases
 * it.
 */
#include "editor/wiring_win.h"

#include <windows.h>

#include "editor/editor_state_win.h"
#include "editor/mouse_loops_win.h"
#include "editor/palette_pens_win.h"
#include "editor/wiring.h"
#include "model/circuit_settings.h"
#include "model/palette.h"

namespace {

// The zoomed DC of the circuit window with the selection pen and NOTXOR.
class XorPen {
public:
    XorPen()
    {
        HDC raw = nullptr;
        dc_ = CircuitWindow ? GetZoomDC(CircuitWindow, &raw) : nullptr;
        // With no window or no DC the object stays empty: the destructor then does nothing, and
        // Line ignores the null DC.
        if (!dc_) return;
        old_ = SelectPalettePen(dc_, ElementColors[kElemSelect], &keep_);
        oldRop_ = SetROP2(dc_, R2_NOTXORPEN);
    }
    ~XorPen()
    {
        if (!dc_) return;
        SetROP2(dc_, oldRop_);
        RestorePen(dc_, old_, keep_);
        ReleaseDC(CircuitWindow, dc_);
    }
    XorPen(const XorPen&) = delete;
    XorPen& operator=(const XorPen&) = delete;
    HDC Dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HPEN old_ = nullptr;
    int keep_ = 0;
    int oldRop_ = R2_COPYPEN;
};

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    if (!dc) return;
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

bool ButtonDown()
{
    // GetAsyncKeyState reads the physical buttons, so with swapped buttons the logical left button
    // is VK_RBUTTON.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace

void DrawConnectionMarker(const Rect32& box)
{
    XorPen pen;
    HDC dc = pen.Dc();
    if (!dc) return;
    // LineTo leaves out its end pixel. Going round the box in one direction therefore draws each
    // corner once with a thin pen; a corner drawn twice would cancel itself out.
    Line(dc, box.left, box.top, box.right, box.top);
    Line(dc, box.right, box.top, box.right, box.bottom);
    Line(dc, box.right, box.bottom, box.left, box.bottom);
    Line(dc, box.left, box.bottom, box.left, box.top);
}

void TrackWirePressLoop(int x, int y, int* endX, int* endY, uint32_t* heldMs)
{
    *endX = x, *endY = y, *heldMs = 0;
    if (!CircuitWindow) return;
    const DWORD start = GetTickCount();
    HideCursor();
    SetCapture(CircuitWindow);
    int lastX = x, lastY = y;
    {
        XorPen pen;
        ModalMessages messages;
        bool released = false;
        while (!released) {
            // A lost capture or a button found up ends the press as a
            // release: the loop never waits for a release that cannot come.
            if (GetCapture() != CircuitWindow) break;
            MSG msg;
            if (!messages.Take(&msg)) {
                if (!ButtonDown()) break;
                Sleep(1);
                continue;
            }
            switch (msg.message) {
            case WM_LBUTTONUP:
            case WM_CAPTURECHANGED:
                released = true;
                break;
            case WM_MOUSEMOVE: {
                // Removes the line of the previous move. On the first move it has no length and
                // draws nothing.
                Line(pen.Dc(), x, y, lastX, lastY);
                POINT p;
                GetCursorLogical(CircuitWindow, &p);
                lastX = p.x, lastY = p.y;
                Line(pen.Dc(), x, y, lastX, lastY);
                HighlightConnectionPoint(lastX, lastY, nullptr);
                break;
            }
            default:
                break;
            }
        }
        Line(pen.Dc(), x, y, lastX, lastY);
    }
    // Released only while it is still held here, so a capture that has passed to another window is
    // left alone.
    if (GetCapture() == CircuitWindow) ReleaseCapture();
    POINT p;
    GetCursorLogical(CircuitWindow, &p);
    *endX = p.x, *endY = p.y;
    *heldMs = GetTickCount() - start;
}
