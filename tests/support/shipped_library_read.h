// Reading the device library the build ships into the present entry list,
// for tests and benchmarks alike (no GoogleTest here).
#pragma once
#include <string>

// DEVICE.LIB and USER.LIB of the folder read into ObjLibHead as the program
// reads them at start; null, or the reader's failure text.
const char* ReadShippedLibraries(const std::string& folder);
