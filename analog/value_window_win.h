// The Value Window's reading on the screen.
#pragma once
#include <windows.h>

// Fills the Value Window's client area with its one large reading and the
// Ref it is taken against, and names the kind of reading in its caption;
// into dc, or with ownDc into a DC of the window.
void DrawMeterReadings(HDC dc, int ownDc, int printing);
