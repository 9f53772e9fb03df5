/*
 * Works out the rectangle a symbol covers at a position, with its pins and texts if wanted, and
 * supplies the turning and mirroring the bounds need. GetSymbolBounds starts from an inside-out
 * rectangle, widens it by each shape and pin, turns the result about its centre, mirrors it where
 * needed and adds the texts last. The centre, angle and mirror flag are shared globals:
 * GetSymbolBounds sets them, and the point and rectangle helpers at the end read them, so those
 * helpers give results for the symbol measured last.
 */
#include "model/symbol_bounds.h"

#include <cstdlib>

#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/picture_layout.h"
#include "model/pin_geometry.h"

namespace {

void Swap(int32_t* a, int32_t* b)
{
    const int32_t t = *a;
    *a = *b;
    *b = t;
}

// The number of points a curve record holds: its count's absolute value,
// never more than the four a record has.
int CurvePointCount(const SymbolPrimitive* p)
{
    // The count is widened first because the absolute value of the lowest 32-bit number does not
    // fit in 32 bits.
    const long long n = std::llabs(static_cast<long long>(p->Count));
    return n > 4 ? 4 : static_cast<int>(n);
}

// Adds the unturned shapes, moved by x and y. Kinds without a case here, such as a flood fill, add
// nothing.
void AddShapes(const ObjLib* entry, int x, int y, int arcsAsBoxes, Rect32* bounds)
{
    for (const SymbolPrimitive* p = entry->Primitives; p; p = p->Next) {
        const XY32* pt = p->Points;
        switch (p->Kind) {
        case kPrimLine:
        case kPrimEllipse:
            UnionNormalisedRect({x + pt[0].x, y + pt[0].y, x + pt[1].x, y + pt[1].y}, bounds);
            break;
        case kPrimRectangle:
        case kPrimRoundRect:
            // The second corner counts one unit further right and down: points 0,0 and 10,5 reach
            // to 11,6.
            UnionNormalisedRect({x + pt[0].x, y + pt[0].y, x + pt[1].x + 1, y + pt[1].y + 1}, bounds);
            break;
        case kPrimPolygon:
        case kPrimPolyline: {
            // Each record of a figure adds the box of its own points, so the
            // union is the box of the whole figure.
            const int n = CurvePointCount(p);
            // A record without points must be left out, or its unused first point would stretch
            // the bounds.
            if (n == 0) break;
            Rect32 box{x + pt[0].x, y + pt[0].y, x + pt[0].x, y + pt[0].y};
            for (int i = 1; i < n; ++i) {
                box.left = MinInt(box.left, x + pt[i].x);
                box.right = MaxInt(box.right, x + pt[i].x);
                box.top = MinInt(box.top, y + pt[i].y);
                box.bottom = MaxInt(box.bottom, y + pt[i].y);
            }
            UnionNormalisedRect(box, bounds);
            break;
        }
        case kPrimArc:
            // The caller chooses between the arc's whole box and just the part its sweep reaches.
            if (arcsAsBoxes) {
                UnionNormalisedRect({x + pt[0].x, y + pt[0].y, x + pt[1].x, y + pt[1].y}, bounds);
            } else {
                Rect32 arc;
                ArcBounds(p, x, y, &arc);
                UnionNormalisedRect(arc, bounds);
            }
            break;
        default:
            break;
        }
    }
}

void AddPins(const ObjLib* entry, int x, int y, Rect32* bounds)
{
    // Slot 0 is passed over although PinCount includes it: a count of 3 gives pins 1 and 2.
    for (int i = 1; i < entry->PinCount && entry->Pins; ++i) {
        const PinRecord& pin = entry->Pins[i];
        // An 'n' ends the walk, so pins after it do not count either.
        if (pin.Direction == 'n') break;
        PinShape shape;
        // A pin drawn with a line adds both ends of it; an 'x' pin, or one without a line, adds
        // just its own point.
        if (pin.Direction != 'x' && GetPinShape(pin, 0, 0, 0, &shape) && shape.HasLine)
            UnionNormalisedRect({x + shape.LineStart.x, y + shape.LineStart.y, x + shape.LineEnd.x,
                                 y + shape.LineEnd.y},
                                bounds);
        else
            UnionNormalisedRect({x + pin.X, y + pin.Y, x + pin.X, y + pin.Y}, bounds);
    }
}

void SetCentre(const Rect32& r)
{
    // The half is rounded down, so sides at 0 and 5 give a centre of 2.
    SymbolCentreX = r.left + std::abs(r.right - r.left) / 2;
    SymbolCentreY = r.top + std::abs(r.bottom - r.top) / 2;
}

// A test point with a nonzero state word 10 turns about its own position instead of the symbol's
// centre. A device that holds fewer words reads as 0 here and turns the usual way.
bool ProbePointTurnsAboutItself(const ObjList* device)
{
    return device && device->Kind == kKindTestPoint && StateWord(device, 10) != 0;
}

// A device text counts when its option says so for every device, or the
// device's own flag shows it, unless the option hides all of them.
bool TextCounts(int32_t offset, int hide, int show, uint32_t flags, uint32_t flag)
{
    return offset != 0 && !hide && (show || (flags & flag));
}

void AddDeviceTexts(const ObjList* d, int scrolled, Rect32* bounds)
{
    if (TextCounts(d->DescriptionText, HideDescriptions, ShowDescriptions, d->Flags,
                   kFlagDescriptionShown))
        UnionTextRect(d, &d->DescriptionRect, bounds, scrolled);
    if (TextCounts(d->DesignationText, HideDesignations, ShowDesignations, d->Flags,
                   kFlagDesignationShown))
        UnionTextRect(d, &d->DesignationRect, bounds, scrolled);
    if (TextCounts(d->LabelText, HideDeviceLabels, ShowDeviceLabels, d->Flags, kFlagLabelShown))
        UnionTextRect(d, &d->LabelRect, bounds, scrolled);
}

void PictureBounds(const ObjLib* entry, int x, int y, Rect32* bounds)
{
    int width = 0, height = 0;
    // A picture without a size leaves the bounds empty, which callers can tell with IsEmptyBounds.
    if (!PictureSize(entry, &width, &height)) return;
    UnionNormalisedRect({x, y, x + width, y + height}, bounds);
}

}  // namespace

