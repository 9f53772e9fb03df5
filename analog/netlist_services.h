// Services the netlist pieces take from their neighbours: the model list,
// bus pins and probes of the writer, the trace vectors of the plots, the
// source look-up of the analysis dialogs. Those still to come keep their
// final names and do nothing yet.
#pragma once
#include <cstddef>

#include "model/ui_seam.h"

struct ObjList;
struct ObjLib;

// Adds entry to the comma-separated used-model list (capacity bytes) and
// gives its index; 0 or the full-list bit 0x800. Does nothing yet: index 0.
int AddUsedModel(int capacity, char* list, const char* entry, int* index);
// The library named by an "alias:" clause of a parameter text. Does nothing
// yet: an empty name.
void ParseAliasClause(const char* parameters, char* libraryName, size_t size);
// Node of a bus pin; does nothing yet: 0.
int BusPinNode(ObjList* device, int pin, const char* busName, const char* lineText, int flags,
               int* created);
// The trace probe of a name; does nothing yet: none.
ObjList* FindProbeByName(const char* name);
// Selects the device, or the macro that holds it; does nothing yet.
void SelectDeviceOrOwner(ObjList* device);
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
