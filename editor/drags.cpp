/*
 * Moves a wire segment or a device with the mouse while the wires joined to it stay connected.
 * DragItemAt picks the item, saves it for undo and starts one of two loops, which draw XOR
 * outlines, follow the pointer and shift points. A Begin function must run before its Move
 * function: it duplicates points where a wire has to stretch and fills rubberLines or
 * attachedWires, which the Move function then reads. After the loop the list is emptied and
 * RemoveRedundantWirePoints takes out the points that were not needed.
 */
#include "editor/drags.h"

#include <cstdlib>
#include <vector>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/hit_tests.h"
#include "editor/undo.h"
#include "editor/wire_points.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/symbol_bounds.h"
#include "model/ui_seam.h"

namespace {

// These two mean "no limit" to Narrow, but they are also real bounds: a drag without any junction
// still keeps the segment between -1 and 32767.
constexpr int kNoLow = -1;
constexpr int kNoHigh = 32767;
constexpr int kLongWire = 30;
constexpr int kLongJog = 15;
constexpr int kEdgeInset = 15;

// Moving follows the dragged segment and Fixed stays behind. Both point into wire point lists, so
// no point may be removed while the list is in use.
struct RubberLine {
    XYPair* Moving;
    XYPair* Fixed;
};
// The rubber lines of the segment drag in progress; they grow as needed.
std::vector<RubberLine> rubberLines;

// The orientations are those from before the drag, since the duplicated points add segments of no
// length that have no direction. A 1 stands for a horizontal segment, whose inner point follows
// dy; otherwise it follows dx.
struct AttachedWire {
    WireList* Wire;
    int FirstOrientation, LastOrientation;
};
std::vector<AttachedWire> attachedWires;

bool Live(const WireList* w) { return w->Level != -1 && !(w->Flags & kWireDeleted); }

// Puts the end with the smaller X first, or the smaller Y on a vertical segment: (40,10) and
// (20,10) give lo (20,10).
void OrderEnds(const XYPair* a, const XYPair* b, const XYPair** lo, const XYPair** hi)
{
    const bool aFirst = a->X != b->X ? a->X <= b->X : a->Y <= b->Y;
    *lo = aFirst ? a : b;
    *hi = aFirst ? b : a;
}

// Tightens the limits to the box a-b as seen from p. A bound on the wrong side of p is ignored, so
// p itself stays inside the limits. With p at X 50, a box from 20 to 80 and MinX already 30, MinX
// stays 30 and MaxX becomes 80.
void Narrow(DragLimits* l, const XYPair* p, int ax, int ay, int bx, int by)
{
    const int x1 = MinInt(ax, bx), x2 = MaxInt(ax, bx), y1 = MinInt(ay, by), y2 = MaxInt(ay, by);
    if (x1 != kNoLow && x1 <= p->X && x1 > l->MinX) l->MinX = x1;
    if (x2 != kNoHigh && x2 >= p->X && x2 < l->MaxX) l->MaxX = x2;
    if (y1 != kNoLow && y1 <= p->Y && y1 > l->MinY) l->MinY = y1;
    if (y2 != kNoHigh && y2 >= p->Y && y2 < l->MaxY) l->MaxY = y2;
}

// The nearest junctions of other wires on either side of p on the segment
// s1-s2 of wire a.
DragLimits JunctionLimitsOnSegment(const WireList* a, const XYPair* s1, const XYPair* s2, const XYPair* p)
{
    DragLimits out{kNoLow, kNoLow, kNoHigh, kNoHigh};
    const XYPair *lo, *hi;
    OrderEnds(s1, s2, &lo, &hi);
    const bool horizontal = s1->X != s2->X;
    for (const WireList* b = WLHead->Next; b != WLHead; b = b->Next) {
        if (!b->Points) continue;
        if (!b->Points->Next) break;
        // A wire's first point is its junction at end 1 and its last point the one at end 2.
        const XYPair* j = b->Join1 == a ? b->Points : b->Join2 == a ? LastPoint(b->Points) : nullptr;
        if (!j) continue;
        if (horizontal && j->Y == p->Y) {
            // The strict comparison leaves out a junction at p itself. On a run from 10 to 90 with
            // p at 50, junctions at 20, 40 and 70 give the limits 40 and 70.
            if (lo->X <= j->X && j->X < p->X) out.MinX = MaxInt(out.MinX, j->X);
            if (p->X < j->X && j->X <= hi->X) out.MaxX = MinInt(out.MaxX, j->X);
        } else if (!horizontal && j->X == p->X) {
            if (lo->Y <= j->Y && j->Y < p->Y) out.MinY = MaxInt(out.MinY, j->Y);
            if (p->Y < j->Y && j->Y <= hi->Y) out.MaxY = MinInt(out.MaxY, j->Y);
        }
    }
    return out;
}

// The junctions are searched around p but applied around `about`, because MoveDraggedSegment tests
// p1 alone. Both ends of the dragged segment share the coordinate that moves, so a limit found at
// p2 holds for p1 as well.
void NarrowByJunctions(DragLimits* l, const WireList* a, const XYPair* s1, const XYPair* s2, const XYPair* p,
                       const XYPair* about)
{
    const DragLimits j = JunctionLimitsOnSegment(a, s1, s2, p);
    Narrow(l, about, j.MinX, j.MinY, j.MaxX, j.MaxY);
}

// True when all four points share one X or one Y. A wire lying like this cannot stretch sideways
// and needs an extra point.
bool SameLine(const XYPair* a, const XYPair* b, const XYPair* c, const XYPair* d)
{
    return (a->X == b->X && c->X == d->X && a->X == c->X) || (a->Y == b->Y && c->Y == d->Y && a->Y == c->Y);
}

bool OnSegment(const XYPair* lo, const XYPair* hi, const XYPair* p)
{
    return PointOnOrthoSegment(lo->X, lo->Y, hi->X, hi->Y, p->X, p->Y);
}

// The first segment of v whose line holds p between its ends.
XYPair* FindJoinSegment(WireList* v, const XYPair* p)
{
    for (XYPair* a = v->Points; a && a->Next; a = a->Next)
        if (OnSegment(a, a->Next, p)) return a;
    return nullptr;
}

// A stub point of the wire's end p, put before p (end 1) or after it.
void Stub(WireList* w, XYPair* p, bool atStart)
{
    if (atStart) PrependPoint(w, p->X, p->Y);
    else InsertPointAfter(p, p->X, p->Y);
}

void DrawRubberLines(int mode)
{
    // Points are kept in circuit coordinates, so the scroll origin is taken off before drawing.
    for (const RubberLine& r : rubberLines)
        EditorWindow.DrawRubberLine(r.Moving->X - CircuitScrollX, r.Moving->Y - CircuitScrollY,
                                    r.Fixed->X - CircuitScrollX, r.Fixed->Y - CircuitScrollY, mode);
}

void DrawAttachedWires(int mode)
{
    for (const AttachedWire& a : attachedWires) DrawWire(a.Wire, mode);
}

void MarkLongestSegment(WireList* w)
{
    int length = 0, index = 0;
    LongestSegment(w->Points, &length, &index);
    // The index of the longest segment goes into the bits from 12 up, so index 3 adds 0x3000. The
    // mask removes the former index first.
    w->Flags = (w->Flags & 0x7f) | kWireShowsNode | (static_cast<uint32_t>(index) << 12);
}

// Two points at the junction put between a and its successor.
void SplitAtJunction(XYPair* a, const XYPair* j)
{
    // The segment between the two points has no length until one of them moves away.
    XYPair* first = InsertPointAfter(a, j->X, j->Y);
    if (first) InsertPointAfter(first, j->X, j->Y);
}

// Gets one end of an attached wire ready for MoveDraggedDevice, which shifts the end point and the
// point next to it. Junctions of other wires on the end segment or its neighbour would be carried
// along, so the wire is split there. The pairs a and b are the end segment and its neighbour; a
// wire of two points has no neighbour yet.
void PrepareEnd(WireList* w, bool atEnd2)
{
    const int count = CountPoints(w->Points);
    XYPair* last = LastPoint(w->Points);
    XYPair* a1 = atEnd2 ? PointBefore(w->Points, last) : w->Points;
    XYPair* a2 = atEnd2 ? last : w->Points->Next;
    XYPair* b1 = count < 3 ? nullptr : atEnd2 ? PointBefore(w->Points, a1) : a2;
    XYPair* b2 = count < 3 ? nullptr : atEnd2 ? a1 : a2->Next;
    for (WireList* v = WLHead->Next; v != WLHead; v = v->Next) {
        if (v == w || !Live(v) || !v->Points) continue;
        const XYPair* j = v->Join1 == w ? v->Points : v->Join2 == w ? LastPoint(v->Points) : nullptr;
        if (!j) continue;
        if (PointOnOrthoSegment(a1->X, a1->Y, a2->X, a2->Y, j->X, j->Y)) {
            // Of the two points at the junction one stays and one follows
            // the device, so the junction keeps its place.
            XYPair* before = a1;
            SplitAtJunction(a1, j);
            XYPair* j1 = before->Next;
            XYPair* j2 = j1 ? j1->Next : nullptr;
            if (!j2) continue;
            // The split makes a new end segment and neighbour, so later junctions are tested
            // against these. For a device at (0,0), a wire to (100,0) and a junction at 40, the
            // points become 0, 40, 40, 100; a move by dy 5 lifts the first two and leaves the
            // junction in place.
            if (!atEnd2) b1 = j2, b2 = j2->Next, a2 = j1;
            else b1 = before, b2 = j1, a1 = j2;
        } else if (b1 && PointOnOrthoSegment(b1->X, b1->Y, b2->X, b2->Y, j->X, j->Y)) {
            // The neighbour's corner moves with the device, so the junction gets its own points to
            // stay where it is.
            SplitAtJunction(b1, j);
        }
    }
}

// Gives a straight wire of two points a bend near its far end. Without it the point next to the
// device would be the far end itself, and the move would pull that off its connection.
void InsertJog(WireList* w, ObjList* d)
{
    XYPair* p = w->Points;
    XYPair* q = p->Next;
    const XYPair* far = w->Dev1 == d ? q : p;
    const bool horizontal = p->X != q->X;
    const int length = horizontal ? std::abs(q->X - p->X) : std::abs(q->Y - p->Y);
    const int d2 = JogDistance(length);
    const XYPair* near = far == q ? p : q;
    // Measured from the far end towards the device: with the device at X 0 and the far end at 100,
    // both new points lie at 85. On a wire of length 20 they lie in the middle.
    int x = far->X, y = far->Y;
    if (horizontal) x += near->X > far->X ? d2 : -d2;
    else y += near->Y > far->Y ? d2 : -d2;
    XYPair* first = InsertPointAfter(p, x, y);
    if (first) InsertPointAfter(first, x, y);
}

void ClampToClient(int* x, int* y)
{
    Rect32 c;
    EditorWindow.ClientRectLogical(&c);
    // A pointer beyond an edge is put 15 units inside it, not on it: with the right edge at 600,
    // 640 becomes 585.
    if (*x < c.left) *x = c.left + kEdgeInset;
    if (*x > c.right) *x = c.right - kEdgeInset;
    if (*y < c.top) *y = c.top + kEdgeInset;
    if (*y > c.bottom) *y = c.bottom - kEdgeInset;
}

}  // namespace

