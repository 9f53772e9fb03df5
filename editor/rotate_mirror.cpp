/*
 * Turns or mirrors the selected devices and reconnects their wires. For each device the wires on
 * its pins are cut back or erased, then the orientation changes, then new wires are routed. That
 * order matters because pin positions are computed from the orientation stored at the moment of
 * routing. Cut points and pin numbers travel between the two halves in a linked list of
 * ReconnectRecord, which RerouteWires consumes. The undo state and the hit tolerances are globals
 * changed along the way: the first ends as None, the others are restored.
 */
#include "editor/rotate_mirror.h"

#include <cstdlib>

#include "editor/auto_router.h"
#include "editor/delete_items.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/label_placement.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "editor/wire_points.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/pin_hit_tests.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

constexpr int kBusStub = 5;
constexpr int kNoIndex = 32767;

void DrawSelectedDevicesNow(int mode)
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) EditorWindow.DrawDevice(static_cast<ObjList*>(n->Item), mode);
}

// The point `length` along the segment from a toward b, never past b.
XY32 AlongSegment(const XYPair* a, const XYPair* b, int length)
{
    XY32 p{a->X, a->Y};
    if (a->X != b->X) {
        // The step is capped by the room left: from (10,20) toward (13,20) with length 5 the
        // result is (13,20).
        const int room = std::abs(b->X - a->X);
        p.x += (b->X > a->X ? 1 : -1) * MinInt(length, room);
    } else {
        const int room = std::abs(b->Y - a->Y);
        p.y += (b->Y > a->Y ? 1 : -1) * MinInt(length, room);
    }
    return p;
}

// Distance of p from the segment's first point along its axis.
int AxisDistance(const XYPair* s, const XY32& p)
{
    // Equal x means a vertical segment, measured in y; otherwise x is used, also when s is the
    // last point of its chain.
    return s->Next && s->X == s->Next->X ? std::abs(p.y - s->Y) : std::abs(p.x - s->X);
}

// A place to cut a wire: the segment, its 1-based position in the chain and the point on it. A
// null Segment means that no cut was found.
struct Cut {
    XYPair* Segment = nullptr;
    int Index = 0;
    XY32 At{0, 0};
};

// Keeps in a the junction nearest the wire's first point and in b the one nearest its last.
// Junctions on segments 2 and 4 leave a on 2 and b on 4; within one segment the distance from its
// first point decides. A junction that lies on no segment changes nothing.
void ConsiderJunction(XYPair* first, const XYPair* junction, Cut* a, Cut* b)
{
    int i = 0;
    XYPair* s = FindSegmentContaining(first, junction->X, junction->Y, &i);
    if (!s) return;
    const XY32 j{junction->X, junction->Y};
    if (i <= a->Index && (s != a->Segment || AxisDistance(s, j) < AxisDistance(s, a->At))) *a = {s, i, j};
    if (b->Index <= i && (s != b->Segment || AxisDistance(s, j) > AxisDistance(s, b->At))) *b = {s, i, j};
}

// The segment's first point moves to the cut and becomes the wire's new head, and the points
// before it are freed. The segment must belong to this wire's chain, or the walk would not find
// its stop.
void TrimFront(WireList* w, XYPair* segment, const XY32& at)
{
    segment->X = at.x, segment->Y = at.y;
    XYPair* p = w->Points;
    while (p != segment) {
        XYPair* next = p->Next;
        FreePoint(p);
        p = next;
    }
    w->Points = segment;
}

// The segment's end point is moved to the cut and becomes the last point; what followed it is
// freed.
void TrimBack(XYPair* segment, const XY32& at)
{
    XYPair* end = segment->Next;
    if (!end) return;
    end->X = at.x, end->Y = at.y;
    FreeXYPairList(end->Next);
    end->Next = nullptr;
}

void RouteBetween(const XY32& from, const XY32& to)
{
    // The router is given window positions, so the scroll offset is taken off the circuit points.
    WireList* w = RouteWire(from.x - CircuitScrollX, from.y - CircuitScrollY, to.x - CircuitScrollX,
                            to.y - CircuitScrollY, 0);
    if (w) DrawWire(w, kDrawNormal);
}

bool HasKeptPoints(const ReconnectRecord* r)
{
    // Records come zeroed from calloc, so a nonzero coordinate shows that a cut point was stored.
    return r->Kept1.x || r->Kept1.y || r->Kept2.x || r->Kept2.y;
}

bool Turnable(const ObjList* d) { return d->Kind != kKindPicture && d != OpenMacro; }

