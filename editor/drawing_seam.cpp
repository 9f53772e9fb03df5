/*
 * Holds the drawing table; a null slot means nothing is drawn.
 */
#include "editor/drawing_seam.h"

DrawingSeam CircuitDrawing = {nullptr, nullptr, nullptr};

void ClearDrawingSeam() { CircuitDrawing = DrawingSeam{nullptr, nullptr, nullptr}; }
