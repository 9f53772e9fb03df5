// Turning and mirroring wired devices, label placement, and the Delete
// tool's deletes and splits, over small circuits made in code.
#include <utility>
#include <vector>

#include "editor/auto_router.h"
#include "editor/delete_tool.h"
#include "editor/label_placement.h"
#include "editor/rotate_mirror.h"
#include "editor/selection.h"
#include "editor/wire_points.h"
#include "tests/editor/editing_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// The pointer positions FollowMouse hands out, with the button state.
struct MouseStep {
    int down, x, y;
};
// Kept outside the fixture because the FollowMouse lambda captures nothing. Steps are taken from
// the front, one per call.
std::vector<MouseStep> mouseSteps;

class TurnAndSplit : public EditingTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so that the FollowMouse set below is the one that stays.
        EditingTest::SetUp();
        AutoRouteSimple = 0;
        PenWidth = 1;
        BusPenWidth = 3;
        mouseSteps.clear();
        EditorWindow.FollowMouse = [](int* down, int* x, int* y) {
            // An exhausted script reports a released button and leaves x and y untouched, so a
            // drag ends where the last step put it, or where it began if there was none.
            if (mouseSteps.empty()) {
                *down = 0;
                return;
            }
            *down = mouseSteps.front().down, *x = mouseSteps.front().x, *y = mouseSteps.front().y;
            mouseSteps.erase(mouseSteps.begin());
        };
    }
    // Pin 1 is on the right and pin 2 on the left. With the pin length of 10 added, a part at
    // 200,100 is wired at x 220 and 180.
    static ObjLib* Part()
    {
        return Entry(2, "Part", {{10, 0, 'r'}, {-10, 0, 'l'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    }
    // Clears the old selection first, since rotating and mirroring act on every selected device.
    static void SelectOnly(ObjList* d)
    {
        ClearSelectedDevices(true);
        SelectDeviceAt(d);
    }
};

TEST_F(TurnAndSplit, RotateStepsThroughTheAnglesAndMirrorTurnsBack)
{
    ObjList* d = Place(Part(), 100, 100);
    SelectOnly(d);
    for (unsigned want : {90u, 180u, 270u, 0u}) {
        RotateSelectedDevices();
        EXPECT_EQ(want, d->Orientation);
    }
    // A mirrored device turns the other way round in its angle: mirrored 90 goes to mirrored 0,
    // not to mirrored 180.
    d->Orientation = kOrientationMirrored | 90;
    RotateSelectedDevices();
    EXPECT_EQ(kOrientationMirrored, d->Orientation);
    // Mirroring toggles the mirror bit, and at angle 0 nothing else is left.
    MirrorSelectedDevices();
    EXPECT_EQ(0u, d->Orientation);
}

TEST_F(TurnAndSplit, PicturesAreNotTurned)
{
    // Library type 163 ignores both commands even while selected.
    ObjList* d = Place(Entry(163, "Pic", {}, {{kPrimLine, 2, -10, -10, 10, 10}}), 100, 100);
    SelectOnly(d);
    RotateSelectedDevices();
    MirrorSelectedDevices();
    EXPECT_EQ(0u, d->Orientation);
}

TEST_F(TurnAndSplit, PinEndPointFollowsThePinLength)
{
    ObjList* d = Place(Entry(2, "P", {{20, 0, 'r'}}, {{kPrimLine, 2, -20, -10, 20, 10}}), 100, 100);
    const XY32 p = PinEndPoint(d, 1);
    // The wire end is the device position plus the pin offset plus the pin length: 100 + 20 + 10 =
    // 130.
    EXPECT_EQ(130, p.x);
    EXPECT_EQ(100, p.y);
}

TEST_F(TurnAndSplit, LabelsStackOnASideWithoutPins)
{
    struct Case {
        char pinDirection;
        int pinY;
        Rect32 designation, label;
    } cases[] = {
        {'r', 0, {-15, -38, 15, -26}, {-10, -24, 10, -12}},
        {'u', -10, {24, -14, 54, -2}, {29, 0, 49, 12}},
    };
    for (const Case& c : cases) {
        ObjList* d = Place(Entry(2, "L", {{0, c.pinY, c.pinDirection}}, {{kPrimLine, 2, -20, -10, 20, 10}}), 0, 0);
        SetDeviceStrings(d, "10k", "R1", "", "", "", "", "", "");
        // Only the sizes of these rectangles matter, 30 by 12 and 20 by 12; placement replaces the
        // positions.
        d->DesignationRect = {0, 0, 30, 12};
        d->LabelRect = {0, 0, 20, 12};
        d->DescriptionText = 0;
        d->Flags |= kFlagDesignationShown | kFlagLabelShown;
        ASSERT_EQ(1, PlaceDeviceLabels(d));
        EXPECT_EQ(c.designation.left, d->DesignationRect.left) << c.pinDirection;
        EXPECT_EQ(c.designation.top, d->DesignationRect.top) << c.pinDirection;
        EXPECT_EQ(c.designation.right, d->DesignationRect.right) << c.pinDirection;
        EXPECT_EQ(c.designation.bottom, d->DesignationRect.bottom) << c.pinDirection;
        EXPECT_EQ(c.label.left, d->LabelRect.left) << c.pinDirection;
        EXPECT_EQ(c.label.top, d->LabelRect.top) << c.pinDirection;
        EXPECT_EQ(c.label.right, d->LabelRect.right) << c.pinDirection;
        EXPECT_EQ(c.label.bottom, d->LabelRect.bottom) << c.pinDirection;
        d->Flags &= ~(kFlagDesignationShown | kFlagLabelShown);
        // With neither text shown there is nothing to place, and the result is 0 instead of 1.
        EXPECT_EQ(0, PlaceDeviceLabels(d));
    }
}

TEST_F(TurnAndSplit, WiredPartTurnedFourTimesKeepsOneWirePerPin)
{
    ObjLib* e = Part();
    ObjList* a = Place(e, 0, 100);
    ObjList* r = Place(e, 200, 100);
    ObjList* c = Place(e, 400, 100);
    // The end points lie on pin 1 of one part and pin 2 of the next, so routing attaches the wires
    // to both devices.
    ASSERT_NE(nullptr, RouteWire(20, 100, 180, 100, 0));
    ASSERT_NE(nullptr, RouteWire(220, 100, 380, 100, 0));
    SelectOnly(r);
    for (int turn = 0; turn < 4; ++turn) {
        RotateSelectedDevices();
        int onPin[3] = {0, 0, 0};
        int wires = 0;
        for (WireList* w = WLHead->Next; w != WLHead; w = w->Next) {
            if (w->Flags & kWireDeleted) continue;
            ++wires;
            // Rerouting may leave the turned part at either end of a wire, so both ends are
            // accepted.
            const bool end1 = w->Dev1 == r;
            ASSERT_TRUE(end1 || w->Dev2 == r) << turn;
            const int pin = end1 ? w->Pin1 : w->Pin2;
            ObjList* other = end1 ? w->Dev2 : w->Dev1;
            ASSERT_TRUE(pin == 1 || pin == 2) << turn;
            ++onPin[pin];
            // The electrical connection must survive the turn: pin 1 still leads to c and pin 2 to
            // a, wherever the pins now are.
            EXPECT_EQ(pin == 1 ? c : a, other) << turn;
            const XY32 at = PinEndPoint(r, pin);
            // The first point belongs to Dev1 and the last to Dev2.
            const XYPair* end = end1 ? w->Points : LastPoint(w->Points);
            EXPECT_EQ(at.x, end->X) << turn;
            EXPECT_EQ(at.y, end->Y) << turn;
        }
        EXPECT_EQ(2, wires) << turn;
        EXPECT_EQ(1, onPin[1]) << turn;
        EXPECT_EQ(1, onPin[2]) << turn;
    }
    EXPECT_EQ(0u, r->Orientation);
}

TEST_F(TurnAndSplit, TurnKeepsTheWireBeyondAJunction)
{
    ObjLib* e = Part();
    ObjList* r = Place(e, 200, 100);
    WireList* w = Wire({{100, 100}, {180, 100}});
    // The wire is attached only at its far end; 180 is where pin 2 of the part at 200 ends.
    w->Dev2 = r, w->Pin2 = 2;
    WireList* branch = Wire({{140, 100}, {140, 50}});
    branch->Join1 = w;
    SelectOnly(r);
    RotateSelectedDevices();
    // The stretch up to the junction stays; a new wire runs on to the pin.
    EXPECT_EQ((std::pair<int, int>{100, 100}), PointsOf(w).front());
    const XY32 pin = PinEndPoint(r, 2);
    EXPECT_EQ((std::pair<int, int>{pin.x, pin.y}), PointsOf(w).back());
    EXPECT_EQ(r, w->Dev2);
    EXPECT_EQ(w, branch->Join1);
    // The new stretch became part of w, so no third wire is left in the list.
    EXPECT_EQ(2, Count(WLHead));
}

TEST_F(TurnAndSplit, SplitOpensTheGapOnTheLongerSide)
{
    struct Case {
        int click;
        Points old, made;
    } cases[] = {
        {2, {{0, 0}, {2, 0}}, {{6, 0}, {100, 0}}},
        {10, {{0, 0}, {6, 0}}, {{10, 0}, {100, 0}}},
    };
    for (const Case& c : cases) {
        WireList* w = Wire({{0, 0}, {100, 0}});
        SplitWireAt(c.click, 0);
        ASSERT_EQ(2, Count(WLHead));
        WireList* n = WLHead->Next;
        EXPECT_EQ(c.old, PointsOf(w)) << c.click;
        EXPECT_EQ(c.made, PointsOf(n)) << c.click;
        // Both cases use the same coordinates, so leftover parts would be hit by the next click.
        // Each wire is unlinked before it is freed.
        while (WLHead->Next != WLHead) {
            WireList* gone = WLHead->Next;
            WLHead->Next = gone->Next;
            FreeWire(gone);
        }
    }
}

TEST_F(TurnAndSplit, SplitBusKeepsItsNumberAndJoinsFollowTheirPart)
{
    WireList* w = Wire({{0, 0}, {100, 0}});
    w->Flags |= kWireBus;
    // On a bus this field holds a number although no device is attached, so a split has to copy it
    // to the new part.
    w->Pin1 = 7;
    WireList* left = Wire({{20, 0}, {20, 30}});
    left->Join1 = w;
    WireList* right = Wire({{80, 30}, {80, 0}});
    right->Join2 = w;
    // A split is no undoable step: the pending Move must be gone afterwards.
    UndoState = kUndoMove;
    SplitWireAt(50, 0);
    WireList* n = WLHead->Next;
    ASSERT_NE(w, n);
    EXPECT_EQ(kUndoNone, UndoState);
    EXPECT_EQ(7, w->Pin1);
    EXPECT_EQ(7, n->Pin1);
    EXPECT_TRUE(n->Flags & kWireBus);
    // The joint at x 20 stays with the left part, which keeps the old record; the one at x 80 must
    // be moved to the new wire.
    EXPECT_EQ(w, left->Join1);
    EXPECT_EQ(n, right->Join2);
}

TEST_F(TurnAndSplit, DeleteToolReleaseDecidesTheWire)
{
    WireList* a = Wire({{0, 0}, {100, 0}});
    WireList* b = Wire({{0, 50}, {100, 50}});
    CursorTool = kToolDelete;
    // Moved off every wire: nothing goes, but the step is a Delete.
    mouseSteps = {{1, 50, 20}};
    DeleteItemAtCursor(50, 0);
    EXPECT_FALSE(a->Flags & kWireDeleted);
    EXPECT_EQ(kUndoDelete, UndoState);
    // Released over another wire: that one goes.
    mouseSteps = {{1, 50, 1}, {1, 50, 49}, {0, 50, 50}};
    DeleteItemAtCursor(50, 0);
    EXPECT_FALSE(a->Flags & kWireDeleted);
    EXPECT_TRUE(b->Flags & kWireDeleted);
}

TEST_F(TurnAndSplit, DeletingTheActiveKeypadForgetsIt)
{
    ObjList* d = Place(Part(), 100, 100);
    ActiveKeypad = d;
    // The mouse script is empty, so the button counts as released at once, on the device.
    DeleteItemAtCursor(100, 100);
    EXPECT_TRUE(d->Flags & kFlagDeleted);
    // The record is only marked and still exists, but the pointer is dropped already at the
    // delete.
    EXPECT_EQ(nullptr, ActiveKeypad);
    DoUndo();
    EXPECT_FALSE(d->Flags & kFlagDeleted);
}

}  // namespace