void TurnSelectedDevices(bool mirror)
{
    if (!SelectedDevices) return;
    for (SelectionNode* n = SelectedWires; n; n = n->Next) DrawWire(static_cast<WireList*>(n->Item), kDrawNormal);
    // The wire selection is emptied before detaching starts, so that no node is left pointing at a
    // wire that gets erased.
    ClearSelectedWires(true);
    DrawSelectedDevicesNow(kDrawErase);
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        if (!Turnable(d)) continue;
        ReconnectRecord* list = DetachWiresFromDevice(d);
        const uint32_t mirrored = d->Orientation & kOrientationMirrored;
        if (mirror) {
            d->Orientation = mirrored ? d->Orientation & kOrientationAngleMask : d->Orientation | kOrientationMirrored;
        } else {
            // PinEndPoint rotates first and mirrors second, so a mirrored device needs 270 to turn
            // the same way on screen as an unmirrored one does with 90. A mirrored device at 90
            // goes to 360 % 360 = 0, an unmirrored one at 270 likewise to 0.
            const uint32_t angle = ((d->Orientation & kOrientationAngleMask) + (mirrored ? 270 : 90)) % 360;
            d->Orientation = mirrored | angle;
            SymbolRotation = static_cast<int>(angle);
        }
        // This comes before the next device turns, so a wire between two selected devices is first
        // routed to the other one's present pin.
        RerouteWires(list);
        PlaceDeviceLabels(d);
    }
    DrawSelectedDevicesNow(kDrawHighlight);
    SetCircuitModified();
}

}  // namespace

// A corner belongs to the earlier of its two segments: in (0,0), (10,0), (10,10) the point (10,0)
// gives index 1. On a miss the index is left untouched.
XYPair* FindSegmentContaining(XYPair* first, int x, int y, int* index)
{
    int i = 1;
    for (XYPair* a = first; a && a->Next; a = a->Next, ++i) {
        if (!PointOnOrthoSegment(a->X, a->Y, a->Next->X, a->Next->Y, x, y)) continue;
        *index = i;
        return a;
    }
    return nullptr;
}

void TrimWireAtDevice(WireList* w, ObjList* d, ReconnectRecord* r)
{
    Cut a, b;
    // With a starting at 32767 and b at 0, the first junction found beats both and sets both cuts.
    a.Index = kNoIndex;
    XYPair* first = w->Points;
    if (!first || !first->Next) return;
    if (w->Join1 && (w->Join1->Flags & kWireBus)) {
        // A wire joined to a bus keeps a stub of at most 5 units there as its default cut. When
        // the bus is at the last point, the stub is measured backward on the last segment, whose
        // index is one less than the number of points.
        a = b = {first, 1, AlongSegment(first, first->Next, kBusStub)};
    } else if (w->Join2 && (w->Join2->Flags & kWireBus)) {
        XYPair* last = LastPoint(first);
        XYPair* before = PointBefore(first, last);
        a = b = {before, CountPoints(first) - 1, AlongSegment(last, before, kBusStub)};
    }
    // Other wires that end on this one need their junction kept, so a junction nearer the device
    // than the bus stub moves the cut toward the device.
    for (WireList* v = WLHead->Next; v != WLHead; v = v->Next) {
        if (v == w || v->Level == -1 || (v->Flags & kWireDeleted) || !v->Points) continue;
        if (v->Join1 == w) ConsiderJunction(first, v->Points, &a, &b);
        if (v->Join2 == w) ConsiderJunction(first, LastPoint(v->Points), &a, &b);
    }
    DrawWire(w, kDrawErase);
    if (r) {
        if (w->Dev1 == d) {
            r->Dev1 = d, r->Pin1 = w->Pin1;
            if (w->Dev2 == d) {
                r->Dev2 = d, r->Pin2 = w->Pin2;
                // Both ends sit on this device. Without a junction the wire is dropped and its two
                // pins are joined directly later; otherwise the stretch from a to b survives and
                // each cut is routed to its own pin.
                if (!a.Segment) r->DeadWire = w;
                else r->Kept1 = a.At, r->Kept2 = b.At;
            } else if (!a.Segment) {
                // With nothing to keep, the far end decides the new route: the other device's pin
                // or, with Dev2 null, the loose end stored in Kept1.
                r->DeadWire = w;
                if (!w->Dev2) {
                    const XYPair* last = LastPoint(first);
                    r->Kept1 = {last->X, last->Y};
                } else {
                    r->Dev2 = w->Dev2, r->Pin2 = w->Pin2;
                }
            } else {
                r->Kept1 = a.At;
            }
        } else if (w->Dev2 == d) {
            r->Dev2 = d, r->Pin2 = w->Pin2;
            if (!b.Segment) {
                r->DeadWire = w;
                if (!w->Dev1) r->Kept2 = {first->X, first->Y};
                else r->Dev1 = w->Dev1, r->Pin1 = w->Pin1;
            } else {
                r->Kept2 = b.At;
            }
        }
    }
    // A dead wire is not trimmed, because DetachWiresFromDevice erases it whole. Without a record
    // the wire is only trimmed.
    if (!r || !r->DeadWire) {
        // The cut ends stay where they are while the trimming runs: the far
        // cut is made first so that the near one's segment still stands.
        if (b.Segment && w->Dev2 == d) TrimBack(b.Segment, b.At);
        if (a.Segment && w->Dev1 == d) TrimFront(w, a.Segment, a.At);
        DrawWire(w, kDrawNormal);
    }
}

