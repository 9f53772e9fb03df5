/*
 * Draws a wire segment by segment from mouse clicks. DrawWireByClicks owns the wire and loops over
 * TrackWireClick, which follows the pointer for one segment and reports a start, bend, end or
 * cancel through the state. WireDrawState holds the segment's ends in window coordinates and what
 * was hit at each end; the scroll position is added whenever a point enters the wire. The wire is
 * in the wire list from its start, so hit tests can find it and a cancel has to unlink it.
 * FinishClickWire records the ends before any merging with a free wire end.
 */
#include "editor/click_wiring.h"

#include <cstdlib>

#include "editor/auto_router.h"
#include "editor/wiring.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/hit_tests.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "editor/wire_cleanup.h"
#include "editor/wire_joins.h"
#include "editor/wire_points.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kEventClick = 1;
constexpr int kEventDoubleClick = 2;
constexpr int kEventKey = 3;
// How near an edge, in logical units, the pointer starts the scrolling.
constexpr int kEdgeInset = 2;

// The rubber segment and, once its axis is decided, the guide line across
// the client area through the moving end; drawn inverted, so a second call
// erases them.
void DrawRubber(const WireDrawState& s, const Rect32& client)
{
    EditorWindow.DrawRubberLine(s.FixedX, s.FixedY, s.MovingX, s.MovingY, kDrawXorOutline);
    DrawGuideLine(s.Axis, s.MovingX, s.MovingY, client);
}

// A pin wins over a wire: once one is hit, no wire is looked for. The free end search gets the
// fixed point itself, so it may move the start onto that end.
void FindStart(WireDrawState* s)
{
    int x = s->FixedX, y = s->FixedY;
    if (FindPinEndAtPoint(&x, &y, PinHitToleranceX, PinHitToleranceY, &s->StartDevice, &s->StartPin, nullptr,
                          nullptr)) {
        s->FixedX = x, s->FixedY = y;
        return;
    }
    s->StartDevice = nullptr;
    if (FindWireSegmentAtPoint(&x, &y, WireHitToleranceX, WireHitToleranceY, &s->StartJoin, nullptr)) {
        s->FixedX = x, s->FixedY = y;
        s->StartFree = FindFreeWireEnd(WireHitToleranceX, WireHitToleranceY, &s->FixedX, &s->FixedY,
                                       &s->StartFreeEnd, &s->DeletedPartner);
    }
}

void FindEnd(WireDrawState* s)
{
    int x = s->MovingX, y = s->MovingY;
    if (FindPinEndAtPoint(&x, &y, PinHitToleranceX, PinHitToleranceY, &s->EndDevice, &s->EndPin, nullptr, nullptr)) {
        s->MovingX = x, s->MovingY = y;
        return;
    }
    // On a miss the device is cleared, whatever the search left in it.
    s->EndDevice = nullptr;
    if (FindWireSegmentAtPoint(&x, &y, WireHitToleranceX, WireHitToleranceY, &s->EndJoin, nullptr)) {
        s->MovingX = x, s->MovingY = y;
        // Unlike in FindStart, the free end search works on copies, so the moving end stays where
        // the segment was hit.
        int fx = x, fy = y;
        s->EndFree = FindFreeWireEnd(WireHitToleranceX, WireHitToleranceY, &fx, &fy, &s->EndFreeEnd,
                                     &s->DeletedPartner);
    }
}

void ClampToClient(const Rect32& c, int* x, int* y)
{
    *x = *x < c.left ? c.left : *x > c.right ? c.right : *x;
    *y = *y < c.top ? c.top : *y > c.bottom ? c.bottom : *y;
}

// Whether the pointer stands within the inset of an edge that the segment
// runs toward: there it is taken as it is, without waiting for the mouse,
// so the sheet scrolls on while the pointer rests at the edge.
bool PointerAtEdge(int axis, int x, int y, const Rect32& c)
{
    switch (axis) {
    case 1: return x < c.left + kEdgeInset || x > c.right - kEdgeInset;
    case 2: return y < c.top + kEdgeInset || y > c.bottom - kEdgeInset;
    default: return false;
    }
}

// A moving end on an edge of the client area scrolls the sheet a page that
// way; the fixed point moves with the sheet. False when the sheet stayed
// (the end of the scroll range, or no window): the pointer is then waited
// for again rather than taken over and over.
bool ScrollAtEdge(WireDrawState* s, const Rect32& c)
{
    int axis = 0, forward = 0;
    // A pointer beyond the client area was clamped onto its edge, so reaching the edge is enough.
    // The sides are tested first: in a corner the sheet scrolls sideways.
    if (s->MovingX >= c.right) axis = 1, forward = 1;
    else if (s->MovingX <= c.left) axis = 1;
    else if (s->MovingY >= c.bottom) axis = 2, forward = 1;
    else if (s->MovingY <= c.top) axis = 2;
    else return true;
    const int oldX = CircuitScrollX, oldY = CircuitScrollY;
    EditorWindow.ScrollCircuitPage(axis, forward);
    // Scrolling from 100 to 500 turns a fixed x of 300 into -100, which is still circuit position
    // 400.
    s->FixedX -= CircuitScrollX - oldX;
    s->FixedY -= CircuitScrollY - oldY;
    return CircuitScrollX != oldX || CircuitScrollY != oldY;
}

