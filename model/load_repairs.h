// Reconciling a freshly loaded circuit with the libraries as they are now.
#pragma once

// Re-applies library texts, pin numbers, package numbering and flags to
// every placed device.
void RefreshPlacedFromLibrary();

// Moves the ends of wires on user-defined symbols (macro devices) onto the
// pins as the symbols are now, and cuts loose the ends whose pin is gone;
// what it touched is selected. Returns the note to show:
// IDS_SYMBOL_PINS_CHANGED when only pin numbers changed,
// IDS_SYMBOL_WIRES_DISCONNECTED when only ends were cut loose,
// IDS_SYMBOL_PINS_AND_WIRES_CHANGED for both, 0 when nothing changed.
int RecheckSymbolConnections();
// The same for a caller that already knows whether the circuit holds a
// macro device, so the device list is not walked to find out.
int RecheckSymbolConnections(bool anyMacroDevice);
