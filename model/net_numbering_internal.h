// Helpers shared by the numbering and the switch merge.
#pragma once

#include <string>

struct ObjList;

bool IsBusConnectorKind(int kind);
// The 8-character name of a bus-name connector, one character in the low
// byte of each of its words from 10.
std::string BusNameOf(const ObjList* device);

// A pin record's direction letter makes the pin connectable.
bool PinIsConnectable(char direction);
// Writes a node into a pin's state word when the pin is inside the device.
void SetPinNode(ObjList* device, int pin, int node);
