// Helpers shared by the numbering and the switch merge.
#pragma once

struct ObjList;

// A pin record's direction letter makes the pin connectable.
bool PinIsConnectable(char direction);
// Writes a node into a pin's state word when the pin is inside the device.
void SetPinNode(ObjList* device, int pin, int node);
