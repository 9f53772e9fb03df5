// Painting the whole circuit on a device context: background, grid, page
// breaks, title boxes, free texts, devices, wires and probe labels, in that
// order; on the screen (the circuit window's WM_PAINT) and on the printer.
#pragma once
#include <windows.h>

#include "model/geometry.h"

// The DC already carries the zoom mapping (or the printer's).
void PaintCircuit(HDC dc, int eraseBackground, int printing);
// Every visible device, the probe points once more on top, then the
// selected devices highlighted.
void DrawAllObjects(HDC dc, int mode);
// The selected devices at their places in a draw mode.
void DrawSelectedDevices(HDC dc, int mode);
void DrawGrid(HDC dc, int printing);
void DrawPageBreaks(HDC dc);
void DrawTitleBoxAndPage(HDC dc, int printing);

// The area of window units a DC can show (its clip box); false when all of
// the circuit is to be drawn (metafiles, whose box says nothing).
bool DrawingArea(HDC dc, Rect32* area);

// WM_PAINT of the circuit window: repaints the whole window at the zoom.
void PaintCircuitWindow(HWND window);
