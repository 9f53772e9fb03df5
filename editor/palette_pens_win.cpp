/*
 * Holds one pen record and one brush record per palette colour and turns them into GDI objects on
 * demand. SetPalettePens and then FinishPalettePens fill the records at start-up, though usable
 * colour values are there from static initialisation. A Select function leaves its new object in
 * CurrentPen or CurrentBrush and returns the replaced one with a flag, and both must go to the
 * matching Restore function, which decides by the flag whether to delete. The rest maps a window's
 * DC to the zoom, reads the pointer in that mapping, and handles waits and cursors.
 */
#include "editor/palette_pens_win.h"

#include "digital/sim_host.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/gdi_cache_win.h"
#include "model/circuit_settings.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"

namespace {

LOGPEN ColourPen(int id)
{
    // The id is not checked here, so callers pass palette ids only; id 12 reads entry 2.
    const PaletteEntry& e = PaletteTable[id - kFirstPaletteId];
    return LOGPEN{PS_SOLID, POINT{1, 0}, RGB(e.Red, e.Green, e.Blue)};
}

LOGBRUSH ColourBrush(int id)
{
    const PaletteEntry& e = PaletteTable[id - kFirstPaletteId];
    return LOGBRUSH{BS_SOLID, RGB(e.Red, e.Green, e.Blue), 0};
}

int StockBrushOf(int id)
{
    switch (id) {
    case kPaletteWhite: return WHITE_BRUSH;
    case kPaletteGray: return GRAY_BRUSH;
    case kPaletteLtGray: return LTGRAY_BRUSH;
    case kPaletteDkGray: return DKGRAY_BRUSH;
    case kPaletteHollow: return NULL_BRUSH;
    default: return BLACK_BRUSH;
    }
}

bool HasSolidBrush(int id)
{
    // The range test comes first because the id then indexes the table.
    return IsPaletteId(id) && !PaletteTable[id - kFirstPaletteId].StockBrush;
}

void CopyPenColoursToBrushes()
{
    // Stock entries are skipped, as their records are not read. After a monochrome SetPalettePens
    // the copied colour is black.
    for (int i = 0; i < kPaletteCount; ++i)
        if (!PaletteTable[i].StockBrush)
            PaletteBrushes[i] = LOGBRUSH{BS_SOLID, PalettePens[i].lopnColor, 0};
}

}  // namespace

// Until start-up sets them by the display, the pens are those of a colour
// display, so drawing works before and without the start-up.
LOGPEN PalettePens[kPaletteCount] = {
    ColourPen(10), ColourPen(11), ColourPen(12), ColourPen(13), ColourPen(14),
    ColourPen(15), ColourPen(16), ColourPen(17), ColourPen(18), ColourPen(19),
    ColourPen(20), ColourPen(21), ColourPen(22), ColourPen(23), ColourPen(24),
};
LOGBRUSH PaletteBrushes[kPaletteCount] = {
    ColourBrush(10), ColourBrush(11), ColourBrush(12), ColourBrush(13), ColourBrush(14),
    ColourBrush(15), ColourBrush(16), ColourBrush(17), ColourBrush(18), ColourBrush(19),
    ColourBrush(20), ColourBrush(21), ColourBrush(22), ColourBrush(23), ColourBrush(24),
};
HPEN CurrentPen = nullptr;
HBRUSH CurrentBrush = nullptr;

COLORREF GetPaletteColor(int id)
{
    // Ids outside the palette must leave here, before the id is used as an index below.
    if (!IsPaletteId(id) || id == kPaletteBlack) return 0;
    if (!IsColorDisplay) return id == kPaletteWhite ? 1 : 0;
    return PalettePens[id - kFirstPaletteId].lopnColor;
}

HPEN SelectPalettePen(HDC dc, int id, int* keep)
{
    // An id outside the palette becomes Black's, which keeps the index within the records.
    const LOGPEN& record = PalettePens[(IsPaletteId(id) ? id : kPaletteBlack) - kFirstPaletteId];
    CurrentPen = AcquireDrawingPen(record, keep);
    // If no pen could be made, CurrentPen is null and the stock black pen is drawn with;
    // RestorePen then finds nothing to delete.
    return static_cast<HPEN>(SelectObject(dc, CurrentPen ? CurrentPen : GetStockObject(BLACK_PEN)));
}

void RestorePen(HDC dc, HPEN oldPen, int keep)
{
    // The old pen goes back first, because GDI will not delete a pen that is still selected.
    SelectObject(dc, oldPen);
    if (!keep && CurrentPen) {
        DeleteGdiObject(CurrentPen);
        // Cleared so that a second RestorePen cannot delete the same handle again.
        CurrentPen = nullptr;
    }
}