// Gives at most one grid step per call, and the caller moves its base by that step, so the rest
// waits for the next pass. With a grid of 10, 5 gives 10, -5 gives 0, -6 gives -10 and 37 gives
// 10.
int GridStep(int delta, int grid)
{
    if (delta >= grid / 2) return grid;
    if (delta < -(grid / 2)) return -grid;
    return 0;
}

// The two rules meet without a jump: 29 gives 14 and 30 gives 15.
int JogDistance(int length) { return length >= kLongWire ? kLongJog : length / 2; }

int RubberLineCount() { return static_cast<int>(rubberLines.size()); }

DragLimits BeginSegmentDrag(WireList* w, XYPair* p1, XYPair* p2)
{
    rubberLines.clear();
    DragLimits l{kNoLow, kNoLow, kNoHigh, kNoHigh};
    const XYPair *lo, *hi;
    OrderEnds(p1, p2, &lo, &hi);
    XYPair* prev = PointBefore(w->Points, p1);
    XYPair* next = p2->Next;
    // Junctions on the two neighbouring segments limit the drag, since p1 and p2 slide along these
    // segments and must not pass them.
    if (prev) NarrowByJunctions(&l, w, prev, p1, p1, p1);
    if (next) NarrowByJunctions(&l, w, p2, next, p2, p1);
    // Both are settled before the loop, because a stub put in there changes the first or last
    // point of w.
    const bool p1First = w->Points == p1;
    const bool p2Last = !next;
    for (WireList* v = WLHead->Next; v != WLHead; v = v->Next) {
        if (v == w || !v->Points || !v->Points->Next) continue;
        if (v->Join1 == w && OnSegment(lo, hi, v->Points)) {
            XYPair* f = v->Points;
            // A joined wire in line with the segment gets a copy of its end: the copy moves and
            // the old end stays, and the two span the new piece. A wire at an angle just stretches
            // or shortens, up to the nearest junction on it.
            if (SameLine(f, f->Next, p1, p2)) {
                XYPair* n = PrependPoint(v, f->X, f->Y);
                if (n) rubberLines.push_back({n, f});
            } else {
                rubberLines.push_back({f, f->Next});
                NarrowByJunctions(&l, v, f, f->Next, f, p1);
            }
        }
        // Tested apart from end 1, as one wire can join the segment with both ends.
        if (v->Join2 == w && OnSegment(lo, hi, LastPoint(v->Points))) {
            XYPair* last = LastPoint(v->Points);
            XYPair* before = PointBefore(v->Points, last);
            if (SameLine(before, last, p1, p2)) {
                XYPair* n = InsertPointAfter(last, last->X, last->Y);
                if (n) rubberLines.push_back({n, last});
            } else {
                rubberLines.push_back({last, before});
                NarrowByJunctions(&l, v, before, last, last, p1);
            }
        }
        // When the dragged segment ends on another wire, the end may slide along that wire's
        // segment but not beyond it. If both lie in line, a stub keeps the junction and the
        // segment moves away from it.
        if (p1First && w->Join1 == v) {
            if (XYPair* a = FindJoinSegment(v, p1)) {
                if (SameLine(a, a->Next, p1, p2)) Stub(w, p1, true);
                else Narrow(&l, p1, a->X, a->Y, a->Next->X, a->Next->Y);
            }
        }
        if (p2Last && w->Join2 == v) {
            if (XYPair* a = FindJoinSegment(v, p2)) {
                if (SameLine(a, a->Next, p1, p2)) Stub(w, p2, false);
                else Narrow(&l, p1, a->X, a->Y, a->Next->X, a->Next->Y);
            }
        }
    }
    // An end on a device leaves a point at the pin, and the segment moves away from it.
    if (p2Last && w->Dev2) Stub(w, p2, false);
    if (p1First && w->Dev1) Stub(w, p1, true);
    return l;
}

