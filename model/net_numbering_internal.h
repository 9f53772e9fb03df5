// Helpers shared by the numbering and the switch merge.
#pragma once

#include <cstdint>
#include <string>

struct ObjList;
struct WireList;

bool IsBusConnectorKind(int kind);
// The 8-character name of a bus-name connector, one character in the low
// byte of each of its words from 10.
std::string BusNameOf(const ObjList* device);

// A pin record's direction letter makes the pin connectable.
bool PinIsConnectable(char direction);
// Writes a node into a pin's state word when the pin is inside the device.
void SetPinNode(ObjList* device, int pin, int node);
// The wire takes part in the marking of each node's longest wire: it is
// shown, not deleted, and has points.
bool TakesPartInLongestWire(const WireList* wire);
// A wire's longest segment as LongestSegment gives it; segment -1 for a
// wire that takes no part in the marking.
struct WireSegment {
    int32_t length;
    int32_t segment;
};
WireSegment LongestSegmentOf(const WireList* wire);
