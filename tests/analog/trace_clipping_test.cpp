/*
 * Checks how trace lines are cut to the plot rectangle, in whole pixels. The two crossing
 * functions find where an edge meets a level, ClipPolyline turns a row of points into the pieces
 * to draw, and PointsInside picks the points that get a mark. The pieces come back as a flat list
 * with two ends each, so two neighbouring pieces repeat their common point.
 */
#include "analog/trace_clipping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TraceClipping, CrossingsOfAnEdge)
{
    // The truncation row in numbers: at y 1 the edge from (0, 0) to (10, 3) is at 10 x 1 / 3 =
    // 3.33, which gives 3. The last row uses coordinates whose products, 32000 x 16000 =
    // 512000000, go far beyond 16 bits.
    const struct {
        int x1, y1, x2, y2, at;
        int found, crossing;
    } cases[] = {
        {0, 0, 10, 10, 5, 1, 5},
        {0, 10, 10, 0, 5, 1, 5},
        {0, 0, 10, 10, 0, 0, 0},     // an end is not strictly between
        {0, 0, 10, 10, 10, 0, 0},
        {0, 0, 10, 10, 11, 0, 0},
        {0, 4, 10, 4, 4, 0, 0},      // level
        {0, 0, 10, 3, 1, 1, 3},      // truncated toward the first end
        {32000, 0, 0, 32000, 16000, 1, 16000},
    };
    for (const auto& c : cases) {
        int x = -99;
        EXPECT_EQ(c.found, ClipXAtY(c.x1, c.y1, c.x2, c.y2, &x, c.at)) << c.x2 << "," << c.y2 << " at " << c.at;
        if (c.found) EXPECT_EQ(c.crossing, x);
        int y = -99;
        // The same row serves both functions: with x and y exchanged in the arguments, the
        // crossing in y must equal the one found in x.
        EXPECT_EQ(c.found, ClipYAtX(c.y1, c.x1, c.y2, c.x2, &y, c.at));
        if (c.found) EXPECT_EQ(c.crossing, y);
    }
}

// The plot rectangle 0..100 by 10..50; the clipping takes 3 rows more above
// and below (7..53).
constexpr Rect32 kPlot{0, 10, 100, 50};

TEST(TraceClipping, OneSegmentAgainstThePlot)
{
    // A piece going left is dropped whole, as it is the way back between sweeps. "bottom-left to
    // top edge" lies on x + y = 50, so it enters at (0, 50) and leaves at (43, 7). "past the
    // corner" lies on x + y = 0 and reaches x 0 at y 0, above row 7, so nothing is drawn although
    // the bounding boxes overlap.
    const struct {
        const char* what;
        PlotPoint a, b;
        std::vector<PlotPoint> drawn;
    } cases[] = {
        {"inside", {10, 20}, {20, 30}, {{10, 20}, {20, 30}}},
        {"right to left", {20, 20}, {10, 20}, {}},
        // 16.5, cut toward the end that moved.
        {"out through the widened top", {10, 20}, {20, 0}, {{10, 20}, {17, 7}}},
        {"straight up out of the top", {10, 20}, {10, 0}, {{10, 20}, {10, 7}}},
        {"in from the left", {-10, 20}, {10, 20}, {{0, 20}, {10, 20}}},
        {"out through the right", {90, 20}, {110, 40}, {{90, 20}, {100, 30}}},
        {"across, both ends outside", {-10, 30}, {110, 30}, {{0, 30}, {100, 30}}},
        {"bottom-left to top edge", {-10, 60}, {60, -10}, {{0, 50}, {43, 7}}},
        {"above the widened top", {-10, 0}, {110, 0}, {}},
        {"past the corner, box meeting", {-20, 20}, {20, -20}, {}},
        {"on the widened bottom edge", {10, 53}, {20, 53}, {{10, 53}, {20, 53}}},
    };
    for (const auto& c : cases) {
        const PlotPoint points[] = {c.a, c.b};
        std::vector<PlotPoint> drawn;
        ClipPolyline(kPlot, points, 2, &drawn);
        // The sizes must agree before the loop, which indexes the expected points by the number
        // drawn.
        ASSERT_EQ(drawn.size(), c.drawn.size()) << c.what;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, c.drawn[i].x) << c.what << " end " << i;
            EXPECT_EQ(drawn[i].y, c.drawn[i].y) << c.what << " end " << i;
        }
    }
}

TEST(TraceClipping, APolylineOfTwoSweepsAndItsMarks)
{
    // Two sweeps: the line back from the first sweep's end to the second's
    // start is not drawn.
    const PlotPoint points[] = {{10, 20}, {50, 30}, {90, 40}, {10, 45}, {50, 0}};
    std::vector<PlotPoint> drawn;
    ClipPolyline(kPlot, points, 5, &drawn);
    // Five points make four lines; without the one going back from x 90 to x 10, three are left,
    // with six ends.
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[3].x, 90);
    EXPECT_EQ(drawn[4].x, 10);
    EXPECT_EQ(drawn[4].y, 45);
    EXPECT_EQ(drawn[5].y, 7);
    std::vector<PlotPoint> marks;
    PointsInside(kPlot, points, 5, &marks);
    ASSERT_EQ(marks.size(), 4u) << "every point but the one above the plot";
    EXPECT_EQ(marks[3].x, 10);

    // drawn still holds the six ends from above, so an empty result also shows that the function
    // clears its output first.
    for (int count : {0, 1}) {
        ClipPolyline(kPlot, points, count, &drawn);
        EXPECT_TRUE(drawn.empty()) << count << " points";
    }
}

}  // namespace
