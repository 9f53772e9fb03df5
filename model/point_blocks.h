// The points of the wires a circuit read makes. A large circuit holds a few
// points per wire, and one allocation each made the points the larger part
// of a load's allocations and of the frees when the circuit goes; a read
// takes them from a few blocks instead. A point keeps its own life: it can
// move to another wire or be freed alone (FreePoint), and its block goes
// when its last point does.
#pragma once
#include <cstddef>

struct XYPair;

// A point for the read in progress, Next null; null when memory runs out.
// Without a read holding blocks, a point of its own.
XYPair* NewReadPoint(int x, int y);

// Gives the points taken while it lives a block of the read's own (nested
// holds share it); the unused end of the last block goes when it ends.
class PointBlockHold {
public:
    PointBlockHold();
    ~PointBlockHold();
    PointBlockHold(const PointBlockHold&) = delete;
    PointBlockHold& operator=(const PointBlockHold&) = delete;
};

// The number of point blocks in use; outside a read, those that still hold
// a live point.
size_t LivePointBlocks();
