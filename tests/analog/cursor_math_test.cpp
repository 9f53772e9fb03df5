/*
 * Checks the conversions between cursor pixels and axis values, for linear, logarithmic and
 * vertical axes, along with the readouts derived from them. A CursorAxis carries the plot edges,
 * scale, zoom and pan, and the functions take it as input while returning values through pointers.
 * Pixels and values outside the plot are brought back to its edge.
 */
#include "analog/cursor_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CursorAxis LinearX()
{
    CursorAxis axis{};
    // 600 pixels at 0.01 each, so the axis runs from 0 to 6.
    axis.low = 50, axis.high = 650, axis.perPixel = 0.01, axis.zoom = 1;
    return axis;
}

TEST(CursorMath, PixelsToValuesOnLinearAxes)
{
    CursorAxis x = LinearX();
    EXPECT_DOUBLE_EQ(1.0, CursorValueAt(x, 150));
    EXPECT_DOUBLE_EQ(0.0, CursorValueAt(x, 50));
    // Pixels outside the plot are taken at its edge.
    EXPECT_DOUBLE_EQ(6.0, CursorValueAt(x, 9999));
    EXPECT_DOUBLE_EQ(0.0, CursorValueAt(x, -9999));
    x.zoom = 2, x.pan = 100, x.origin = -3;
    // Zoom divides the distance from the edge but not the pan: 1 + 0.5 - 3 = -1.5.
    EXPECT_DOUBLE_EQ(100 * 0.01 + 100 * 0.01 / 2 - 3, CursorValueAt(x, 150));
    CursorAxis y{};
    y.low = 20, y.high = 420, y.vertical = true, y.perPixel = 0.5, y.zoom = 1, y.origin = -100;
    // A vertical axis counts upwards from its high pixel, so 420 gives the origin and 20 gives 400
    // * 0.5 - 100.
    EXPECT_DOUBLE_EQ(-100.0, CursorValueAt(y, 420));
    EXPECT_DOUBLE_EQ(100.0, CursorValueAt(y, 20));
}

TEST(CursorMath, LogAxisStepsOnUntilTheValueChanges)
{
    CursorAxis x{};
    x.low = 0, x.high = 400, x.logarithmic = true, x.origin = 1, x.zoom = 4, x.cellSize = 100;
    double value = 0;
    // At zoom 4 four pixels share one truncated position: a step of one
    // pixel goes on to the fourth.
    EXPECT_EQ(4, StepCursor(x, 0, 1, &value));
    EXPECT_DOUBLE_EQ(std::pow(10.0, 0.01), value);
    EXPECT_EQ(399, StepCursor(x, 400, -1, &value));
    // 399 to 396 all truncate to position 99, so 395 is the first pixel with a new value.
    EXPECT_EQ(395, StepCursor(x, 399, -1, &value));
    // The edge ends the search even when the value stays.
    EXPECT_EQ(0, StepCursor(x, 2, -1, &value));
    EXPECT_DOUBLE_EQ(1.0, value);
    // A step of 0 only converts.
    EXPECT_EQ(2, StepCursor(x, 2, 0, &value));
    EXPECT_DOUBLE_EQ(1.0, value);
}

TEST(CursorMath, StepsStopAtTheEdges)
{
    const CursorAxis x = LinearX();
    double value = 0;
    EXPECT_EQ(650, StepCursor(x, 640, 50, &value));
    EXPECT_DOUBLE_EQ(6.0, value);
    EXPECT_EQ(50, StepCursor(x, 60, -1000000000, &value));
}

TEST(CursorMath, CursorsPastTheRangeGoToTheirEdge)
{
    const CursorAxis x = LinearX();
    double value = 2.5;
    int pixel = 0;
    EXPECT_TRUE(PlaceCursorOnLinearAxis(x, x.high, &value, &pixel));
    // 2.5 / 0.01 is 250 pixels, counted from the edge at 50.
    EXPECT_EQ(300, pixel);
    value = 99;
    // False reports that the value was out of range; both value and pixel are then replaced by
    // those of the edge.
    EXPECT_FALSE(PlaceCursorOnLinearAxis(x, x.high, &value, &pixel));
    EXPECT_EQ(650, pixel);
    EXPECT_DOUBLE_EQ(6.0, value);
    CursorAxis y{};
    y.low = 20, y.high = 420, y.vertical = true, y.perPixel = 0;  // 0 counts as 1
    value = 100;
    EXPECT_TRUE(PlaceCursorOnLinearAxis(y, y.high, &value, &pixel));
    EXPECT_EQ(320, pixel);
    value = -1;
    EXPECT_FALSE(PlaceCursorOnLinearAxis(y, y.high, &value, &pixel));
    EXPECT_EQ(420, pixel);
    EXPECT_DOUBLE_EQ(0.0, value);
}

TEST(CursorMath, FrequencyOfTheInterval)
{
    EXPECT_DOUBLE_EQ(500.0, CursorFrequency(3e-3, 1e-3));
    EXPECT_DOUBLE_EQ(500.0, CursorFrequency(1e-3, 3e-3));
    // Equal cursors give 0 instead of a division by zero.
    EXPECT_EQ(0.0, CursorFrequency(2e-3, 2e-3));
}

TEST(CursorMath, DecibelsAndBack)
{
    EXPECT_DOUBLE_EQ(20.0, CursorToDecibels(10));
    EXPECT_DOUBLE_EQ(-20.0, CursorToDecibels(-10));
    // The sign is dropped, and zero is taken as 1e-36 to keep the logarithm finite: 20 * -36 =
    // -720.
    EXPECT_DOUBLE_EQ(-720.0, CursorToDecibels(0));
    EXPECT_NEAR(1e-36, CursorFromDecibels(CursorToDecibels(0)), 1e-50);
    EXPECT_NEAR(10.0, CursorFromDecibels(20), 1e-12);
}

}  // namespace