bool MoveDraggedSegment(XYPair* p1, XYPair* p2, int orientation, int dx, int dy, const DragLimits& l)
{
    if (orientation == 1) {
        // The limit is tested before any point changes, so a refused step leaves the segment and
        // its rubber lines as they were. A step that goes too far is refused whole, not shortened.
        const int moved = p1->Y + dy;
        if (moved > l.MaxY || moved < l.MinY) return false;
        p1->Y = moved, p2->Y += dy;
        for (RubberLine& r : rubberLines) r.Moving->Y += dy;
    } else {
        const int moved = p1->X + dx;
        if (moved > l.MaxX || moved < l.MinX) return false;
        p1->X = moved, p2->X += dx;
        for (RubberLine& r : rubberLines) r.Moving->X += dx;
    }
    return true;
}

void DragWireSegment(int x, int y, WireList* w, XYPair* p1, XYPair* p2, int orientation)
{
    EditorWindow.HidePointer();
    // Erased while the points and flags still match what is on the screen.
    DrawWire(w, kDrawErase);
    const bool marked = w->Flags & kWireShowsNode;
    // The marked segment is stored by its index, which the added points would shift. The mark is
    // set anew once the redundant points are gone.
    if (marked) w->Flags &= 0x7f;
    const DragLimits limits = BeginSegmentDrag(w, p1, p2);
    const int savedNodes = ShowNodeNumbers;
    ShowNodeNumbers = 0;
    DrawRubberLines(kDrawErase);
    int lastX = x, lastY = y, down = 1;
    while (down) {
        DrawWire(w, kDrawXorOutline);
        DrawRubberLines(kDrawXorOutline);
        int mx = lastX, my = lastY;
        EditorWindow.FollowMouse(&down, &mx, &my);
        const int dx = mx - lastX, dy = my - lastY;
        lastX = mx, lastY = my;
        // A second XOR drawing of the same outline takes it off the screen, so it has to come
        // before the points move.
        DrawWire(w, kDrawXorOutline);
        DrawRubberLines(kDrawXorOutline);
        if ((dx || dy) && !MoveDraggedSegment(p1, p2, orientation, dx, dy, limits)) Ui.PlayBeep(kUiBeepDefault);
    }
    ShowNodeNumbers = savedNodes;
    DrawWire(w, kDrawNormal);
    DrawRubberLines(kDrawNormal);
    // Emptied before the cleanup, which may remove points that the lines refer to.
    rubberLines.clear();
    RemoveRedundantWirePoints();
    if (marked) MarkLongestSegment(w);
    EditorWindow.ShowToolPointer();
}

