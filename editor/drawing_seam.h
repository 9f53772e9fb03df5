// The one way from window-free code to the circuit window's drawing: net
// numbering, the modified mark and the digital simulation reach the screen
// through this table. The Windows editor fills it at start-up; a program
// without a window (the native build, the host tools) leaves it empty and
// nothing is drawn.
#pragma once

struct WireList;

struct DrawingSeam {
    // One wire on the circuit window in a draw mode.
    void (*DrawWireOnWindow)(WireList* wire, int mode);
    // Every wire on the circuit window, as when no simulation runs.
    void (*DrawAllWiresOnWindow)();
    // Puts the caption the current circuit deserves on the circuit window.
    void (*ShowCircuitTitle)();
};

extern DrawingSeam CircuitDrawing;

// Empties the table: nothing is drawn afterwards.
void ClearDrawingSeam();