HBRUSH SelectPaletteBrush(HDC dc, int id, int* stock)
{
    HGDIOBJ brush;
    if (HasSolidBrush(id)) {
        CurrentBrush = AcquireDrawingBrush(PaletteBrushes[id - kFirstPaletteId], stock);
        brush = CurrentBrush;
        if (!brush) {
            // The fallback is a stock object, so the flag is set to 1 to keep RestoreBrush from
            // deleting anything.
            brush = GetStockObject(BLACK_BRUSH);
            *stock = 1;
        }
    } else {
        brush = GetStockObject(StockBrushOf(id));
        *stock = 1;
    }
    return static_cast<HBRUSH>(SelectObject(dc, brush));
}

void RestoreBrush(HDC dc, HBRUSH oldBrush, int stock)
{
    SelectObject(dc, oldBrush);
    if (!stock && CurrentBrush) {
        DeleteGdiObject(CurrentBrush);
        CurrentBrush = nullptr;
    }
}

void DrawPaletteRect(HDC dc, int left, int top, int right, int bottom, int id)
{
    int keep, stock;
    HPEN oldPen = SelectPalettePen(dc, id, &keep);
    HBRUSH oldBrush = SelectPaletteBrush(dc, id, &stock);
    Rectangle(dc, left, top, right, bottom);
    // Pen and brush live in separate variables, so the two selections may overlap here without
    // disturbing each other.
    RestoreBrush(dc, oldBrush, stock);
    RestorePen(dc, oldPen, keep);
}

int SetDrawMode(HDC dc, int mode)
{
    switch (mode) {
    // Drawing the same shape twice with NOTXORPEN brings the old pixels back, which the drag
    // outlines rely on; COPYPEN simply overwrites.
    case 7: return SetROP2(dc, R2_NOTXORPEN);
    case 13: return SetROP2(dc, R2_COPYPEN);
    default: return -1;
    }
}

HDC GetZoomDC(HWND window, HDC* dc)
{
    *dc = GetDC(window);
    if (*dc && !DrawingToMetafile) {
        // The mapping mode must be set before the extents, and in isotropic mode the window extent
        // before the viewport's. 100 logical units become ZoomPercent pixels: at 200, logical 10
        // is drawn at pixel 20.
        SetMapMode(*dc, MM_ISOTROPIC);
        SetWindowExtEx(*dc, 100, 100, nullptr);
        SetViewportExtEx(*dc, ZoomPercent, ZoomPercent, nullptr);
    }
    return *dc;
}

void GetCursorLogical(HWND window, POINT* point)
{
    GetCursorPos(point);
    ScreenToClient(window, point);
    HDC dc;
    // Without a DC the point stays in unzoomed client pixels.
    if (GetZoomDC(window, &dc)) {
        DPtoLP(dc, point, 1);
        ReleaseDC(window, dc);
    }
}

int SetPenWidth(int width)
{
    const int previous = PalettePens[kPaletteRed - kFirstPaletteId].lopnWidth.x;
    for (LOGPEN& pen : PalettePens) pen.lopnWidth.x = width;
    return previous;
}

void SetPalettePens(int colorDisplay)
{
    for (int i = 0; i < kPaletteCount; ++i) {
        const int id = kFirstPaletteId + i;
        // The width is carried over because both branches build a record of width 1; a pen 3 wide
        // stays 3 wide.
        const int width = PalettePens[i].lopnWidth.x;
        if (colorDisplay) {
            PalettePens[i] = ColourPen(id);
        } else {
            const COLORREF colour = id == kPaletteWhite ? RGB(255, 255, 255) : RGB(0, 0, 0);
            PalettePens[i] = LOGPEN{UINT(PaletteTable[i].MonoStyle), POINT{1, 0}, colour};
        }
        PalettePens[i].lopnWidth.x = width;
    }
}

void FinishPalettePens()
{
    PalettePens[kPaletteWhite - kFirstPaletteId] =
        LOGPEN{PS_SOLID, POINT{1, 0}, RGB(255, 255, 255)};
    PalettePens[kPaletteBlack - kFirstPaletteId] = LOGPEN{PS_SOLID, POINT{1, 0}, RGB(0, 0, 0)};
    // This has to follow the two records above, which start at width 1. The brushes come last
    // because they copy the final pen colours.
    SetPenWidth(PenWidth);
    CopyPenColoursToBrushes();
}

DWORD DelayMs(int ms)
{
    const DWORD start = GetTickCount();
    DWORD now = start;
    // A negative wait must leave before the loop: cast to DWORD, -1 would be over four billion
    // milliseconds.
    if (ms <= 0) return now;
    while (TicksSince(start, now) < DWORD(ms)) now = GetTickCount();
    return now;
}

void HideCursor()
{
    constexpr int kHiddenPointerCursor = 12;
    SetCursor(ToolCursors[kHiddenPointerCursor - kFirstToolCursor]);
    // ShowCursor changes a counter and the pointer shows while it is 0 or more, so this repeats
    // until it is negative, however often it was shown before.
    while (ShowCursor(FALSE) >= 0) {
    }
}

void ShowToolCursor()
{
    SetCursor(CurrentCursor);
    while (ShowCursor(TRUE) < 0) {
    }
}