// The sides are inside out, left and top at the far positive end and right and bottom at the far
// negative one, so the first union replaces all four as long as coordinates stay within the
// extent.
Rect32 EmptyBounds()
{
    return {kEmptyBoundsExtent, kEmptyBoundsExtent, -kEmptyBoundsExtent, -kEmptyBoundsExtent};
}

bool IsEmptyBounds(const Rect32& b)
{
    return b.left == kEmptyBoundsExtent && b.top == kEmptyBoundsExtent &&
           b.right == -kEmptyBoundsExtent && b.bottom == -kEmptyBoundsExtent;
}

void UnionNormalisedRect(Rect32 rect, Rect32* bounds)
{
    if (rect.right < rect.left || rect.bottom < rect.top) {
        Swap(&rect.left, &rect.right);
        Swap(&rect.top, &rect.bottom);
    }
    bounds->left = MinInt(bounds->left, rect.left);
    bounds->top = MinInt(bounds->top, rect.top);
    bounds->right = MaxInt(bounds->right, rect.right);
    bounds->bottom = MaxInt(bounds->bottom, rect.bottom);
}

// A text rectangle is kept relative to its device. With scrolled set, the scroll position is taken
// off as well: a device at X 100, scrolled by 30, with a text left of 5 gives 75.
void UnionTextRect(const ObjList* device, const Rect32* text, Rect32* bounds, int scrolled)
{
    const int dx = device->X - (scrolled ? CircuitScrollX : 0);
    const int dy = device->Y - (scrolled ? CircuitScrollY : 0);
    bounds->left = MinInt(bounds->left, text->left + dx);
    bounds->top = MinInt(bounds->top, text->top + dy);
    bounds->right = MaxInt(bounds->right, text->right + dx);
    bounds->bottom = MaxInt(bounds->bottom, text->bottom + dy);
}

