// Where the waveform window puts rows, levels, names, boxes and grid lines.
#include <gtest/gtest.h>

#include "digital/wave_geometry.h"
#include "model/records.h"

namespace {

constexpr WaveLayout kLayout{11, 11, 8, 8, 600, 0};

TEST(WaveGeometry, RowsLevelsAndBoxes)
{
    struct RowCase {
        int scrollY, row, baseline;
    };
    const RowCase rows[] = {{0, 0, 22}, {0, 1, 44}, {0, 3, 88}, {30, 0, -8}, {30, 2, 36}};
    for (const RowCase& c : rows) {
        WaveLayout l = kLayout;
        l.scrollY = c.scrollY;
        EXPECT_EQ(WaveRowBaseline(l, c.row), c.baseline) << c.scrollY << " " << c.row;
    }
    const int levels[][2] = {{0, 44}, {1, 33}, {2, 39}, {7, 39}};
    for (const auto& v : levels) EXPECT_EQ(WaveLevelY(kLayout, 44, v[0]), v[1]) << v[0];
    WaveLayout odd = kLayout;
    odd.pitch = 13;
    EXPECT_EQ(WaveLevelY(odd, 52, 2), 46);

    const Rect32 label = WaveLabelRect(kLayout, 44);
    EXPECT_EQ(label.left, 13);
    EXPECT_EQ(label.top, 33);
    EXPECT_EQ(label.right, 13 + 48);
    EXPECT_EQ(label.bottom, 44);
    const Rect32 box = StateBoxRect(label);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 34);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 45);
}

TEST(WaveGeometry, TicksShownAndTheRing)
{
    EXPECT_EQ(WaveTraceLeft(kLayout), 72);
    EXPECT_EQ(WaveVisibleTicks(kLayout), (600 - 72) / 8);
    EXPECT_EQ(WaveSamplesBack(kLayout), (600 - 72) / 8 - 1);
    // However wide the window, the walk back never reaches the newest again.
    WaveLayout wide = kLayout;
    wide.magnification = 1;
    wide.right = 5000;
    EXPECT_EQ(WaveSamplesBack(wide), kTraceSamples - 1);
    WaveLayout narrow = kLayout;
    narrow.right = 40;
    EXPECT_EQ(WaveVisibleTicks(narrow), 0);
    EXPECT_EQ(WaveSamplesBack(narrow), 0);

    const int ring[][3] = {{5, 1, 4}, {1, 1, 2048}, {1, 2047, 2}, {3, 2050, 1}, {2048, 0, 2048}};
    for (const auto& r : ring) EXPECT_EQ(SampleIndexBack(r[0], r[1]), r[2]) << r[0] << " " << r[1];
}

// Labelled grid lines come every WaveColumnWidth ticks: 10 for X = 8, 20
// for 4, 30 for 2, 40 for 1.
TEST(WaveGeometry, LabelledGridLines)
{
    const int widths[][2] = {{8, 10}, {5, 10}, {4, 20}, {3, 20}, {2, 30}, {1, 40}, {100, 10}};
    for (const auto& w : widths) {
        const int width = WaveColumnWidthFor(w[0]);
        EXPECT_EQ(width, w[1]) << w[0];
        for (int drawn = 1; drawn <= width; ++drawn) {
            int previous = -1;
            for (int m = 0; m < 200; ++m) {
                if (WaveGridColumn(drawn, m, width) != 1) continue;
                if (previous >= 0) EXPECT_EQ(m - previous, width);
                else EXPECT_EQ(m, drawn - 1);
                previous = m;
            }
        }
    }
}

TEST(WaveGeometry, ScrollingAndFirstHeight)
{
    EXPECT_EQ(WaveScrollRange(0, 11), 0);
    EXPECT_EQ(WaveScrollRange(5, 11), 110);
    struct ScrollCase {
        int position, code, thumb, height, range, next;
    };
    const ScrollCase cases[] = {
        {10, 0, 0, 400, 110, 6},  {10, 1, 0, 400, 110, 14},   {10, 2, 0, 400, 110, 0}, {10, 3, 0, 400, 110, 110},
        {10, 4, 50, 400, 110, 50}, {10, 5, 500, 400, 110, 110}, {10, 8, 0, 400, 110, 10}, {0, 0, 0, 40, 110, 0},
        {0, 1, 0, 40, 110, 1},
    };
    for (const ScrollCase& c : cases)
        EXPECT_EQ(WaveScrollPosition(c.position, c.code, c.thumb, c.height, c.range), c.next) << c.code;
    // 40 traces ask for far more than half the circuit window less the tool bar.
    EXPECT_EQ(WaveFirstHeight(19, 40, 100, 900, 30), (900 - 130) / 2);
    EXPECT_EQ(WaveFirstHeight(19, 2, 100, 900, 30), 19 + 15 + 50);
}

// A window moved past the circuit window's right edge comes back with its
// right edge on it, its size kept; one wider than the area starts at 0.
TEST(WaveGeometry, MovedWindowKeptInside)
{
    struct MoveCase {
        Rect32 moved, kept;
    };
    const MoveCase cases[] = {
        {{0, 300, 800, 500}, {0, 300, 800, 500}},        // inside: stays
        {{150, 300, 950, 500}, {100, 300, 900, 500}},    // right edge past: back on it
        {{120, 300, 1020, 500}, {0, 300, 900, 500}},     // full width moved right
        {{-40, 300, 760, 500}, {0, 300, 800, 500}},      // left of 0
        {{50, -20, 850, 180}, {50, 0, 850, 200}},        // above the top
        {{50, 650, 850, 850}, {50, 500, 850, 700}},      // below the bottom
        {{300, 100, 1300, 300}, {0, 100, 1000, 300}},    // wider than the area
    };
    for (const MoveCase& c : cases) {
        const Rect32 kept = WaveKeptInside(c.moved, 900, 700);
        EXPECT_EQ(kept.left, c.kept.left) << c.moved.left;
        EXPECT_EQ(kept.top, c.kept.top) << c.moved.left;
        EXPECT_EQ(kept.right, c.kept.right) << c.moved.left;
        EXPECT_EQ(kept.bottom, c.kept.bottom) << c.moved.left;
    }
}

TEST(WaveGeometry, BreakCycleAndDropRows)
{
    int c = 0;
    for (int k = 0; k < 3; ++k) c = NextBreakCondition(c);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(NextBreakCondition(0), 1);
    EXPECT_EQ(NextBreakCondition(1), 2);

    Rect32 labels[4];
    for (int k = 0; k < 4; ++k) labels[k] = {13, 22 * (k + 1) - 11, 61, 22 * (k + 1)};
    // Middles at 16, 38, 60, 82.
    struct DropCase {
        int r, top, j;
    };
    const DropCase drops[] = {{2, 30, 2}, {2, 50, 2}, {2, 70, 3}, {2, 5, 1}, {1, 200, 4}, {4, 200, 4}, {3, 10, 1}};
    for (const DropCase& d : drops) EXPECT_EQ(WaveDropRow(labels, 4, d.r, d.top), d.j) << d.r << " " << d.top;
}

}  // namespace
