// Where a device's texts go around its symbol.
#pragma once

struct ObjList;

// Places the label, designation and description of a device beside its
// symbol as it is turned (does nothing yet).
void PlaceDeviceLabels(ObjList* device);
