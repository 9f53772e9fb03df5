// The window-free rules of a full paint: when the grid shows and where its
// first lines go, the sheet's page grid, how many title boxes are drawn, and
// what lies outside the area a paint can show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/circuit_painting.h"
#include "editor/circuit_painting_services.h"
#include "editor/editor_state.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "tests/support/circuit_builder.h"

namespace {

TEST(GridRules, ShownFromThreePixelsAndFirstLinesAtMultiples) {
    struct Shown {
        int step, zoom;
        bool shown;
    } shown[] = {{10, 10, false}, {10, 20, false}, {10, 30, true}, {2, 100, false},
                 {3, 100, true},  {100, 10, true}, {0, 2000, false}, {-5, 100, false}};
    for (const Shown& c : shown) EXPECT_EQ(c.shown, GridShown(c.step, c.zoom)) << c.step << " at " << c.zoom;

    struct First {
        int scroll, step, first;
    } first[] = {{0, 10, 0}, {3, 10, 7}, {10, 10, 0}, {11, 10, 9}, {-3, 10, 3}, {-10, 10, 0}, {5, 0, 0}};
    for (const First& c : first) EXPECT_EQ(c.first, FirstGridLine(c.scroll, c.step)) << c.scroll << " / " << c.step;
}

TEST(PageRules, SheetGridAndTitleBoxes) {
    struct Sheet {
        int scale, width, height, across, down;
    } sheets[] = {{100, 846, 1098, 4, 3}, {200, 1692, 2196, 4, 3}, {100, 0, 1098, 0, 3}, {100, -5, -5, 0, 0},
                  {0, 846, 1098, 0, 0}};
    for (const Sheet& c : sheets) {
        int across = -1, down = -1;
        SheetPageCounts(c.scale, c.width, c.height, &across, &down);
        EXPECT_EQ(c.across, across) << c.scale << " " << c.width;
        EXPECT_EQ(c.down, down) << c.scale << " " << c.height;
    }
    // First page only on a circuit six pages large: one box, which still
    // numbers itself of 6 (the caller keeps across x down as the total).
    EXPECT_EQ(1, TitleBoxesDrawn(1, 3, 2));
    EXPECT_EQ(6, TitleBoxesDrawn(2, 3, 2));
    EXPECT_EQ(0, TitleBoxesDrawn(0, 3, 2));
    EXPECT_EQ(0, TitleBoxesDrawn(2, 0, 2));
}

TEST(VisibleArea, ItemsMeetingTheWidenedAreaAreKept) {
    const Rect32 area{0, 0, 800, 600};
    struct Case {
        Rect32 item;
        int margin;
        bool kept;
    } cases[] = {
        {{10, 10, 20, 20}, 0, true},         {{-50, 10, -1, 20}, 0, false},  {{-50, 10, -1, 20}, 1, true},
        {{-50, 10, 0, 20}, 0, true},         {{800, 10, 900, 20}, 0, false}, {{799, 10, 900, 20}, 0, true},
        {{10, 700, 20, 800}, 150, true},     {{10, 751, 20, 800}, 150, false}, {{-900, -900, 1900, 1900}, 0, true},
        {{2147483000, 0, 2147483600, 10}, 150, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, Overlaps(c.item, area, c.margin))
            << c.item.left << "," << c.item.top << " " << c.item.right << "," << c.item.bottom << " +" << c.margin;
}

TEST(VisibleArea, WireBoundsAreScrolledAndShifted) {
    XYPair c{40, -30, nullptr}, b{100, 20, &c}, a{10, 20, &b};
    WireList wire{};
    Rect32 bounds{};
    EXPECT_FALSE(WireBounds(&wire, 0, 0, &bounds));
    wire.Points = &a;
    CircuitScrollX = 5;
    CircuitScrollY = 10;
    ASSERT_TRUE(WireBounds(&wire, 1, 2, &bounds));
    EXPECT_EQ(10 - 5 + 1, bounds.left);
    EXPECT_EQ(-30 - 10 + 2, bounds.top);
    EXPECT_EQ(100 - 5 + 1, bounds.right);
    EXPECT_EQ(20 - 10 + 2, bounds.bottom);
    CircuitScrollX = CircuitScrollY = 0;
}

class PageCountTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitCircuitLists()); }
    void TearDown() override { FreeCircuitLists(); }
    WireList* AddWire(int x, int y, uint32_t flags = 0) {
        WireList* wire = ::AddWire(nullptr, 0, nullptr, 0, {{x, y}}, ListEnd::kFirst);
        wire->Flags = flags;
        return wire;
    }
};

TEST_F(PageCountTest, APageMoreOnlyPastHalfAPercent) {
    int across = -1, down = -1;
    PageCount(&across, &down, 846, 1098, 0);
    EXPECT_EQ(0, across);  // an empty circuit has no pages
    EXPECT_EQ(0, down);
    struct Case {
        int x, y, across, down;
    } cases[] = {
        {841, 1093, 1, 1},   // the extent (with its 5 units) ends on the page edge
        {845, 1097, 1, 1},   // 850 / 846 passes the edge by less than half a percent
        {846, 1099, 2, 2},   // 851 / 846 and 1104 / 1098 by more
        {2000, 100, 3, 1},
    };
    for (const Case& c : cases) {
        FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        AddWire(c.x, c.y);
        AddWire(10, 10, kWireDeleted);
        PageCount(&across, &down, 846, 1098, 0);
        EXPECT_EQ(c.across, across) << c.x;
        EXPECT_EQ(c.down, down) << c.y;
    }
    // Items held for undo or hidden in a macro do not count.
    FreeCircuitLists();
    ASSERT_TRUE(InitCircuitLists());
    AddWire(5000, 5000, kWireDeleted);
    AddWire(5000, 5000)->Level = -1;
    PageCount(&across, &down, 846, 1098, 0);
    EXPECT_EQ(0, across);
    // A page size of 0 gives no pages instead of dividing by it.
    AddWire(100, 100);
    PageCount(&across, &down, 0, 0, 0);
    EXPECT_EQ(0, across);
    EXPECT_EQ(0, down);
}

}  // namespace
