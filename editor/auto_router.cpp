/*
 * Makes a new wire between two points and routes it around the devices. RouteWire looks up what
 * lies at each end, picks the directions in which the wire leaves and arrives, links a record into
 * the wire list and has RoutePath fill in its points. The steppers call each other recursively,
 * going straight until an obstacle blocks them and then sideways past it, under one shared step
 * count; if they give up, a plain elbow replaces the route. Bus connection and merging with free
 * wire ends come last, because a merge may replace the record.
 */
#include "editor/auto_router.h"

#include <cstdlib>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/hit_tests.h"
#include "editor/route_obstacles.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "editor/wire_cleanup.h"
#include "editor/wire_joins.h"
#include "editor/wire_points.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/symbol_bounds.h"
#include "resources/resource_ids.h"

// Set to 1 when the latest route became a plain elbow. RouteWire clears it only once a record
// exists, so a call refused earlier leaves the old value.
int RouteFellBack = 0;

namespace {

// A wire no longer than this in both directions gets the elbow without any obstacle search.
constexpr int kShortWire = 10;
constexpr int kLegBeyond = 5;

// What lies at one end of a new wire.
struct WireEnd {
    // Without the scroll offset while the ends are looked up; RouteWire adds it before points are
    // stored.
    int X = 0, Y = 0;
    ObjList* Device = nullptr;
    int Pin = 0;
    WireList* Join = nullptr;      // the wire whose segment the end lies on
    WireList* FreeWire = nullptr;  // a wire whose free end the end is
    // 1 for the first point of FreeWire, otherwise its last.
    int FreeEnd = 0;
    // A route direction; it may hold the undecided kRouteHorizontal or kRouteVertical until
    // RouteWire knows both ends.
    int Code = 0;
};

// The segment the end leaves from: a free end's end segment, else the
// segment hit. True when that segment is horizontal.
bool ReferenceHorizontal(const WireEnd& e, int segmentIndex)
{
    // Needs an end that FindEnd placed on a wire, as Join is read when there is no FreeWire. A
    // segment that cannot be found counts as not horizontal.
    const XYPair* a = nullptr;
    if (e.FreeWire) {
        XYPair* first = e.FreeWire->Points;
        a = e.FreeEnd == 1 ? first : PointBefore(first, LastPoint(first));
    } else {
        a = e.Join->Points;
        // Segments count from 1, so segment 3 begins two points after the first.
        for (int i = 1; a && i < segmentIndex; ++i) a = a->Next;
    }
    return a && a->Next && SegmentOrientation(a, a->Next) == 1;
}

// Pin or wire at the point; false when neither.
bool FindEnd(WireEnd* e, int* segmentIndex, int* deletedPartner)
{
    // Pins win over wires where both are within reach.
    if (FindPinEndAtPoint(&e->X, &e->Y, PinHitToleranceX, PinHitToleranceY, &e->Device, &e->Pin, nullptr, nullptr))
        return true;
    e->Device = nullptr;
    *segmentIndex = FindWireSegmentAtPoint(&e->X, &e->Y, WireHitToleranceX, WireHitToleranceY, &e->Join, nullptr);
    if (!*segmentIndex) return false;
    // The search works on copies, so the end moves only when a free wire end was really found.
    int x = e->X, y = e->Y;
    e->FreeWire = FindFreeWireEnd(WireHitToleranceX, WireHitToleranceY, &x, &y, &e->FreeEnd, deletedPartner);
    if (e->FreeWire) e->X = x, e->Y = y;
    return true;
}

int Unresolved(int sx, int sy, int ex, int ey)
{
    // The longer distance decides: 30 across and 10 down gives horizontal. Equal distances give
    // vertical.
    return std::abs(sx - ex) > std::abs(sy - ey) ? kRouteHorizontal : kRouteVertical;
}

// The point 5 beyond the device's obstacle along the code, or 5 from the
// point without an obstacle.
void LegPoint(int x, int y, int code, const RouteObstacle* box, int* outX, int* outY)
{
    *outX = x, *outY = y;
    // Only one coordinate changes, so the leg is straight: going up from a device whose box top is
    // 40 ends at y 35. An undecided code leaves the point itself, and the route then runs directly
    // to it.
    switch (code) {
    case kRouteUp: *outY = box ? box->Box.top - kLegBeyond : y - kLegBeyond; break;
    case kRouteDown: *outY = box ? box->Box.bottom + kLegBeyond : y + kLegBeyond; break;
    case kRouteLeft: *outX = box ? box->Box.left - kLegBeyond : x - kLegBeyond; break;
    case kRouteRight: *outX = box ? box->Box.right + kLegBeyond : x + kLegBeyond; break;
    default: break;
    }
}

XYPair* StepVertical(XYPair* from, int tx, int ty, int* steps)
{
    return from->Y >= ty ? RouteStepUp(from, tx, ty, 0, steps) : RouteStepDown(from, tx, ty, 0, steps);
}

XYPair* StepHorizontal(XYPair* from, int tx, int ty, int* steps)
{
    return from->X >= tx ? RouteStepLeft(from, tx, ty, 0, steps) : RouteStepRight(from, tx, ty, 0, steps);
}

// The steppers from the leg point until the target is reached; false when
// they gave up.
bool StepToTarget(XYPair* leg, int startCode, int tx, int ty)
{
    // One count serves the whole route, including the nested detours, and is what ends a search
    // that gets nowhere.
    int steps = 0;
    bool vertical = startCode == kRouteUp || startCode == kRouteDown;
    XYPair* at = leg;
    // Axes alternate. A round whose axis already matches just switches over, and since one
    // coordinate still differs, the next round takes a step.
    while (at && (at->X != tx || at->Y != ty)) {
        if (vertical && at->Y != ty) at = StepVertical(at, tx, ty, &steps);
        else if (!vertical && at->X != tx) at = StepHorizontal(at, tx, ty, &steps);
        vertical = !vertical;
    }
    return at != nullptr;
}

// One vertical elbow: every point after the first dropped, the corner only
// when both coordinates differ.
bool Fallback(WireList* w, int ex, int ey)
{
    RouteFellBack = 1;
    // Drops whatever the steppers had built and keeps the start point. From 10,10 to 50,30 the
    // corner then lies at 10,30.
    FreeXYPairList(w->Points->Next);
    w->Points->Next = nullptr;
    XYPair* at = w->Points;
    if (at->X != ex && at->Y != ey) at = InsertPointAfter(at, at->X, ey);
    return at && InsertPointAfter(at, ex, ey);
}

// The strip end pushed to the nearest obstacle across it: returns the end
// coordinate; side gets the two ways around the last obstacle met.
struct Sweep {
    int End;
    // Two units outside the obstacle on either side; meaningful only when Blocked is set.
    int SideLow, SideHigh;
    bool Blocked;
};

// Each obstacle hit shortens the strip, so those farther away no longer matter and the sides
// belong to the nearest one. Going up from 100 to 20, a box with bottom 60 stops the strip at 61,
// and a later one with bottom 80 at 81. The limit at fromY keeps a start close against a box from
// being pushed backwards.
Sweep SweepVertical(int x, int fromY, int toY)
{
    const bool up = toY < fromY;
    Sweep s{toY, 0, 0, false};
    for (const RouteObstacle* o = RouteObstacles; o; o = o->Next) {
        const Rect32 strip = up ? Rect32{x - 1, s.End, x + 1, fromY} : Rect32{x - 1, fromY, x + 1, s.End};
        if (!RectsIntersect(o->Box, strip)) continue;
        if (up && o->Box.bottom >= s.End) s.End = MinInt(o->Box.bottom + 1, fromY);
        else if (!up && o->Box.top <= s.End) s.End = MaxInt(o->Box.top - 1, fromY);
        else continue;
        s.SideLow = o->Box.left - 2, s.SideHigh = o->Box.right + 2, s.Blocked = true;
    }
    return s;
}

// The same sweep with the axes exchanged; the sides are now above and below the obstacle.
Sweep SweepHorizontal(int y, int fromX, int toX)
{
    const bool left = toX < fromX;
    Sweep s{toX, 0, 0, false};
    for (const RouteObstacle* o = RouteObstacles; o; o = o->Next) {
        const Rect32 strip = left ? Rect32{s.End, y - 1, fromX, y + 1} : Rect32{fromX, y - 1, s.End, y + 1};
        if (!RectsIntersect(o->Box, strip)) continue;
        if (left && o->Box.right >= s.End) s.End = MinInt(o->Box.right + 1, fromX);
        else if (!left && o->Box.left <= s.End) s.End = MaxInt(o->Box.left - 1, fromX);
        else continue;
        s.SideLow = o->Box.top - 2, s.SideHigh = o->Box.bottom + 2, s.Blocked = true;
    }
    return s;
}

XYPair* NewStep(XYPair* from, int* steps)
{
    // Null means either that the step limit is passed or that memory ran out; callers treat both
    // as giving up.
    if (++*steps > kRouteStepLimit) return nullptr;
    return InsertPointAfter(from, from->X, from->Y);
}

// Goes along y as far as the sweep allows, then sideways past the obstacle, then on towards ty.
// With the box sides at 28 and 72 and tx 60, right is nearer (12 against 32), so the detour heads
// for x 72. It may finish with x still off target; StepToTarget corrects that next.
XYPair* StepAlongY(XYPair* from, int tx, int ty, int hint, int* steps)
{
    XYPair* n = NewStep(from, steps);
    if (!n) return nullptr;
    const Sweep s = SweepVertical(from->X, from->Y, ty);
    n->Y = s.End;
    if (!s.Blocked || n->Y == ty) return n;
    bool right;
    // When no progress was made, the hint, which is the sideways shift of the previous detour,
    // keeps the route moving the same way instead of turning back over its own path.
    if (n->Y == from->Y && hint != 0) right = hint > 0;
    else right = std::abs(s.SideHigh - tx) < std::abs(s.SideLow - tx);
    // If the target lies farther out than the obstacle's side, the detour goes all the way to the
    // target's x.
    XYPair* r = right ? RouteStepRight(n, MaxInt(s.SideHigh, tx), n->Y, 0, steps)
                      : RouteStepLeft(n, MinInt(s.SideLow, tx), n->Y, 0, steps);
    if (!r || (r->X == tx && r->Y == ty)) return r;
    return ty < from->Y ? RouteStepUp(r, tx, ty, r->X - from->X, steps)
                        : RouteStepDown(r, tx, ty, r->X - from->X, steps);
}

// Mirror of StepAlongY. A negative hint means the previous detour went up; with equal distances
// the route goes down.
XYPair* StepAlongX(XYPair* from, int tx, int ty, int hint, int* steps)
{
    XYPair* n = NewStep(from, steps);
    if (!n) return nullptr;
    const Sweep s = SweepHorizontal(from->Y, from->X, tx);
    n->X = s.End;
    if (!s.Blocked || n->X == tx) return n;
    bool up;
    if (n->X == from->X && hint != 0) up = hint < 0;
    else up = std::abs(s.SideLow - ty) < std::abs(s.SideHigh - ty);
    XYPair* r = up ? RouteStepUp(n, n->X, MinInt(s.SideLow, ty), 0, steps)
                   : RouteStepDown(n, n->X, MaxInt(s.SideHigh, ty), 0, steps);
    if (!r || (r->X == tx && r->Y == ty)) return r;
    return tx < from->X ? RouteStepLeft(r, tx, ty, r->Y - from->Y, steps)
                        : RouteStepRight(r, tx, ty, r->Y - from->Y, steps);
}

WireList* NewWireRecord(const WireEnd& s, const WireEnd& e)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    if (!w) return nullptr;
    w->Points = InsertPointAfter(nullptr, s.X, s.Y);
    // Starts with two points in the same place: the first stays at the start, the second becomes
    // the leg point in RoutePath.
    if (!w->Points || !InsertPointAfter(w->Points, s.X, s.Y)) {
        FreeXYPairList(w->Points);
        std::free(w);
        return nullptr;
    }
    w->Pin1 = s.Pin, w->Dev1 = s.Device, w->Join1 = s.Join;
    w->Pin2 = e.Pin, w->Dev2 = e.Device, w->Join2 = e.Join;
    // The record is in the wire list before it has a route, so a later failure must go through
    // DropNewWire and not simply free it.
    w->Next = WLHead->Next;
    WLHead->Next = w;
    return w;
}

