/*
 * Walks a chain of symbol records and turns each figure into a shape with absolute points and
 * resolved colours, which it hands to the run's sink. DrawPrimitiveRun steps through the chain,
 * DrawOne prepares one figure, and CollectCurvePoints joins the records of a longer curve. The
 * run's current colour links the steps: choosing a pen may change it, and fills read it
 * afterwards, so records must be handled in chain order.
 */
#include "editor/symbol_primitives.h"

#include <cstdlib>

#include "editor/editor_state.h"
#include "model/drawing_seam.h"
#include "model/palette.h"

int ColourOfCode(int code, const SymbolColours& colours)
{
    switch (code) {
    case 0: return ElementColor(kElemCircuitBkgnd);
    case 1: return ElementColor(kElemDevice);
    case 2: return colours.Device;
    case 3: return colours.KeyCap;
    case 4: return ElementColor(kElemGate);
    case 5: return ElementColor(kElemSymbol);
    case 6: return ElementColor(kElemInstrument);
    case 7: return ElementColor(kElemMacro);
    case 8: return ElementColor(kElemAsciiDisp);
    case 100: return ElementColor(kElemLow);
    case 101: return ElementColor(kElemHigh);
    case 102: return ElementColor(kElemSelect);
    case 103: return ElementColor(kElemObject);
    case 104: return ElementColor(kElemPin);
    case 105: return ElementColor(kElemDot);
    case 106: return ElementColor(kElemWire);
    default:
        // White passes in either mode; other palette ids need colour drawing, and whatever is left
        // becomes black.
        if (code == kPaletteWhite || (IsPaletteId(code) && DrawInColor)) return code;
        return kPaletteBlack;
    }
}

namespace {

bool IsCurveKind(int kind)
{
    return kind == kPrimPolygon || kind == kPrimPolyline;
}

int RecordPointCount(const SymbolPrimitive* p)
{
    // The sign only marks a continuation, so -3 means three points. A record has room for four,
    // which caps the result, and the wider type can hold the magnitude of the smallest int.
    const long long n = std::llabs(static_cast<long long>(p->Count));
    return n > 4 ? 4 : static_cast<int>(n);
}

bool TakesFill(int kind)
{
    return kind == kPrimEllipse || kind == kPrimRectangle || kind == kPrimRoundRect ||
           kind == kPrimPolygon;
}

// Background and highlight pens return early and leave Current alone, so later fills keep the
// colour set before, or the one the caller started with.
int PenColourOf(PrimitiveRun* run, const SymbolPrimitive* p)
{
    if (p->Color == 0 || run->Mode == kDrawErase) return ElementColor(kElemCircuitBkgnd);
    if (run->Mode == kDrawHighlight) return ElementColor(kElemSelect);
    run->Current = ColourOfCode(int(uint32_t(p->Color) & kColorCodeMask), run->Colours);
    return run->Current;
}

// Relies on PenColourOf having run for the same record. An unfilled shape still gets a background
// brush, which covers what lies under it.
int FillColourOf(const PrimitiveRun* run, const SymbolPrimitive* p)
{
    const uint32_t word = uint32_t(p->Color);
    if ((word & kColorFilled) || ((word & kColorFilledWhenLit) && run->Colours.Lit)) return run->Current;
    return ElementColor(kElemCircuitBkgnd);
}

int FloodColourOf(const PrimitiveRun* run)
{
    switch (run->Mode) {
    case kDrawNormal:
    case kDrawLit: return run->Current;
    case kDrawUnlit: return ElementColor(kElemCircuitBkgnd);
    // Other modes have no flood colour; DrawOne turns the -1 into a shape that is not drawn.
    default: return -1;
    }
}

// Draws one record (a figure with its continuations) and returns the last
// record it consumed.
const SymbolPrimitive* DrawOne(PrimitiveRun* run, const SymbolPrimitive* p, int* remaining)
{
    // The points live only for this call, so a sink that wants to keep them must copy them.
    XY32 points[kCurvePointMax];
    PrimitiveShape shape{};
    shape.Record = p;
    shape.Kind = p->Kind;
    // The pen comes first because it updates the current colour that the brush may take.
    shape.PenColour = PenColourOf(run, p);
    shape.BrushColour = TakesFill(p->Kind) ? FillColourOf(run, p) : -1;
    shape.Points = points;
    shape.Draw = true;
    const SymbolPrimitive* last = p;
    switch (p->Kind) {
    case kPrimLine:
    case kPrimEllipse:
    case kPrimRectangle:
    case kPrimRoundRect:
    case kPrimArc:
    case kPrimFloodFill: {
        // An arc uses two box corners and two end points, a flood fill just its start point.
        const int n = p->Kind == kPrimArc ? 4 : p->Kind == kPrimFloodFill ? 1 : 2;
        for (int i = 0; i < n; ++i) points[i] = {run->X + p->Points[i].x, run->Y + p->Points[i].y};
        shape.PointCount = n;
        if (p->Kind == kPrimRoundRect) {
            // The third point is a size, not a position, so the origin is not added.
            shape.CornerWidth = p->Points[2].x;
            shape.CornerHeight = p->Points[2].y;
        }
        if (p->Kind == kPrimRectangle && p->Color == 0) shape.Draw = false;
        if (p->Kind == kPrimFloodFill) {
            shape.BrushColour = FloodColourOf(run);
            shape.Draw = shape.BrushColour >= 0;
        }
        break;
    }
    case kPrimPolygon:
    case kPrimPolyline:
        last = CollectCurvePoints(p, points, remaining, &shape.PointCount, run->X, run->Y);
        break;
    default:
        shape.Draw = false;
        break;
    }
    // Undrawn records reach the sink too, since they still select a pen.
    run->Sink.Shape(run->Sink.Context, shape);
    return last;
}

}  // namespace

const SymbolPrimitive* CollectCurvePoints(const SymbolPrimitive* first, XY32* points,
                                          int* remaining, int* pointCount, int x, int y)
{
    int count = 0;
    const SymbolPrimitive* p = first;
    for (;;) {
        if (count < kCurvePointLimit) {
            // All four points are copied, but count moves only past the used ones, so the next
            // record overwrites the rest. The highest count let in is 507, which ends at 511 at
            // most and stays inside the buffer.
            for (int i = 0; i < 4; ++i) points[count + i] = {x + p->Points[i].x, y + p->Points[i].y};
            count += RecordPointCount(p);
        }
        const SymbolPrimitive* next = p->Next;
        // The remaining count still includes the current record, so a continuation needs at least
        // 2. A count of zero or more starts a new figure.
        if (*remaining < 2 || !next || next->Count >= 0 || !IsCurveKind(next->Kind)) break;
        p = next;
        // Records past the point limit are still consumed, which keeps them from being drawn as
        // figures of their own.
        --*remaining;
    }
    *pointCount = count;
    return p;
}

void DrawPrimitiveRun(PrimitiveRun* run, const SymbolPrimitive* first, int count)
{
    const bool toControl = count < 0;
    // Drawing up to the first control record needs no count of its own: a
    // figure never continues over one.
    int remaining = toControl ? 1 << 30 : count;
    // The loop pays for a figure's first record; its continuations were already deducted while
    // they were gathered.
    for (const SymbolPrimitive* p = first; p && remaining > 0; --remaining) {
        if (toControl && p->Kind == kPrimControl) break;
        p = DrawOne(run, p, &remaining)->Next;
    }
}
