// Edit > Rotate 90 and Edit > Mirror: each selected device turns in place;
// the wires on its pins are cut back to their junction nearest the device
// and routed again to the pins' new places.
#pragma once
#include <cstdint>

#include "model/records.h"

struct ObjList;
struct WireList;
struct XYPair;

// What one attached wire needs after the turn: new wires from the kept
// points to the pins of Dev1 and Dev2 (a null device needs none).
struct ReconnectRecord {
    XY32 Kept1;
    XY32 Kept2;
    int32_t Pin1, Pin2;
    ObjList* Dev1;
    ObjList* Dev2;
    WireList* DeadWire;  // dropped whole: no junction was there to keep
    ReconnectRecord* Next;
};

void RotateSelectedDevices();
void MirrorSelectedDevices();
// Trims every wire on the device's pins and returns what to reconnect.
// Leaves the undo step None.
ReconnectRecord* DetachWiresFromDevice(ObjList* device);
void TrimWireAtDevice(WireList* wire, ObjList* device, ReconnectRecord* record);
// The first segment of the chain whose closed span holds the point, and its
// 1-based index; null when none.
XYPair* FindSegmentContaining(XYPair* first, int x, int y, int* index);
// Routes the new wires of each record (exact pin and wire hits, intelligent
// routing) and frees the records.
void RerouteWires(ReconnectRecord* list);
// Where a wire meets a pin of the placed device, turned and mirrored as
// the device is (circuit units).
XY32 PinEndPoint(const ObjList* device, int pin);
