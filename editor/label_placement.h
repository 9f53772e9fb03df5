// Where a device's shown texts go around its symbol: stacked on a side
// without pins, as the device is turned.
#pragma once

struct ObjList;

// Stacks the shown Designation, Label-Value and Description boxes beside
// the symbol: above it when no pin points up, else right, left or below,
// whichever side has none. 0 when nothing was there to place.
int PlaceDeviceLabels(ObjList* device);
