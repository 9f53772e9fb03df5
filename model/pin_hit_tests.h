// Hit tests on pin ends: whether a point lies on the end of one of a
// device's connectable pins, with the device turned and mirrored as it is
// placed. Window-free; points are window-logical (circuit units less the
// scroll origin).
#pragma once
#include "model/geometry.h"

struct PinRecord;

struct ObjList;

// The first connectable pin of the device whose pin (from its base to its
// end, widened by the tolerances) holds the point. On a hit x, y move to
// the pin's end (or, when either tolerance is negative, to the centre of
// the hit rectangle) and *pin is its 1-based number.
bool FindPinEndOfDevice(int* x, int* y, int toleranceX, int toleranceY, ObjList* device, int* pin);
// The same, with the hit rectangle (window-logical).
bool FindPinEndOfDeviceRect(int* x, int* y, int toleranceX, int toleranceY, ObjList* device, int* pin, Rect32* hit);
// Moves a pin's base point (unturned) to its end: the pin length along its
// direction, more for a '+' pin; any other direction leaves it.
void MovePinBaseToEnd(const PinRecord& pin, int* x, int* y);
