// The circuit window's caption and the change counter that puts its '*'.
#pragma once
#include <cstddef>

// The caption is at most this many characters.
constexpr int kWindowTitleMax = 128;

// The caption from its parts: "Macro Circuit: " while a macro is open, the
// (already shortened) circuit path, '*' when the circuit changed, and the
// zoom with the window number, as "C:\\A.CKT* 200%(1)". Returns the length.
size_t FormatWindowTitle(char* out, size_t size, const char* shortPath, bool macroOpen, int modifiedCount,
                         int zoomPercent);
// Puts the current caption on the circuit window while one is open.
void UpdateWindowTitle();

// Counts one change to the circuit and stops a running digital simulation;
// the first change since a save, load or new circuit marks the caption.
void SetCircuitModified();
// The same for a click on an interactive device during a run: the change is
// counted (and marked for the next analog run) but the simulation goes on.
void SetModifiedKeepRunning();
