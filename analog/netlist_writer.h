// The SPICE netlist writer: the circuit in the work area as a ".NET"
// netlist, or as one ".SUBCKT" in a ".SUB" file, for the analog simulator.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/ui_seam.h"

struct ObjList;

// Problem bits that only the writer and the model section set.
constexpr uint32_t kProblemSpiceData = 0x1;
constexpr uint32_t kProblemNameAndLabel = 0x40;
constexpr uint32_t kProblemModels = 0x100;
constexpr uint32_t kProblemSubcircuits = 0x200;
constexpr uint32_t kProblemModelFile = 0x400;

// Writes the netlist. name null: the circuit's ".NET" (".SUB") name, with
// the save dialog first when ask is set; "?name": the dialog, starting from
// name (or the default when empty); "": the default name; any other text:
// that file. A TAB switches on subcircuit mode: the text after the last TAB
// names the subcircuit, and every TAB becomes a NUL. A given name (256
// characters of room) receives the path used. Returns 1 when the netlist
// was written without a file error and without a global problem.
int WriteSpiceNetlist(UiHandle owner, int ask, char* name);

// Numbers the nets and designates the devices; returns the first node
// number the numbering left unused.
int AutoDesignate(int renumberAll, int redrawAll);

// The device problems a Spice Data template shows before any line is made.
uint32_t CheckDeviceSpiceData(ObjList* device, int checkAll);

// The report of a problem mask: global lines first, then under the heading
// one line for each device problem, then the trailer (0: none). Empty for
// a zero mask.
void FormatNetlistProblems(char* buffer, size_t size, uint32_t mask, int headingId, int trailerId);

// Selects the device, or the visible macro that holds a hidden member.
void SelectDeviceOrOwner(ObjList* device);

// "Circuit: <name>" (after "Macro " while a macro is open) and CR LF; 0 or
// a file error.
int WriteNetlistTitle(int file);
