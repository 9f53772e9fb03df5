// Loading a circuit file into the work area, or merging one into it.
#pragma once
#include "model/ui_seam.h"

constexpr int kReadReplace = 0;
constexpr int kReadMerge = 3;

// Mode 0 reads the file of CircuitFileRecord in place of the work area;
// mode 3 asks for a file and merges it. Reports every outcome itself; a
// file that cannot be read leaves the work area and its name as they were.
void ReadCircuit(UiHandle owner, int mode);
// Whether the reader accepts a circuit file of this version.
bool CircuitVersionAccepted(float version);
