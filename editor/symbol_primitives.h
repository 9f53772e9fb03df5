// The primitives of a symbol (lines, fills, rectangles, ellipses, rounded
// rectangles, polygons, arcs, polylines) and how one run of them is drawn:
// which pen and brush colour each takes and which points it uses. The
// choices are made here, window-free; a drawing back end (symbol_primitives_
// win.h on a device context, or a test recorder) draws the shapes.
#pragma once
#include <cstdint>

#include "model/records.h"

// The curve buffer of one polygon or polyline figure.
constexpr int kCurvePointMax = 512;
// No record's points are appended once this many are gathered.
constexpr int kCurvePointLimit = 508;

// The colours one symbol is drawn with.
struct SymbolColours {
    int Default;  // the first current colour (Device, Select or background)
    int Device;   // colour code 2
    int KeyCap;   // colour code 3
    bool Lit;     // shapes filled while lit take their colour
};

// The palette id of a colour code; element codes read ElementColors.
int ColourOfCode(int code, const SymbolColours& colours);

// One shape ready to draw: absolute points (the symbol origin added), not
// yet turned or mirrored.
struct PrimitiveShape {
    const SymbolPrimitive* Record;
    int Kind;
    int PenColour;
    int BrushColour;   // -1: no brush for this shape
    bool Draw;         // false: the record only selects its pen
    XY32* Points;
    int PointCount;
    int CornerWidth, CornerHeight;  // a rounded rectangle's corner ellipse
};

// What draws the shapes of a run.
struct PrimitiveSink {
    void* Context;
    void (*Shape)(void* context, const PrimitiveShape& shape);
};

// Gathers one polygon or polyline figure from first and the records that
// continue it (negative counts of kind 10 or 20) into points (512), at most
// 511 points; each record holds 0 to 4 points. remaining is the caller's
// count of records still to draw, lowered for each continuation taken.
// Returns the last record consumed and writes the point count.
const SymbolPrimitive* CollectCurvePoints(const SymbolPrimitive* first, XY32* points,
                                          int* remaining, int* pointCount, int x, int y);

// The state of one symbol's drawing: the mode, its colours and the current
// colour that fills take, carried from one primitive to the next.
struct PrimitiveRun {
    int Mode;
    int X, Y;
    SymbolColours Colours;
    int Current;
    PrimitiveSink Sink;
};

// Draws count records from first (a figure's continuations counting one
// each); a negative count draws up to the chain's first control record.
void DrawPrimitiveRun(PrimitiveRun* run, const SymbolPrimitive* first, int count);