// Routes the points between the start and the end; cleans as the way it
// was made asks.
void RoutePath(WireList* w, const WireEnd& s, const WireEnd& e, int interactive)
{
    const bool near = std::abs(s.X - e.X) <= kShortWire && std::abs(s.Y - e.Y) <= kShortWire;
    RouteObstacle* startBox = nullptr;
    RouteObstacle* endBox = nullptr;
    // The elbow also serves when simple routing is chosen or the obstacles could not be built.
    if (near || AutoRouteSimple || !BuildRouteObstacles(s.Device, e.Device, &startBox, &endBox)) {
        Fallback(w, e.X, e.Y);
        return;
    }
    XYPair* leg = w->Points->Next;
    LegPoint(s.X, s.Y, s.Code, s.Device ? startBox : nullptr, &leg->X, &leg->Y);
    int tx, ty;
    // The steppers aim for this point outside the end's device, so the last piece enters the pin
    // along its own direction.
    LegPoint(e.X, e.Y, e.Code, e.Device ? endBox : nullptr, &tx, &ty);
    if (StepToTarget(leg, s.Code, tx, ty)) {
        XYPair* last = LastPoint(w->Points);
        last = InsertPointAfter(last, tx, ty);
        if (last) InsertPointAfter(last, e.X, e.Y);
        CleanWirePath(w, interactive);
    } else if (Fallback(w, e.X, e.Y)) {
        CleanWirePath(w, interactive);
    }
}

