#include "analog/trace_clipping.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceClipping, CrossingsOfAnEdge)
{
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
        EXPECT_EQ(c.found, ClipYAtX(c.y1, c.x1, c.y2, c.x2, &y, c.at));
        if (c.found) EXPECT_EQ(c.crossing, y);
    }
}

}  // namespace
