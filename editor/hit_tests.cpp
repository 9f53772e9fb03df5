/*
 * Answers what lies under a window point by walking the device list and the wire list. Both lists
 * are rings whose head is not an item, so a walk starts at the head's Next and ends on coming back
 * to the head; without a head the answer is not found. Stored coordinates are circuit units and
 * lose CircuitScrollX and CircuitScrollY before they are compared. Several searches move the
 * caller's point onto what they found, so a caller that tries one search after another should give
 * each a fresh copy of the point.
 */
#include "editor/hit_tests.h"

#include <cstdlib>

#include "editor/editor_seam.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/pin_hit_tests.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

constexpr int kSegmentGrab = 3;

// A device without a library entry counts as invisible, since WindowSymbolRect needs the entry to
// work out the bounds.
bool Visible(const ObjList* d) { return d->Level != -1 && !(d->Flags & kFlagDeleted) && d->Lib; }
bool Visible(const WireList* w) { return w->Level != -1 && !(w->Flags & kWireDeleted); }

// The point hits a target that has width and height inside it, and a
// target without either on it, both ends included.
bool Hits(const Rect32& r, int x, int y)
{
    // With zero tolerance a horizontal segment gives a box with top equal to bottom. PointInRect
    // could never hit that, as y would have to be both at least top and less than bottom.
    if (r.right == r.left || r.bottom == r.top) return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    return PointInRect(r, x, y);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

Rect32 WindowSymbolRect(ObjList* d)
{
    Rect32 r;
    GetSymbolBounds(d, d->Lib, d->X - CircuitScrollX, d->Y - CircuitScrollY, &r, 0, 1, 1, 1);
    return r;
}

// A wire end is free when nothing live is recorded there; *deleted tells
// whether something deleted was.
bool EndIsFree(const WireList* join, const ObjList* device, bool* deleted)
{
    // An end with neither a wire nor a device recorded is free with *deleted false. One live
    // partner is enough to make the end taken, even if the other is deleted.
    const bool joinLive = join && !(join->Flags & kWireDeleted);
    const bool deviceLive = device && !(device->Flags & kFlagDeleted);
    *deleted = (join && !joinLive) || (device && !deviceLive);
    return !joinLive && !deviceLive;
}

const XYPair* LastPoint(const XYPair* p)
{
    while (p && p->Next) p = p->Next;
    return p;
}

}  // namespace

int PointsEqual(int x1, int y1, int x2, int y2) { return x1 == x2 && y1 == y2 ? 1 : 0; }

Rect32* RectFromPoints(int x1, int y1, int x2, int y2, Rect32* out)
{
    *out = Rect32{MinInt(x1, x2), MinInt(y1, y2), MaxInt(x1, x2), MaxInt(y1, y2)};
    return out;
}

bool PointOnSegment(int l, int t, int r, int b, int x, int y)
{
    // The ends must come in rising order. A slanted segment never matches, and one of zero length
    // is handled by the vertical case, which then accepts just that point.
    if (l != r) return t == b && y == t && l <= x && x <= r;
    return x == l && t <= y && y <= b;
}

bool PointInRect(const Rect32& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool FindDeviceAtPoint(int* x, int* y, ObjList** device, int skipKind)
{
    *device = OLHead;
    // Without a list *device is null here, so callers must go by the return value and not by the
    // pointer.
    if (!OLHead) return false;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!Visible(d) || (skipKind && d->Kind == skipKind)) continue;
        const Rect32 r = WindowSymbolRect(d);
        if (!PointInRect(r, *x, *y)) continue;
        // The point moves only when a kind is skipped; with skipKind 0 the caller's point stays as
        // it was.
        if (skipKind) {
            *x = (r.left + r.right) / 2;
            *y = (r.top + r.bottom) / 2;
        }
        *device = d;
        return true;
    }
    return false;
}

ObjList* FindProbePointAtPoint(int* x, int* y)
{
    if (!OLHead) return nullptr;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!Visible(d) || d->Kind != kKindTestPoint) continue;
        const Rect32 r = WindowSymbolRect(d);
        if (!PointInRect(r, *x, *y)) continue;
        *x = (r.left + r.right) / 2;
        *y = (r.top + r.bottom) / 2;
        return d;
    }
    return nullptr;
}

bool FindPinEndAtPoint(int* x, int* y, int toleranceX, int toleranceY, ObjList** device, int* pin, int* node,
                       Rect32* hit)
{
    if (!OLHead) return false;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!Visible(d)) continue;
        // The test works on copies, so a device that is not hit leaves the caller's point
        // untouched for the next one.
        int px = *x, py = *y, n = 0;
        Rect32 r;
        if (!FindPinEndOfDeviceRect(&px, &py, toleranceX, toleranceY, d, &n, &r)) continue;
        *x = px, *y = py;
        if (device) *device = d;
        if (pin) *pin = n;
        // A device may hold fewer state words than it has pins; a pin without a word reports node
        // 0.
        if (node) *node = n < HeldStateWords(d) ? d->State[n] : 0;
        if (hit) *hit = r;
        return true;
    }
    return false;
}

