// Services the netlist pieces take from their neighbours: the used-model
// list, the alias clause, fault lines and model section of the later netlist
// pieces, the trace vectors of the plots, the source look-up of the analysis
// dialogs, and the selection and hit tests of the schematic editor. Those
// still to come keep their final names and do nothing yet (or, for the
// selection, work without a window until the editor takes them over).
#pragma once
#include <cstddef>

#include "model/geometry.h"
#include "model/ui_seam.h"

struct ObjList;
struct ObjLib;
struct WireList;
struct NetlistState;

// Adds entry to the comma-separated list of unique entries (capacity
// bytes with the terminator) and gives its index: the number of entries
// with a parameter text ('}' at the end) in front of it. 0, or the full-list
// bit 0x800 after message IDS_TOO_MANY_MODELS.
int AddUsedModel(int capacity, char* list, const char* entry, int* index);
// The library named by an "alias:" clause of a parameter text. Does nothing
// yet: an empty name.
void ParseAliasClause(const char* parameters, char* libraryName, size_t size);
// The vectors a device offers to the plots; do nothing yet (no vectors).
int MakeDeviceVectorList(ObjList* device, char* out, size_t size);
int MakeDeviceVectorName(ObjList* device, int k, char* out, size_t size);

// Number of connectable pins of an entry: the pin records from the second
// up to the first that is not 'u', 'd', 'l' or 'r'.
int PinsWithDirection(const ObjLib* entry);
// The entry's name without a trailing '~'.
void CopyNameNoTilde(char* out, size_t size, const char* name);
// The first device that is not deleted whose designation is the text
// (either case); null when none.
ObjList* FindSourceByDesignation(const char* designation);

// ---- Of the netlist's later pieces ------------------------------------
// The fault circuitry in front of a faulty device's line; the counters are
// the writer's next new node and highest resistor and source numbers. Does
// nothing yet.
void WriteFaultLines(NetlistState& state, ObjList* device, int* nextNode, int* highestResistor,
                     int* highestSource);
// The definitions of the models and subcircuits in the used-model list.
// Does nothing yet.
void WriteModelSection(NetlistState& state);
// Recomputes the readout of one multimeter, or of all (null). Does nothing
// yet.
void UpdateMeterReadouts(ObjList* device, int latch);

// ---- Of the schematic editor ------------------------------------------
// Empties the device, wire and text selections. Window-free until the
// editor takes it over and redraws what it unselects.
void ClearSelection();
// Adds the device to the selection. Window-free until the editor takes it
// over and draws the device highlighted.
void SelectDeviceAt(ObjList* device);
// The first visible device whose symbol rectangle holds the point, passing
// over skipKind. Needs the symbol rectangles; finds nothing yet.
bool FindDeviceAtPoint(int* x, int* y, ObjList** device, int skipKind);
// The first pin end of a visible device the point hits. Needs the symbol
// rectangles of turned devices; finds nothing yet.
bool FindPinEndAtPoint(int* x, int* y, int toleranceX, int toleranceY, ObjList** device, int* pin,
                       int* node, Rect32* hit);
// The 1-based index of the first segment of a visible wire that lies within
// the tolerances of the window point (0: none), with the wire and its node;
// the point is snapped onto the segment.
int FindWireSegmentAtPoint(int* x, int* y, int toleranceX, int toleranceY, WireList** wire,
                           int* node);
