// Who touches whom in the circuit, for the floods of one numbering. Every
// wire and every device a wire ends on is numbered once per build, and the
// meeting points (a device pin, a line of a bus), the wires joined onto each
// wire and the ends on named supplies and bus-name connectors are held in
// flat offset and member arrays: a flood walks indices, and a build makes a
// few arrays whatever the size of the circuit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/net_numbering_internal.h"

struct ObjLib;
struct ObjList;
struct WireList;
struct XYPair;

// What one look at a device keeps of its record, so that the steps after
// that look go back to the record only when they must: its entry, its
// state words with their count and how many it holds, its kind and status.
struct DeviceLook {
    ObjList* device;
    ObjLib* lib;
    int32_t* state;
    int32_t stateCount;
    int32_t heldWords;
    int32_t kind;
    uint32_t status;
};
DeviceLook LookOf(ObjList* device);

// A wire as the floods see it. Each of its two ends may number a pin word
// of a device, spread through a meeting point at that device's pin, follow
// a plain wire joined there, or spread along the line of a bus wire joined
// there (unless the flood came along that bus).
// The few ends joined onto bus wires keep their bus apart, so that every
// wire's entry stays small.
struct NetWire {
    WireList* wire;
    int32_t* pinWord[2];    // null: no device, or it does not hold the word
    int32_t point[2];       // the meeting point at the device pin; -1: none
    // What is joined at the end: -1 nothing, a plain wire's index, or a
    // bus (BusJoinAt gives its place in busJoins).
    int32_t join[2];
};

// An end joined onto a bus wire: the bus's number and the meeting point of
// the line the end is on (-1: none).
struct BusJoin {
    int32_t number;
    int32_t line;
};
inline int32_t BusJoinMark(size_t at) { return -2 - static_cast<int32_t>(at); }
inline bool IsBusJoin(int32_t join) { return join <= -2; }
inline size_t BusJoinAt(int32_t join) { return static_cast<size_t>(-2 - static_cast<int64_t>(join)); }

// Offsets into one member array: group g holds members[start[g]] up to
// members[start[g + 1]], in the order the circuit's lists gave them.
template <typename Member>
struct NetGroups {
    std::vector<int32_t> start;
    std::vector<Member> members;
};

// An end on a named supply or bus-name connector, with its device's kind.
struct NamedEnd {
    int32_t wire;
    int32_t kind;
};

struct FloodItem {
    int32_t wire;
    int32_t skipBus;
};

struct NetIndex {
    std::vector<NetWire> wires;    // the circuit's wires in list order first
    std::vector<BusJoin> busJoins;
    int32_t listedWires = 0;       // then the wires met only through joins
    std::vector<int32_t> node;     // the node of each wire, as the floods see it
    NetGroups<int32_t> points;     // the wires of each meeting point
    std::vector<uint64_t> busLineKeys;  // bus number and line of each bus line
    int32_t firstBusLine = 0;      // bus lines follow the device pins
    std::vector<int64_t> spreadBy; // the flood that last spread each point
    NetGroups<int32_t> joinedTo;   // the wires joined onto each wire
    NetGroups<NamedEnd> supplyEnds;   // per supply name
    NetGroups<NamedEnd> busNameEnds;  // per bus name
    std::vector<FloodItem> stack;  // a flood's wires still to visit
    std::vector<int32_t> numbered; // the wires the floods numbered, in turn
    int64_t floods = 0;
    // A numbering's build: the wires keep their numbers until
    // FinishNumberedWires, and each listed wire's longest segment is kept,
    // read from its points while the walk has the wire at hand, so that the
    // marking of the longest wires goes back to no record.
    bool numbering = false;
    std::vector<WireSegment> longestSegments;
};

// A numbering may number its devices before the build, in the walk that
// first looks at them and so has their records at hand: NumberDevice gives
// the device the next number, which the build keeps when it is given the
// devices so numbered in that order (and numbers them afresh otherwise).
// DropDeviceNumbers gives every device numbered so far its own CopyLink
// back, before the devices change.
void NumberDevice(ObjList* device);
void DropDeviceNumbers();

// Builds the index of the circuit as it stands: the devices (in list order)
// and the wires of the wire list. With startAfresh every wire of the list
// starts with no node in the index (a bus wire with node 1, written into it
// at once), as a numbering starts: the floods must then reach every other
// wire of the list before WriteNodes gives the wires their nodes. The ends
// on supplies and bus-name connectors are kept per name of the two lists
// (names not in them are left out). An extra wire, when given and not in the circuit, is met
// as a wire reached through a join; *extraIndex receives its index.
// A numbering's build (index->numbering set) is one with startAfresh.
void BuildNetIndex(NetIndex* index, const std::vector<DeviceLook>& devices, bool startAfresh,
                   const std::vector<std::string>& supplyNames,
                   const std::vector<std::string>& busNames, WireList* extra = nullptr,
                   int32_t* extraIndex = nullptr);

// The meeting point of a bus line; -1 when no wire is joined there.
int32_t FindBusLine(const NetIndex& index, int busNumber, int line);

// Gives the current NodeCounter to the wire and everything connected to it
// in the index; a bus of the number skipBus (0: none) is not crossed.
void FloodFromWire(NetIndex* index, int32_t wire, int skipBus);
// Floods from every unnumbered wire of a meeting point.
void FloodFromPoint(NetIndex* index, int32_t point, int skipBus);
// Writes the nodes the floods since the last call gave into the wires and
// the pin words they end on, in the order the floods met the wires: the
// circuit's records are written in one pass after the floods, which
// themselves touch only the index.
void WriteNodes(NetIndex* index);
// For a numbering's build, once its floods are done: takes the pin words
// the wires met only through joins write, in the order the floods met
// those wires. The pin words are written device by device after it, the
// wires in FinishNumberedWires.
void GatherPinNodes(NetIndex* index);
// Writes the nodes of the wires the floods numbered into the pin words of
// one device of a numbering's build (its place in the devices the build was
// given), as the floods would have written them in turn: a pin takes the
// node of the wires at its meeting point, then those of the wires met only
// through joins. The device keeps its number in its CopyLink from the build
// until this call gives it its own back, so that the walk over the pin
// words does it while it has the device at hand: every device of the build
// must pass through here once.
void WriteDevicePinNodes(const NetIndex& index, int32_t device);
// The same for every device from firstDevice on: the devices given to the
// build are followed by those met only as a wire's end. A numbering's
// call also ends the devices' numbers: the next build numbers them afresh.
void WritePinNodesFrom(const NetIndex& index, int32_t firstDevice);
// Flags for one listed wire of a numbering: the bits from kWireShowsNode
// up, or kKeepWireFlags to leave its flags as they are.
constexpr uint32_t kKeepWireFlags = UINT32_MAX;
// The one walk that ends a numbering's build: every wire of the index gets
// its node and its own CopyLink back, and with marks (one per listed wire)
// its flags from kWireShowsNode up.
void FinishNumberedWires(NetIndex* index, const std::vector<uint32_t>* marks);
