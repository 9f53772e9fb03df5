// The decisions of interactive wiring: the hold that routes, the axis lock
// of drawing by clicks, the snap onto wires and the connection marker.
#include "editor/auto_router.h"
#include "editor/wiring.h"

#include <vector>
#include "tests/editor/editing_fixture.h"

namespace {

class Wiring : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        ConnectionMarkerShown = nullptr;
        ShowBox = 1;
        SoundOn = 0;
        boxes = 0;
        EditorWindow.DrawMarkerBox = [](const Rect32&) { ++boxes; };
    }
    static inline int boxes = 0;
};

TEST_F(Wiring, AxisLocksPastTheThreshold)
{
    const int t = DirectionLockThreshold(96);
    EXPECT_EQ(5, t);
    EXPECT_EQ(0, WireAxisAfterMove(5, 0, t));
    EXPECT_EQ(0, WireAxisAfterMove(0, -5, t));
    EXPECT_EQ(1, WireAxisAfterMove(6, 0, t));
    EXPECT_EQ(2, WireAxisAfterMove(0, 6, t));
    EXPECT_EQ(1, WireAxisAfterMove(6, 6, t));
}

TEST_F(Wiring, HoldOf200MsRoutes)
{
    EXPECT_FALSE(PressRoutesWire(199));
    EXPECT_TRUE(PressRoutesWire(200));
}

TEST_F(Wiring, HeldPressRoutesFromPinToPin)
{
    ObjLib* e = Entry(2, "P", {{10, 0, 'r'}, {-10, 0, 'l'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    ObjList* a = Place(e, 0, 0);
    ObjList* b = Place(e, 200, 100);
    // The press loop marks the pin end it is released on, as the window's does.
    EditorWindow.TrackWirePress = [](int, int, int* x, int* y, uint32_t* held) {
        *x = 180, *y = 100, *held = 250;
        HighlightConnectionPoint(*x, *y, nullptr);
    };
    CursorTool = kToolWire;
    StartWire(20, 0);
    ASSERT_EQ(1, Count(WLHead));
    EXPECT_EQ(a, WLHead->Next->Dev1);
    EXPECT_EQ(b, WLHead->Next->Dev2);
    EXPECT_EQ(kToolWire, CursorTool);
    // The box is taken off before the wire is drawn through it.
    EXPECT_EQ(2, boxes);
    EXPECT_EQ(nullptr, ConnectionMarkerShown);
}

TEST_F(Wiring, SnapsOntoFreeEndsAndSegments)
{
    WireList* w = Wire({{0, 0}, {100, 0}});
    struct Case {
        int x, y, wantX, wantY;
        Rect32 box;
    } cases[] = {{1, 2, 0, 0, {-3, -3, 3, 3}}, {50, 2, 50, 0, {47, -3, 53, 3}}};
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        Rect32 box{};
        ASSERT_TRUE(FindWireSnapPoint(3, 3, &x, &y, &box, nullptr));
        EXPECT_EQ(c.wantX, x);
        EXPECT_EQ(c.wantY, y);
        EXPECT_EQ(c.box.left, box.left);
        EXPECT_EQ(c.box.top, box.top);
        EXPECT_EQ(c.box.right, box.right);
        EXPECT_EQ(c.box.bottom, box.bottom);
    }
    WireList* other = Wire({{0, -40}, {0, 0}});
    w->Join1 = other;
    int x = 1, y = 2;
    Rect32 box{};
    ASSERT_TRUE(FindWireSnapPoint(3, 3, &x, &y, &box, other));
    EXPECT_EQ(1, x);
    EXPECT_EQ(0, y);
    x = 50, y = 10;
    EXPECT_FALSE(FindWireSnapPoint(3, 3, &x, &y, &box, nullptr));
}

TEST_F(Wiring, MarkerStaysWhileThePointerStaysInside)
{
    Wire({{0, 0}, {100, 0}});
    EXPECT_EQ(1, HighlightConnectionPoint(50, 2, nullptr));
    EXPECT_EQ(1, boxes);
    EXPECT_EQ(1, HighlightConnectionPoint(51, 1, nullptr));
    EXPECT_EQ(1, boxes);  // inside the box: nothing redrawn
    EXPECT_EQ(1, HighlightConnectionPoint(70, 1, nullptr));
    EXPECT_EQ(3, boxes);  // the old box erased, a new one drawn
    EXPECT_EQ(0, HighlightConnectionPoint(70, 40, nullptr));
    EXPECT_EQ(4, boxes);
    EXPECT_EQ(nullptr, ConnectionMarkerShown);
}

}  // namespace

namespace {

struct ClickStep {
    int event, x, y;
};
std::vector<ClickStep> clickSteps;

class ClickWiring : public Wiring {
protected:
    void SetUp() override
    {
        Wiring::SetUp();
        SingleClickConnect = 0;
        clickSteps.clear();
        EditorWindow.WaitWireClick = [](int* event, int* x, int* y) {
            if (clickSteps.empty()) {
                *event = 3;
                return;
            }
            *event = clickSteps.front().event, *x = clickSteps.front().x, *y = clickSteps.front().y;
            clickSteps.erase(clickSteps.begin());
        };
    }
};

TEST_F(ClickWiring, ClicksLayBendsAndADoubleClickEndsOnThePin)
{
    ObjLib* e = Entry(2, "P", {{10, 0, 'r'}, {-10, 0, 'l'}}, {{kPrimLine, 2, -10, -10, 10, 10}});
    ObjList* a = Place(e, 0, 0);
    ObjList* b = Place(e, 200, 100);
    // A move that stays within the lock distance leaves the axis open.
    clickSteps = {{0, 24, 1}, {1, 100, 2}, {1, 98, 100}, {2, 180, 97}};
    DrawWireByClicks(20, 0);
    ASSERT_EQ(1, Count(WLHead));
    WireList* w = WLHead->Next;
    EXPECT_EQ((std::vector<std::pair<int, int>>{{20, 0}, {100, 0}, {100, 100}, {180, 100}}), PointsOf(w));
    EXPECT_EQ(a, w->Dev1);
    EXPECT_EQ(b, w->Dev2);
    EXPECT_GT(ModifiedCount, 0);
    // The end's marker box did not stay on the drawn wire.
    EXPECT_GT(boxes, 0);
    EXPECT_EQ(0, boxes % 2);
    EXPECT_EQ(nullptr, ConnectionMarkerShown);
}

TEST_F(ClickWiring, AKeyOrAnUndecidedClickCancels)
{
    clickSteps = {{1, 100, 0}, {3, 100, 50}};
    DrawWireByClicks(20, 0);
    EXPECT_EQ(0, Count(WLHead));
    clickSteps = {{1, 22, 2}};
    DrawWireByClicks(20, 0);
    EXPECT_EQ(0, Count(WLHead));
}

TEST_F(ClickWiring, ExtendsTheWireWhoseFreeEndItStartsOn)
{
    WireList* o = Wire({{0, 0}, {50, 0}});
    clickSteps = {{1, 50, 60}, {2, 120, 60}};
    DrawWireByClicks(50, 0);
    ASSERT_EQ(1, Count(WLHead));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {50, 0}, {50, 60}, {120, 60}}), PointsOf(o));
}

}  // namespace
