/*
 * Forwards drawing requests through a table of function pointers that starts out null; each call
 * tests its own pointer first, so a partly filled table works too.
 */
#include "model/drawing_seam.h"

#include "model/model_state.h"

DrawingSeam CircuitDrawing = {nullptr, nullptr, nullptr};

void ClearDrawingSeam() { CircuitDrawing = DrawingSeam{nullptr, nullptr, nullptr}; }

void DrawWire(WireList* wire, int mode)
{
    if (CircuitDrawing.DrawWireOnWindow) CircuitDrawing.DrawWireOnWindow(wire, mode);
}

void DrawAllWiresNow()
{
    if (CircuitDrawing.DrawAllWiresOnWindow) CircuitDrawing.DrawAllWiresOnWindow();
}

void UpdateWindowTitle()
{
    if (CircuitWindowOpen && CircuitDrawing.ShowCircuitTitle) CircuitDrawing.ShowCircuitTitle();
}
