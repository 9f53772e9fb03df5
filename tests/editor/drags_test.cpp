// Dragging wire segments and devices: the step of each mouse event, the
// limits a segment stops at, the stubs and jogs a drag makes and the points
// it leaves behind.
#include <utility>
#include <vector>

#include "editor/drags.h"
#include "editor/wire_points.h"
#include "tests/editor/editing_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

using Drags = EditingTest;

// Runs drags on small circuits and compares the wire points they leave. A drag is begun once,
// which prepares the attached wires or returns the limits of a segment, and is then moved by
// relative steps; the limits must be handed to each segment move. Redundant points are removed in
// a separate call afterwards. The last test goes through the whole mouse loop instead, with
// scripted pointer positions, and then undoes the result.
TEST_F(Drags, PointerMovementBecomesGridSteps)
{
    // Halves round upwards, so 5 gives 10 but -5 gives 0. A movement of 23 still gives 10, not 20:
    // one call yields at most a single grid step.
    const std::pair<int, int> cases[] = {{4, 0}, {5, 10}, {-5, 0}, {-6, -10}, {0, 0}, {23, 10}};
    for (const auto& c : cases) EXPECT_EQ(c.second, GridStep(c.first, 10)) << c.first;
}

TEST_F(Drags, StraightWireJogsNearItsFarEnd)
{
    ObjLib* e = Entry(2, "P", {{10, 0, 'r'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    struct Case {
        int length, jogX;
    } cases[] = {{20, 30}, {100, 105}};
    for (const Case& c : cases) {
        ObjList* d = Place(e, 0, 0);
        WireList* w = Wire({{20, 0}, {20 + c.length, 0}});
        // The pin at (10, 0) points right and is 10 long, so its wire starts at (20, 0). Pin
        // numbers start at 1.
        w->Dev1 = d, w->Pin1 = 1;
        EXPECT_EQ(1, BeginDeviceDrag(d));
        // Two points are inserted at the same place. The move then shifts the first and leaves the
        // second, which opens the upright part of the jog.
        EXPECT_EQ((Points{{20, 0}, {c.jogX, 0}, {c.jogX, 0}, {20 + c.length, 0}}), PointsOf(w)) << c.length;
        MoveDraggedDevice(d, 0, 10);
        EXPECT_EQ((Points{{20, 10}, {c.jogX, 10}, {c.jogX, 0}, {20 + c.length, 0}}), PointsOf(w)) << c.length;
    }
}

TEST_F(Drags, JoinedWireKeepsItsJunctionWhileTheDeviceMoves)
{
    ObjLib* e = Entry(2, "P", {{10, 0, 'r'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    ObjList* d = Place(e, 0, 0);
    WireList* w = Wire({{20, 0}, {100, 0}, {100, 50}});
    w->Dev1 = d, w->Pin1 = 1;
    WireList* branch = Wire({{60, 0}, {60, -40}});
    branch->Join1 = w;
    BeginDeviceDrag(d);
    MoveDraggedDevice(d, 0, 10);
    const Points p = PointsOf(w);
    EXPECT_EQ((std::pair<int, int>{20, 10}), p.front());
    // The junction at (60, 0) is still a point of the wire.
    bool junction = false;
    // Looks for a level piece at y = 0 that spans x = 60, so the test does not depend on where the
    // jog was put.
    for (size_t i = 0; i + 1 < p.size(); ++i)
        junction = junction || (p[i].second == 0 && p[i + 1].second == 0 && std::min(p[i].first, p[i + 1].first) <= 60 &&
                                std::max(p[i].first, p[i + 1].first) >= 60);
    EXPECT_TRUE(junction);
    EXPECT_EQ(10, d->Y);
}

TEST_F(Drags, SegmentStopsAtAJunctionOnItsNeighbour)
{
    WireList* w = Wire({{0, 0}, {0, 100}, {100, 100}});
    WireList* v = Wire({{30, 100}, {30, 150}});
    v->Join1 = w;
    XYPair* p1 = w->Points;
    XYPair* p2 = p1->Next;
    // The branch meets the neighbouring segment at x = 30, so the upright segment may move 30 to
    // the right. One unit more would pull the neighbour off the junction; that move is refused and
    // the points stay.
    const DragLimits limits = BeginSegmentDrag(w, p1, p2);
    EXPECT_TRUE(MoveDraggedSegment(p1, p2, 2, 30, 0, limits));
    EXPECT_FALSE(MoveDraggedSegment(p1, p2, 2, 1, 0, limits));
    EXPECT_EQ(30, p1->X);
    EXPECT_EQ(30, p2->X);
}

TEST_F(Drags, WireJoinedOntoTheSegmentStretchesAsARubberLine)
{
    WireList* w = Wire({{0, 0}, {100, 0}});
    WireList* v = Wire({{50, 0}, {50, 60}});
    v->Join1 = w;
    const DragLimits limits = BeginSegmentDrag(w, w->Points, w->Points->Next);
    // The branch meets the middle of the dragged segment, so its joined end must follow: (50, 0)
    // becomes (50, 20) while the far end stays at (50, 60).
    EXPECT_EQ(1, RubberLineCount());
    ASSERT_TRUE(MoveDraggedSegment(w->Points, w->Points->Next, 1, 0, 20, limits));
    EXPECT_EQ((Points{{50, 20}, {50, 60}}), PointsOf(v));
}

TEST_F(Drags, PinStubComesAndGoes)
{
    ObjLib* e = Entry(2, "P", {{-10, 0, 'l'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    // The pin sits at 70 - 10 = 60 and reaches left to x = 50, where the wire ends.
    ObjList* d = Place(e, 70, 0);
    WireList* w = Wire({{0, 0}, {50, 0}});
    w->Dev2 = d, w->Pin2 = 1;
    XYPair* p1 = w->Points;
    XYPair* p2 = p1->Next;
    const DragLimits limits = BeginSegmentDrag(w, p1, p2);
    ASSERT_TRUE(MoveDraggedSegment(p1, p2, 1, 0, 10, limits));
    // The extra point at (50, 0) keeps the wire on the pin while the segment is 10 lower.
    EXPECT_EQ((Points{{0, 10}, {50, 10}, {50, 0}}), PointsOf(w));
    ASSERT_TRUE(MoveDraggedSegment(p1, p2, 1, 0, -10, limits));
    RemoveRedundantWirePoints();
    EXPECT_EQ((Points{{0, 0}, {50, 0}}), PointsOf(w));
}

TEST_F(Drags, RedundantPointsGoButTurnsBackStay)
{
    // A middle point on a straight run goes. In the second case dropping (0, 50) would shorten the
    // wire, so it stays; in the third the turn back at (20, 0) keeps even (10, 0).
    struct Case {
        std::vector<XY32> in;
        Points want;
    } cases[] = {
        {{{0, 0}, {50, 0}, {100, 0}}, {{0, 0}, {100, 0}}},
        {{{0, 0}, {0, 50}, {0, 20}}, {{0, 0}, {0, 50}, {0, 20}}},
        {{{0, 0}, {10, 0}, {20, 0}, {15, 0}}, {{0, 0}, {10, 0}, {20, 0}, {15, 0}}},
    };
    for (const Case& c : cases) {
        WireList* w = Wire(c.in);
        RemoveRedundantWirePoints();
        EXPECT_EQ(c.want, PointsOf(w));
    }
}

TEST_F(Drags, HeldPressOnADeviceDragsItAsOneMoveStep)
{
    ObjLib* e = Entry(2, "P", {{10, 0, 'r'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    ObjList* d = Place(e, 100, 100);
    // Static, so that the lambda can use it without a capture; it is filled anew on the next line.
    static std::vector<std::pair<int, int>> moves;
    moves = {{105, 100}, {130, 100}};
    // Hands out one position per call and reports the button as released with the last one.
    EditorWindow.FollowMouse = [](int* down, int* x, int* y) {
        *x = moves.front().first, *y = moves.front().second;
        moves.erase(moves.begin());
        *down = moves.empty() ? 0 : 1;
    };
    EXPECT_TRUE(DragItemAt(100, 100));
    EXPECT_EQ(130, d->X);
    EXPECT_EQ(kUndoMove, UndoState);
    // A single undo takes back both movements, so the drag is one step.
    DoUndo();
    EXPECT_EQ(100, d->X);
    // The positions are used up by now, so a press on empty space must return before it follows
    // the mouse.
    EXPECT_FALSE(DragItemAt(400, 400));
}

}  // namespace