void JoinFreeEnds(WireList** w, const WireEnd& s, const WireEnd& e, int deletedPartner)
{
    if (!s.FreeWire && !e.FreeWire) return;
    // Undo is given up when the lookup of a free end reported a deleted partner.
    if (deletedPartner) SetUndoState(kUndoNone);
    // The joins take the address of w because the merged wire may be a different record. A nonzero
    // result means the end still to be joined now lies at the wire's start.
    const int atFirst = JoinAtNewStart(w, s.FreeWire, s.FreeEnd);
    if (!e.FreeWire || e.FreeWire == *w) return;
    if (atFirst) JoinAtNewStart(w, e.FreeWire, e.FreeEnd);
    else JoinAtNewEnd(w, e.FreeWire, e.FreeEnd);
}

bool IsBus(const WireList* w) { return w && (w->Flags & kWireBus); }

}  // namespace

// Counts quarter turns in the order up, left, down, right and adds the device's angle: a pin
// pointing right on a device turned by 90 gives 3 + 1 = 4, which is up. A missing pin record
// counts as pointing right. Mirroring applies after the turn and so exchanges only left and right.
int PinDirectionBit(const ObjList* device, int pin)
{
    const PinRecord* p = LibPin(device->Lib, pin);
    int q = static_cast<int>((device->Orientation & kOrientationAngleMask) / 90);
    switch (p ? p->Direction : 'r') {
    case 'u': break;
    case 'l': q += 1; break;
    case 'd': q += 2; break;
    default: q += 3; break;
    }
    int code;
    switch (q) {
    case 0: case 4: code = kRouteUp; break;
    case 1: case 5: code = kRouteLeft; break;
    case 2: case 6: code = kRouteDown; break;
    default: code = kRouteRight; break;
    }
    if ((device->Orientation & kOrientationMirrored) && (code == kRouteLeft || code == kRouteRight))
        code = code == kRouteLeft ? kRouteRight : kRouteLeft;
    return code;
}

