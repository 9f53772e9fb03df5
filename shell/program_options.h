// Defaults of the program-wide options, the data folders and the element
// colours, and the settings file read into and written from them.
#pragma once
#include <cstddef>
#include <cstdint>

// Sets every option to its default; with all non-zero also the element
// colours, the fault values, the Gear order and the raw save level.
void ResetOptions(int all);
// Fills 33 element colours with the defaults for the kind of display.
void DefaultElementColors(int* colors);
// Writes each default path (below ProjectFolder) to the destinations given;
// a null destination is skipped. Each destination holds kFolderPathSize.
void DefaultFolders(char* circuit, char* subcircuit, char* model, char* userLib, char* deviceLib,
                    char* script);

// Reads the settings file into the record (unscrambled); with apply set it
// also takes the options, folders and font from it. Returns 1, or 0 when the
// file cannot be opened (a file that is not there yet is no error: the
// first start creates it; any other failure shows its message).
int ReadPreferences(uint8_t* record, int apply);
// With fill set, first puts the options, paths and font into the record;
// then writes it. Returns 1, or 0 (with its message) when it cannot be
// written. Unlike the file, the record is left unscrambled.
int WritePreferences(uint8_t* record, int fill);

// The start-up data: option defaults, the empty circuit lists, the folders,
// the settings file (created on the first start) and the hot keys. Returns
// null, or the text of what stops the program.
const char* InitProgramData();
