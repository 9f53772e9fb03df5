// Reconciling a freshly loaded circuit with the libraries as they are now.
#pragma once

// Re-applies library texts, pin numbers, package numbering and flags to
// every placed device.
void RefreshPlacedFromLibrary();
