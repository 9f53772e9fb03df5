// Reconciling a freshly loaded circuit with the libraries as they are now.
#pragma once

// Re-applies library texts, pin numbers, package numbering and flags to
// every placed device.
void RefreshPlacedFromLibrary();

// Moves the ends of wires on user-defined symbols (macro devices) onto the
// pins as the symbols are now, and cuts loose the ends whose pin is gone;
// what it touched is selected. Returns the note to show: 5537 when only pin
// numbers changed, 5538 when only ends were cut loose, 5539 for both, 0 when
// nothing changed.
int RecheckSymbolConnections();
