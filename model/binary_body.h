// The binary form of a circuit body, the form user-library macro bodies and
// binary circuit files keep: devices as their 242-byte records, wires as
// their 56-byte records with device and wire indexes, then every wire's
// points, then the text items.
#pragma once
#include "model/records.h"

// Writes the body of the current lists (items of level -1 left out) to the
// file-layer reference number; 0 or the first file error. Callers go
// through WriteCircuitBody(nullptr, refNum), which also numbers the items.
int WriteBinaryBody(int refNum);

// The text items of one circuit level: a count, then per item its 116-byte
// record and its text bytes. Deleted and hidden items are not written.
int WriteTextItems(const TextList* head, int refNum);
// Reads the items and links each right after the head (so they come back
// in reverse file order) with the read depth as level and the instance id;
// 0 or a file error (15 for a damaged count or length).
int ReadTextItems(int refNum, TextList* head, int instanceId);
