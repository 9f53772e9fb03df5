/*
 * Merges a newly drawn wire into an existing one so that a single record remains. Both join
 * functions erase the two wires, line up the meeting points, splice the new chain into the other
 * wire and hand over the new wire's far connection. FinishJoin then tidies the chain, redirects
 * joins that named the new record and has DiscardWire free it. The order matters: points must have
 * left the new record before it is discarded, and the caller's pointer is moved to the surviving
 * wire last.
 */
#include "editor/wire_joins.h"

#include <cstdlib>

#include "editor/selection.h"
#include "editor/undo.h"
#include "editor/wire_points.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"

namespace {

// False for a wire of one point, which has no neighbour and is then handled as horizontal.
bool IsVerticalEnd(XYPair* first, XYPair* end)
{
    XYPair* neighbour = end == first ? first->Next : PointBefore(first, end);
    return neighbour && neighbour->X == end->X;
}

// The two ends meet exactly: whichever way each runs, the one whose
// segment runs across the other takes the other's coordinate.
void AlignJoint(XYPair* newFirst, XYPair* n, XYPair* otherFirst, XYPair* o)
{
    // With a vertical end at (10,20) and a horizontal one at (12,21), both become (10,21): each
    // segment keeps its own line and changes only in length. When both run the same way, only one
    // coordinate is matched.
    const bool nv = IsVerticalEnd(newFirst, n), ov = IsVerticalEnd(otherFirst, o);
    if (nv && !ov) o->X = n->X, n->Y = o->Y;
    else if (!nv && ov) o->Y = n->Y, n->X = o->X;
    else if (nv && ov) o->Y = n->Y;
    else n->X = o->X;
}

// A wire may not be joined onto itself, which could otherwise result when the new wire's far end
// was joined to the wire it merges into.
WireList* Self(WireList* value, const WireList* wire) { return value == wire ? nullptr : value; }

void TakeEnd1(WireList* other, int pin, ObjList* dev, WireList* join)
{
    // Pin1 of a bus wire is its bus number, so end 1 of a bus takes over no connection.
    if (other->Flags & kWireBus) return;
    other->Pin1 = pin, other->Dev1 = dev, other->Join1 = Self(join, other);
}

void TakeEnd2(WireList* other, int pin, ObjList* dev, WireList* join)
{
    other->Pin2 = pin, other->Dev2 = dev, other->Join2 = Self(join, other);
}

void Append(WireList* other, XYPair* chain) { LastPoint(other->Points)->Next = chain; }

void Prepend(WireList* other, XYPair* chain)
{
    // The chain's last point is linked first; after other->Points changes, the old first point
    // would be lost.
    LastPoint(chain)->Next = other->Points;
    other->Points = chain;
}

}  // namespace

int WireBusEnds(const WireList* wire)
{
    if (!wire) return 0;
    int ends = 0;
    if (wire->Join1 && (wire->Join1->Flags & kWireBus)) ends |= 1;
    if (wire->Join2 && (wire->Join2->Flags & kWireBus)) ends |= 2;
    return ends;
}

void DiscardWire(WireList* wire)
{
    // The selection and the undo records are cleared of the wire while its record still exists.
    UnselectWire(wire, &SelectedWires);
    ForgetUndoRecordsOf(nullptr, wire, nullptr);
    // The list is circular and singly linked, so the search looks for the record before the wire,
    // starting at the head.
    for (WireList* w = WLHead; w->Next != WLHead; w = w->Next) {
        if (w->Next != wire) continue;
        w->Next = wire->Next;
        break;
    }
    FreeXYPairList(wire->Points);
    FreeWireRecord(wire);
}

void FinishJoin(WireList* kept, WireList* removed)
{
    // After a removal a stays put, so a whole run collapses: (0,0), (5,0), (5,0), (9,0) becomes
    // (0,0), (9,0). This also takes out the doubled point where two chains met in line.
    for (XYPair* a = kept->Points; a && a->Next && a->Next->Next;) {
        XYPair* b = a->Next;
        XYPair* c = b->Next;
        if ((a->X == b->X && b->X == c->X) || (a->Y == b->Y && b->Y == c->Y)) RemovePointAfter(a);
        else a = b;
    }
    // Every join is moved, whatever the removed wire itself was joined to:
    // nothing may keep pointing at a freed record.
    for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
        if (w == removed) continue;
        if (w->Join1 == removed) w->Join1 = Self(kept, w);
        if (w->Join2 == removed) w->Join2 = Self(kept, w);
    }
    // The kept wire owns these points now; DiscardWire would free them if the removed record still
    // held them.
    removed->Points = nullptr;
    DiscardWire(removed);
}

int JoinAtNewStart(WireList** wire, WireList* other, int otherEnd)
{
    WireList* n = *wire;
    if (!n || !other || !otherEnd || n == other || !n->Points || !other->Points) return 0;
    // Both wires are erased in their old shape, before any point moves.
    DrawWire(n, kDrawErase);
    DrawWire(other, kDrawErase);
    XYPair* o = otherEnd == 1 ? other->Points : LastPoint(other->Points);
    AlignJoint(n->Points, n->Points, other->Points, o);
    int atFirst = 0;
    if (otherEnd == 1) {
        // Two starts meet here, so the new chain is turned round to run from its far end to the
        // joint and then on into the other wire.
        Prepend(other, ReversedChain(n->Points));
        TakeEnd1(other, n->Pin2, n->Dev2, n->Join2);
        atFirst = 1;
    } else {
        Append(other, n->Points);
        TakeEnd2(other, n->Pin2, n->Dev2, n->Join2);
    }
    n->Points = nullptr;
    FinishJoin(other, n);
    *wire = other;
    return atFirst;
}

void JoinAtNewEnd(WireList** wire, WireList* other, int otherEnd)
{
    WireList* n = *wire;
    if (!n || !other || !otherEnd || n == other || !n->Points || !other->Points) return;
    DrawWire(n, kDrawErase);
    DrawWire(other, kDrawErase);
    XYPair* o = otherEnd == 1 ? other->Points : LastPoint(other->Points);
    AlignJoint(n->Points, LastPoint(n->Points), other->Points, o);
    // Two ends meet, so the chain is reversed before it is appended; against the other wire's
    // start it already runs the right way.
    if (otherEnd == 2) {
        Append(other, ReversedChain(n->Points));
        TakeEnd2(other, n->Pin1, n->Dev1, n->Join1);
    } else {
        Prepend(other, n->Points);
        TakeEnd1(other, n->Pin1, n->Dev1, n->Join1);
    }
    n->Points = nullptr;
    FinishJoin(other, n);
    *wire = other;
}
