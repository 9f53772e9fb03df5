// The device library the build ships, read for circuits that tests build in
// code and then open in the running program.
#pragma once
#include <gtest/gtest.h>

#include <string>

struct ObjLib;

// The scripted seam and fresh circuit lists with the DEVICE.LIB and USER.LIB
// of the folder read into them as the program reads them at start.
::testing::AssertionResult StartShippedCircuit(const std::string& folder);

// The shipped entry of that name; null (and a test failure) when there is
// none.
ObjLib* ShippedEntry(const char* name);
