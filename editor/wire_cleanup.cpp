/*
 * Tidies right-angled wire paths by editing their point chains in place. CleanWirePath repeats the
 * removal of surplus points, the squaring of slanted segments and the collapsing of jogs, because
 * each can make work for the others, and then optionally shortens the ends that lie on other
 * wires. StraightenSelectedWires applies it to the selection and afterwards reattaches the wires
 * that were joined to a changed path. The route obstacles must be built beforehand, as RemoveJogs
 * consults them.
 */
#include "editor/wire_cleanup.h"

#include <cstdlib>
#include <vector>

#include "editor/route_obstacles.h"
#include "editor/undo.h"
#include "editor/wire_points.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/symbol_bounds.h"

namespace {

constexpr int kCleanPasses = 5;
constexpr int kMinJogMiddle = 3;

// Also true when c lies back between a and b, so a spur that doubles back on itself counts as
// straight.
bool Collinear(const XYPair* a, const XYPair* b, const XYPair* c)
{
    return (a->X == b->X && b->X == c->X) || (a->Y == b->Y && b->Y == c->Y);
}

bool Vertical(int code) { return code == 1 || code == 2; }

// The corner of an L from p to q whose second leg continues along r (or
// is vertical when there is no r).
void SquareCorner(const XYPair* p, const XYPair* q, const XYPair* r, int* x, int* y)
{
    // With p (0,0), q (10,5) and r (10,20) the corner is (0,5): the leg into q is horizontal and
    // the one leaving it vertical.
    if (r && r->X == q->X) *x = p->X, *y = q->Y;
    else *x = q->X, *y = p->Y;
}

bool Visible(const WireList* w) { return w->Level != -1 && !(w->Flags & kWireDeleted); }

// The point moved onto the nearest segment of the wire within one unit;
// false when the wire has none there.
bool SnapOntoWire(const WireList* wire, int* x, int* y)
{
    // The first segment in chain order that fits is taken, and the point is clamped to its ends.
    // On a segment from (10,0) to (10,20), the point (11,21) becomes (10,20).
    for (const XYPair* a = wire->Points; a && a->Next; a = a->Next) {
        const XYPair* b = a->Next;
        if (a->X == b->X) {
            if (std::abs(*x - a->X) <= 1 && *y >= MinInt(a->Y, b->Y) - 1 && *y <= MaxInt(a->Y, b->Y) + 1) {
                *x = a->X;
                *y = MaxInt(MinInt(a->Y, b->Y), MinInt(*y, MaxInt(a->Y, b->Y)));
                return true;
            }
        } else if (std::abs(*y - a->Y) <= 1 && *x >= MinInt(a->X, b->X) - 1 && *x <= MaxInt(a->X, b->X) + 1) {
            *y = a->Y;
            *x = MaxInt(MinInt(a->X, b->X), MinInt(*x, MaxInt(a->X, b->X)));
            return true;
        }
    }
    return false;
}

// End 1 of the chain p0 .. p3 moved straight onto `join`; 2 when it was.
int ShortcutFirstEnd(XYPair** head, const WireList* join)
{
    XYPair* p0 = *head;
    // Four points are needed so that p2, which is moved, is not the wire's other end.
    if (!join || CountPoints(p0) < 4) return 0;
    XYPair* p1 = p0->Next;
    XYPair* p2 = p1->Next;
    const bool horizontal = p0->X != p1->X;
    // Extends the p3-p2 line to the end's own column or row. For (0,0), (10,0), (10,20), (40,20)
    // the target is (0,20); if the joined wire passes there, the chain shrinks to (0,20), (40,20).
    int x = horizontal ? p0->X : p2->X;
    int y = horizontal ? p2->Y : p0->Y;
    if (!SnapOntoWire(join, &x, &y) || !PathClear(p2->X, p2->Y, x, y)) return 0;
    // Snapping can shift the target by one unit; a shift off p2's line is refused.
    if (p2->X != x && p2->Y != y) return 0;
    p2->X = x, p2->Y = y;
    FreePoint(p1);
    FreePoint(p0);
    *head = p2;
    return 2;
}

struct JoinedEnd {
    WireList* Wire;
    int End;
    bool Horizontal;
};

// Tries three ways to meet the changed path, from least to most intrusive: slide the end along its
// segment, add one leg at right angles, or add two legs to a point of the path.
void AttachEnd(const WireList* target, const JoinedEnd& e)
{
    WireList* w = e.Wire;
    XYPair* end = e.End == 1 ? w->Points : LastPoint(w->Points);
    XYPair* neighbour = e.End == 1 ? end->Next : PointBefore(w->Points, end);
    if (!end || !neighbour) return;
    int nx = end->X, ny = end->Y;
    if (NearestCrossing(target->Points, e.Horizontal, end->X, end->Y, &nx, &ny)) {
        // The end slides along its own segment onto the path.
        if (e.Horizontal) end->X = nx;
        else end->Y = ny;
        return;
    }
    if (NearestCrossing(target->Points, !e.Horizontal, end->X, end->Y, &nx, &ny)) {
        int x = e.Horizontal ? end->X : nx, y = e.Horizontal ? ny : end->Y;
        if (e.End == 1) PrependPoint(w, x, y);
        else InsertPointAfter(end, x, y);
        return;
    }
    const XYPair* best = nullptr;
    int bx = 0x7fffffff, by = 0x7fffffff;
    for (const XYPair* p = target->Points; p; p = p->Next) {
        const int dx = std::abs(p->X - end->X), dy = std::abs(p->Y - end->Y);
        // A later point replaces the choice only when it is closer in both X and Y.
        if (!best || (dx < bx && dy < by)) best = p, bx = dx, by = dy;
    }
    if (!best) return;
    const int cornerX = end->X, cornerY = best->Y;
    if (e.End == 1) {
        // Prepending the corner first and the path's point second makes the latter the new end of
        // the chain.
        PrependPoint(w, cornerX, cornerY);
        PrependPoint(w, best->X, best->Y);
    } else {
        XYPair* corner = InsertPointAfter(end, cornerX, cornerY);
        if (corner) InsertPointAfter(corner, best->X, best->Y);
    }
}

}  // namespace