int BeginDeviceDrag(ObjList* d)
{
    attachedWires.clear();
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if ((w->Dev1 != d && w->Dev2 != d) || !Live(w) || CountPoints(w->Points) < 2) continue;
        XYPair* last = LastPoint(w->Points);
        // Taken before PrepareEnd puts points of equal position next to the ends.
        attachedWires.push_back({w, SegmentOrientation(w->Points, w->Points->Next),
                                 SegmentOrientation(PointBefore(w->Points, last), last)});
        PrepareEnd(w, w->Dev1 != d);
        // A wire with both ends on the device needs both prepared; the call above handled end 1.
        if (w->Dev1 == d && w->Dev2 == d) PrepareEnd(w, true);
    }
    // A second pass, because a wire split at a junction already has enough points and needs no
    // jog.
    for (const AttachedWire& a : attachedWires)
        if (CountPoints(a.Wire->Points) == 2) InsertJog(a.Wire, d);
    return static_cast<int>(attachedWires.size());
}

void MoveDraggedDevice(ObjList* d, int dx, int dy)
{
    for (const AttachedWire& a : attachedWires) {
        WireList* w = a.Wire;
        if (w->Dev1 == d) {
            XYPair* p = w->Points;
            p->X += dx, p->Y += dy;
            // The inner point follows across its segment and not along it, which keeps the wire at
            // right angles. Points (0,0), (50,0), (50,40) moved by 5 and 10 become (5,10),
            // (50,10), (50,40).
            if (a.FirstOrientation == 1) p->Next->Y += dy;
            else p->Next->X += dx;
        }
        if (w->Dev2 == d) {
            XYPair* last = LastPoint(w->Points);
            XYPair* before = PointBefore(w->Points, last);
            last->X += dx, last->Y += dy;
            if (a.LastOrientation == 1) before->Y += dy;
            else before->X += dx;
        }
    }
    d->X += dx, d->Y += dy;
}