// Keeps two rectangles, the shapes alone and the shapes with pins. The turning centre comes from
// the one with pins even when the shapes alone are the answer, so both turn about the same point.
// Without a device the orientation is the one for placing a new part.
void GetSymbolBounds(const ObjList* device, const ObjLib* entry, int x, int y, Rect32* result,
                     int withTexts, int scrolled, int arcsAsBoxes, int withPins)
{
    *result = EmptyBounds();
    if (!entry) return;
    // A picture is never turned and gets no pins or texts; the shared centre, angle and mirror
    // flag keep their former values.
    if (entry->Kind == kKindPicture) {
        PictureBounds(entry, x, y, result);
        return;
    }
    AddShapes(entry, x, y, arcsAsBoxes, result);
    Rect32 shapes = *result;
    AddPins(entry, x, y, result);
    const uint32_t orientation = device ? device->Orientation : PlaceOrientation;
    SymbolRotation = int(orientation & kOrientationAngleMask);
    SymbolMirror = (orientation & kOrientationMirrored) ? 1 : 0;
    // Turning the empty rectangle would make a real-looking one out of it.
    if (IsEmptyBounds(*result)) {
        // Nothing was drawn, so the position itself becomes the centre for later turning.
        SymbolCentreX = x;
        SymbolCentreY = y;
        if (withTexts && device) AddDeviceTexts(device, scrolled, result);
        return;
    }
    SetCentre(*result);

    bool answerWithPins = false;
    // For such a test point the answer is the shapes alone, whatever withPins says.
    if (ProbePointTurnsAboutItself(device)) {
        SymbolCentreX = device->X - CircuitScrollX;
        SymbolCentreY = device->Y - CircuitScrollY;
        RotateRect(&shapes);
    } else {
        RotateRect(result);
        RotateRect(&shapes);
        // Turning can move the rounded centre, so it is taken again: 0,0,5,10 has its centre at
        // 2,5, turns by 90 into -3,2,7,7, and that has its centre at 2,4.
        SetCentre(*result);
        answerWithPins = withPins != 0;
    }
    if (!answerWithPins) {
        // Only the shapes need mirroring. The rectangle with pins lies centred on the mirror axis,
        // so a mirror would shift it by no more than the rounding. Shapes can lie off centre: with
        // the axis at 10, sides 4 and 12 become 16 and 8, and are put back in order as 8 and 16.
        if (SymbolMirror) {
            int left = 2 * SymbolCentreX - shapes.left;
            int right = 2 * SymbolCentreX - shapes.right;
            shapes.left = MinInt(left, right);
            shapes.right = MaxInt(left, right);
        }
        *result = shapes;
    }
    // Texts come after the turn because their rectangles do not turn with the symbol.
    if (withTexts && device) AddDeviceTexts(device, scrolled, result);
}

// ---- Arcs -----------------------------------------------------------------

namespace {

// Quadrants of the arc's box: 1 top-left, 2 top-right, 3 bottom-left, 4
// bottom-right; a point in none of the first three counts as 4.
int Quadrant(const Rect32& box, int midX, int midY, int px, int py)
{
    const bool left = px >= box.left && px < midX;
    const bool right = px >= midX && px < box.right;
    const bool top = py >= box.top && py < midY;
    const bool bottom = py >= midY && py < box.bottom;
    if (left && top) return 1;
    if (right && top) return 2;
    if (left && bottom) return 3;
    return 4;
}

constexpr int kSideLeft = 1, kSideTop = 2, kSideRight = 4, kSideBottom = 8;

// The box sides a counter-clockwise sweep from one quadrant to another
// passes, by [from - 1][to - 1].
constexpr int kSweepSides[4][4] = {
    {0, kSideLeft | kSideBottom | kSideRight, kSideLeft, kSideLeft | kSideBottom},
    {kSideTop, 0, kSideTop | kSideLeft, kSideTop | kSideLeft | kSideBottom},
    {kSideBottom | kSideRight | kSideTop, kSideBottom | kSideRight, 0, kSideBottom},
    {kSideRight | kSideTop, kSideRight, kSideRight | kSideTop | kSideLeft, 0},
};

}  // namespace

