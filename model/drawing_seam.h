// The one way from window-free code to the circuit window's drawing: net
// numbering, the change counter and the digital simulation reach the screen
// through this table. The Windows editor fills it at start-up; a program
// without a window (the native build, the host tools, CVRT) leaves it empty
// and nothing is drawn.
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

// Drawing modes of devices (DrawObject) and wires (DrawWire).
constexpr int kDrawNormal = 0;
constexpr int kDrawXorOutline = 1;
constexpr int kDrawLit = 2;
constexpr int kDrawUnlit = 3;
constexpr int kDrawHighlight = 20;
constexpr int kDrawErase = 22;
constexpr int kDrawHighlightPlainName = 23;
// Mode 2 draws a wire in the colour of its node's logic state.
constexpr int kDrawWireLogicColours = 2;

// Draws one wire on the circuit window in the mode given; nothing without a
// window.
void DrawWire(WireList* wire, int mode);
// Draws every wire on the circuit window as when no simulation runs; nothing
// without a window.
void DrawAllWiresNow();
// Puts the current caption on the circuit window while one is open.
void UpdateWindowTitle();
