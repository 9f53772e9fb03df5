// Hit tests on the circuit window, in window points (circuit units less the
// scroll origin): what lies under a point. A visible item is one that is
// neither a hidden macro member (level -1) nor marked deleted; lists are
// searched from their first item and the first match wins.
#pragma once
#include "model/geometry.h"

struct ObjList;
struct WireList;
struct XYPair;

// 1 when both coordinates are equal.
int PointsEqual(int x1, int y1, int x2, int y2);
// The rectangle of two corners, smaller values first.
Rect32* RectFromPoints(int x1, int y1, int x2, int y2, Rect32* out);
// Whether the point lies on the closed axis-parallel segment l, t, r, b.
bool PointOnSegment(int l, int t, int r, int b, int x, int y);
// The point inside the rectangle, right and bottom edges excluded.
bool PointInRect(const Rect32& r, int x, int y);

// The first visible device whose symbol rectangle (texts left out) holds
// the point. With a kind to skip, devices of that kind are passed over and
// the point moves to the centre of the rectangle found. Not found: false
// and the device list's head.
bool FindDeviceAtPoint(int* x, int* y, ObjList** device, int skipKind);
// The first visible run-time test point under the point, which moves to
// its centre; null when none.
ObjList* FindProbePointAtPoint(int* x, int* y);
// The first pin end of a visible device that the point hits (tolerances
// taken as their size); the point snaps to the pin's end, or to the centre
// of the hit rectangle when either tolerance is negative. node is the
// device's state word of the pin; hit (when given) the rectangle.
bool FindPinEndAtPoint(int* x, int* y, int toleranceX, int toleranceY, ObjList** device, int* pin, int* node,
                       Rect32* hit);
// The 1-based index of the first segment of a visible wire that lies
// within the tolerances of the window point (0: none), with the wire and
// its node; the point is snapped onto the segment.
int FindWireSegmentAtPoint(int* x, int* y, int toleranceX, int toleranceY, WireList** wire, int* node);
// The first segment of a visible wire whose box, grown by 3, holds the
// point: its two points and its orientation (2 vertical, 1 horizontal).
bool FindSegmentEndsAtPoint(int x, int y, WireList** wire, XYPair** first, XYPair** second, int* orientation);
// The first top-level wire with a free end within the tolerances of the
// point: the point moves onto it and *end is 1 or 2; *deletedPartner
// becomes 1 when a deleted wire or device was recorded at that end. Null
// (end 0) when none.
WireList* FindFreeWireEnd(int toleranceX, int toleranceY, int* x, int* y, int* end, int* deletedPartner);
// The 1-based number of the device's hot spot (its leading colourless
// rectangles) that holds the point; 0 when none.
int HitDeviceHotSpot(int x, int y, ObjList* device);
// The hot-spot number of the first device (pictures excepted) hit on one,
// and that device; 0 when none.
int FindHotSpotDevice(int x, int y, ObjList** device);
// Whether the mouse stands on one of the device's hot spots now; the
// simulator asks it while a push button is held.
int CursorOnDeviceHotSpot(ObjList* device);