// Gives 4 and 8 for rising and falling X, 1 and 2 for rising and falling Y. Two equal points yield
// 1 with length 0.
int SegmentDirection(const XYPair* a, const XYPair* b, int* length)
{
    if (a->X != b->X) {
        *length = std::abs(a->X - b->X);
        return a->X > b->X ? 8 : 4;
    }
    *length = std::abs(a->Y - b->Y);
    return a->Y > b->Y ? 2 : 1;
}

int RemoveDuplicatePoints(XYPair* first)
{
    int changes = 0;
    XYPair* a = first;
    // a stays put after a removal, so its new neighbour is tested too. (0,0), (5,0), (5,0), (9,0)
    // becomes (0,0), (9,0) with two changes.
    while (a && a->Next) {
        XYPair* b = a->Next;
        if (b->X == a->X && b->Y == a->Y) {
            RemovePointAfter(a);
            ++changes;
        } else if (b->Next && Collinear(a, b, b->Next)) {
            RemovePointAfter(a);
            ++changes;
        } else {
            a = b;
        }
    }
    return changes;
}

int SquareZigZags(XYPair* first)
{
    int changes = 0;
    XYPair* p = first;
    while (p && p->Next) {
        XYPair* q = p->Next;
        XYPair* r = q->Next;
        if (r && Collinear(p, q, r)) {
            RemovePointAfter(p);
            ++changes;
            continue;
        }
        if (p->X != q->X && p->Y != q->Y) {
            int x, y;
            SquareCorner(p, q, r, &x, &y);
            if (p == first) {
                // The first point stays on its pin or wire: an elbow instead.
                if (!InsertPointAfter(p, x, y)) return changes;
            } else if (r && r->X == q->X) {
                // Points after the first may move, so p is brought level with q without an extra
                // point. This can slant the segment before p, which another pass over the chain
                // picks up.
                p->Y = q->Y;
            } else {
                p->X = q->X;
            }
            ++changes;
            continue;
        }
        p = q;
    }
    return changes;
}

int RemoveJogs(XYPair* first)
{
    int changes = 0;
    XYPair* p = first;
    // Five points guarantee that s has a successor, so the wire's last point is never moved. For
    // (0,0), (0,10), (5,10), (5,20), (30,20), s moves to (0,20) and the two points between go.
    while (p && CountPoints(p) >= 5) {
        XYPair* q = p->Next;
        XYPair* r = q->Next;
        XYPair* s = r->Next;
        int len1, len2, len3;
        const int d1 = SegmentDirection(p, q, &len1);
        SegmentDirection(q, r, &len2);
        const int d3 = SegmentDirection(r, s, &len3);
        if (Vertical(d1) != Vertical(d3)) {
            p = q;
            continue;
        }
        // Middle legs of up to 2 units are removed without asking about obstacles; longer ones
        // need the rectangle between q and s to be free.
        if (len2 >= kMinJogMiddle) {
            Rect32 area{MinInt(q->X, s->X), MinInt(q->Y, s->Y), MaxInt(q->X, s->X), MaxInt(q->Y, s->Y)};
            if (ObstacleMeets(area)) {
                p = q;
                continue;
            }
        }
        // A U-turn whose first leg is shorter pulls p over, unless p is the
        // wire's end: then the other leg gives way.
        const bool moveP = d1 != d3 && len1 < len3 && p != first;
        if (Vertical(d1)) {
            if (moveP) p->X = s->X;
            else s->X = p->X;
        } else {
            if (moveP) p->Y = s->Y;
            else s->Y = p->Y;
        }
        RemovePointAfter(p);
        RemovePointAfter(p);
        changes += 2;
    }
    return changes;
}

