/*
 * Draws prepared symbol shapes and label text on a Windows device context, applying the symbol's
 * current rotation and mirroring on the way. DcShapeSink connects a run of primitives to
 * DrawShape, which selects pen and brush and passes the points to the matching Symbol function.
 * The pen and brush state stays in the DcShapeDrawing from shape to shape, so ReleaseShapePens has
 * to follow the run while the context is still valid. Rotation and mirroring come from shared
 * state and must be set before drawing.
 */
#include "editor/symbol_primitives_win.h"

#include <optional>

#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/gdi_cache_win.h"
#include "editor/palette_pens_win.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"
#include "model/symbol_bounds.h"

namespace {

// Mirroring can exchange the left and right edges, so they are put back in ascending order.
void OrderX(int* x1, int* x2)
{
    if (*x1 > *x2) {
        const int t = *x1;
        *x1 = *x2;
        *x2 = t;
    }
}

// Rotation comes before mirroring here, in TurnBox and in SymbolText; another order would put the
// parts of a quarter-turned symbol in different places.
void TurnAndMirror(int* x, int* y)
{
    RotatePoint(x, y);
    MirrorX(x);
}

void TurnBox(int* x1, int* y1, int* x2, int* y2)
{
    RotateTwoPoints(x1, y1, x2, y2);
    MirrorTwoX(x1, x2);
    OrderX(x1, x2);
}

}  // namespace

void SymbolLine(HDC dc, int x1, int y1, int x2, int y2)
{
    TurnAndMirror(&x1, &y1);
    TurnAndMirror(&x2, &y2);
    MoveToEx(dc, x1, y1, nullptr);
    // LineTo leaves out the end pixel itself.
    LineTo(dc, x2, y2);
}

void SymbolFloodFill(HDC dc, int x, int y, COLORREF border)
{
    TurnAndMirror(&x, &y);
    // The brush now selected spreads from the point until it meets the border colour, so the
    // outline must already be drawn.
    FloodFill(dc, x, y, border);
}

void SymbolRect(HDC dc, int x1, int y1, int x2, int y2)
{
    TurnBox(&x1, &y1, &x2, &y2);
    Rectangle(dc, x1, y1, x2, y2);
}

void SymbolRoundRect(HDC dc, int x1, int y1, int x2, int y2, int w, int h)
{
    TurnBox(&x1, &y1, &x2, &y2);
    // A quarter turn exchanges the box's width and height, so the corner ellipse has to turn with
    // it.
    if (SymbolRotation == 90 || SymbolRotation == 270) {
        const int t = w;
        w = h;
        h = t;
    }
    RoundRect(dc, x1, y1, x2, y2, w, h);
}

void SymbolEllipse(HDC dc, int x1, int y1, int x2, int y2)
{
    TurnBox(&x1, &y1, &x2, &y2);
    Ellipse(dc, x1, y1, x2, y2);
}

void SymbolArc(HDC dc, int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey)
{
    TurnBox(&x1, &y1, &x2, &y2);
    // The end points only give directions from the centre of the box and need not lie on the
    // ellipse, so they are turned singly and not reordered.
    TurnAndMirror(&sx, &sy);
    TurnAndMirror(&ex, &ey);
    // A mirror image runs the other way round: swapping the ends keeps the
    // counter-clockwise sweep over the same part of the ellipse.
    if (SymbolMirror) {
        int t = sx;
        sx = ex, ex = t;
        t = sy;
        sy = ey, ey = t;
    }
    Arc(dc, x1, y1, x2, y2, sx, sy, ex, ey);
}

void SymbolPolygon(HDC dc, const XY32* points, int count, bool closed)
{
    POINT turned[kCurvePointMax];
    // Limits the copy to the local array; a count of zero or less draws nothing.
    if (count > kCurvePointMax) count = kCurvePointMax;
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        int x = points[i].x, y = points[i].y;
        TurnAndMirror(&x, &y);
        turned[i] = {x, y};
    }
    // Polygon joins the last point to the first and fills the inside with the brush, while
    // Polyline does neither.
    if (closed)
        Polygon(dc, turned, count);
    else
        Polyline(dc, turned, count);
}

