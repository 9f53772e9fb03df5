// Services of later subsystems that the circuit model calls. Until those
// subsystems arrive, their functions here keep their final names and do
// nothing; each subsystem takes its definition over when it lands.
#pragma once
#include "model/geometry.h"
// The editor has taken over its element colours, zoom, symbol bounds and
// the test for an empty circuit; the model's callers still reach them
// through this header.
#include "editor/editor_state.h"
#include "editor/circuit_painting.h"
#include "editor/symbol_bounds.h"

struct ObjList;
struct ObjLib;

// Rebuilds the device menus (the device library subsystem's); returns null
// or an error text. Does nothing yet.
const char* BuildDeviceMenus();

// Commits the schematic's in-place text editor (the schematic editor's);
// does nothing yet.
void EndTextEdit();
// Deletes the analog result and error files of the circuit (the analog
// subsystem's); does nothing yet.
void DeleteRawAndErrFiles(const char* circuitPath);
// Hands the open macro to the macro utility, in which the user saves it
// (the device library subsystem's); true only when the macro was saved.
// Saves nothing yet.
bool RunMacroUtility();

// ---- What the user library rewrite calls of later subsystems ----------
// Frees the circuit, the selections and the open macro before a new
// circuit (the editor's copy buffer code); does nothing yet.
void ClearWorkArea();
// Sets the editor's one-level undo step; until the editor's undo lands it
// only records the step in UndoState.
void SetUndoState(int state);
// The circuit's total byte count, with its statistics text when a buffer
// is given (the circuit information dialog's); counts nothing yet.
long CircuitStatistics(char* text);
// Two library names are equal when they differ only by one trailing '~'
// (the editor's name helpers): 1 when equal.
int CompareNames(const char* a, const char* b);
// The library entry the symbol editor made for a new macro (the device
// library subsystem's), or null.
extern ObjLib* NewMacroSymbol;

// ---- State of later subsystems that the menus and the router read ------
// The device menu builder's ids: the last id it gave out, and the Help
// popup's "Help Topics" and "About" items (0 until the menus are built).
extern int DeviceMenuNextId, HelpTopicsMenuId, AboutMenuId;
// The editor's one-level undo step (18: nothing to undo).
constexpr int kUndoNone = 18;
extern int UndoState;
// The in-place text editor's window while a text item is edited, else null.
extern void* TextEditWindow;
// The printer's device names after a printer dialog; null while no printer
// is known.
extern void* PrinterDevNames;
// The scope probe's trace while the Scope Probe is on, else null (the
// digital simulator's, defined with its state in digital/digital_state.cpp).
struct TraceBuffer;
extern TraceBuffer* ProbeTraceBuffer;
// The current plot window's slot; negative when there is none.
extern int CurrentPlotWindow;
