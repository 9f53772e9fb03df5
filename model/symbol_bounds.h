// Where a symbol lies and how it is turned: the bounding rectangle of a
// device or bare library symbol, the centre it turns about, and the point
// geometry of its eight orientations. Window-free.
#pragma once
#include "model/geometry.h"

struct ObjList;
struct ObjLib;
struct SymbolPrimitive;

// The empty rectangle that any union replaces.
constexpr int kEmptyBoundsExtent = 32700;
Rect32 EmptyBounds();
// Whether bounds are still that empty rectangle: nothing was measured.
bool IsEmptyBounds(const Rect32& bounds);

// Fills result with the symbol's bounds and sets SymbolRotation,
// SymbolMirror, SymbolCentreX and SymbolCentreY. The device may be null (a
// bare symbol, turned by PlaceOrientation); x, y is the symbol origin. A
// symbol without shapes or pins keeps the empty rectangle (plus its texts)
// and turns about its origin.
void GetSymbolBounds(const ObjList* device, const ObjLib* entry, int x, int y, Rect32* result,
                     int withTexts, int scrolled, int arcsAsBoxes, int withPins);
// The bounding box of an arc primitive drawn at x, y.
void ArcBounds(const SymbolPrimitive* arc, int x, int y, Rect32* result);
// Turns a reversed rectangle around (both axes at once) and widens bounds to
// include it.
void UnionNormalisedRect(Rect32 rect, Rect32* bounds);
// Widens bounds by a device text rectangle placed at the device (less the
// scroll origin when scrolled).
void UnionTextRect(const ObjList* device, const Rect32* text, Rect32* bounds, int scrolled);

// ---- Turning and mirroring about the current symbol centre --------------
// A point turned by SymbolRotation (90: a point right of the centre goes
// above it); other angles leave it.
void RotatePoint(int* x, int* y);
// Both corners turned and re-paired so that left <= right and top <= bottom
// again for a proper rectangle.
void RotateRect(Rect32* rect);
void RotateTwoPoints(int* x1, int* y1, int* x2, int* y2);
// x reflected about the vertical line through the centre while SymbolMirror
// is set; mirroring always follows turning.
void MirrorX(int* x);
void MirrorTwoX(int* x1, int* x2);

inline int MinInt(int a, int b) { return a < b ? a : b; }
inline int MaxInt(int a, int b) { return a > b ? a : b; }
