// What CVRT does between its command line and its report to the frame:
// read a binary circuit file with the program's own readers and write its
// text form beside it, with the extension ".CKT".
#pragma once
#include <cstddef>

// The one argument: a path in double quotes, nothing else around it but
// blanks. False for anything else (an unquoted path, a second argument, an
// empty or overlong path, control characters).
bool ParseConverterArguments(const char* commandLine, char* path, size_t size);

// Loads DEVICE.LIB and USER.LIB from the program folder, reads the circuit
// file and saves it as text under its name with ".CKT" (through a temporary
// file, so a failed conversion leaves any file of that name as it was).
// True when the text file was written.
bool ConvertCircuitFile(const char* programFolder, const char* path);
