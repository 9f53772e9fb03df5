// Loading a circuit file into the work area, or merging one into it.
#pragma once
#include "model/ui_seam.h"

constexpr int kReadReplace = 0;
constexpr int kReadMerge = 3;

// Mode 0 reads the file of CircuitFileRecord in place of the work area;
// mode 3 asks for a file and merges it. Reports every outcome itself; a
// file that cannot be read leaves the work area and its name as they were.
void ReadCircuit(UiHandle owner, int mode);
// Reads the file at the path as ReadCircuit does (mode 3 merges it); false
// when it could not be read (the user was told). A binary file also starts
// the converter when startConverter is set.
bool ReadCircuitFile(UiHandle owner, const char* path, int mode, bool startConverter);
// Starts the converter CVRT (beside the program) on a binary circuit file;
// ConvertedFileName becomes the ".CKT" name it will write, or stays empty
// when it did not start.
void StartConverter(const char* path);
// What the frame does when the converter reports success (IDM_CONVERT_DONE)
// before it saves: the converted file becomes the current file and is read,
// its devices take their library entries' Digital, Analog and exclusion
// flags and are refreshed from their entries. False when there was nothing
// to load or the read failed; the caller saves only after true.
bool LoadConvertedCircuit(UiHandle owner);

// Whether the reader accepts a circuit file of this version.
bool CircuitVersionAccepted(float version);
