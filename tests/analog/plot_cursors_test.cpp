/*
 * Sets up one plot window in memory and checks how its four cursors turn pixels into values and
 * back, where their lines and tabs lie and what their readouts show. Cursors 1 and 2 (a and b) run
 * along x, 3 and 4 (c and d) along y. MovePlotCursor derives the value from the pixel, while
 * ClampCursors derives the pixel from the value, so a test sets one side and reads the other. The
 * state is the global slot 0, which the fixture fills before a test and clears after it.
 */
#include "analog/plot_cursors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "analog/plot_traces.h"
#include "analog/plot_windows.h"

namespace {

// Slot 0 laid out as a 600 by 400 pixel plot, 0.01 s a pixel from 0 and
// 0.05 V a pixel from -10 V.
class PlotCursors : public ::testing::Test {
protected:
    // Pixels, limits and scale must agree: 600 pixels at 0.01 give the x range of 6, and 400 at
    // 0.05 give the y range of 20. The cursors start on the edges: a right, b left, c top, d
    // bottom.
    void SetUp() override
    {
        std::memset(&w, 0, sizeof w);
        w.plotLeft = 50, w.plotRight = 650, w.plotTop = 20, w.plotBottom = 420;
        w.zoomX = w.zoomY = 100;
        w.xMin = 0, w.xMax = 6, w.xPerPixel = 0.01;
        w.yMin = -10, w.yMax = 10, w.yPerPixel = 0.05;
        w.scaleMode = kScaleAuto;
        w.cursorA = PlotPoint{650, 20}, w.cursorB = PlotPoint{50, 20};
        w.cursorC = PlotPoint{650, 20}, w.cursorD = PlotPoint{650, 420};
        PlotCharWidth = 8, PlotLineHeight = 16;
    }
    void TearDown() override { std::memset(&w, 0, sizeof w); }
    PlotWindow& w = PlotWindows[0];
};

// The arguments are cursor, slot, direction and pixels. Direction 1 means left or down, 0 right or
// up. Zero pixels only reads the value where the cursor stands: (150 - 50) * 0.01 = 1.
TEST_F(PlotCursors, MovesConvertPixelsIntoValues)
{
    w.cursorA.x = 150;
    MovePlotCursor(1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(1.0, w.valueA);
    MovePlotCursor(1, 0, 0, 10);  // right
    EXPECT_EQ(160, w.cursorA.x);
    EXPECT_NEAR(1.1, w.valueA, 1e-12);
    MovePlotCursor(2, 0, 1, 5);  // left, held at the edge
    EXPECT_EQ(50, w.cursorB.x);
    EXPECT_DOUBLE_EQ(0.0, w.valueB);
    // The pixel goes from 20 to 220, and since y grows upwards the value is (420 - 220) * 0.05 -
    // 10 = 0.
    MovePlotCursor(3, 0, 1, 200);  // down from the top to the middle
    EXPECT_EQ(220, w.cursorC.y);
    EXPECT_NEAR(0.0, w.valueC, 1e-12);
    MovePlotCursor(4, 0, 0, 40);  // up from the bottom
    EXPECT_EQ(380, w.cursorD.y);
    EXPECT_NEAR(-8.0, w.valueD, 1e-12);
    // Any other cursor number or slot changes nothing.
    const double values[] = {w.valueA, w.valueB, w.valueC, w.valueD};
    MovePlotCursor(5, 0, 0, 1);
    MovePlotCursor(0, 0, 0, 1);
    MovePlotCursor(1, kPlotSlotCount, 0, 1);
    EXPECT_EQ(160, w.cursorA.x);
    const double after[] = {w.valueA, w.valueB, w.valueC, w.valueD};
    EXPECT_EQ(0, std::memcmp(values, after, sizeof values));
}

TEST_F(PlotCursors, AStepOnALogarithmicAxisGoesOnUntilTheValueChanges)
{
    // 100 pixels a decade from 1 Hz at four times zoom: a value every four
    // pixels.
    w.displayFlags = kDisplayLogX;
    // A decade takes 400 screen pixels, yet values change only with each unzoomed pixel. Pixels 50
    // to 53 read 1, and 54 is one unzoomed pixel on, which reads 10 to the power of 1/100.
    w.xMin = 1, w.cellWidth = 100, w.zoomX = 400;
    w.cursorA.x = 50;
    MovePlotCursor(1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(1.0, w.valueA);
    MovePlotCursor(1, 0, 0, 1);
    EXPECT_EQ(54, w.cursorA.x);
    EXPECT_DOUBLE_EQ(std::pow(10.0, 0.01), w.valueA);
    // At the right edge it stops even when the value cannot change.
    w.cursorA.x = 649;
    MovePlotCursor(1, 0, 0, 1);
    EXPECT_EQ(650, w.cursorA.x);
}

TEST_F(PlotCursors, XCursorsOnADecibelAxisReadDecibels)
{
    w.flags = kPlotXDecibels;
    w.cursorA.x = 550;  // 5
    MovePlotCursor(1, 0, 0, 0);
    EXPECT_NEAR(20 * std::log10(5.0), w.valueA, 1e-9);
    // Zero has no logarithm, so it must pass through without conversion.
    w.cursorB.x = 50;  // 0 stays 0
    MovePlotCursor(2, 0, 0, 0);
    EXPECT_EQ(0.0, w.valueB);
}

TEST_F(PlotCursors, ClampingPutsCursorsBackOnTheirValuesOrOnAnEdge)
{
    w.valueA = 1.0;    // inside: pixel 150
    w.valueB = -5;     // left of the range: b goes to the left edge
    w.valueC = 2.5;    // inside: 250 pixels up from the bottom
    // The pixel for such a value fits no integer, so the limit has to be applied before the
    // conversion.
    w.valueD = 1e300;  // far above: d goes to the top edge
    // The coordinate across each cursor's direction is set wrong on purpose: clamping must put a
    // and b back on the top edge and c and d on the right one.
    w.cursorA.y = w.cursorB.y = 99, w.cursorC.x = w.cursorD.x = 99;
    ClampCursors(0);
    EXPECT_EQ(150, w.cursorA.x);
    EXPECT_EQ(50, w.cursorB.x);
    EXPECT_DOUBLE_EQ(0.0, w.valueB);
    // 2.5 lies 12.5 above the minimum, which is 250 pixels at 0.05, and 420 - 250 = 170.
    EXPECT_EQ(170, w.cursorC.y);
    EXPECT_EQ(20, w.cursorD.y);
    EXPECT_DOUBLE_EQ(10.0, w.valueD);
    EXPECT_EQ(20, w.cursorA.y);
    EXPECT_EQ(20, w.cursorB.y);
    EXPECT_EQ(650, w.cursorC.x);
    EXPECT_EQ(650, w.cursorD.x);
    // a past the range goes to the right edge, c below it to the bottom.
    w.valueA = 7, w.valueC = -11;
    ClampCursors(0);
    EXPECT_EQ(650, w.cursorA.x);
    EXPECT_DOUBLE_EQ(6.0, w.valueA);
    EXPECT_EQ(420, w.cursorC.y);
    EXPECT_DOUBLE_EQ(-10.0, w.valueC);
}

// A value of 7 lies beyond xMax and would be pulled to 6 in an ordinary plot; here both value and
// pixel must stay.
TEST_F(PlotCursors, TheValueWindowHasNoCursorsToClamp)
{
    w.flags = kPlotValueWindow;
    w.valueA = 7;
    ClampCursors(0);
    EXPECT_EQ(7.0, w.valueA);
    EXPECT_EQ(650, w.cursorA.x);
}

TEST_F(PlotCursors, TabsAndLinesFollowTheCursors)
{
    w.cursorA.x = 300, w.cursorC.y = 200;
    Rect32 line, tab;
    CursorRects(0, 1, &line, &tab);
    EXPECT_EQ(299, line.left);
    EXPECT_EQ(420, line.bottom);
    EXPECT_TRUE(tab.left < 300 && 300 < tab.right && tab.bottom == 20 && tab.top < 20);
    CursorRects(0, 3, &line, &tab);
    EXPECT_EQ(50, line.left);
    EXPECT_EQ(650, line.right);
    EXPECT_TRUE(tab.left == 650 && tab.top < 200 && 200 < tab.bottom);
    // An unknown cursor number gives a tab without width.
    CursorRects(0, 9, &line, &tab);
    EXPECT_EQ(0, tab.right - tab.left);
}

// The rows at 4, 20 and 36 lie one PlotLineHeight of 16 apart. The frequency is the reciprocal of
// a-b: 1 / 2e-3 = 500.
TEST_F(PlotCursors, ReadoutsShowValuesDifferencesAndTheFrequency)
{
    w.valueA = 3e-3, w.valueB = 1e-3, w.valueC = 2, w.valueD = -1;
    w.unitsPerDivX = 0.5f, w.unitsPerDivY = 2;
    const int x0 = 4 + 52;
    const struct {
        int readout;
        const char* label;
        double value;
        int x, y;
    } cases[] = {
        {1, "Xa:", 3e-3, x0, 4},         {2, "Xb:", 1e-3, x0 + 96, 4},   {3, "Yc:", 2, x0, 20},
        {4, "Yd:", -1, x0 + 96, 20},     {5, "a-b:", 2e-3, x0 + 192, 4}, {6, "c-d:", 3, x0 + 192, 20},
        {7, "X:", 0.5, x0 + 104, 36},    {8, "Y:", 2, x0 + 208, 36},     {9, "freq:", 500, x0 + 288, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readout);
        CursorReadout r;
        ASSERT_TRUE(GetCursorReadout(0, c.readout, &r));
        EXPECT_STREQ(c.label, r.label);
        EXPECT_NEAR(c.value, r.value, 1e-9 * std::fabs(c.value));
        EXPECT_EQ(c.x, r.x);
        EXPECT_EQ(c.y, r.y);
    }
    // With both cursors on one value the frequency must read 0 and not divide by zero.
    w.valueB = w.valueA;
    CursorReadout r;
    ASSERT_TRUE(GetCursorReadout(0, 9, &r));
    EXPECT_EQ(0.0, r.value);
    EXPECT_FALSE(GetCursorReadout(0, 10, &r));
    EXPECT_FALSE(GetCursorReadout(-1, 1, &r));
}

// Offsets are kept in pixels, so 100 * 0.01 is 1 s and 20 * 0.05 is 1 V. Cursor values have them
// subtracted, while readouts 7 and 8 show the offsets themselves in place of the units per
// division.
TEST_F(PlotCursors, ASelectedTracesOffsetsAreTakenOff)
{
    PlotTrace trace{};
    std::strcpy(trace.name, "V(2)");
    trace.xOffset = 100, trace.yOffset = 20;  // 1 s and 1 V
    w.traces = w.selectedTrace = &trace;
    w.valueA = 3, w.valueC = 4;
    w.scaleMode = kScaleOffset;
    CursorReadout r;
    ASSERT_TRUE(GetCursorReadout(0, 1, &r));
    EXPECT_NEAR(2.0, r.value, 1e-12);
    ASSERT_TRUE(GetCursorReadout(0, 3, &r));
    EXPECT_NEAR(3.0, r.value, 1e-12);
    ASSERT_TRUE(GetCursorReadout(0, 7, &r));
    EXPECT_NEAR(1.0, r.value, 1e-12);
    ASSERT_TRUE(GetCursorReadout(0, 8, &r));
    EXPECT_NEAR(1.0, r.value, 1e-12);
    // The trace is a local, so the global window must not keep its address.
    w.traces = w.selectedTrace = nullptr;
}

// Three conditions must hold together: traces with their own units, a scale mode other than
// automatic and no selected trace. Without a selected trace there is no single unit in which c and
// d could be read.
TEST_F(PlotCursors, YCursorsHideWhenTracesHaveTheirOwnUnitsAndNoneIsSelected)
{
    EXPECT_FALSE(YCursorsHidden(w));
    w.displayFlags = kDisplayTraceUnitsY;
    EXPECT_FALSE(YCursorsHidden(w));  // automatic mode
    w.scaleMode = kScaleManual;
    EXPECT_TRUE(YCursorsHidden(w));
    PlotTrace trace{};
    w.selectedTrace = &trace;
    EXPECT_FALSE(YCursorsHidden(w));
    w.selectedTrace = nullptr;
}

}  // namespace
