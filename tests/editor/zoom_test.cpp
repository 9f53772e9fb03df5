// The zoom steps of the circuit window and the scroll arithmetic of its bars.
#include "editor/zoom.h"

#include <gtest/gtest.h>

namespace {

struct ZoomCase {
    int from;
    int autoStep;
    int step;
    int in;
    int out;
};

TEST(ZoomSteps, LadderAndMultipliedSteps) {
    const ZoomCase cases[] = {
        // The ladder, both ways.
        {10, 1, 25, 25, 10},     {24, 1, 25, 25, 10},    {25, 1, 25, 50, 10},
        {26, 1, 25, 50, 25},     {30, 1, 25, 50, 25},    {50, 1, 25, 100, 25},
        {51, 1, 25, 100, 50},    {100, 1, 25, 200, 50},  {101, 1, 25, 200, 100},
        {400, 1, 25, 800, 200},  {800, 1, 25, 1600, 400}, {1599, 1, 25, 1600, 800},
        {1600, 1, 25, 2000, 800}, {1601, 1, 25, 2000, 1600}, {2000, 1, 25, 2000, 1600},
        // The step multiplies: 100 becomes 125 and comes back to 100.
        {100, 0, 25, 125, 80},   {125, 0, 25, 156, 100}, {1900, 0, 25, 2000, 1520},
        {12, 0, 25, 15, 10},     {100, 0, 100, 200, 50}, {100, 0, 0, 125, 80},
        {100, 0, -5, 125, 80},
        // A step too small to move still moves one percent.
        {10, 0, 1, 11, 10},      {50, 0, 1, 51, 49},
        // A huge step from the unchecked dialog field stays inside the limits.
        {100, 0, 2000000000, 2000, 10},
    };
    for (const ZoomCase& c : cases) {
        EXPECT_EQ(c.in, ZoomedIn(c.from, c.autoStep, c.step)) << c.from << " auto " << c.autoStep << " step " << c.step;
        EXPECT_EQ(c.out, ZoomedOut(c.from, c.autoStep, c.step)) << c.from << " auto " << c.autoStep << " step " << c.step;
    }
}

TEST(ZoomSteps, LimitsComeBackUnchanged) {
    for (int autoStep : {0, 1}) {
        EXPECT_EQ(2000, ZoomedIn(2000, autoStep, 25));
        EXPECT_EQ(10, ZoomedOut(10, autoStep, 25));
    }
}

TEST(CentredScroll, PointComesToTheMiddleOrTheOriginStopsAtZero) {
    struct Case {
        int scroll, point, extent;
        int expected;
        bool clamped;
    } cases[] = {
        {0, 400, 800, 0, false},   {100, 600, 800, 300, false}, {0, 10, 800, 0, true},
        {50, 100, 800, 0, true},   {350, 100, 800, 50, false},  {0, 401, 801, 1, false},
    };
    for (const Case& c : cases) {
        bool clamped = !c.clamped;
        EXPECT_EQ(c.expected, CentredScroll(c.scroll, c.point, c.extent, &clamped)) << c.scroll << " " << c.point;
        EXPECT_EQ(c.clamped, clamped) << c.scroll << " " << c.point;
    }
}

TEST(ScrollBars, LineAndPageStepsFollowTheZoom) {
    struct Case {
        bool page;
        int pixels, zoom, move;
    } cases[] = {
        {false, 800, 100, 25}, {true, 800, 100, 200}, {false, 800, 200, 12}, {true, 800, 200, 100},
        // At 10 % the divisor would be 0: it is at least 1.
        {false, 800, 10, 266}, {true, 800, 10, 800},
        // A window too small for one unit still moves one.
        {false, 5, 100, 1},    {true, 0, 2000, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.move, ScrollStep(c.page, c.pixels, c.zoom)) << c.page << " " << c.pixels << " " << c.zoom;
    EXPECT_EQ(36 * 96, ScrollBarRange(96));
}

}  // namespace
