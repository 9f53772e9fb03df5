// Where the program's data files live (DEVICEDB.DAT, SYMBOLDB.DAT,
// HOTKEYDB.DAT): beside the user library when the file is there, so each
// user may keep an own copy, else in the program folder.
#pragma once
#include <cstddef>

// Writes the path of the data file named into out and returns out.
char* DataFilePath(char* out, size_t outSize, const char* fileName);