// The target is limited to the start's own y or above, so this stepper cannot be sent down; the
// other three limit theirs likewise.
XYPair* RouteStepUp(XYPair* from, int tx, int ty, int hint, int* steps)
{
    return StepAlongY(from, tx, MinInt(ty, from->Y), hint, steps);
}

XYPair* RouteStepDown(XYPair* from, int tx, int ty, int hint, int* steps)
{
    return StepAlongY(from, tx, MaxInt(ty, from->Y), hint, steps);
}

XYPair* RouteStepLeft(XYPair* from, int tx, int ty, int hint, int* steps)
{
    return StepAlongX(from, MinInt(tx, from->X), ty, hint, steps);
}

XYPair* RouteStepRight(XYPair* from, int tx, int ty, int hint, int* steps)
{
    return StepAlongX(from, MaxInt(tx, from->X), ty, hint, steps);
}

// Erasing can damage the wires it touches, so those are redrawn. The discard comes last because
// the joins are read from the record.
void DropNewWire(WireList* w)
{
    DrawWire(w, kDrawErase);
    if (w->Join1) DrawWire(w->Join1, kDrawNormal);
    if (w->Join2) DrawWire(w->Join2, kDrawNormal);
    DiscardWire(w);
}

// An interactive wire must begin and end on a pin or wire; otherwise loose points are accepted
// too. Null means no wire was added. The wire returned may be an older one that the new wire was
// merged into.
WireList* RouteWire(int startX, int startY, int endX, int endY, int interactive)
{
    if (!WLHead) return nullptr;
    if (interactive) ClearSelection();
    WireEnd s, e;
    s.X = startX, s.Y = startY;
    e.X = endX, e.Y = endY;
    int deletedPartner = 0, startSegment = 0, endSegment = 0;
    if (FindEnd(&s, &startSegment, &deletedPartner)) {
        // A pin gives its own direction; from a wire the route leaves at right angles to the
        // segment.
        if (s.Device) s.Code = PinDirectionBit(s.Device, s.Pin);
        else s.Code = ReferenceHorizontal(s, startSegment) ? kRouteVertical : kRouteHorizontal;
    } else if (interactive) {
        return nullptr;
    } else {
        s.Code = Unresolved(s.X, s.Y, e.X, e.Y);
    }
    if (FindEnd(&e, &endSegment, &deletedPartner)) {
        if (e.Device) {
            if (e.Device == s.Device && e.Pin == s.Pin) return nullptr;
            e.Code = PinDirectionBit(e.Device, e.Pin);
        } else {
            // An end on the wire it started from would close a loop on itself, so it is refused,
            // whether that wire was met by its segment or by its free end.
            const WireList* startWires[2] = {s.Join, s.FreeWire};
            for (const WireList* sw : startWires)
                if (sw && (e.Join == sw || e.FreeWire == sw)) return nullptr;
            // Arrives across the segment from the side where the start lies: with the start at y
            // 20 and the end at 80, the wire comes in from above.
            if (ReferenceHorizontal(e, endSegment)) e.Code = s.Y < e.Y ? kRouteUp : kRouteDown;
            else e.Code = s.X < e.X ? kRouteLeft : kRouteRight;
        }
    } else if (interactive) {
        return nullptr;
    } else {
        e.Code = Unresolved(s.X, s.Y, e.X, e.Y);
    }
    // The side can be chosen only now, since looking up the end may have moved it. An undecided
    // code at the far end stays as it is.
    if (s.Code == kRouteHorizontal) s.Code = s.X > e.X ? kRouteLeft : kRouteRight;
    else if (s.Code == kRouteVertical) s.Code = s.Y > e.Y ? kRouteUp : kRouteDown;
    s.X += CircuitScrollX, s.Y += CircuitScrollY;
    e.X += CircuitScrollX, e.Y += CircuitScrollY;

    WireList* w = NewWireRecord(s, e);
    if (!w) return nullptr;
    RouteFellBack = 0;
    RoutePath(w, s, e, interactive);
    // A single point is left when even the elbow could not be allocated.
    if (CountPoints(w->Points) < 2) {
        FreeRouteObstacles();
        DropNewWire(w);
        return nullptr;
    }
    // The bus connection is asked for before any merge, so that a cancel
    // drops only the new wire, never the older wire it would have joined.
    if (interactive && (IsBus(s.Join) || IsBus(e.Join)) && !IsBus(s.FreeWire) && !IsBus(e.FreeWire)) {
        // The command names no wire, so the new one is selected first.
        SelectWire(w, &SelectedWires);
        // Cleared beforehand, so that an earlier cancel is not taken for this one.
        BusDialogCancelled = 0;
        EditorWindow.ShowToolPointer();
        EditorWindow.SendCommand(IDM_EDIT_BUS_CONNECTION);
        EditorWindow.HidePointer();
        if (BusDialogCancelled) {
            FreeRouteObstacles();
            // The selection still refers to the wire and has to let go of it before the record is
            // discarded.
            ClearSelectedWires(true);
            DropNewWire(w);
            return nullptr;
        }
        // Unselected before the merge, which may replace the record; the final wire is selected
        // again afterwards.
        UnselectWire(w, &SelectedWires);
    }
    JoinFreeEnds(&w, s, e, deletedPartner);
    FreeRouteObstacles();
    if (interactive) SelectWire(w, &SelectedWires);
    SetCircuitModified();
    return w;
}
