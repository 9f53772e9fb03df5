// Copies one model or subcircuit entry of a library file into the netlist:
// parameter expressions in braces are substituted, the subcircuits a copied
// subcircuit uses are recorded so that they are copied too, and POLY
// controlled sources become B sources.
#pragma once
#include <cstdint>
#include <string>

#include "analog/model_files.h"

struct NetlistState;

// Result bit: a parameter expression could not be substituted.
constexpr uint32_t kProblemParameters = 0x20000;

// firstLine is the entry line already read; the file stands after it. name
// is the entry's name ("?" copies the whole rest of the file as one
// subcircuit text, for converting a netlist's POLY sources). usedList and
// libraryId (the text in front of '|' for nested subcircuits), parameters
// (the device's "{name=value ...}") and defaults (the library line two
// above the entry) may be null. The text goes to the state's netlist;
// a file error there ends the copy. 0, kProblemParameters and the full-list
// bit of AddUsedModel.
uint32_t CopyModelText(LibraryFile& file, NetlistState& state, const char* name, const std::string& firstLine,
                       char* usedList, const char* libraryId, const char* parameters, const char* defaults);
