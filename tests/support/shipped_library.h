// The device library the build ships, read into the circuit's lists for
// tests that build a circuit of shipped parts and save it for the program.
#pragma once

struct ObjLib;

// Reads DEVICE.LIB and USER.LIB of the program folder into ObjLibHead
// (the lists made by InitCircuitLists); a test failure when they cannot be
// read.
void ReadShippedLibrary(const char* programFolder);
// The shipped entry of the name; a test failure and null when it is none.
ObjLib* ShippedEntry(const char* name);
