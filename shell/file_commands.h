// The File menu's circuit commands and what they share: closing the
// circuit for a new one, and copying a file by name.
#pragma once
#include "model/ui_seam.h"

// Offers to save (with a window), clears the work area and makes a new,
// empty circuit window; 0 when the user cancelled (or a save failed).
int CloseCircuit(UiHandle window);
// Copies the file; 0 when done or when both name the same file (case
// ignored), 1 when the source cannot be read, 2 when the target cannot be
// written. The target is written through a temporary file and a replace.
int CopyFileByName(const char* source, const char* target);
// Save (saveAs false) and Save As. False when nothing was saved.
bool SaveCircuitCommand(UiHandle window, bool saveAs);
// After a circuit was read: the simulation stopped at tick 0, the menus
// and tools as the new circuit needs them, and the window showing it at
// the zoom and origin it was saved with.
void AfterCircuitRead();
// The frame or the circuit window is asked to close: false when the user
// keeps the circuit (Cancel, or a save that failed).
bool MayDiscardCircuit(UiHandle window);
