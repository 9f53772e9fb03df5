// Small operations on a wire's chain of points (circuit units).
#pragma once

struct XYPair;
struct WireList;

// A new point linked after `after` (or standing alone when it is null);
// null when memory runs out.
XYPair* InsertPointAfter(XYPair* after, int x, int y);
// A new point put in front of the wire's first point; null on failure.
XYPair* PrependPoint(WireList* wire, int x, int y);
// Unlinks and frees the successor of a point.
void RemovePointAfter(XYPair* point);
XYPair* LastPoint(XYPair* first);
// The point before `point` in the chain from first (null for the first).
XYPair* PointBefore(XYPair* first, const XYPair* point);
int CountPoints(const XYPair* first);
// Reverses a chain in place; returns its new first point.
XYPair* ReversedChain(XYPair* first);
// 1 horizontal (the x differ), 2 vertical.
int SegmentOrientation(const XYPair* a, const XYPair* b);
// Whether p lies on the closed axis-parallel segment a-b.
bool PointOnOrthoSegment(int ax, int ay, int bx, int by, int px, int py);
