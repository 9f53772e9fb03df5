// The plot windows as the rest of the program reaches them when a circuit
// goes: their windows, the saved traces of the six slots a circuit file
// carries, and the slots' layouts.
#pragma once

// Set when a new circuit comes: the plot windows are tiled when results
// are next loaded.
extern int TilePlotsPending;

// Destroys every open plot window (does nothing yet: there are no plot
// windows).
void DestroyPlotWindows();
// Frees the saved traces of one slot (0 to 5) of SavedPlotWindows.
void FreeSavedTraces(int slot);
// Puts the slots' layouts back to their start (does nothing yet: the plot
// windows' layouts come with them).
void ResetPlotLayouts();
