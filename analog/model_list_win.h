// The model list of the device selection dialog: the SPICE models and
// subcircuits that fit a library entry.
#pragma once
#include <windows.h>

struct ObjLib;

// Fills the dialog's list with the models and subcircuits of the entry; 0
// when the list was filled, else 1. Does nothing yet (returns 1): the model
// files are read for this list once model selection is built.
int FillModelList(HWND dialog, int listId, const ObjLib* entry);
