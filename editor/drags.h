// Dragging what lies under a held press with the arrow tool: a wire segment
// moves across itself with its neighbours and the wires joined onto it
// stretching; a device moves with its wires following in orthogonal jogs.
// Both record one Move step for Undo first.
#pragma once
#include <cstdint>

struct ObjList;
struct WireList;
struct XYPair;

// True when a wire segment or a device under the window point was dragged;
// false (and the arrow pointer shown) when nothing is there.
bool DragItemAt(int x, int y);
// Drags the segment first-second (orientation 1 horizontal, 2 vertical).
void DragWireSegment(int x, int y, WireList* wire, XYPair* first, XYPair* second, int orientation);
void DragDeviceWithWires(ObjList* device, int x, int y);
// Removes from every wire each point that does not bend it.
void RemoveRedundantWirePoints();

// ---- The steps of one mouse event, for the loops above -----------------
// A pointer movement turned into a grid step: one step when it reaches
// half the grid, else none.
int GridStep(int delta, int grid);
// Where a straight wire of that length jogs, measured from its far end.
int JogDistance(int length);
// The limits a dragged segment's line may move within (inclusive).
struct DragLimits {
    int MinX, MinY, MaxX, MaxY;
};
// The limits of the segment first-second of the wire as the drag starts,
// with the stubs and rubber lines it needs made; kept in the drag state.
DragLimits BeginSegmentDrag(WireList* wire, XYPair* first, XYPair* second);
// One mouse event of a segment drag by (dx, dy): false (nothing moved)
// when the segment would pass a limit.
bool MoveDraggedSegment(XYPair* first, XYPair* second, int orientation, int dx, int dy, const DragLimits& limits);
// How many rubber lines the segment drag in progress has.
int RubberLineCount();
// Inserts the jogs and junction points a device drag needs and lists the
// attached wires; the number listed.
int BeginDeviceDrag(ObjList* device);
// One mouse event of a device drag by (dx, dy).
void MoveDraggedDevice(ObjList* device, int dx, int dy);