// When measuring on screen is asked for and the circuit window exists, the width comes from that
// window with the unturned label font, not from the given context and font. Without a context the
// width is 0.
int LabelTextWidth(HDC dc, const LOGFONTA& font, const char* text, int length)
{
    HDC measureDc = dc;
    const LOGFONTA* measureFont = &font;
    // Declared outside the block so that the window's context lasts until the measuring is done.
    std::optional<WindowDc> screen;
    if (MeasureTextOnScreen && CircuitWindow) {
        screen.emplace(CircuitWindow);
        measureDc = screen->Get();
        measureFont = &LabelFont0;
    }
    SIZE size{0, 0};
    if (measureDc) {
        DrawingFont f(*measureFont);
        // Declared after the font, so it is destroyed first, before the font object goes.
        SelectedObject selected(measureDc, f.Get());
        if (IsWin32s)
            GetTextExtentPointA(measureDc, text, length, &size);
        else
            GetTextExtentPoint32A(measureDc, text, length, &size);
    }
    return size.cx;
}

// Letters are not mirrored, so the text stays readable: only its anchor is mirrored, and the start
// is then moved by the text's width.
void SymbolText(HDC dc, int x, int y, const char* text, int length)
{
    RotatePoint(&x, &y);
    const LOGFONTA* font = &LabelFont0;
    switch (SymbolRotation) {
    // Mirroring exchanges the two upright directions, so the fonts for 90 and 270 trade places.
    case 90: font = SymbolMirror ? &LabelFont270 : &LabelFont90; break;
    case 180: font = &LabelFont180; break;
    case 270: font = SymbolMirror ? &LabelFont90 : &LabelFont270; break;
    default: break;
    }
    if (SymbolMirror) {
        MirrorX(&x);
        const int w = LabelTextWidth(dc, *font, text, length);
        switch (SymbolRotation) {
        case 90: y -= w; break;
        case 180: x += w; break;
        case 270: y += w; break;
        // Text 30 wide whose anchor mirrors to x = -10 starts at -40, so it ends where the
        // mirrored anchor lies.
        default: x -= w; break;
        }
    }
    DrawingFont f(*font);
    SelectedObject selected(dc, f.Get());
    TextOutA(dc, x, y, text, length);
}

namespace {

void SelectShapePen(DcShapeDrawing* d, int colour)
{
    // The previous choice is undone before the next, so each selection has one matching restore
    // and OldPen and Keep describe the pen now selected.
    if (d->PenSelected) RestorePen(d->Dc, d->OldPen, d->Keep);
    d->OldPen = SelectPalettePen(d->Dc, colour, &d->Keep);
    d->PenSelected = true;
}

void SelectShapeBrush(DcShapeDrawing* d, int colour)
{
    if (d->BrushSelected) RestoreBrush(d->Dc, d->OldBrush, d->Stock);
    d->OldBrush = SelectPaletteBrush(d->Dc, colour, &d->Stock);
    d->BrushSelected = true;
}

void DrawShape(void* context, const PrimitiveShape& s)
{
    DcShapeDrawing* d = static_cast<DcShapeDrawing*>(context);
    // The pen is selected even for a record that draws nothing. The brush changes only for a drawn
    // shape that has one; otherwise the earlier brush stays selected.
    SelectShapePen(d, s.PenColour);
    if (s.BrushColour >= 0 && s.Draw) SelectShapeBrush(d, s.BrushColour);
    if (!s.Draw) return;
    const XY32* p = s.Points;
    switch (s.Kind) {
    case kPrimLine: SymbolLine(d->Dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
    // The fill stops at black whatever pen colour the record has.
    case kPrimFloodFill: SymbolFloodFill(d->Dc, p[0].x, p[0].y, GetPaletteColor(kPaletteBlack)); break;
    case kPrimEllipse: SymbolEllipse(d->Dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case kPrimRectangle: SymbolRect(d->Dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
    case kPrimRoundRect:
        SymbolRoundRect(d->Dc, p[0].x, p[0].y, p[1].x, p[1].y, s.CornerWidth, s.CornerHeight);
        break;
    case kPrimArc:
        SymbolArc(d->Dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
        break;
    case kPrimPolygon: SymbolPolygon(d->Dc, p, s.PointCount, true); break;
    case kPrimPolyline: SymbolPolygon(d->Dc, p, s.PointCount, false); break;
    default: break;
    }
}

}  // namespace

// The sink keeps only the pointer, so the drawing must outlive the run, and both of its selected
// flags must be false at the start.
PrimitiveSink DcShapeSink(DcShapeDrawing* drawing)
{
    return PrimitiveSink{drawing, DrawShape};
}

void ReleaseShapePens(DcShapeDrawing* d)
{
    if (d->PenSelected) RestorePen(d->Dc, d->OldPen, d->Keep);
    if (d->BrushSelected) RestoreBrush(d->Dc, d->OldBrush, d->Stock);
    // With the flags cleared a second call does nothing, and the same drawing can serve another
    // run.
    d->PenSelected = d->BrushSelected = false;
}
