// The Delete tool: one item per click (text item, wire or device), or with
// Shift a wire split in two with a small gap.
#pragma once

struct ObjList;
struct WireList;

// Deletes the text item, wire or device under the window point.
void DeleteItemAtCursor(int x, int y);
// Holds the wire highlighted while the button is down; deletes the wire
// under the pointer when the button comes up over one. A press moved off
// every wire deletes nothing.
void DeleteWireAtCursor(WireList* wire);
// Erases the device on the screen and marks it deleted (for Undo).
void EraseDevice(ObjList* device);
// Splits the wire under the window point into two separate wires.
void SplitWireAt(int x, int y);
// Whether V's first or last point lies on a segment of W.
bool WireEndOnWire(const WireList* v, const WireList* w);
