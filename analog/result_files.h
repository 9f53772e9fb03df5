// The analog result files beside a circuit: its name with ".RAW" (the
// results) and ".ERR" (the simulator's report).
#pragma once

// Deletes both result files of the circuit; missing files are no fault.
void DeleteRawAndErrFiles(const char* circuitPath);
