// The wires and wire points a circuit read makes. A large circuit holds
// thousands of wires with a few points each, and one allocation each made
// them the larger part of a load's allocations and of the frees when the
// circuit goes; a read takes them from a few blocks instead. Each record
// keeps its own life: a point can move to another wire, a point or a wire
// can be freed alone (FreePoint, FreeWireRecord), and a block goes when
// its last record does.
#pragma once
#include <cstddef>

struct XYPair;
struct WireList;

// A point for the read in progress, Next null; null when memory runs out.
// Without a read holding blocks, a point of its own.
XYPair* NewReadPoint(int x, int y);
// A zero-filled wire for the read in progress, the same way.
WireList* NewReadWire();

// Gives the records made while it lives blocks of the read's own (nested
// holds share them); when it ends, a last block that handed out nothing
// goes, and a block in use keeps its room until its last record is freed.
class ReadBlockHold {
public:
    ReadBlockHold();
    ~ReadBlockHold();
    ReadBlockHold(const ReadBlockHold&) = delete;
    ReadBlockHold& operator=(const ReadBlockHold&) = delete;
};

// The number of blocks in use for points and for wires; outside a read,
// those that still hold a live record.
size_t LivePointBlocks();
size_t LiveWireBlocks();
