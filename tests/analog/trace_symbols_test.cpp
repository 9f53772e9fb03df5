#include "analog/trace_symbols.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A plot 400 pixels wide from x 50, rows 10 to 210; characters 8 wide.
constexpr Rect32 kPlot{50, 10, 450, 210};
constexpr int kCharWidth = 8;

TEST(TraceSymbols, FourPlacesOnTheCurveShiftedByTheSymbol)
{
    // A straight rise from (50, 200) to (450, 10): y = 200 - (x - 50) x 0.475.
    const PlotPoint line[] = {{50, 200}, {250, 105}, {450, 10}};
    const struct {
        int symbol;
        std::vector<PlotPoint> places;
    } cases[] = {
        // x = 50 + 8 + 4 + k x 100; 194.3 goes down the screen to 195.
        {1, {{62, 195}, {162, 147}, {262, 100}, {362, 52}}},
        {3, {{78, 187}, {178, 140}, {278, 92}, {378, 45}}},
    };
    for (const auto& c : cases) {
        PlotPoint places[kSymbolsPerTrace];
        const int placed = TraceSymbolPlaces(kPlot, kCharWidth, c.symbol, line, 3, places);
        ASSERT_EQ(placed, static_cast<int>(c.places.size())) << "symbol " << c.symbol;
        for (int i = 0; i < placed; ++i) {
            EXPECT_EQ(places[i].x, c.places[static_cast<size_t>(i)].x) << "symbol " << c.symbol << " place " << i;
            EXPECT_EQ(places[i].y, c.places[static_cast<size_t>(i)].y) << "symbol " << c.symbol << " place " << i;
        }
    }
}

TEST(TraceSymbols, PlacesTheCurveDoesNotReachGetNone)
{
    PlotPoint places[kSymbolsPerTrace];
    // Ends at x 200: only the first two places lie on it.
    const PlotPoint shortCurve[] = {{50, 100}, {200, 100}};
    EXPECT_EQ(TraceSymbolPlaces(kPlot, kCharWidth, 1, shortCurve, 2, places), 2);
    // Above the plot between x 150 and 300 (clamped pixels lie outside).
    const PlotPoint leaving[] = {{50, 100}, {150, 0}, {300, 0}, {450, 100}};
    EXPECT_EQ(TraceSymbolPlaces(kPlot, kCharWidth, 1, leaving, 4, places), 2);
    EXPECT_EQ(places[1].x, 362);
    // A vertical step at x 162 gives its first end's y.
    const PlotPoint step[] = {{50, 200}, {162, 200}, {162, 20}, {450, 20}};
    ASSERT_EQ(TraceSymbolPlaces(kPlot, kCharWidth, 1, step, 4, places), 4);
    EXPECT_EQ(places[1].y, 200);
    EXPECT_EQ(TraceSymbolPlaces(kPlot, kCharWidth, 1, step, 0, places), 0);
}

TEST(TraceSymbols, APlacePastTheRightEdgeIsPulledBack)
{
    // 40 pixels wide: places at 28 and 38, then 48 and 58 both back to 36.
    const Rect32 narrow{0, 0, 40, 100};
    const PlotPoint flat[] = {{0, 50}, {40, 50}};
    PlotPoint places[kSymbolsPerTrace];
    ASSERT_EQ(TraceSymbolPlaces(narrow, kCharWidth, 3, flat, 2, places), 4);
    EXPECT_EQ(places[0].x, 28);
    EXPECT_EQ(places[1].x, 38);
    EXPECT_EQ(places[2].x, 36);
    EXPECT_EQ(places[3].x, 36);
}

}  // namespace
