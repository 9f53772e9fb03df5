// Turning a wire's chain into a clean orthogonal path: repeated and
// collinear points out, diagonals squared, jogs and U-turns that no device
// blocks taken out, ends that meet another wire shortened onto it; and Edit
// > Straighten Selected Wire(s). A wire's ends never leave the pin or wire
// they sit on.
#pragma once

struct XYPair;
struct WireList;

// Up to 5 passes of the three clean-ups (stopping after a pass that changed
// nothing), then, with the flag, ShortcutJoinedEnds; the number of changes.
int CleanWirePath(WireList* wire, int withEnds);
int RemoveDuplicatePoints(XYPair* first);
int SquareZigZags(XYPair* first);
int RemoveJogs(XYPair* first);
// Direction from a to b: 8 x falls, 4 x grows, else 2 y falls, 1 y grows;
// the length along that axis.
int SegmentDirection(const XYPair* a, const XYPair* b, int* length);
// Moves an end joined onto another wire through two extra segments onto
// that wire when the straight run is clear; the number of points removed.
int ShortcutJoinedEnds(WireList* wire);
// The point of the chain's segments nearest to (x, y) along one axis: with
// horizontal set, a segment whose y span holds y, nearest in x (the new x);
// else one whose x span holds x, nearest in y (the new y). False when none.
bool NearestCrossing(const XYPair* first, bool horizontal, int x, int y, int* outX, int* outY);
// Edit > Straighten Selected Wire(s): cleans each selected wire and moves
// the ends of the wires joined onto it onto its new path. Makes the previous
// undo step final and counts a change when a wire changed.
void StraightenSelectedWires();
