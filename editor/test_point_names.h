// The names probes and run-time test points take when they are made or
// copied.
#pragma once

struct ObjList;

// Gives a probe a fresh "TP" name and a test point a free letter; mode 0
// for a device just placed (does nothing yet).
void AssignTestPointName(int mode, ObjList* device);
