// Deleting: marking items deleted (they vanish from the screen and from
// every hit test but stay in their lists for Undo) and Edit > Delete Items.
#pragma once

struct WireList;

// Erases a visible wire that is not yet deleted, then marks it deleted and
// unselected and counts the change.
void EraseWire(WireList* wire);
// Every selected wire erased and marked deleted; the wire selection empty.
void EraseSelectedWires();
// Every selected device erased and marked deleted; the device selection
// empty. Deleting the open macro's device closes the macro.
void EraseSelectedDevices();
// Edit > Delete Items: the selection deleted as one undoable step.
void DeleteSelection();
