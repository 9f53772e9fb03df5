// Interactive wiring from the circuit window: a press held 200 ms or more
// and released elsewhere routes a wire from the press to the release; a
// shorter press starts drawing by clicks. The connection point under the
// pointer is marked with a box.
#pragma once
#include <cstdint>

#include "model/geometry.h"

struct WireList;

// A press this long or longer is a drag that routes a wire.
constexpr uint32_t kWireDragMs = 200;

// The wire tool's press at the window point (the arrow tool's too, on a
// pin or a free wire end with Arrow/Wire on).
void StartWire(int x, int y);
// Whether a press held that long routes (true) or draws by clicks.
bool PressRoutesWire(uint32_t heldMs);
// Drawing by clicks from the press point (window-logical).
void DrawWireByClicks(int x, int y);
// The marker box of the connection point under the pointer, while shown.
extern Rect32 ConnectionMarkerRect;
extern Rect32* ConnectionMarkerShown;
// Marks the pin end or wire point under the window point (the ignored wire
// left out); non-zero when one is there. Leaves the box in place while the
// point stays inside it.
int HighlightConnectionPoint(int x, int y, const WireList* ignore);
// Erases the marker box if one is shown. Done before a wire is drawn where
// the box stands, since the box is drawn by inverting what is under it.
void HideConnectionMarker();
// The free wire end or wire point within the tolerances of the point: the
// point moves onto it and box is where it was found; false when none.
bool FindWireSnapPoint(int toleranceX, int toleranceY, int* x, int* y, Rect32* box, const WireList* ignore);
// The segment axis of drawing by clicks once the pointer has moved (dx, dy)
// from the fixed point: 0 while both stay within the threshold, else 1
// horizontal (x wins) or 2 vertical.
int WireAxisAfterMove(int dx, int dy, int threshold);
// Logical units of 0.05 inch at the display's dots per inch.
int DirectionLockThreshold(int dotsPerInch);
