/*
 * Handles a wire's points as a singly linked chain with no back links. Finding the last point or a
 * predecessor therefore means walking from the first, and removal works through the point before.
 * New points are allocated here, and the chain they are linked into owns them.
 */
#include "editor/wire_points.h"

#include <cstdlib>

#include "model/records.h"
#include "model/symbol_bounds.h"

XYPair* InsertPointAfter(XYPair* after, int x, int y)
{
    XYPair* p = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
    // Nothing has been linked yet, so a failed allocation leaves the chain as it was.
    if (!p) return nullptr;
    p->X = x, p->Y = y;
    if (after) {
        p->Next = after->Next;
        after->Next = p;
    }
    return p;
}

XYPair* PrependPoint(WireList* wire, int x, int y)
{
    XYPair* p = InsertPointAfter(nullptr, x, y);
    if (!p) return nullptr;
    p->Next = wire->Points;
    wire->Points = p;
    return p;
}

void RemovePointAfter(XYPair* point)
{
    XYPair* gone = point->Next;
    if (!gone) return;
    point->Next = gone->Next;
    FreePoint(gone);
}

XYPair* LastPoint(XYPair* first)
{
    if (!first) return nullptr;
    while (first->Next) first = first->Next;
    return first;
}

// Also null when the point is not in the chain at all.
XYPair* PointBefore(XYPair* first, const XYPair* point)
{
    for (XYPair* p = first; p; p = p->Next)
        if (p->Next == point) return p;
    return nullptr;
}

XYPair* ReversedChain(XYPair* first)
{
    XYPair* done = nullptr;
    while (first) {
        // The successor is saved before the link is turned, or the rest of the chain would be
        // lost.
        XYPair* next = first->Next;
        first->Next = done;
        done = first;
        first = next;
    }
    return done;
}

int CountPoints(const XYPair* first)
{
    int n = 0;
    for (; first; first = first->Next) ++n;
    return n;
}

// Two points with the same x, even identical ones, count as vertical.
int SegmentOrientation(const XYPair* a, const XYPair* b) { return a->X != b->X ? 1 : 2; }

// Both end points count as on the segment. A diagonal segment matches neither test and gives
// false.
bool PointOnOrthoSegment(int ax, int ay, int bx, int by, int px, int py)
{
    if (ax == bx && px == ax) return py >= MinInt(ay, by) && py <= MaxInt(ay, by);
    if (ay == by && py == ay) return px >= MinInt(ax, bx) && px <= MaxInt(ax, bx);
    return false;
}
