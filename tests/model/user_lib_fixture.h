// USER.LIB files made in code, and read back item by item, for the tests
// of the ASCII library and of the library rewrite.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/user_library_entry.h"

struct FixtureWire {
    WireList wire{};
    int32_t refs[4] = {0, 0, 0, 0};
    std::vector<XY32> points;
};

// One entry to write: the fixture owns the records and frees them.
struct FixtureEntry {
    ObjLib* entry = nullptr;
    std::vector<unsigned char> picture;  // kind 163 only
    std::vector<std::string> deviceNames;
    std::vector<ObjList*> devices;
    std::vector<FixtureWire> wires;
    std::vector<TextList> texts;  // Text points at string literals
    FixtureEntry() = default;
    FixtureEntry(FixtureEntry&& other) noexcept;
    FixtureEntry(const FixtureEntry&) = delete;
    ~FixtureEntry();
};

// An entry with every field the files carry set to something of its own:
// the eight texts, pins with names, a pin table, SimCode, the extension
// arrays and a lock.
ObjLib* MakeFixtureEntry(int kind, const char* name, int pins);
// A device of the entry with a few state words, outside every list.
ObjList* MakeFixtureDevice(ObjLib* entry, int x, int y);
// A symbol entry: its body holds only its own device.
FixtureEntry SymbolEntry(const char* name);
// A macro entry: its own device, two inner devices (one of kind 80 with
// data bytes), two wires with points and a text item.
FixtureEntry MacroEntry(const char* name);

// Writes a USER.LIB of version 11 with the entries.
void WriteUserLibFile(const std::string& path, std::vector<FixtureEntry>& entries);

struct ReadBackEntry {
    long start = 0, end = 0;  // the entry's bytes from its next-entry word on
    ObjLib entry{};
    EntrySymbol symbol;
    std::vector<std::unique_ptr<BodyDevice>> devices;
    std::vector<FixtureWire> wires;
    std::vector<TextList> texts;
    ~ReadBackEntry();
};
// Every entry of a user library; adds a test failure and returns what was
// read when the file is damaged.
std::vector<std::unique_ptr<ReadBackEntry>> ReadUserLibFile(const std::string& path);
// The bytes of one read entry of the file's bytes, without its next-entry
// word.
std::string EntryBytes(const std::string& bytes, const ReadBackEntry& entry);
