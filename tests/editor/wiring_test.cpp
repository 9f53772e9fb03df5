// The decisions of interactive wiring: the hold that routes, the axis lock
// of drawing by clicks, the snap onto wires and the connection marker.
#include "editor/auto_router.h"
#include "editor/click_wiring.h"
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

TEST_F(ClickWiring, AWireEndedOnAWireIsDrawnWithItsJoinKnown)
{
    // The last drawing of the new wire knows its joined end, so its
    // junction mark shows without waiting for a repaint.
    static std::vector<const WireList*> joinedWhenDrawn;
    joinedWhenDrawn.clear();
    WireList* bar = Wire({{0, 100}, {200, 100}});
    CircuitDrawing.DrawWireOnWindow = [](WireList* w, int) { joinedWhenDrawn.push_back(w->Join2); };
    clickSteps = {{0, 50, 60}, {2, 50, 101}};
    DrawWireByClicks(50, 0);
    ClearDrawingSeam();
    ASSERT_EQ(2, Count(WLHead));
    ASSERT_FALSE(joinedWhenDrawn.empty());
    EXPECT_EQ(bar, joinedWhenDrawn.back());
}

struct Line {
    int x1, y1, x2, y2;
};
std::vector<Line> lines;
int scrolls = 0;
std::vector<std::pair<int, int>> pointerPlaces;

// A client area of 400 x 300 and a sheet that scrolls 100 a page up to 300.
class EdgeWiring : public ClickWiring {
protected:
    void SetUp() override
    {
        ClickWiring::SetUp();
        lines.clear();
        pointerPlaces.clear();
        scrolls = 0;
        EditorWindow.ClientRectLogical = [](Rect32* r) { *r = Rect32{0, 0, 400, 300}; };
        EditorWindow.DrawRubberLine = [](int x1, int y1, int x2, int y2, int) { lines.push_back({x1, y1, x2, y2}); };
        EditorWindow.ScrollCircuitPage = [](int axis, int forward) {
            ++scrolls;
            if (axis == 1 && forward && CircuitScrollX < 300) CircuitScrollX += 100;
        };
        EditorWindow.PutPointerAt = [](int x, int y) { pointerPlaces.push_back({x, y}); };
        // The pointer stands where the last event left it.
        EditorWindow.CursorLogical = [](int* x, int* y) { *x = Editor.cursorX, *y = Editor.cursorY; };
        EditorWindow.WaitWireClick = [](int* event, int* x, int* y) {
            if (clickSteps.empty()) {
                *event = 3;
                return;
            }
            *event = clickSteps.front().event, *x = clickSteps.front().x, *y = clickSteps.front().y;
            Editor.cursorX = *x, Editor.cursorY = *y;
            clickSteps.erase(clickSteps.begin());
        };
        Editor.cursorX = 20, Editor.cursorY = 50;
    }
};

TEST_F(EdgeWiring, GuideLineCrossesTheClientAreaOnceTheAxisIsDecided)
{
    clickSteps = {{0, 23, 51}, {0, 60, 52}, {1, 80, 50}, {2, 80, 120}};
    DrawWireByClicks(20, 50);
    ASSERT_EQ(1, Count(WLHead));
    int across = 0, down = 0;
    for (const Line& l : lines) {
        if (l.x1 == l.x2 && l.y1 == 0 && l.y2 == 300) ++down;
        if (l.y1 == l.y2 && l.x1 == 0 && l.x2 == 400) ++across;
    }
    // No guide line while the axis is open; each one drawn is erased.
    EXPECT_GT(down, 0);
    EXPECT_GT(across, 0);
    EXPECT_EQ(0, down % 2);
    EXPECT_EQ(0, across % 2);
    for (const Line& l : lines) EXPECT_FALSE(l.x1 == 20 && l.y1 == 0 && l.x2 == 20 && l.y2 == 300) << "before the lock";
    // The pointer is put on each fixed bend and on the end.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{80, 50}, {80, 120}}), pointerPlaces);
}

TEST_F(EdgeWiring, PointerAtTheEdgeScrollsPageByPageUntilTheRangeEnds)
{
    // Locked across, then past the right edge: the sheet scrolls while the
    // pointer rests there, three pages and one more try at the range's end,
    // and the fixed start stays on its circuit point.
    clickSteps = {{0, 60, 50}, {0, 450, 50}, {2, 390, 50}};
    DrawWireByClicks(20, 50);
    EXPECT_EQ(300, CircuitScrollX);
    EXPECT_EQ(4, scrolls);
    ASSERT_EQ(1, Count(WLHead));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{20, 50}, {690, 50}}), PointsOf(WLHead->Next));
}

TEST_F(EdgeWiring, NoScrollInsideTheClientArea)
{
    clickSteps = {{0, 60, 50}, {0, 397, 50}, {2, 390, 50}};
    DrawWireByClicks(20, 50);
    EXPECT_EQ(0, scrolls);
    EXPECT_EQ(0, CircuitScrollX);
}

}  // namespace
