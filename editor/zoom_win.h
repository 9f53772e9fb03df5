// The zoom step at a point and the scroll bars of the circuit window.
#pragma once
#include <windows.h>

// The zoom tool's cursors (resources 8, 9 and 7), taken from the tool
// cursors once they are loaded.
extern HCURSOR ZoomInCursor, ZoomOutCursor, ZoomLimitCursor;
void TakeZoomCursors();

// One zoom step in (ZoomInCursor) or out (ZoomOutCursor) at a point in
// window logical units (null: the mouse position), or only centring on it
// (cursor null). The point comes to the middle of the window and the mouse
// pointer with it. Returns the cursor the zoom tool shows next:
// ZoomLimitCursor after a beep when the zoom is at its limit (shown at once
// when showLimitCursor is set), else the cursor passed. Any other cursor
// changes nothing and comes back.
HCURSOR ZoomAtPoint(HCURSOR cursor, const POINT* point, int showLimitCursor);

// Shows the circuit as the zoom and scroll origin now say: the title, both
// scroll bars and a full repaint (after a zoom step or a circuit read).
void ShowCircuitView();

// WM_HSCROLL (vertical false) and WM_VSCROLL of the circuit window.
void ScrollCircuitWindow(HWND window, bool vertical, WPARAM wParam, LPARAM lParam);