void DragDeviceWithWires(ObjList* d, int x, int y)
{
    EditorWindow.HidePointer();
    BeginDeviceDrag(d);
    EditorWindow.DrawDevice(d, kDrawErase);
    DrawAttachedWires(kDrawErase);
    const int savedNodes = ShowNodeNumbers;
    ShowNodeNumbers = 0;
    int baseX = x, baseY = y, lastX = x, lastY = y, down = 1;
    while (down) {
        // Without the grid each pass moves by the distance since the last one. With it the base
        // advances by whole steps, so small movements add up until they reach a step.
        if (!SnapToGrid) baseX = lastX, baseY = lastY;
        EditorWindow.DrawDevice(d, kDrawXorOutline);
        DrawAttachedWires(kDrawXorOutline);
        int mx = lastX, my = lastY;
        EditorWindow.FollowMouse(&down, &mx, &my);
        ClampToClient(&mx, &my);
        lastX = mx, lastY = my;
        int dx = mx - baseX, dy = my - baseY;
        if (SnapToGrid) {
            dx = GridStep(dx, GridX), dy = GridStep(dy, GridY);
            baseX += dx, baseY += dy;
        }
        DrawAttachedWires(kDrawXorOutline);
        EditorWindow.DrawDevice(d, kDrawXorOutline);
        MoveDraggedDevice(d, dx, dy);
    }
    EditorWindow.DrawDevice(d, (d->Flags & kFlagSelected) ? kDrawHighlight : kDrawNormal);
    ShowNodeNumbers = savedNodes;
    DrawAttachedWires(kDrawNormal);
    // The attached wires were just drawn as normal, so selected ones among them need their
    // highlight again.
    for (SelectionNode* n = SelectedWires; n; n = n->Next) DrawWire(static_cast<WireList*>(n->Item), kDrawHighlight);
    attachedWires.clear();
    RemoveRedundantWirePoints();
    EditorWindow.ShowToolPointer();
}

