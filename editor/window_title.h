// The circuit window's caption. Its '*' comes from the change counter
// (SetCircuitModified, model/circuit_changes.h).
#pragma once
#include <cstddef>

// The caption is at most this many characters.
constexpr int kWindowTitleMax = 128;

// The caption from its parts: "Macro Circuit: " while a macro is open, the
// (already shortened) circuit path, '*' when the circuit changed, and the
// zoom with the window number, as "C:\\A.CKT* 200%(1)". Returns the length.
size_t FormatWindowTitle(char* out, size_t size, const char* shortPath, bool macroOpen, int modifiedCount,
                         int zoomPercent);