int ShortcutJoinedEnds(WireList* wire)
{
    int removed = ShortcutFirstEnd(&wire->Points, wire->Join1);
    if (wire->Join2 && CountPoints(wire->Points) >= 4) {
        // Reversing the chain lets the first-end routine handle end 2. Reversing it again restores
        // the numbering that Join1 and Join2 depend on.
        wire->Points = ReversedChain(wire->Points);
        removed += ShortcutFirstEnd(&wire->Points, wire->Join2);
        wire->Points = ReversedChain(wire->Points);
    }
    return removed;
}

int CleanWirePath(WireList* wire, int withEnds)
{
    int total = 0;
    for (int pass = 0; pass < kCleanPasses; ++pass) {
        const int n = RemoveDuplicatePoints(wire->Points) + SquareZigZags(wire->Points) + RemoveJogs(wire->Points);
        total += n;
        if (!n) break;
    }
    if (withEnds) total += ShortcutJoinedEnds(wire);
    return total;
}

// Writes just the coordinate along the searched direction, and nothing when it returns false.
// Searching horizontally from (3,5), vertical segments at X 12 and X 1 that span Y 5 are 9 and 2
// away, so outX becomes 1.
bool NearestCrossing(const XYPair* first, bool horizontal, int x, int y, int* outX, int* outY)
{
    bool found = false;
    int best = 0;
    for (const XYPair* a = first; a && a->Next; a = a->Next) {
        const XYPair* b = a->Next;
        if (horizontal) {
            if (y < MinInt(a->Y, b->Y) || y > MaxInt(a->Y, b->Y)) continue;
            const int cx = MaxInt(MinInt(a->X, b->X), MinInt(x, MaxInt(a->X, b->X)));
            if (!found || std::abs(cx - x) < best) found = true, best = std::abs(cx - x), *outX = cx;
        } else {
            if (x < MinInt(a->X, b->X) || x > MaxInt(a->X, b->X)) continue;
            const int cy = MaxInt(MinInt(a->Y, b->Y), MinInt(y, MaxInt(a->Y, b->Y)));
            if (!found || std::abs(cy - y) < best) found = true, best = std::abs(cy - y), *outY = cy;
        }
    }
    return found;
}

void StraightenSelectedWires()
{
    if (!SelectedWires || !WLHead) return;
    // No old chains are saved here, so the previous step is made final and Undo is left with none.
    // This may free deleted items, hence it precedes the collecting of wire pointers.
    SetUndoState(kUndoNone);
    if (!BuildRouteObstacles(nullptr, nullptr, nullptr, nullptr)) return;
    bool changed = false;
    for (SelectionNode* n = SelectedWires; n; n = n->Next) {
        WireList* w = static_cast<WireList*>(n->Item);
        if (!Visible(w) || !w->Points) continue;
        std::vector<JoinedEnd> ends;
        for (WireList* x = WLHead->Next; x != WLHead; x = x->Next) {
            if (x == w || !Visible(x) || CountPoints(x->Points) < 2) continue;
            // A wire with both ends joined to w is entered twice, once for each end.
            if (x->Join1 == w) ends.push_back({x, 1, SegmentOrientation(x->Points, x->Points->Next) == 1});
            if (x->Join2 == w) {
                XYPair* last = LastPoint(x->Points);
                ends.push_back({x, 2, SegmentOrientation(PointBefore(x->Points, last), last) == 1});
            }
        }
        DrawWire(w, kDrawErase);
        const int n2 = CleanWirePath(w, 1);
        DrawWire(w, kDrawHighlight);
        if (!n2) continue;
        changed = true;
        for (const JoinedEnd& e : ends) {
            DrawWire(e.Wire, kDrawErase);
            AttachEnd(w, e);
            DrawWire(e.Wire, kDrawNormal);
        }
    }
    FreeRouteObstacles();
    if (changed) SetCircuitModified();
}