int FindWireSegmentAtPoint(int* x, int* y, int toleranceX, int toleranceY, WireList** wire, int* node)
{
    if (wire) *wire = nullptr;
    if (!WLHead) return 0;
    // Only the size of a tolerance matters here, so -3 and 3 grow the box alike.
    const int tx = std::abs(toleranceX), ty = std::abs(toleranceY);
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (!Visible(w) || !w->Points || !w->Points->Next) continue;
        int index = 1;
        for (const XYPair* a = w->Points; a->Next; a = a->Next, ++index) {
            const XYPair* b = a->Next;
            const int x1 = a->X - CircuitScrollX, y1 = a->Y - CircuitScrollY;
            const int x2 = b->X - CircuitScrollX, y2 = b->Y - CircuitScrollY;
            Rect32 segment;
            RectFromPoints(x1, y1, x2, y2, &segment);
            // Example: a segment from (10,20) to (50,20) with tolerances of 3 gives the box 7,17
            // to 53,23. A point at (52,21) is inside and snaps to (50,20): y is taken from the
            // wire and x is clamped to its ends.
            const Rect32 box{segment.left - tx, segment.top - ty, segment.right + tx, segment.bottom + ty};
            if (!Hits(box, *x, *y)) continue;
            // Segments are taken as axis-parallel: whatever is not vertical is treated as
            // horizontal at the height of its first point.
            if (x1 == x2) {
                *x = x1;
                *y = Clamp(*y, segment.top, segment.bottom);
            } else {
                *y = y1;
                *x = Clamp(*x, segment.left, segment.right);
            }
            if (wire) *wire = w;
            if (node) *node = w->Node;
            return index;
        }
    }
    return 0;
}

bool FindSegmentEndsAtPoint(int x, int y, WireList** wire, XYPair** first, XYPair** second, int* orientation)
{
    if (!WLHead) return false;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (!Visible(w)) continue;
        for (XYPair* a = w->Points; a && a->Next; a = a->Next) {
            XYPair* b = a->Next;
            Rect32 box;
            RectFromPoints(a->X - CircuitScrollX, a->Y - CircuitScrollY, b->X - CircuitScrollX, b->Y - CircuitScrollY,
                           &box);
            // PointInRect leaves out the right and bottom edges, so the reach is 3 points to the
            // left and top but 2 to the right and bottom.
            box.left -= kSegmentGrab, box.top -= kSegmentGrab, box.right += kSegmentGrab, box.bottom += kSegmentGrab;
            if (!PointInRect(box, x, y)) continue;
            *wire = w;
            *first = a;
            *second = b;
            *orientation = a->X == b->X ? 2 : 1;
            return true;
        }
    }
    return false;
}

WireList* FindFreeWireEnd(int toleranceX, int toleranceY, int* x, int* y, int* end, int* deletedPartner)
{
    *end = 0;
    if (!WLHead) return nullptr;
    const int tx = std::abs(toleranceX), ty = std::abs(toleranceY);
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        // Unlike Visible, this demands level 0, so wires at other levels are passed over and not
        // just those at -1.
        if (w->Level != 0 || (w->Flags & kWireDeleted) || !w->Points) continue;
        const XYPair* ends[2] = {w->Points, LastPoint(w->Points)};
        for (int e = 0; e < 2; ++e) {
            bool deleted = false;
            // End 0 is the first point with Join1 and Dev1, end 1 the last point with Join2 and
            // Dev2. When both ends are in reach the first one wins.
            if (!EndIsFree(e ? w->Join2 : w->Join1, e ? w->Dev2 : w->Dev1, &deleted)) continue;
            const int ex = ends[e]->X - CircuitScrollX, ey = ends[e]->Y - CircuitScrollY;
            const Rect32 box{ex - tx, ey - ty, ex + tx, ey + ty};
            if (!Hits(box, *x, *y)) continue;
            *x = ex, *y = ey;
            *end = e + 1;
            // The flag is only ever raised here, so the caller must clear it before the call.
            if (deleted) *deletedPartner = 1;
            return w;
        }
    }
    return nullptr;
}

int HitDeviceHotSpot(int x, int y, ObjList* device)
{
    if (!device || !device->Lib || device->Level == -1 || (device->Flags & kFlagDeleted)) return 0;
    const SymbolPrimitive* p = device->Lib->Primitives;
    if (!p || p->Kind != kPrimRectangle) return 0;
    Rect32 ignored;
    // The rectangle is thrown away. RotateRect and MirrorTwoX below are given neither the device
    // nor its turn, so they work from shared state, and this call for the device has to come
    // before them.
    GetSymbolBounds(device, device->Lib, device->X - CircuitScrollX, device->Y - CircuitScrollY, &ignored, 0, 1, 1,
                    1);
    const int dx = device->X - CircuitScrollX, dy = device->Y - CircuitScrollY;
    int number = 0;
    // Hot spots are the unbroken run of such rectangles at the start of the chain; the first other
    // primitive ends the count. Inserting or reordering leading rectangles therefore renumbers the
    // hot spots.
    for (; p && p->Kind == kPrimRectangle && (p->Color == 0 || p->Color == kBoundsPlaceholder); p = p->Next) {
        ++number;
        Rect32 r{p->Points[0].x + dx, p->Points[0].y + dy, p->Points[1].x + dx, p->Points[1].y + dy};
        RotateRect(&r);
        MirrorTwoX(&r.left, &r.right);
        // Turning and mirroring can swap the corners, and PointInRect would never hit a rectangle
        // whose left is greater than its right.
        if (r.left > r.right) {
            const int t = r.left;
            r.left = r.right, r.right = t;
        }
        if (r.top > r.bottom) {
            const int t = r.top;
            r.top = r.bottom, r.bottom = t;
        }
        if (PointInRect(r, x, y)) return number;
    }
    return 0;
}

int FindHotSpotDevice(int x, int y, ObjList** device)
{
    if (!OLHead) return 0;
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Kind == kKindPicture) continue;
        const int n = HitDeviceHotSpot(x, y, d);
        if (n > 0) {
            *device = d;
            return n;
        }
    }
    return 0;
}

int CursorOnDeviceHotSpot(ObjList* device)
{
    int x = 0, y = 0;
    EditorWindow.CursorLogical(&x, &y);
    return HitDeviceHotSpot(x, y, device) > 0 ? 1 : 0;
}