// Points 0 and 1 are corners of the ellipse's box, points 2 and 3 the start and end. The result
// begins as the box of start and end and is pushed out to each side the sweep passes. In a box
// 0,0,10,10, a sweep from 8,2 to 2,1 goes from quadrant 2 to 1 over the top, so 2,1,8,2 becomes
// 2,0,8,2.
void ArcBounds(const SymbolPrimitive* arc, int x, int y, Rect32* result)
{
    const XY32* pt = arc->Points;
    Rect32 box{x + MinInt(pt[0].x, pt[1].x), y + MinInt(pt[0].y, pt[1].y),
               x + MaxInt(pt[0].x, pt[1].x), y + MaxInt(pt[0].y, pt[1].y)};
    const int midX = box.left + (box.right - box.left) / 2;
    const int midY = box.top + (box.bottom - box.top) / 2;
    const int sx = x + pt[2].x, sy = y + pt[2].y, ex = x + pt[3].x, ey = y + pt[3].y;
    const int from = Quadrant(box, midX, midY, sx, sy);
    const int to = Quadrant(box, midX, midY, ex, ey);

    *result = {MinInt(sx, ex), MinInt(sy, ey), MaxInt(sx, ex), MaxInt(sy, ey)};
    if (from == to) {
        // Within one quadrant the sweep is either a short piece or nearly a full turn.
        // Counter-clockwise runs leftwards in the upper half and rightwards in the lower, so a
        // start at 6,1 and an end at 9,3 in a box 0,0,10,10 went all the way round and needs the
        // whole box.
        const bool longWay = (from <= 2) ? sx < ex : sx > ex;
        if (longWay) *result = box;
        return;
    }
    const int sides = kSweepSides[from - 1][to - 1];
    if (sides & kSideLeft) result->left = box.left;
    if (sides & kSideTop) result->top = box.top;
    if (sides & kSideRight) result->right = box.right;
    if (sides & kSideBottom) result->bottom = box.bottom;
}

// ---- Turning and mirroring ------------------------------------------------

void RotatePoint(int* x, int* y)
{
    const int cx = SymbolCentreX, cy = SymbolCentreY;
    // Both offsets are taken before anything is written, since a quarter turn builds each
    // coordinate from the other. With y growing downwards, 90 turns counter-clockwise: about 10,10
    // the point 13,10 goes to 10,7. Angles other than 90, 180 and 270 leave the point alone.
    const int dx = *x - cx, dy = *y - cy;
    switch (SymbolRotation) {
    case 90:
        *x = cx + dy;
        *y = cy - dx;
        break;
    case 180:
        *x = 2 * cx - *x;
        *y = 2 * cy - *y;
        break;
    case 270:
        *x = cx - dy;
        *y = cy + dx;
        break;
    default:
        break;
    }
}

// Expects the top-left point first and keeps it so by exchanging the coordinates whose order the
// turn reversed. About 0,0 by 90, the points 4,6 and 8,12 become 6,-4 and 12,-8, and the exchange
// of y gives 6,-8 and 12,-4.
void RotateTwoPoints(int* x1, int* y1, int* x2, int* y2)
{
    RotatePoint(x1, y1);
    RotatePoint(x2, y2);
    int t;
    switch (SymbolRotation) {
    case 90:
        t = *y1, *y1 = *y2, *y2 = t;
        break;
    case 180:
        t = *x1, *x1 = *x2, *x2 = t;
        t = *y1, *y1 = *y2, *y2 = t;
        break;
    case 270:
        t = *x1, *x1 = *x2, *x2 = t;
        break;
    default:
        break;
    }
}

void RotateRect(Rect32* rect)
{
    int l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    RotateTwoPoints(&l, &t, &r, &b);
    *rect = {l, t, r, b};
}

void MirrorX(int* x)
{
    if (SymbolMirror) *x = 2 * SymbolCentreX - *x;
}

// Unlike RotateTwoPoints this does not reorder: about a centre of 10, 4 and 12 become 16 and 8, so
// a caller that needs left before right must sort them.
void MirrorTwoX(int* x1, int* x2)
{
    MirrorX(x1);
    MirrorX(x2);
}
