// Pens, brushes and the zoomed device context of the circuit window, made
// from the palette colour ids (model/palette.h).
#pragma once
#include <windows.h>

#include "model/palette.h"

// The pen and brush records of the fifteen palette colours, by id - 10. The
// brushes of White to Black are stock brushes and their records unused.
extern LOGPEN PalettePens[kPaletteCount];
extern LOGBRUSH PaletteBrushes[kPaletteCount];
// The pen and brush the selectors below created last; only these can be
// released, so a routine that nests a palette pen inside another keeps
// CurrentPen aside and puts it back after its own RestorePen.
extern HPEN CurrentPen;
extern HBRUSH CurrentBrush;

// The COLORREF of a palette id (see PaletteColorValue).
COLORREF GetPaletteColor(int id);
// Creates the pen of an id (Black's for any id outside the palette), keeps it
// in CurrentPen, selects it and returns the pen it replaced; keep is set 0
// (1 while a paint's GdiPaintCache holds the pen, which must not be deleted).
HPEN SelectPalettePen(HDC dc, int id, int* keep);
// Selects the old pen back and, unless keep is set, deletes CurrentPen.
void RestorePen(HDC dc, HPEN oldPen, int keep);
// Selects the brush of an id: a solid brush for the colours (kept in
// CurrentBrush, stock 0, or 1 while a paint's GdiPaintCache holds it), a stock brush for White to Black, hollow for 25 and
// Black for anything else (stock 1). Returns the brush it replaced.
HBRUSH SelectPaletteBrush(HDC dc, int id, int* stock);
// Selects the old brush back and, unless stock is set, deletes CurrentBrush.
void RestoreBrush(HDC dc, HBRUSH oldBrush, int stock);
// A rectangle outlined and filled in one palette colour.
void DrawPaletteRect(HDC dc, int left, int top, int right, int bottom, int id);
// 7 sets the raster operation NOTXORPEN, 13 COPYPEN; other codes change
// nothing and give -1, else the previous raster operation.
int SetDrawMode(HDC dc, int mode);
// The circuit window's DC mapped to the zoom (unless a metafile is being
// drawn); the caller releases it with ReleaseDC. Null when the window has
// no DC.
HDC GetZoomDC(HWND window, HDC* dc);
// The mouse position in the window's zoomed logical units.
void GetCursorLogical(HWND window, POINT* point);

// Gives every palette pen the width and returns the width the Red pen had.
int SetPenWidth(int width);
// Start-up: the palette pens of a colour display (solid, coloured) or of a
// monochrome one (black, told apart by their styles; White stays white).
void SetPalettePens(int colorDisplay);
// Start-up, once the windows exist: White and Black solid on every display,
// every pen PenWidth wide, the solid brushes in their pens' colours.
void FinishPalettePens();

// ---- Small timing and cursor utilities of the editor -------------------
// Busy-waits, taking no messages, until the tick count has advanced by ms;
// returns the tick count reached (at once for a negative wait).
DWORD DelayMs(int ms);
// The hidden-pointer cursor of a drag, with the pointer hidden.
void HideCursor();
// The current tool's cursor, shown again.
void ShowToolCursor();
