// Drawing a wire click by click: each segment locks to the horizontal or
// the vertical once the pointer has moved past the threshold, a click fixes
// a bend, a double click ends the wire (on a pin or wire it connects), a key
// or a click before the axis is decided cancels it.
#pragma once

struct ObjList;
struct Rect32;
struct WireList;

// States of one wire: 1 start, 2 a bend fixed, 3 ended, 0 cancelled.
constexpr int kClickWireCancelled = 0;
constexpr int kClickWireStart = 1;
constexpr int kClickWireBend = 2;
constexpr int kClickWireEnded = 3;

// What the drawing of one wire knows between its clicks.
struct WireDrawState {
    int FixedX, FixedY;   // where the current segment starts (window-logical)
    int MovingX, MovingY; // its moving end
    int Axis;             // 0 undecided, 1 horizontal, 2 vertical
    int Threshold;        // the lock distance in logical units
    ObjList* StartDevice;
    int StartPin;
    WireList* StartJoin;
    WireList* StartFree;
    int StartFreeEnd;
    ObjList* EndDevice;
    int EndPin;
    WireList* EndJoin;
    WireList* EndFree;
    int EndFreeEnd;
    int DeletedPartner;
};

// One step of the drawing: the first call (state 1) finds what the press
// starts on; later calls follow the pointer to the next click and set the
// state to 2, 3 or 0. The fixed point comes back in s.
void TrackWireClick(WireDrawState* s, int* state, WireList* wire);
// The guide line of a decided axis through the moving end (x, y): for a
// horizontal segment (axis 1) the vertical line across the client area,
// for a vertical one (2) the horizontal line.
void DrawGuideLine(int axis, int x, int y, const Rect32& client);
// Straightens the last segment onto the end (state 3) and draws it.
void FixLastSegment(WireList* wire, int state, int axis, int x, int y);