void FollowAxis(WireDrawState* s, int px, int py)
{
    // Once chosen, the axis is kept for the whole segment: 1 holds y and 2 holds x at the fixed
    // point. Until the threshold is passed it is 0 and the rubber line follows the pointer freely.
    if (!s->Axis) s->Axis = WireAxisAfterMove(px - s->FixedX, py - s->FixedY, s->Threshold);
    switch (s->Axis) {
    case 1: s->MovingX = px, s->MovingY = s->FixedY; break;
    case 2: s->MovingX = s->FixedX, s->MovingY = py; break;
    default: s->MovingX = px, s->MovingY = py; break;
    }
}

void DeleteDrawnWire(WireList* w)
{
    DropNewWire(w);
}

WireList* NewClickWire(const WireDrawState& s)
{
    WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
    if (!w) return nullptr;
    const int x = s.FixedX + CircuitScrollX, y = s.FixedY + CircuitScrollY;
    // The wire starts as three equal points. The first keeps the start in place while
    // FixLastSegment may shift the last one; the surplus goes in RemoveDuplicatePoints.
    XYPair* p = InsertPointAfter(nullptr, x, y);
    if (!p || !InsertPointAfter(p, x, y) || !InsertPointAfter(p->Next, x, y)) {
        FreeXYPairList(p);
        std::free(w);
        return nullptr;
    }
    w->Points = p;
    w->Next = WLHead->Next;
    WLHead->Next = w;
    return w;
}

// The growing wire is already in the list, so a hit test may return the wire itself; it must not
// be recorded as joined to itself.
WireList* Self(WireList* join, const WireList* w) { return join == w ? nullptr : join; }

// The ended wire takes its ends; false when it is to be deleted.
bool FinishClickWire(WireList* w, WireDrawState* s)
{
    // Duplicates have to go before the count, since a new wire holds three equal points and would
    // pass the test without any length.
    RemoveDuplicatePoints(w->Points);
    if (CountPoints(w->Points) < 2) return false;
    if (s->EndFree == w) s->EndFree = nullptr;
    w->Pin1 = s->StartPin, w->Dev1 = s->StartDevice, w->Join1 = Self(s->StartJoin, w);
    w->Pin2 = s->EndPin, w->Dev2 = s->EndDevice, w->Join2 = Self(s->EndJoin, w);
    // Cleared before a command is sent, so that the test below sees only the answer given for this
    // wire.
    BusDialogCancelled = 0;
    const bool bus = w->Flags & kWireBus;
    if (bus) {
        // A bus keeps no pins, devices or joins at its ends. It is selected alone while the
        // command runs, and free ends of plain wires are dropped so that it merges only with
        // another bus.
        w->Pin1 = w->Pin2 = 0;
        w->Dev1 = w->Dev2 = nullptr;
        w->Join1 = w->Join2 = nullptr;
        UnselectAllWires();
        SelectWire(w, &SelectedWires);
        EditorWindow.SendCommand(IDM_EDIT_BUS_WIRE_NUMBER);
        if (s->StartFree && !(s->StartFree->Flags & kWireBus)) s->StartFree = nullptr;
        if (s->EndFree && !(s->EndFree->Flags & kWireBus)) s->EndFree = nullptr;
        UnselectAllWires();
    } else {
        const bool freeBus = (s->StartFree && (s->StartFree->Flags & kWireBus)) ||
                             (s->EndFree && (s->EndFree->Flags & kWireBus));
        // A plain wire with a bus at an end asks for its connection, unless a free end it met
        // belongs to a bus.
        if (WireBusEnds(w) && !freeBus) {
            UnselectAllWires();
            SelectWire(w, &SelectedWires);
            EditorWindow.SendCommand(IDM_EDIT_BUS_CONNECTION);
            UnselectAllWires();
        }
    }
    if (BusDialogCancelled) return false;
    SetCircuitModified();
    return true;
}

}  // namespace

// The guide stands across the segment: a horizontal segment, axis 1, gets a vertical line through
// x, and axis 2 a horizontal one through y.
void DrawGuideLine(int axis, int x, int y, const Rect32& client)
{
    if (axis == 1) EditorWindow.DrawRubberLine(x, client.top, x, client.bottom, kDrawXorOutline);
    else if (axis == 2) EditorWindow.DrawRubberLine(client.left, y, client.right, y, kDrawXorOutline);
}

// At the end of a wire, shifts the last stored point sideways to line up with a snapped end. With
// no scroll, a first horizontal segment from (0, 0) that snaps to (50, 3) moves the last point to
// (0, 3); the caller then appends (50, 3), and the path stays orthogonal. In other states the wire
// is only redrawn.
void FixLastSegment(WireList* w, int state, int axis, int x, int y)
{
    if (state == kClickWireEnded && w) {
        // Erased before the point moves, or the old line would stay on the screen.
        DrawWire(w, kDrawErase);
        XYPair* last = LastPoint(w->Points);
        if (axis == 1) last->Y = y + CircuitScrollY;
        else if (axis == 2) last->X = x + CircuitScrollX;
    }
    if (w) DrawWire(w, kDrawNormal);
}

