/*
 * Deletes the one item under a click, or splits a wire in two. DeleteItemAtCursor tries text, then
 * wire, then device, and sets the undo state before changing the first one it finds. SplitWireAt
 * finds the clicked segment, lets SplitOff move the far part to a new wire, has OpenGap separate
 * the two ends, and then reassigns the joins of other wires.
 */
#include "editor/delete_tool.h"

#include <cstdlib>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/delete_items.h"
#include "editor/hit_tests.h"
#include "editor/selection.h"
#include "editor/text_items.h"
#include "editor/undo.h"
#include "editor/wire_points.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"

namespace {

constexpr int kDeleteReach = 3;
constexpr int kSplitGapExtra = 3;

// The search takes pointers to this function's own copies of x and y, so the caller's point stays
// unchanged.
WireList* WireNear(int x, int y)
{
    WireList* w = nullptr;
    return FindWireSegmentAtPoint(&x, &y, kDeleteReach, kDeleteReach, &w, nullptr) ? w : nullptr;
}

bool EndOnWire(const XYPair* p, const WireList* w)
{
    for (const XYPair* a = w->Points; a && a->Next; a = a->Next)
        if (PointOnOrthoSegment(a->X, a->Y, a->Next->X, a->Next->Y, p->X, p->Y)) return true;
    return false;
}

// The new wire for the part of w after the split segment (first, second).
WireList* SplitOff(WireList* w, XYPair* first, XYPair* second)
{
    // The three allocations come before w is touched; if one fails, the others are released and w
    // is still whole.
    WireList* n = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    XYPair* start = n ? InsertPointAfter(nullptr, first->X, first->Y) : nullptr;
    XYPair* end = start ? InsertPointAfter(nullptr, second->X, second->Y) : nullptr;
    if (!end) {
        FreePoint(start);
        std::free(n);
        return nullptr;
    }
    n->Pin2 = w->Pin2;
    // In a bus both parts keep both pins. In a plain wire the second pin goes to the new part and
    // the old part's is set to 0.
    if (w->Flags & kWireBus) n->Pin1 = w->Pin1;
    else w->Pin2 = 0;
    n->Dev2 = w->Dev2, w->Dev2 = nullptr;
    n->Join2 = w->Join2, w->Join2 = nullptr;
    n->Flags = w->Flags & ~kWireSelected;
    // The clicked segment now exists twice: the old wire ends in a copy of `second`, and the new
    // one starts with a copy of `first`. They overlap until OpenGap moves these two copies.
    start->Next = second;
    n->Points = start;
    first->Next = end;
    n->Next = WLHead->Next;
    WLHead->Next = n;
    return n;
}

// The two new ends pulled apart by the gap about the click c on the axis.
void OpenGap(XYPair* oldEnd, XYPair* newStart, const XYPair* first, const XYPair* second, bool horizontal, int c,
             int gap)
{
    int* a = horizontal ? &oldEnd->X : &oldEnd->Y;
    int* b = horizontal ? &newStart->X : &newStart->Y;
    const int p1 = horizontal ? first->X : first->Y;
    const int p2 = horizontal ? second->X : second->Y;
    *a = *b = c;
    // Just one end is pulled back, the old one if there is room. On a segment from 0 to 100 with
    // gap 4, a click at 40 gives ends 36 and 40; a click at 2 is too near the start, so the ends
    // are 2 and 6. If neither side has room, both ends stay at the click.
    if (std::abs(p1 - c) > gap) *a = c + (p1 < c ? -gap : gap);
    else if (std::abs(p2 - c) > gap) *b = c + (p2 < c ? -gap : gap);
}

}  // namespace

bool WireEndOnWire(const WireList* v, const WireList* w)
{
    if (!v->Points) return false;
    return EndOnWire(v->Points, w) || EndOnWire(LastPoint(v->Points), w);
}

