// The symbol primitives on a device context: each routine takes points
// already offset by the symbol origin, turns them by SymbolRotation about the
// symbol centre, mirrors them when SymbolMirror is set, and draws with the
// pen and brush the caller selected.
#pragma once
#include <windows.h>

#include "editor/symbol_primitives.h"

void SymbolLine(HDC dc, int x1, int y1, int x2, int y2);
void SymbolFloodFill(HDC dc, int x, int y, COLORREF border);
void SymbolRect(HDC dc, int x1, int y1, int x2, int y2);
void SymbolRoundRect(HDC dc, int x1, int y1, int x2, int y2, int w, int h);
void SymbolEllipse(HDC dc, int x1, int y1, int x2, int y2);
void SymbolArc(HDC dc, int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey);
// count points (at most 512 are used); Polygon when closed, else Polyline.
void SymbolPolygon(HDC dc, const XY32* points, int count, bool closed);
// One text anchored at x, y that turns with the symbol but always reads left
// to right: a mirrored symbol shifts its text by the text's width.
void SymbolText(HDC dc, int x, int y, const char* text, int length);
// The width of a text in the label font turned to the angle (on the screen
// while texts are measured there).
int LabelTextWidth(HDC dc, const LOGFONTA& font, const char* text, int length);

// The pens and brushes of one symbol's primitives on a DC: each shape
// releases the pen (and brush) of the one before; the last stay selected
// until ReleaseShapePens.
struct DcShapeDrawing {
    HDC Dc;
    HPEN OldPen;
    int Keep;
    bool PenSelected;
    HBRUSH OldBrush;
    int Stock;
    bool BrushSelected;
};
// A sink that draws each shape of a run on the DC.
PrimitiveSink DcShapeSink(DcShapeDrawing* drawing);
void ReleaseShapePens(DcShapeDrawing* drawing);
