// The names probes and analog probes take when they are copied or pasted:
// "TP" and a number no other one has.
#pragma once

struct ObjList;

// Gives the device the next free "TP" name among the circuit's devices and
// those of the list being filled: the copy buffer (mode 0) or the paste
// being built (mode 1).
void AssignTestPointName(int mode, ObjList* device);
// The number of a "TP<digits>" Label-Value; 0 for any other text.
int TestPointNumber(const ObjList* device);
