// What lies under a point, and what the selections take: pin ends in every
// orientation, wire segments, rectangles, macros and the bounds.
#include "editor/hit_tests.h"
#include "editor/selection.h"
#include "model/symbol_bounds.h"
#include "tests/editor/editing_fixture.h"

namespace {

// Checks what the editor finds under a point and what its selection commands mark, on devices and
// wires that the tests place themselves. The searches take the point by address and replace it
// with the snapped position on a hit, so a test sets the coordinates again before the next search.
// Selection results are read from the flags on devices and wires and from the shared lists
// SelectedDevices and SelectedWires, while ShiftDown, the scroll origin and the Editor stand as
// global inputs. Tests that select twice clear the selection in between, so that a flag left from
// the first step cannot pass for the second.
class HitTests : public EditingTest {};

struct PinCase {
    int toleranceX, toleranceY;
    int x, y;
    bool hits;
    int snappedX, snappedY;
};

TEST_F(HitTests, PinEndsByToleranceIncludingZeroAndNegative)
{
    // The pin points right from the device at (100, 100) and is 10 long, so its outer end is at
    // (110, 100).
    ObjLib* e = Entry(2, "Pin", {{0, 0, 'r'}});
    Place(e, 100, 100);
    // A tolerance of 2 takes a point 1 unit from the end but not one 2 units away, so the limit
    // itself is outside. With tolerance 0 the inner end (100, 100) is also a hit and snaps to the
    // outer end. In the rows with a negative tolerance x snaps to 105, half way along the pin.
    const PinCase cases[] = {
        {2, 2, 111, 101, true, 110, 100},   {2, 2, 112, 100, false, 0, 0},
        {0, 0, 110, 100, true, 110, 100},   {0, 0, 111, 100, false, 0, 0},
        {0, 0, 100, 100, true, 110, 100},   {-2, -2, 111, 101, true, 105, 100},
        {2, -2, 99, 99, true, 105, 100},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toleranceX << "," << c.toleranceY << " at " << c.x << "," << c.y);
        // The pin starts at 0 and the node at -1, so the expected 1 and 0 show that the search
        // wrote both.
        int x = c.x, y = c.y, pin = 0, node = -1;
        ObjList* device = nullptr;
        Rect32 hit{};
        EXPECT_EQ(c.hits, FindPinEndAtPoint(&x, &y, c.toleranceX, c.toleranceY, &device, &pin, &node, &hit));
        if (!c.hits) continue;
        EXPECT_EQ(c.snappedX, x);
        EXPECT_EQ(c.snappedY, y);
        EXPECT_EQ(1, pin);
        EXPECT_EQ(0, node);
    }
}