void TrackWireClick(WireDrawState* s, int* state, WireList* w)
{
    // The first call only settles the start point and returns without waiting for a click.
    if (*state == kClickWireStart) {
        EditorWindow.HidePointer();
        FindStart(s);
        s->Axis = 0;
        s->MovingX = s->FixedX, s->MovingY = s->FixedY;
        return;
    }
    int event = 0;
    bool sheetMoved = true;
    for (;;) {
        Rect32 client;
        EditorWindow.ClientRectLogical(&client);
        DrawRubber(*s, client);
        int px = s->MovingX, py = s->MovingY;
        EditorWindow.CursorLogical(&px, &py);
        if (sheetMoved && PointerAtEdge(s->Axis, px, py, client)) event = 0;
        else EditorWindow.WaitWireClick(&event, &px, &py);
        ClampToClient(client, &px, &py);
        // Erases the rubber line, so it needs the same ends and client area as the first call and
        // must come before FollowAxis and ScrollAtEdge change them.
        DrawRubber(*s, client);
        FollowAxis(s, px, py);
        sheetMoved = ScrollAtEdge(s, client);
        const int onPoint = HighlightConnectionPoint(s->MovingX, s->MovingY, w);
        // With SingleClickConnect on, one click on a connection point ends the wire like a double
        // click.
        if (event == kEventClick && onPoint && SingleClickConnect) event = kEventDoubleClick;
        if (event >= kEventClick && event <= kEventKey) break;
    }
    HideConnectionMarker();
    // A click before any axis was chosen cancels the wire, just as a key does.
    if (!s->Axis || event == kEventKey) {
        *state = kClickWireCancelled;
    } else if (event == kEventDoubleClick) {
        // The search may snap the moving end, so it has to run before FixLastSegment lines the
        // last point up with it.
        FindEnd(s);
        *state = kClickWireEnded;
        FixLastSegment(w, *state, s->Axis, s->MovingX, s->MovingY);
    } else {
        *state = kClickWireBend;
        FixLastSegment(w, *state, s->Axis, s->MovingX, s->MovingY);
        s->FixedX = s->MovingX, s->FixedY = s->MovingY;
        // The next segment runs at right angles from the start, without waiting for the threshold
        // again.
        s->Axis = s->Axis == 1 ? 2 : 1;
    }
    if (*state != kClickWireCancelled) EditorWindow.PutPointerAt(s->MovingX, s->MovingY);
    // A key press leaves no button to wait for.
    if (event != kEventKey) EditorWindow.WaitButtonUp();
    EditorWindow.ShowToolPointer();
}

void DrawWireByClicks(int x, int y)
{
    WireDrawState s{};
    s.FixedX = x, s.FixedY = y;
    s.Threshold = DirectionLockThreshold(ScreenDpiSource(0));
    int state = kClickWireStart;
    WireList* w = nullptr;
    const bool bus = ShiftDown != 0;
    for (;;) {
        TrackWireClick(&s, &state, w);
        if (state == kClickWireStart) {
            w = NewClickWire(s);
            if (!w) return;
            if (bus) w->Flags |= kWireBus;
            state = kClickWireBend;
            continue;
        }
        if (state == kClickWireBend) {
            // A bend that cannot be stored cancels the wire; it falls through to the break below
            // instead of tracking on.
            if (!InsertPointAfter(LastPoint(w->Points), s.FixedX + CircuitScrollX, s.FixedY + CircuitScrollY))
                state = kClickWireCancelled;
            else continue;
        }
        if (state == kClickWireEnded) {
            InsertPointAfter(LastPoint(w->Points), s.MovingX + CircuitScrollX, s.MovingY + CircuitScrollY);
            if (!FinishClickWire(w, &s)) state = kClickWireCancelled;
        }
        break;
    }
    if (state == kClickWireCancelled) {
        if (w) DeleteDrawnWire(w);
        return;
    }
    if (s.StartFree || s.EndFree) {
        if (s.DeletedPartner) SetUndoState(kUndoNone);
        // The join takes the address of w because the merged wire may be another one. A nonzero
        // result means the end still to be joined is now the first point, so the second join goes
        // there too. If w has become EndFree itself, both ends met the same wire and no second
        // join is made.
        const int atFirst = JoinAtNewStart(&w, s.StartFree, s.StartFreeEnd);
        if (s.EndFree && s.EndFree != w) {
            if (atFirst) JoinAtNewStart(&w, s.EndFree, s.EndFreeEnd);
            else JoinAtNewEnd(&w, s.EndFree, s.EndFreeEnd);
        }
    }
    // Drawn once more with its ends known: the junction marks where it
    // meets a wire (or a pin, with pin dots shown) appear at once.
    DrawWire(w, kDrawNormal);
    EditorWindow.UpdateMenus();
}
