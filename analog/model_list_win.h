// The model list of the model selection and device selection dialogs: the
// SPICE models and subcircuits that fit a library entry.
#pragma once
#include <windows.h>

struct ObjLib;

// Adds the rows of the entry's model file (or, without an entry, of the
// first selected device's) to the dialog's list box and sets its tab stop.
// 0 when the list was filled, else IDS_MODEL_NOT_SELECTABLE or
// IDS_MODEL_LIBRARY_UNOPENED (nothing shown: the caller says it).
int FillModelList(HWND dialog, int listId, const ObjLib* entry);
