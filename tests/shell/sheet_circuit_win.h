// Circuits the screenshot tools write for the running program: devices of
// the shipped library placed on the sheet and wired pin to pin.
#pragma once

struct ObjLib;
struct ObjList;

// Starts empty lists with the shipped libraries of the program folder and
// the default colours; false (with the reason printed) when they cannot
// be read.
bool OpenSheetLibraries(const char* folder);
// The library entry of that name; ends the tool when there is none.
ObjLib* Entry(const char* name);
// A device of the named entry at (x, y), its delay 0.
ObjList* Place(const char* name, int x, int y);
// A logic switch at a level; the file keeps the level only when the
// switch's words in use reach word 10.
ObjList* Switch(int x, int y, int level);
// A wire from pin to pin, turning at the x given (none when 0).
void Wire(ObjList* a, int pinA, ObjList* b, int pinB, int turnX = 0);
// A pulser (low 3 ticks, high 2) clocking a 74LS163 whose ENP, ENT, LOAD
// and CLR a logic switch holds high; the counter.
ObjList* PulsedCounter();
// Saves the circuit, shown from the sheet's origin at 100 %, digital mode,
// the fastest speed, then frees it; 0, or 1 with the reason printed.
int SaveSheet(const char* circuit);