void RemoveRedundantWirePoints()
{
    if (!WLHead) return;
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        XYPair* a = w->Points;
        while (a && a->Next) {
            XYPair* b = a->Next;
            XYPair* c = b->Next;
            if (!c) break;
            // The middle of three points is redundant when it lies on the line between the others,
            // ends included, so duplicates go too: 0, 40, 40, 100 on one line becomes 0, 100.
            const bool candidate =
                (a->X == b->X && b->X == c->X && MinInt(a->Y, c->Y) <= b->Y && b->Y <= MaxInt(a->Y, c->Y)) ||
                (a->Y == b->Y && b->Y == c->Y && MinInt(a->X, c->X) <= b->X && b->X <= MaxInt(a->X, c->X));
            if (!candidate) {
                a = b;
                continue;
            }
            const XYPair* d = c->Next;
            // Where the wire turns back on itself the point is kept: along X 0, 50, 50, 20 the
            // first step goes right and the last one left, so the walk continues from c.
            const bool backX = d && c->Y == d->Y && (b->X - a->X) * (d->X - c->X) < 0;
            const bool backY = d && c->X == d->X && (b->Y - a->Y) * (d->Y - c->Y) < 0;
            if (backX || backY) {
                a = c;
                continue;
            }
            // The walk stays at a, so its new successor is tested as well.
            RemovePointAfter(a);
        }
    }
}

bool DragItemAt(int x, int y)
{
    WireList* w = nullptr;
    XYPair* p1 = nullptr;
    XYPair* p2 = nullptr;
    int orientation = 0;
    // A wire segment under the pointer is taken before a device.
    if (FindSegmentEndsAtPoint(x, y, &w, &p1, &p2, &orientation)) {
        SetUndoState(kUndoMove);
        // Saved ahead of the drag, which changes the points in place.
        SaveWiresForUndoMove(w, nullptr);
        DragWireSegment(x, y, w, p1, p2, orientation);
    } else {
        int px = x, py = y;
        ObjList* d = nullptr;
        if (!FindDeviceAtPoint(&px, &py, &d, -1)) {
            Ui.SetCursorShape(kUiCursorArrow);
            return false;
        }
        SetUndoState(kUndoMove);
        SaveDeviceForUndoMove(d);
        SaveWiresForUndoMove(nullptr, d);
        DragDeviceWithWires(d, x, y);
    }
    int cx = x, cy = y;
    EditorWindow.CursorLogical(&cx, &cy);
    // The repaint is left out when the pointer ends where it started, but the circuit is still
    // marked as modified.
    if (cx != x || cy != y) {
        if (AutoRefresh) {
            EditorWindow.RepaintCircuit();
        } else {
            for (SelectionNode* n = SelectedDevices; n; n = n->Next)
                EditorWindow.DrawDevice(static_cast<ObjList*>(n->Item), kDrawHighlight);
        }
    }
    SetCircuitModified();
    return true;
}