TEST_F(HitTests, PinEndsTurnAndMirrorWithTheDevice)
{
    // The box makes the symbol's centre its origin, so the pin end (10
    // right of it) turns about the device position.
    ObjLib* e = Entry(2, "Turned", {{0, 0, 'r'}}, {{kPrimLine, 2, -20, -20, 20, 20}});
    // The y axis points down, so a turn by 90 brings the right-hand end above the device, to (100,
    // 90). Adding 0x200 mirrors x after the turn: 110 becomes 90, while ends at x = 100 lie on the
    // mirror line and stay.
    const struct {
        unsigned orientation;
        int endX, endY;
    } cases[] = {
        {0, 110, 100},     {90, 100, 90},     {180, 90, 100},     {270, 100, 110},
        {0x200, 90, 100},  {0x200 | 90, 100, 90}, {0x200 | 180, 110, 100}, {0x200 | 270, 100, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        // The lists are rebuilt on each pass so that the device of the previous orientation cannot
        // answer the search. The entry has to be made again afterwards, before Place uses it.
        FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        e = Entry(2, "Turned", {{0, 0, 'r'}}, {{kPrimLine, 2, -20, -20, 20, 20}});
        Place(e, 100, 100, c.orientation);
        int x = c.endX, y = c.endY, pin = 0;
        ObjList* device = nullptr;
        // Null is passed for the node and the rectangle, so the search has to work without these
        // two outputs.
        ASSERT_TRUE(FindPinEndAtPoint(&x, &y, 0, 0, &device, &pin, nullptr, nullptr));
        EXPECT_EQ(c.endX, x);
        EXPECT_EQ(c.endY, y);
        // Where the pin would end unturned only counts when it is the same.
        x = 110, y = 100;
        // Two rows expect a hit here: orientation 0, and 0x200 with 180, where the turn to x = 90
        // is mirrored back to 110.
        EXPECT_EQ(c.endX == 110 && c.endY == 100,
                  FindPinEndAtPoint(&x, &y, 0, 0, &device, &pin, nullptr, nullptr));
    }
}

TEST_F(HitTests, WireSegmentsSnapAndAZeroLengthSegmentIsVertical)
{
    WireList* w = Wire({{0, 0}, {100, 0}, {100, 50}});
    w->Node = 7;
    // Segments are numbered from 1, and 0 means no hit. (102, 2) is near the corner of both
    // segments; the first one wins and x is held to its end at 100. At (101, 30) the vertical
    // segment sets x to 100 and keeps y. (50, 4) is 4 units off, beyond the tolerance of 3.
    const struct {
        int x, y, segment, snappedX, snappedY;
    } cases[] = {
        {102, 2, 1, 100, 0},
        {101, 30, 2, 100, 30},
        {-2, 1, 1, 0, 0},  // beyond the end, within the tolerance
        {50, 4, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int x = c.x, y = c.y, node = 0;
        WireList* found = nullptr;
        EXPECT_EQ(c.segment, FindWireSegmentAtPoint(&x, &y, 3, 3, &found, &node));
        if (!c.segment) {
            EXPECT_EQ(nullptr, found);
            continue;
        }
        EXPECT_EQ(w, found);
        EXPECT_EQ(7, node);
        EXPECT_EQ(c.snappedX, x);
        EXPECT_EQ(c.snappedY, y);
    }
    // Both ends are the same point, so the direction cannot be told from them; orientation 2 is
    // what the search must report.
    WireList* dot = Wire({{300, 300}, {300, 300}});
    WireList* found = nullptr;
    XYPair *a = nullptr, *b = nullptr;
    int orientation = 0;
    ASSERT_TRUE(FindSegmentEndsAtPoint(301, 302, &found, &a, &b, &orientation));
    EXPECT_EQ(dot, found);
    EXPECT_EQ(2, orientation);
    // The scroll origin moves what the window shows.
    CircuitScrollX = 50;
    int x = 52, y = 2, node = 0;
    EXPECT_EQ(1, FindWireSegmentAtPoint(&x, &y, 3, 3, &found, &node));
    EXPECT_EQ(0, y);
}

TEST_F(HitTests, FreeWireEndsSkipLiveJoinsAndReportDeletedPartners)
{
    ObjLib* e = Box();
    ObjList* gone = Place(e, 500, 500);
    // The deleted device is merely flagged and stays reachable, so the wire end that refers to it
    // can still be examined.
    gone->Flags |= kFlagDeleted;
    WireList* a = Wire({{0, 0}, {100, 0}});
    WireList* b = Wire({{100, 0}, {100, 100}});
    // Both wires have an end at (100, 0). With this join b's first end is no longer free, so the
    // search near (101, 1) must give a's second end.
    b->Join1 = a;  // b's first end is joined to a live wire
    b->Dev2 = gone;
    int x = 101, y = 1, end = 0, deleted = 0;
    EXPECT_EQ(a, FindFreeWireEnd(3, 3, &x, &y, &end, &deleted));
    EXPECT_EQ(2, end);
    EXPECT_EQ(0, deleted);
    // b's second end refers to a deleted device. It counts as free all the same, and the deleted
    // output becomes 1 to tell it from an end that had no partner.
    x = 100, y = 99;
    EXPECT_EQ(b, FindFreeWireEnd(3, 3, &x, &y, &end, &deleted));
    EXPECT_EQ(2, end);
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(100, y);
    x = 50, y = 50;
    EXPECT_EQ(nullptr, FindFreeWireEnd(3, 3, &x, &y, &end, &deleted));
    // A miss resets the end to 0, although the search before it left 2 there.
    EXPECT_EQ(0, end);
}

TEST_F(HitTests, HotSpotsAreTheLeadingColourlessRectangles)
{
    // Rectangles are relative to the device, so at (100, 100) the point (125, 105) is (25, 5) in
    // the second one. A placeholder colour counts as colourless. The fourth rectangle has colour 0
    // but comes after the coloured one, so it is not reached.
    ObjLib* e = Entry(193, "Selector", {},
                      {{kPrimRectangle, 0, 0, 0, 10, 10},
                       {kPrimRectangle, kBoundsPlaceholder, 20, 0, 30, 10},
                       {kPrimRectangle, 2, 40, 0, 50, 10},
                       {kPrimRectangle, 0, 60, 0, 70, 10}});
    ObjList* d = Place(e, 100, 100);
    EXPECT_EQ(1, HitDeviceHotSpot(105, 105, d));
    EXPECT_EQ(2, HitDeviceHotSpot(125, 105, d));
    EXPECT_EQ(0, HitDeviceHotSpot(145, 105, d));  // coloured: ends the hot spots
    EXPECT_EQ(0, HitDeviceHotSpot(165, 105, d));
    ObjList* found = nullptr;
    EXPECT_EQ(2, FindHotSpotDevice(125, 105, &found));
    EXPECT_EQ(d, found);
    // A first primitive of another kind means no hot spots at all.
    ObjLib* plain = Entry(2, "Plain", {}, {{kPrimLine, 0, 0, 0, 10, 10}, {kPrimRectangle, 0, 0, 0, 10, 10}});
    ObjList* p = Place(plain, 300, 300);
    EXPECT_EQ(0, HitDeviceHotSpot(305, 305, p));
    // The same point gave hot spot 1 before; the deleted flag alone turns the answer to 0.
    d->Flags |= kFlagDeleted;
    EXPECT_EQ(0, HitDeviceHotSpot(105, 105, d));
}

class Selections : public EditingTest {};

TEST_F(Selections, RectangleTakesPositionsInsideWithMacroMembersAndHiddenWires)
{
    ObjLib* e = Box();
    // Left and top edges belong to the rectangle and the right edge does not: (0, 0) is taken, x =
    // 99 is taken and x = 100 is left out.
    ObjList* corner = Place(e, 0, 0);
    ObjList* inside = Place(e, 99, 99);
    ObjList* edge = Place(e, 100, 50);
    ObjLib* m = Entry(94, "Macro", {}, {{kPrimLine, 2, -5, -5, 5, 5}});
    ObjList* member = Place(e, 400, 400);
    // Level -1 hides the member and MacroId 3 ties it to the macro. It lies at (400, 400), far
    // outside the rectangle, and is selected because the macro at (50, 50) is inside.
    member->Level = -1, member->MacroId = 3;
    ObjList* macro = Place(m, 50, 50);
    macro->MacroId = 3;
    WireList* hidden = Wire({{400, 400}, {450, 400}});
    hidden->Level = -1, hidden->MacroId = 3;
    WireList* outside = Wire({{300, 300}, {350, 300}});
    // A wire need not lie wholly inside: this one runs from y = 200 to y = 50 and has just its
    // second end in the rectangle.
    WireList* crossing = Wire({{90, 200}, {90, 50}});
    SelectInRect(0, 0, 100, 100, OLHead, WLHead);
    for (ObjList* d : {corner, inside, macro, member}) EXPECT_TRUE(d->Flags & kFlagSelected) << d->X;
    EXPECT_FALSE(edge->Flags & kFlagSelected);
    EXPECT_TRUE(hidden->Flags & kWireSelected);
    EXPECT_TRUE(crossing->Flags & kWireSelected);
    EXPECT_FALSE(outside->Flags & kWireSelected);
    EXPECT_EQ(4, CountSelected(SelectedDevices));
    // The member follows its macro device directly.
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        if (n->Item != macro) continue;
        // This stops the test before the next line would read through a null pointer.
        ASSERT_NE(nullptr, n->Next);
        EXPECT_EQ(member, n->Next->Item);
    }
    // Hidden members are not drawn; every visible device is highlighted.
    for (const auto& drawn : Editor.drawn) EXPECT_NE(member, drawn.first);
    // The three are corner, inside and macro; selected wires add nothing to this list.
    EXPECT_EQ(3u, Editor.drawn.size());
    // Unselecting the macro takes its members with it.
    UnselectDevice(macro);
    EXPECT_FALSE(member->Flags & kFlagSelected);
    EXPECT_EQ(2, CountSelected(SelectedDevices));
}

TEST_F(Selections, AClickSelectsEverythingAtTheDevicePositionAndShiftUnselects)
{
    ObjLib* e = Box();
    ObjList* a = Place(e, 200, 200);
    ObjList* b = Place(e, 200, 200);
    WireList* passing = Wire({{150, 201}, {250, 201}});
    // The click is at (195, 195), yet both devices at (200, 200) are taken, and so is the wire
    // that passes 1 unit from that position.
    EXPECT_EQ(1, SelectAtPoint(195, 195));
    EXPECT_TRUE(a->Flags & kFlagSelected);
    EXPECT_TRUE(b->Flags & kFlagSelected);
    EXPECT_TRUE(passing->Flags & kWireSelected);
    ShiftDown = 1;
    ClearSelection();  // Shift keeps the selection
    EXPECT_EQ(2, CountSelected(SelectedDevices));
    // With Shift down, selecting a device that is already selected takes it out again.
    SelectDeviceAt(b);
    EXPECT_FALSE(b->Flags & kFlagSelected);
    // Shift must be up before the next ClearSelection, which otherwise keeps the selection as
    // above.
    ShiftDown = 0;
    ClearSelection();
    EXPECT_EQ(nullptr, SelectedDevices);
    EXPECT_EQ(nullptr, SelectedWires);
    EXPECT_FALSE(a->Flags & kFlagSelected);
}

TEST_F(Selections, SelectAllTakesTheSheetAndRubberBandTakesItsRectangle)
{
    ObjLib* e = Box();
    ObjList* in = Place(e, 10, 10);
    // x = 32750 lies beyond the area that SelectAllItems covers.
    ObjList* off = Place(e, 32750, 10);
    SelectAllItems();
    EXPECT_TRUE(in->Flags & kFlagSelected);
    EXPECT_FALSE(off->Flags & kFlagSelected);
    ClearSelection();
    // RubberBandSelect gets the dragged rectangle from here, so it must be set before the call;
    // the result is also left in RubberBandRect.
    Editor.band = Rect32{0, 0, 20, 20};
    RubberBandSelect(0, 0);
    EXPECT_TRUE(in->Flags & kFlagSelected);
    EXPECT_EQ(0, RubberBandRect.left);
    EXPECT_EQ(20, RubberBandRect.right);
}

TEST_F(Selections, BoundsOfNothingOfOneWireAndOfTheSelection)
{
    int l, t, r, b;
    GetCircuitBounds(false, &l, &t, &r, &b);
    // With nothing to measure, left is greater than right, which marks the bounds as empty.
    EXPECT_EQ((std::vector<int>{32695, 32695, 5, 5}), (std::vector<int>{l, t, r, b}));
    WireList* w = Wire({{2, 3}, {50, 3}});
    GetCircuitBounds(false, &l, &t, &r, &b);
    // A margin of 5 is added and negative results are held at 0: right is 50 + 5, bottom is 3 + 5,
    // and left would be 2 - 5 = -3.
    EXPECT_EQ((std::vector<int>{0, 0, 55, 8}), (std::vector<int>{l, t, r, b}));
    GetCircuitBounds(true, &l, &t, &r, &b);
    EXPECT_EQ(32695, l);
    // Setting the flag is enough, without an entry in SelectedWires, because the bounds go by the
    // flag.
    w->Flags |= kWireSelected;
    GetCircuitBounds(true, &l, &t, &r, &b);
    EXPECT_EQ(55, r);
}

TEST_F(Selections, WireTouchesARectangleWithinOneUnit)
{
    WireList* w = Wire({{0, 0}, {100, 0}});
    // The segment's box grown by one unit must overlap the rectangle.
    EXPECT_TRUE(WireTouchesRect(w, Rect32{50, 0, 60, 10}));
    // The grown box reaches from y = -1 to y = 1. A rectangle with top 0 overlaps it, while one
    // with top 1 merely meets its edge.
    EXPECT_FALSE(WireTouchesRect(w, Rect32{50, 1, 60, 10}));
    EXPECT_FALSE(WireTouchesRect(w, Rect32{50, 1, 50, 10}));  // empty
    // One point makes no segment, so even a rectangle around it is not touched.
    WireList* single = Wire({{0, 0}});
    EXPECT_FALSE(WireTouchesRect(single, Rect32{-5, -5, 5, 5}));
}

}  // namespace
