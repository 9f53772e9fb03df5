// Binary circuit files and user libraries written in tests with the
// program's own codecs, for the readers and the converter to take apart.
#pragma once
#include <string>
#include <vector>

// Writes the work area as a binary circuit file of the current version
// (optionally after the "FerrousQuill Binary" line): header items, the body
// through the binary body writer, the analysis settings with their SPICE
// text and the six saved plot windows. Records go in the current layout, so
// DeviceLibVersion must be above 4.011. False when a write failed.
bool WriteBinaryCircuitFixture(const std::string& path, bool magicLine);

// One macro or symbol entry of a user library written from the work area:
// the entry's record (from its library entry of that name), no symbol
// primitives, and the work area as its binary body.
struct UserLibFixtureEntry {
    std::string name;
    std::string body;  // the binary body bytes
};
// The binary body of the work area as bytes.
std::string BinaryBodyBytes();
// A USER.LIB of version 11 holding the entries; each record is taken from
// the library entry of its name in ObjLibHead.
bool WriteUserLibFixture(const std::string& path, const std::vector<UserLibFixtureEntry>& entries);
