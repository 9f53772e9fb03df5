// Services of later subsystems that the circuit model calls. Until those
// subsystems arrive, their functions here keep their final names and do
// nothing; each subsystem takes its definition over when it lands.
#pragma once
#include "model/geometry.h"

struct ObjList;
struct ObjLib;

// Display elements whose colours new display devices take.
constexpr int kElementSevenSegment = 10;
constexpr int kElementLed = 13;
constexpr int kElementSound = 28;
constexpr int kElementObject = 29;
constexpr int kElementLamp = 32;
constexpr int kElementCount = 33;
// The palette colour id of every display element (the schematic editor's).
extern int ElementColors[kElementCount];

// The symbol's bounding box (the schematic editor's); does nothing yet, so
// callers start from an empty rectangle.
void GetSymbolBounds(const ObjList* device, const ObjLib* entry, int x, int y, Rect32* result,
                     int withTexts, int scrolled, int arcsAsBoxes, int withPins);

// Rebuilds the device menus (the device library subsystem's); returns null
// or an error text. Does nothing yet.
const char* BuildDeviceMenus();

// The zoom of the circuit window in percent (the schematic editor's).
extern int ZoomPercent;

// Commits the schematic's in-place text editor (the schematic editor's);
// does nothing yet.
void EndTextEdit();
// Whether the work area shows nothing to save (the schematic editor's); until
// the editor lands, every device, wire and text item counts.
bool IsCircuitEmpty();
// Deletes the analog result and error files of the circuit (the analog
// subsystem's); does nothing yet.
void DeleteRawAndErrFiles(const char* circuitPath);
// Hands the open macro to the macro utility, in which the user saves it
// (the device library subsystem's); true only when the macro was saved.
// Saves nothing yet.
bool RunMacroUtility();