ReconnectRecord* DetachWiresFromDevice(ObjList* d)
{
    SetUndoState(kUndoDelete);
    ReconnectRecord* list = nullptr;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w->Level == -1 || (w->Dev1 != d && w->Dev2 != d)) continue;
        ReconnectRecord* r = static_cast<ReconnectRecord*>(std::calloc(1, sizeof(ReconnectRecord)));
        // If no record can be allocated, the wire stays attached and untrimmed.
        if (!r) continue;
        r->Next = list;
        list = r;
        TrimWireAtDevice(w, d, r);
        if (w->Dev1 == d) w->Dev1 = nullptr, w->Pin1 = 0;
        if (w->Dev2 == d) w->Dev2 = nullptr, w->Pin2 = 0;
        // The device links are cleared before the erase, and the loop still steps on through
        // w->Next, so the wire must stay readable here.
        if (r->DeadWire) EraseWire(r->DeadWire);
    }
    SetUndoState(kUndoNone);
    return list;
}

void RerouteWires(ReconnectRecord* list)
{
    const int savedPinX = PinHitToleranceX, savedPinY = PinHitToleranceY;
    const int savedWireX = WireHitToleranceX, savedWireY = WireHitToleranceY;
    const int savedSimple = AutoRouteSimple;
    // Exact hits only: a kept junction that lies near another wire must not
    // join it and merge two nets.
    PinHitToleranceX = PinHitToleranceY = WireHitToleranceX = WireHitToleranceY = 0;
    AutoRouteSimple = 0;
    while (list) {
        ReconnectRecord* r = list;
        list = r->Next;
        if (r->Dev1 && r->Dev2) {
            const XY32 p1 = PinEndPoint(r->Dev1, r->Pin1), p2 = PinEndPoint(r->Dev2, r->Pin2);
            // Kept points mean that a middle piece survived, so each cut gets its own route;
            // without them one route runs from pin to pin.
            if (HasKeptPoints(r)) {
                RouteBetween(r->Kept1, p1);
                RouteBetween(r->Kept2, p2);
            } else {
                RouteBetween(p2, p1);
            }
        } else if (r->Dev1) {
            RouteBetween(r->Kept1, PinEndPoint(r->Dev1, r->Pin1));
        } else if (r->Dev2) {
            RouteBetween(r->Kept2, PinEndPoint(r->Dev2, r->Pin2));
        }
        std::free(r);
    }
    PinHitToleranceX = savedPinX, PinHitToleranceY = savedPinY;
    WireHitToleranceX = savedWireX, WireHitToleranceY = savedWireY;
    AutoRouteSimple = savedSimple;
    DrawAllWiresNow();
}

XY32 PinEndPoint(const ObjList* d, int pin)
{
    const PinRecord* p = LibPin(d->Lib, pin);
    // An unknown pin falls back to the device's own position.
    if (!p) return {d->X, d->Y};
    int x = d->X + p->X, y = d->Y + p->Y;
    MovePinBaseToEnd(*p, &x, &y);
    if (d->Orientation != 0) {
        Rect32 scratch;
        // The rectangle is thrown away: the call is made for the rotation and mirror state that
        // the next lines read.
        GetSymbolBounds(d, d->Lib, d->X, d->Y, &scratch, 0, 1, 1, 1);
        if (SymbolRotation) RotatePoint(&x, &y);
        if (SymbolMirror) MirrorX(&x);
    }
    return {x, y};
}

void RotateSelectedDevices() { TurnSelectedDevices(false); }

void MirrorSelectedDevices() { TurnSelectedDevices(true); }
