// The circuit window's side of interactive wiring: the rubber line of a
// wire tool press and the connection marker box.
#pragma once
#include <cstdint>

#include "model/geometry.h"

// Follows a press from (x, y) with a rubber line until the left button
// comes up or the mouse capture is lost (taken as a release); the release
// point and how long the press was held. Window-logical.
void TrackWirePressLoop(int x, int y, int* endX, int* endY, uint32_t* heldMs);
// The marker box in the selection colour with the NOTXOR pen.
void DrawConnectionMarker(const Rect32& box);
