// The auto-router, the joins of a new wire and the clean-up of wire paths,
// over small circuits made in code.
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "editor/auto_router.h"
#include "editor/editor_state.h"
#include "editor/route_obstacles.h"
#include "editor/selection.h"
#include "editor/wire_cleanup.h"
#include "editor/wire_joins.h"
#include "editor/wire_points.h"
#include "resources/resource_ids.h"
#include "tests/editor/editing_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Builds a linked list of points in the given order and returns its first node, or null for no
// points. Inserting after null makes the first node. The list belongs to the caller, who frees it
// with FreeXYPairList; the tests use it to run the stepper and the jog removal without a wire.
XYPair* Chain(const Points& points)
{
    XYPair* first = nullptr;
    XYPair* last = nullptr;
    for (const auto& p : points) {
        XYPair* n = InsertPointAfter(last, p.first, p.second);
        if (!first) first = n;
        last = n;
    }
    return first;
}

Points ChainPoints(const XYPair* p)
{
    // Walks to the null link, so it takes an open list and gives an empty result for null.
    Points out;
    for (; p; p = p->Next) out.push_back({p->X, p->Y});
    return out;
}

// Adds the router's own global state to the editing fixture. Tests place parts and wires, call
// RouteWire or a single clean-up pass, and compare the points left behind. The two flags are reset
// in SetUp because a test may leave them set, and TearDown frees the obstacles that a test built
// or put in place by hand.
class RoutingTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        AutoRouteSimple = 0;
        BusDialogCancelled = 0;
    }
    void TearDown() override
    {
        FreeRouteObstacles();
        EditingTest::TearDown();
    }
    // A two-pin part: its body 20 x 20 about its origin, pin 1 leaving to
    // the right with its end at (20, 0), pin 2 to the left, end (-20, 0).
    static ObjLib* Part()
    {
        return Entry(2, "Part", {{10, 0, 'r'}, {-10, 0, 'l'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    }
};

TEST_F(RoutingTest, PinDirectionFollowsTurnAndMirror)
{
    struct Case {
        // Besides the angle, the orientation carries 0x200 as a mirror flag, which turns right
        // into left. Turns run counter-clockwise: 90 takes right to up and up to left, and 270
        // takes up to right.
        unsigned orientation;
        char direction;
        int code;
    } cases[] = {{0, 'r', kRouteRight}, {90, 'r', kRouteUp},   {0x200, 'r', kRouteLeft},
                 {270, 'u', kRouteRight}, {180, 'l', kRouteRight}, {90, 'u', kRouteLeft}};
    for (const Case& c : cases) {
        ObjLib* e = Entry(2, "Dir", {{0, 0, c.direction}});
        ObjList* d = Place(e, 0, 0, c.orientation);
        EXPECT_EQ(c.code, PinDirectionBit(d, 1)) << c.orientation << " " << c.direction;
    }
}

TEST_F(RoutingTest, RoutesInAnEmptyCircuit)
{
    struct Case {
        int x1, y1, x2, y2;
        // With nothing in the way the route goes vertically first, then across. Ends that share an
        // x or a y get two points and no elbow.
        Points want;
    } cases[] = {
        {0, 0, 5, 8, {{0, 0}, {0, 8}, {5, 8}}},
        {0, 0, 0, 8, {{0, 0}, {0, 8}}},
        {0, 0, 8, 0, {{0, 0}, {8, 0}}},
        {0, 0, 11, 11, {{0, 0}, {0, 11}, {11, 11}}},
    };
    for (const Case& c : cases) {
        WireList* w = RouteWire(c.x1, c.y1, c.x2, c.y2, 0);
        ASSERT_NE(nullptr, w);
        EXPECT_EQ(c.want, PointsOf(w)) << c.x2 << "," << c.y2;
        // The next case starts at the same point, and a wire left here would be extended from its
        // free end instead of a new one being made.
        DiscardWire(w);
    }
}

TEST_F(RoutingTest, ScrollOriginIsAddedToWindowPoints)
{
    // Both ends are shifted: (5, 8) in the window becomes (105, 58) in the circuit.
    CircuitScrollX = 100, CircuitScrollY = 50;
    WireList* w = RouteWire(0, 0, 5, 8, 0);
    EXPECT_EQ((Points{{100, 50}, {100, 58}, {105, 58}}), PointsOf(w));
}

TEST_F(RoutingTest, StepperGivesUpPastTheLimit)
{
    XYPair* from = Chain({{0, 0}});
    // The caller owns the step counter and passes it by address, so one limit can span several
    // calls. At the limit the stepper returns null; one below it, a step still succeeds.
    int steps = kRouteStepLimit;
    EXPECT_EQ(nullptr, RouteStepDown(from, 0, 100, 0, &steps));
    steps = kRouteStepLimit - 1;
    XYPair* n = RouteStepDown(from, 0, 100, 0, &steps);
    ASSERT_NE(nullptr, n);
    EXPECT_EQ(100, n->Y);
    // Frees the added point as well, since it is linked behind from.
    FreeXYPairList(from);
}

TEST_F(RoutingTest, BlockedStepperGoesAroundTheNearerSide)
{
    ObjLib* e = Part();
    Place(e, 0, 50);  // obstacle (-23, 37, 23, 63)
    // The stepper is given no obstacles as an argument, so the list has to be built before it
    // runs.
    ASSERT_TRUE(BuildRouteObstacles(nullptr, nullptr, nullptr, nullptr));
    XYPair* from = Chain({{5, 0}});
    int steps = 0;
    XYPair* end = RouteStepDown(from, 5, 100, 0, &steps);
    ASSERT_NE(nullptr, end);
    // Coming down at x = 5, the path stops at 36, just before the obstacle's top at 37. The right
    // edge is 18 away and the left 28, so it passes on the right at x = 25 and carries on down
    // there without returning to 5.
    EXPECT_EQ((Points{{5, 0}, {5, 36}, {25, 36}, {25, 100}}), ChainPoints(from));
    FreeXYPairList(from);
}

TEST_F(RoutingTest, EnclosedTargetFallsBackToTheVerticalFirstElbow)
{
    ObjLib* e = Part();
    // Parts 20 apart form a closed square around (200, 200). Their obstacles are 46 wide and 26
    // high, so they overlap and leave no gap.
    for (int v = 140; v <= 260; v += 20) {
        Place(e, v, 140), Place(e, v, 260);
        Place(e, 140, v), Place(e, 260, v);
    }
    WireList* w = RouteWire(0, 0, 200, 200, 0);
    ASSERT_NE(nullptr, w);
    // The fallback still returns a wire, one that runs straight through the ring; RouteFellBack
    // tells it from a route that was found.
    EXPECT_EQ(1, RouteFellBack);
    EXPECT_EQ((Points{{0, 0}, {0, 200}, {200, 200}}), PointsOf(w));
}

TEST_F(RoutingTest, NewWireExtendsTheWireWhoseFreeEndItStartsOn)
{
    WireList* o = Wire({{0, 0}, {50, 0}});
    WireList* w = RouteWire(50, 0, 50, 40, 0);
    // RouteWire may return an existing wire instead of a new one, so a caller must not assume that
    // the result was added to the list.
    EXPECT_EQ(o, w);
    EXPECT_EQ((Points{{0, 0}, {50, 0}, {50, 40}}), PointsOf(o));
    EXPECT_EQ(1, Count(WLHead));
}

TEST_F(RoutingTest, WireBetweenTwoFreeEndsMergesAllIntoTheLast)
{
    WireList* a = Wire({{0, 0}, {50, 0}});
    WireList* b = Wire({{100, 40}, {150, 40}});
    // A third wire hangs on a. When a is merged away, this link has to be moved to the surviving
    // wire or it would point to freed memory.
    WireList* joined = Wire({{20, 0}, {20, -30}});
    joined->Join1 = a;
    // Puts a into the undo step before the merge frees it; DoUndo below would otherwise have no
    // reference to a to deal with.
    ASSERT_EQ(nullptr, SaveWireForUndoMove(a));
    SetUndoState(kUndoMove);
    WireList* w = RouteWire(50, 0, 100, 40, 0);
    ASSERT_EQ(b, w);
    // Wire b, which now runs from a's start to its own end, and the wire joined to it are left.
    EXPECT_EQ(2, Count(WLHead));
    const Points p = PointsOf(b);
    EXPECT_EQ((std::pair<int, int>{0, 0}), p.front());
    EXPECT_EQ((std::pair<int, int>{150, 40}), p.back());
    EXPECT_EQ(b, joined->Join1);
    // The undo step no longer names the freed wire.
    DoUndo();
    EXPECT_EQ(2, Count(WLHead));
}

TEST_F(RoutingTest, RefusedWires)
{
    ObjLib* e = Part();
    Place(e, 100, 100);
    // Pin 1 of the part at (100, 100) ends at (120, 100), so both ends find the same pin.
    EXPECT_EQ(nullptr, RouteWire(120, 100, 120, 100, 0));  // pin to the same pin
    Wire({{0, 0}, {100, 0}, {100, 60}});
    EXPECT_EQ(nullptr, RouteWire(30, 0, 100, 50, 0));  // wire onto itself
    EXPECT_EQ(nullptr, RouteWire(30, 0, 100, 60, 0));  // onto its own free end
    EXPECT_EQ(nullptr, RouteWire(300, 300, 120, 100, 1));  // interactive on nothing
    // A refusal must leave no half-made wire in the list.
    EXPECT_EQ(1, Count(WLHead));
}

TEST_F(RoutingTest, PinToPinRouteLeavesAlongThePins)
{
    ObjLib* e = Part();
    ObjList* a = Place(e, 0, 0);
    ObjList* b = Place(e, 200, 100);
    // These points are the end of pin 1 of a, and 200 - 20 = 180 for pin 2 of b.
    WireList* w = RouteWire(20, 0, 180, 100, 0);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(a, w->Dev1);
    EXPECT_EQ(1, w->Pin1);
    EXPECT_EQ(b, w->Dev2);
    EXPECT_EQ(2, w->Pin2);
    const Points p = PointsOf(w);
    EXPECT_EQ((std::pair<int, int>{20, 0}), p.front());
    EXPECT_EQ((std::pair<int, int>{180, 100}), p.back());
    // The second point keeps the pin's y and lies further right, so the first leg follows the pin
    // instead of turning at its end.
    EXPECT_EQ(0, p[1].second);   // leaves to the right
    EXPECT_EQ(100, p[p.size() - 2].second);  // arrives from the left
    EXPECT_GT(p[1].first, 20);
    EXPECT_LT(p[p.size() - 2].first, 180);
}

TEST_F(RoutingTest, CancelledBusConnectionDeletesTheWire)
{
    WireList* bus = Wire({{0, 0}, {200, 0}});
    bus->Flags |= kWireBus;
    // Stands in for the window: it records the command and sets the flag as a cancelled dialog
    // would. RouteWire must look at the flag after the command returns, then delete the new wire
    // and return null.
    EditorWindow.SendCommand = [](int id) {
        Editor.commands.push_back(id);
        BusDialogCancelled = 1;
    };
    // Pin 2 of this part ends at (100, 80), where the wire is to arrive.
    Place(Part(), 120, 80);
    EXPECT_EQ(nullptr, RouteWire(100, 0, 100, 80, 1));
    EXPECT_EQ((std::vector<int>{IDM_EDIT_BUS_CONNECTION}), Editor.commands);
    EXPECT_EQ(1, Count(WLHead));
    EXPECT_EQ(nullptr, SelectedWires);
}

TEST_F(RoutingTest, ConfirmedBusConnectionKeepsTheSelectedWire)
{
    WireList* bus = Wire({{0, 0}, {200, 0}});
    bus->Flags |= kWireBus;
    ObjList* d = Place(Part(), 120, 80);
    WireList* w = RouteWire(100, 0, 100, 80, 1);
    ASSERT_NE(nullptr, w);
    // The start lies on the bus, so it is kept as a join, while the far end is tied to the
    // device's pin.
    EXPECT_EQ(bus, w->Join1);
    EXPECT_EQ(d, w->Dev2);
    EXPECT_EQ((std::vector<int>{IDM_EDIT_BUS_CONNECTION}), Editor.commands);
    ASSERT_NE(nullptr, SelectedWires);
    // The new wire is the selected one, where the cancelled case above leaves no selection.
    EXPECT_EQ(w, SelectedWires->Item);
    EXPECT_GT(ModifiedCount, 0);
}

TEST_F(RoutingTest, CleanUpPasses)
{
    struct Case {
        std::vector<XY32> in;
        Points want;
    } cases[] = {
        {{{0, 0}, {0, 0}, {0, 10}, {0, 20}, {10, 20}}, {{0, 0}, {0, 20}, {10, 20}}},
        {{{0, 0}, {10, 0}, {5, 0}, {5, 10}}, {{0, 0}, {5, 0}, {5, 10}}},
        {{{0, 10}, {0, 0}, {5, 0}, {5, 8}, {20, 8}}, {{0, 10}, {0, 8}, {20, 8}}},
        {{{0, 0}, {0, 10}, {5, 10}, {5, 20}, {20, 20}}, {{0, 0}, {0, 20}, {20, 20}}},
        // A U-turn at the wire's start: the start stays, the other leg gives.
        {{{0, 0}, {0, 5}, {10, 5}, {10, -20}, {30, -20}}, {{0, 0}, {0, -20}, {30, -20}}},
        // A diagonal from the start gets an elbow; the start stays.
        {{{0, 0}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}}},
    };
    for (const Case& c : cases) {
        WireList* w = Wire(c.in);
        CleanWirePath(w, 0);
        EXPECT_EQ(c.want, PointsOf(w));
    }
}

TEST_F(RoutingTest, JogStaysWhenADeviceBlocksIt)
{
    XYPair* chain = Chain({{0, 0}, {0, 10}, {5, 10}, {5, 20}, {20, 20}});
    RouteObstacles = static_cast<RouteObstacle*>(std::calloc(1, sizeof(RouteObstacle)));
    // The box lies between the present leg at x = 5 and its straightened place at x = 0 and
    // touches neither. It still blocks the move, so the ground between the two positions counts,
    // not just the new line.
    RouteObstacles->Box = {1, 12, 4, 18};
    EXPECT_EQ(0, RemoveJogs(chain));
    EXPECT_EQ((Points{{0, 0}, {0, 10}, {5, 10}, {5, 20}, {20, 20}}), ChainPoints(chain));
    FreeXYPairList(chain);
}

TEST_F(RoutingTest, JoinedEndIsShortenedOntoItsWire)
{
    WireList* target = Wire({{0, 0}, {0, 100}});
    WireList* w = Wire({{0, 20}, {10, 20}, {10, 50}, {40, 50}});
    w->Join1 = target;
    // The leg at y = 50 is carried on to the target at x = 0, which makes the detour through (0,
    // 20) and (10, 20) needless. Four points become two.
    EXPECT_EQ(2, ShortcutJoinedEnds(w));
    EXPECT_EQ((Points{{0, 50}, {40, 50}}), PointsOf(w));
}

TEST_F(RoutingTest, StraighteningMovesJoinedEndsAndCountsTheChange)
{
    WireList* w = Wire({{0, 0}, {0, 50}, {30, 50}, {30, 100}, {100, 100}});
    // This wire ends on the leg at x = 30. Straightening moves that leg to x = 0, and the joined
    // end has to follow to (0, 75) or it would hang in the air.
    WireList* x = Wire({{-20, 75}, {30, 75}});
    x->Join2 = w;
    SelectWire(w, &SelectedWires);
    ASSERT_EQ(nullptr, SaveWireForUndoMove(w));
    SetUndoState(kUndoMove);
    const int before = ModifiedCount;
    StraightenSelectedWires();
    // The pending move step is dropped, because the saved points no longer fit the straightened
    // wire.
    EXPECT_EQ(kUndoNone, UndoState);
    EXPECT_GT(ModifiedCount, before);
    EXPECT_EQ((Points{{0, 0}, {0, 100}, {100, 100}}), PointsOf(w));
    EXPECT_EQ((Points{{-20, 75}, {0, 75}}), PointsOf(x));
}

// Whether an axis-parallel segment passes through the inside of a body.
bool CrossesBody(const std::pair<int, int>& a, const std::pair<int, int>& b, const Rect32& body)
{
    const int l = std::min(a.first, b.first), r = std::max(a.first, b.first);
    const int t = std::min(a.second, b.second), bo = std::max(a.second, b.second);
    // The comparisons are strict, so a segment that runs along a border or just touches it does
    // not cross. The test holds for horizontal and vertical segments; a diagonal would be treated
    // as horizontal at a's y.
    return l < body.right && r > body.left && t < body.bottom && bo > body.top &&
           (a.first == b.first ? (a.first > body.left && a.first < body.right)
                               : (a.second > body.top && a.second < body.bottom));
}

TEST_F(RoutingTest, RoutedWiresAreCleanAndMissTheBodies)
{
    ObjLib* e = Part();
    int routed = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The seed fixes the engine's output, but uniform_int_distribution may map it differently
        // in another standard library, so a failing seed is best repeated with the same one.
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pos(0, 40);
        std::vector<ObjList*> devices;
        for (int i = 0; i < 12; ++i) devices.push_back(Place(e, pos(rng) * 10, pos(rng) * 10));
        ObjList* from = devices[0];
        ObjList* to = devices[1];
        WireList* w = RouteWire(from->X + 20, from->Y, to->X - 20, to->Y, 0);
        // Random parts can overlap, so an end may be taken by another device's pin or the route
        // refused. Such a layout is cleared and not counted.
        if (!w || w->Dev1 != from || w->Dev2 != to) {
            // The pin ends lay under another device's pin: nothing to check.
            while (WLHead->Next != WLHead) DiscardWire(WLHead->Next);
            while (OLHead->Next != OLHead) DeleteDevice(OLHead->Next);
            continue;
        }
        ++routed;
        const Points p = PointsOf(w);
        ASSERT_GE(p.size(), 2u) << seed;
        EXPECT_EQ((std::pair<int, int>{from->X + 20, from->Y}), p.front()) << seed;
        EXPECT_EQ((std::pair<int, int>{to->X - 20, to->Y}), p.back()) << seed;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            EXPECT_TRUE(p[i].first == p[i + 1].first || p[i].second == p[i + 1].second) << seed;
            EXPECT_NE(p[i], p[i + 1]) << seed;
            // Three points in a row on one line would mean that the clean-up had left a needless
            // middle point.
            if (i + 2 < p.size()) {
                const bool collinear = (p[i].first == p[i + 1].first && p[i + 1].first == p[i + 2].first) ||
                                       (p[i].second == p[i + 1].second && p[i + 1].second == p[i + 2].second);
                EXPECT_FALSE(collinear) << seed;
            }
            // The first and last segments are tied to their pins, which may lie under another
            // part, and a fallback route ignores obstacles. The inner segments of a found route
            // must miss the bodies.
            if (RouteFellBack || i == 0 || i + 2 == p.size()) continue;
            for (ObjList* d : devices) {
                // This is the drawn 20 x 20 body, without the pins and the margin that the router
                // adds to its obstacles.
                const Rect32 body{d->X - 10, d->Y - 10, d->X + 10, d->Y + 10};
                EXPECT_FALSE(CrossesBody(p[i], p[i + 1], body)) << seed << " segment " << i;
            }
        }
        while (WLHead->Next != WLHead) DiscardWire(WLHead->Next);
        while (OLHead->Next != OLHead) DeleteDevice(OLHead->Next);
    }
    // Skipped layouts check nothing, so more than half of the 40 seeds must have produced a route
    // for the test to count.
    EXPECT_GT(routed, 20);
}

}  // namespace