void EraseDevice(ObjList* d)
{
    // A device that is not drawn, or is already deleted, skips the screen and macro work but is
    // still flagged below.
    if (d->Level != -1 && !(d->Flags & kFlagDeleted)) {
        EditorWindow.DrawDevice(d, kDrawErase);
        if (d->Flags & kFlagSelected) UnselectDevice(d);
        d->Flags &= ~kFlagSelected;
        if (d == OpenMacro) {
            d->Flags |= kFlagPrivateEntry;
            OpenMacro = nullptr;
            CopyString(CircuitFileRecord.path, kUntitledCircuitName);
            UpdateWindowTitle();
        }
    }
    if (d == ActiveKeypad) ActiveKeypad = nullptr;
    d->Flags |= kFlagDeleted;
    if (d->Kind == kKindProbe) EditorWindow.RefreshWaveWindow();
    SetCircuitModified();
}

// Runs its own loop until the button comes up or the pointer leaves the wires. The wire deleted is
// the one under the pointer at release, which may differ from w; w then gets its normal look back.
void DeleteWireAtCursor(WireList* w)
{
    DrawWire(w, kDrawHighlight);
    int down = 1, x = 0, y = 0;
    EditorWindow.CursorLogical(&x, &y);
    for (;;) {
        EditorWindow.FollowMouse(&down, &x, &y);
        WireList* f = WireNear(x, y);
        if (!f) DrawWire(w, kDrawNormal);
        if (!down) {
            if (f) EraseWire(f);
            if (f != w) DrawWire(w, kDrawNormal);
            return;
        }
        if (!f) return;
    }
}

void DeleteItemAtCursor(int x, int y)
{
    ShiftDown = 0;
    ClearSelection();
    bool applied = true;
    if (TextList* t = TextItemAt(x, y)) {
        SetUndoState(kUndoDelete);
        SelectTextAt(x, y, t);
        DeleteSelectedTexts();
    } else if (WireList* w = WireNear(x, y)) {
        SetUndoState(kUndoDelete);
        DeleteWireAtCursor(w);
    } else {
        int px = x, py = y;
        ObjList* d = nullptr;
        // The point is passed as copies because the search takes it by address.
        if (FindDeviceAtPoint(&px, &py, &d, -1)) {
            if (d == ActiveKeypad) ActiveKeypad = nullptr;
            SetUndoState(kUndoDelete);
            EraseDevice(d);
            EditorWindow.UpdateMenus();
        } else {
            applied = false;
        }
    }
    // A click that hit nothing needs no repaint.
    if (!applied || !AutoRefresh) return;
    if (ShowNodeNumbers) UpdateNodeNumbers();
    EditorWindow.RepaintCircuit();
}

void SplitWireAt(int x, int y)
{
    WireList* w = nullptr;
    XYPair* first = nullptr;
    XYPair* second = nullptr;
    int orientation = 0;
    if (!FindSegmentEndsAtPoint(x, y, &w, &first, &second, &orientation)) {
        Ui.PlayBeep(kUiBeepDefault);
        return;
    }
    // The split cannot be undone; a pending Move would lay the old chain
    // back over the new wire, so the step becomes final first.
    SetUndoState(kUndoNone);
    UnselectAllWires();
    DrawWire(w, kDrawErase);
    const XYPair saved1 = *first, saved2 = *second;
    WireList* n = SplitOff(w, first, second);
    if (!n) {
        DrawWire(w, kDrawNormal);
        return;
    }
    const bool horizontal = orientation == 1;
    // The pen width is added so that a thick line does not cover the gap: a pen of 1 gives 4.
    const int gap = ((w->Flags & kWireBus) ? BusPenWidth : PenWidth) + kSplitGapExtra;
    // The click is in window coordinates and the points are in drawing coordinates, hence the
    // scroll offset.
    const int c = horizontal ? x + CircuitScrollX : y + CircuitScrollY;
    OpenGap(first->Next, n->Points, &saved1, &saved2, horizontal, c, gap);
    // This must follow OpenGap, because the tests below need the final end points of w. The list
    // is circular, with WLHead as its end mark.
    for (WireList* v = WLHead->Next; v != WLHead; v = v->Next) {
        if (v == w || v == n) continue;
        // Each join goes with the part its joined end now touches.
        if (v->Join1 == w && v->Points && !EndOnWire(v->Points, w)) v->Join1 = n;
        if (v->Join2 == w && v->Points && !EndOnWire(LastPoint(v->Points), w)) v->Join2 = n;
    }
    if (ShowNodeNumbers && AutoRefresh) UpdateNodeNumbers();
    DrawWire(w, kDrawNormal);
    DrawWire(n, kDrawNormal);
    SetCircuitModified();
}
