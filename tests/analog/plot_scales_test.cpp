// The plot windows' scales: round limits, units per division, logarithmic
// decades, the layout of the grid cells, the zoom box, the coordinate rules
// and the magnitudes of complex points, on plots built in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "model/records.h"
#include "tests/analog/plot_fixture.h"

namespace {

// Builds the vector on the C heap as a list node that FreePlotList releases along with its plot.
// Zeroed memory leaves next and complexData null, so the vector ends its list and counts as real
// only.
ResultVector* RealVector(const char* name, int type, const std::vector<double>& values)
{
    ResultVector* v = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
    v->name = DuplicateText(name);
    v->type = type;
    v->flags = kVectorReal;
    v->length = static_cast<int>(values.size());
    // The extra element keeps the request above zero bytes, for which calloc may return null, so
    // an empty vector has an array too.
    v->realData = static_cast<double*>(std::calloc(values.size() + 1, sizeof(double)));
    std::copy(values.begin(), values.end(), v->realData);
    return v;
}

// A plot of an x vector and y vectors, the x vector its scale.
ResultPlot* MakePlot(const char* name, const std::vector<double>& x, const std::vector<std::vector<double>>& ys)
{
    ResultPlot* p = static_cast<ResultPlot*>(std::calloc(1, sizeof(ResultPlot)));
    p->name = DuplicateText(name);
    p->vectors = RealVector("time", kTypeTime, x);
    // The scale is the first vector of the list itself, not a copy. It is named "time" even in the
    // AC plots.
    p->scale = p->vectors;
    ResultVector* last = p->vectors;
    // Incremented before use, so the first y vector is V(2), the name the tests give their traces.
    int n = 1;
    for (const std::vector<double>& y : ys) {
        const std::string vname = "V(" + std::to_string(++n) + ")";
        last->next = RealVector(vname.c_str(), kTypeVoltage, y);
        last = last->next;
    }
    return p;
}

// Gives a test empty window tables, a recording host and one plot that it owns. Tests hand their
// plot to Show and then set fields of slot 0 directly before calling the scale functions.
class PlotScales : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForgetPlotWindows();
        host.Install();
    }
    void TearDown() override
    {
        // The windows are cleared before the plot is freed, so no slot points to released vectors.
        // The default host goes back in last, because the recorder that the callbacks use is a
        // member and ends with the fixture.
        ForgetPlotWindows();
        FreePlotList(plot);
        InstallDefaultPlotHost();
    }

    // Slot 0 shows the plot in a window of the recorder's size.
    PlotWindow& Show(ResultPlot* p)
    {
        // The fixture takes over the plot and frees it in TearDown. It remembers just one, so a
        // loop that shows several must free the previous plot first.
        plot = p;
        PlotWindow& w = PlotWindows[0];
        // The handle is only an address inside the recorder, whose Measure reports the same client
        // area for it as for other windows.
        w.window = &host.windows[0];
        w.plot = p;
        w.zoomX = w.zoomY = 100;
        w.scaleMode = kScaleAuto;
        return w;
    }

    PlotHostRecorder host;
    ResultPlot* plot = nullptr;
};

TEST(NiceAxisRange, RoundsOverSixDivisions)
{
    struct Case {
        double low, high, wantLow, wantHigh;
    } cases[] = {
        {0.2, 1.7, 0.0, 1.8},
        {5, 5, 4.7, 5.3},
        {0, 0.99326, 0.0, 1.2},
        {-1, 1, -1.2, 1.2},
    };
    for (const Case& c : cases) {
        // NiceAxisRange rewrites its arguments, so it gets copies and the case keeps the values to
        // compare with.
        double low = c.low, high = c.high;
        NiceAxisRange(&low, &high);
        EXPECT_NEAR(low, c.wantLow, 1e-12) << c.low << " " << c.high;
        EXPECT_NEAR(high, c.wantHigh, 1e-12) << c.low << " " << c.high;
        EXPECT_LE(low, c.low);
        EXPECT_GE(high, c.high);
    }
}

// The second argument picks the x axis, the third the direction. Upwards from 1 the series passes
// 2, 3 and 5 and starts over a decade higher with 10 and 20; downwards it runs 0.5, 0.3, 0.2, 0.1.
TEST_F(PlotScales, UnitsPerDivisionStepOneTwoThreeFive)
{
    PlotWindow& w = Show(MakePlot("Transient Analysis", {0, 9}, {{-1, 1}}));
    w.xMin = 0, w.xMax = 9, w.yMin = -1, w.yMax = 1;
    w.unitsPerDivX = 1;
    std::vector<float> up;
    for (int i = 0; i < 5; ++i) {
        StepUnitsPerDiv(w, true, 1);
        up.push_back(w.unitsPerDivX);
    }
    EXPECT_EQ(up, (std::vector<float>{2, 3, 5, 10, 20}));
    w.unitsPerDivY = 1;
    std::vector<float> down;
    for (int i = 0; i < 4; ++i) {
        StepUnitsPerDiv(w, false, -1);
        down.push_back(w.unitsPerDivY);
    }
    ASSERT_EQ(down.size(), 4u);
    EXPECT_FLOAT_EQ(down[0], 0.5f);
    EXPECT_FLOAT_EQ(down[1], 0.3f);
    EXPECT_FLOAT_EQ(down[2], 0.2f);
    EXPECT_FLOAT_EQ(down[3], 0.1f);
}

TEST_F(PlotScales, DefaultUnitsPerDivisionOfBothAxes)
{
    PlotWindow& w = Show(MakePlot("Transient Analysis", {0, 9}, {{-1, 1}}));
    AddTrace(w, "V(2)");
    w.xMin = 0, w.xMax = 9, w.yMin = -1, w.yMax = 1;
    // A step of 0 asks for the default: a sixth of the range, raised to the next value of the
    // series. For x 9/6 = 1.5 becomes 2, for y 2/6 = 0.33 becomes 0.5.
    StepUnitsPerDiv(w, true, 0);
    StepUnitsPerDiv(w, false, 0);
    EXPECT_FLOAT_EQ(w.unitsPerDivX, 2.0f);
    EXPECT_FLOAT_EQ(w.unitsPerDivY, 0.5f);
    // A step with no units yet takes the default first.
    w.unitsPerDivX = 0;
    StepUnitsPerDiv(w, true, 1);
    // The result is the default itself and not one step beyond it, which would be 3.
    EXPECT_FLOAT_EQ(w.unitsPerDivX, 2.0f);
}

// A decade that is only begun counts as a whole one: from 1 to 1001 takes four. The limits stay
// those of the data and are not rounded to powers of ten.
TEST_F(PlotScales, LogarithmicXAxisHasItsDecades)
{
    struct Case {
        double last;
        int decades;
    } cases[] = {{1000, 3}, {1001, 4}, {10, 1}};
    for (const Case& c : cases) {
        ForgetPlotWindows();
        // On the first pass plot is still null, and FreePlotList is called all the same. On later
        // passes it frees the plot of the case before.
        FreePlotList(plot);
        PlotWindow& w = Show(MakePlot("AC Analysis", {1, 10, c.last}, {{1, 1, 1}}));
        w.displayFlags = kDisplayLogX;
        double x0, x1, y0, y1;
        AutoScalePlot(w, &x0, &x1, &y0, &y1, true);
        EXPECT_EQ(XDivisions, c.decades) << c.last;
        EXPECT_EQ(x0, 1);
        EXPECT_EQ(x1, c.last);
    }
}

// The x limits are taken over unrounded. Once a trace exists, y follows its data instead: 0 to 1
// is rounded over six divisions of 0.2 to 1.2.
TEST_F(PlotScales, WithoutTracesTheYAxisShowsTheXRange)
{
    PlotWindow& w = Show(MakePlot("Transient Analysis", {0, 5e-3}, {{0, 1}}));
    double x0, x1, y0, y1;
    AutoScalePlot(w, &x0, &x1, &y0, &y1, false);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 5e-3);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 5e-3);
    AddTrace(w, "V(2)");
    AutoScalePlot(w, &x0, &x1, &y0, &y1, false);
    EXPECT_NEAR(y1, 1.2, 1e-12);
}

TEST_F(PlotScales, EqualLimitsOpenAroundTheirValueInOrder)
{
    struct Case {
        double value, low, high;
    } cases[] = {{0, -5, 5}, {4, 2, 6}, {-4, -6, -2}};
    for (const Case& c : cases) {
        ForgetPlotWindows();
        FreePlotList(plot);
        PlotWindow& w = Show(MakePlot("Transient Analysis", {c.value, c.value}, {}));
        double x0, x1, y0, y1;
        AutoScalePlot(w, &x0, &x1, &y0, &y1, false);
        EXPECT_EQ(x0, c.low) << c.value;
        EXPECT_EQ(x1, c.high) << c.value;
        EXPECT_LT(x0, x1);
    }
}

// The scale starts at 0, which has no logarithm. The layout then falls back to six linear
// divisions, and PlotLogX answers false although the logarithmic display was asked for.
TEST_F(PlotScales, LogarithmicAxisWithoutPositiveMinimumIsLaidOutLinear)
{
    PlotWindow& w = Show(MakePlot("AC Analysis", {0, 10, 1000}, {{1, 2, 3}}));
    w.displayFlags = kDisplayLogX;
    LayoutPlot(0);
    EXPECT_EQ(XDivisions, 6);
    EXPECT_FALSE(PlotLogX(w));
    // Six divisions of five cells make 30 cells across.
    EXPECT_EQ((w.plotRight - w.plotLeft) % 30, 0) << "whole linear cells of a fifth division";
    EXPECT_FALSE(w.flags & kPlotTooSmall);
}

TEST_F(PlotScales, LayoutShrinksToWholeCellsAndMapsTheRange)
{
    PlotWindow& w = Show(MakePlot("Transient Analysis", {0, 5e-3}, {{0, 1}}));
    AddTrace(w, "V(2)");
    LayoutPlot(0);
    ASSERT_FALSE(w.flags & kPlotTooSmall);
    // With the recorder's metrics the left edge is 11 * 7 = 77, and the top edge below is 78 / 4 +
    // 45 = 64 in whole numbers.
    EXPECT_EQ(w.plotLeft, 11 * host.metrics.labelCharWidth);
    EXPECT_EQ(w.plotTop, 6 * PlotLineHeight / 4 + 45);
    const int width = w.plotRight - w.plotLeft, height = w.plotBottom - w.plotTop;
    // Width and height are exact multiples of 30 cells, so grid lines fall on whole pixels and the
    // fifth used below divides without remainder.
    EXPECT_EQ(width, 30 * w.cellWidth);
    EXPECT_EQ(height, 30 * w.cellHeight);
    // The right margin is a line height and one pixel: 640 - 13 - 1 = 626 is the furthest the plot
    // may reach.
    EXPECT_LE(w.plotRight, host.metrics.client.right - PlotLineHeight - 1);
    PlotArea area;
    GetPlotArea(w, nullptr, &area);
    // 1e-3 is a fifth of the x range of 5e-3, so it lies one fifth of the width from the left
    // edge.
    EXPECT_EQ(ClampPixel(PlotXPixelExact(w, area, 1e-3, 0)), w.plotLeft + width / 5);
    EXPECT_EQ(ClampPixel(PlotYPixelExact(w, area, 0, 0)), w.plotBottom);
    // The top of the range lies on the top edge, give or take the
    // truncation of a rounding below it.
    EXPECT_NEAR(ClampPixel(PlotYPixelExact(w, area, 1.2, 0)), w.plotTop, 1);
}

TEST_F(PlotScales, CellsOfNoPixelMarkTheAreaTooSmall)
{
    // 600 decades do not fit into a few hundred pixels.
    PlotWindow& w = Show(MakePlot("AC Analysis", {1e-300, 1e300}, {{1, 1}}));
    // The range from 1e-300 to 1e300 spans 600 decades. The client area is 640 pixels wide before
    // its margins are taken off, so a decade gets less than one pixel and the cell width becomes
    // 0.
    w.displayFlags = kDisplayLogX;
    LayoutPlot(0);
    EXPECT_EQ(XDivisions, 600);
    EXPECT_LT(w.plotRight - w.plotLeft, 600);
    EXPECT_TRUE(w.flags & kPlotTooSmall);
}

// Converting a double that does not fit into an int is undefined in C++, so ClampPixel limits the
// value to 0 to 32000 first. NaN compares false with everything and needs a result of its own,
// here 0.
TEST_F(PlotScales, PixelsAreClampedBeforeTheyBecomeIntegers)
{
    PlotWindow& w = Show(MakePlot("Transient Analysis", {0, 1}, {{0, 1}}));
    AddTrace(w, "V(2)");
    LayoutPlot(0);
    PlotArea area;
    GetPlotArea(w, nullptr, &area);
    EXPECT_EQ(ClampPixel(PlotXPixelExact(w, area, 1e300, 0)), 32000);
    EXPECT_EQ(ClampPixel(PlotXPixelExact(w, area, -1e300, 0)), 0);
    EXPECT_EQ(ClampPixel(PlotYPixelExact(w, area, std::numeric_limits<double>::quiet_NaN(), 0)), 0);
    EXPECT_EQ(ClampPixel(std::numeric_limits<double>::infinity()), 32000);
}

TEST_F(PlotScales, ZoomBoxCountsOnlyAboveTenPixelsAndStaysBounded)
{
    PlotWindow& w = Show(MakePlot("Transient Analysis", {0, 1}, {{0, 1}}));
    AddTrace(w, "V(2)");
    LayoutPlot(0);
    // A copy of the whole window, so that the comparison below notices a change to any field by a
    // refused box.
    const PlotWindow before = w;
    const int x = w.plotLeft + 20, y = w.plotTop + 20;
    // 10 pixels either way, or a release where the press was: nothing.
    EXPECT_FALSE(ApplyZoomBox(w, Rect32{x, y, x + 10, y + 100}, x, y, x + 10, y + 100));
    EXPECT_FALSE(ApplyZoomBox(w, Rect32{x, y, x + 100, y + 10}, x, y, x + 100, y + 10));
    EXPECT_FALSE(ApplyZoomBox(w, Rect32{x, y, x + 100, y + 100}, x, y, x, y + 100));
    EXPECT_EQ(std::memcmp(&before, &w, sizeof w), 0);
    // A box of a fifth of the width zooms five times, from its left edge.
    const int width = w.plotRight - w.plotLeft, height = w.plotBottom - w.plotTop;
    // The box covers a fifth of the width and the full height, so 100 % becomes 500 % in x and
    // stays 100 % in y. The pan is the offset of the box as a fraction of the plot width.
    ASSERT_TRUE(ApplyZoomBox(w, Rect32{w.plotLeft + width / 5, w.plotTop, w.plotLeft + 2 * width / 5, w.plotBottom},
                             w.plotLeft + width / 5, w.plotTop, w.plotLeft + 2 * width / 5, w.plotBottom));
    EXPECT_EQ(w.zoomX, 500);
    EXPECT_EQ(w.zoomY, 100);
    EXPECT_DOUBLE_EQ(w.panFractionX, (width / 5) / static_cast<double>(width));
    // At 1100 % a box of 11 pixels is one unzoomed pixel: far more than
    // 9999 %, which is as far as it goes.
    w.zoomX = 100;
    w.zoomY = 1100;
    ASSERT_TRUE(ApplyZoomBox(w, Rect32{w.plotLeft, w.plotTop + 5, w.plotRight, w.plotTop + 16}, w.plotLeft,
                             w.plotTop + 5, w.plotRight, w.plotTop + 16));
    EXPECT_EQ(w.zoomY, 9999);
    // The one unzoomed pixel is spread over the whole height, which gives height * 100 %. Only a
    // height of at least 100 pixels takes that past 9999, so this confirms that the limit was
    // really reached.
    EXPECT_GT(height, 100);
}

// The decibel value is 20 times the decimal logarithm of the magnitude, so 0.1 gives -20. Zero has
// no logarithm and takes the floor of -720; 1e-40 would come to -800 and is raised to the same
// floor.
TEST(ComplexMagnitude, DecibelsHaveAFloorInsteadOfTwentyDb)
{
    EXPECT_DOUBLE_EQ(ComplexMagnitude(ComplexValue{3, 4}), 5.0);
    EXPECT_NEAR(ComplexMagnitudeDb(ComplexValue{0.1, 0}), -20.0, 1e-12);
    EXPECT_DOUBLE_EQ(ComplexMagnitudeDb(ComplexValue{0, 0}), -720.0);
    EXPECT_DOUBLE_EQ(ComplexMagnitudeDb(ComplexValue{1e-40, 0}), -720.0);
}

TEST_F(PlotScales, ComplexTracesShowTheirMagnitudeOrPartsWithTheRefSubtracted)
{
    // MakePlot only makes real vectors, so the complex one is built by hand and linked behind the
    // scale. The plot then owns it and frees it with the rest.
    ResultPlot* p = MakePlot("AC Analysis", {1, 10}, {});
    ResultVector* v = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
    v->name = DuplicateText("V(2)");
    v->type = kTypeVoltage;
    v->length = 2;
    v->complexData = static_cast<ComplexValue*>(std::calloc(2, sizeof(ComplexValue)));
    v->complexData[0] = {3, 4};
    v->complexData[1] = {0, 0};
    p->vectors->next = v;
    PlotWindow& w = Show(p);
    double out[2];
    // The result 1 says that out was filled, one value for each point; out must hold as many
    // values as the vector is long. Without flags the magnitude is shown: 3 and 4 give 5.
    ASSERT_EQ(GetTraceValues(w, v, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 5);
    EXPECT_DOUBLE_EQ(out[1], 0);
    w.flags = kPlotYDecibels;
    GetTraceValues(w, v, out);
    EXPECT_DOUBLE_EQ(out[1], -720);
    w.flags = kPlotYImaginary;
    GetTraceValues(w, v, out);
    EXPECT_DOUBLE_EQ(out[0], 4);
    // The Ref is taken from voltages, point by point.
    w.flags = kPlotYReal;
    // The vector serves as its own reference, so each difference is 0: the real part 3 minus 3.
    // The window only borrows the pointer.
    w.refVector = v;
    GetTraceValues(w, v, out);
    EXPECT_DOUBLE_EQ(out[0], 0);
    // A real vector has no complex display values.
    EXPECT_EQ(GetTraceValues(w, p->vectors, out), 0);
}

// The choice depends on the traces already in the list, so each one is linked after its colour is
// assigned. Once the eleven solid colours are used up, colour 12 returns with line style 2.
TEST(TraceColours, ElevenSolidColoursOnBlackThenDottedGreen)
{
    // The colour table is global, so the background is put back at the end for the tests that
    // follow.
    int saved = ElementColors[kElemWaveBkgnd];
    ElementColors[kElemWaveBkgnd] = 20;  // Black
    PlotTrace* list = nullptr;
    std::vector<std::pair<uint32_t, uint32_t>> got;
    for (int i = 0; i < 12; ++i) {
        PlotTrace* t = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
        AssignTraceColor(list, t);
        got.push_back({t->colour, t->lineStyle});
        t->next = list;
        list = t;
    }
    const std::vector<std::pair<uint32_t, uint32_t>> want = {
        {12, 0}, {11, 0}, {14, 0}, {15, 0}, {13, 0}, {10, 0}, {22, 0}, {23, 0}, {24, 0}, {21, 0}, {16, 0}, {12, 2}};
    EXPECT_EQ(got, want);
    // The symbols go 1 to 8, then on from the running count.
    int symbols[12];
    // The list runs from newest to oldest, so filling from index 11 downwards restores the order
    // of creation.
    int i = 11;
    for (const PlotTrace* t = list; t; t = t->next) symbols[i--] = static_cast<int>(t->symbol);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(symbols[k], k + 1);
    // From the ninth symbol on only the range is checked, because the exact value depends on the
    // running count.
    EXPECT_GE(symbols[8], 1);
    EXPECT_LE(symbols[8], 8);
    FreeTraceList(list);
    ElementColors[kElemWaveBkgnd] = saved;
}

// With none of the trace colours taken by the background, a twelfth solid one is available, and
// the dotted style starts at the thirteenth trace rather than the twelfth.
TEST(TraceColours, ABackgroundOutsideTheColoursGivesTwelveSolidOnes)
{
    int saved = ElementColors[kElemWaveBkgnd];
    ElementColors[kElemWaveBkgnd] = 18;  // LtGray
    PlotTrace* list = nullptr;
    uint32_t thirteenth = 0;
    for (int i = 0; i < 13; ++i) {
        PlotTrace* t = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
        AssignTraceColor(list, t);
        if (i < 12) EXPECT_EQ(t->lineStyle, 0u) << i;
        // Overwritten on each pass, so after the loop it holds the style of the last trace.
        thirteenth = t->lineStyle;
        t->next = list;
        list = t;
    }
    EXPECT_EQ(thirteenth, 2u);
    FreeTraceList(list);
    ElementColors[kElemWaveBkgnd] = saved;
}

// Vectors are found whatever the case of the name, while TraceListHas compares exactly. An empty
// name, an unknown name and a slot past the last one, which is 5, all find nothing.
TEST_F(PlotScales, VectorsAndTracesAreFoundByName)
{
    PlotWindow& w = Show(MakePlot("Transient Analysis", {0, 1}, {{0, 1}, {1, 0}}));
    EXPECT_NE(FindVector("v(2)", 0), nullptr);
    EXPECT_EQ(FindVector("", 0), nullptr);
    EXPECT_EQ(FindVector("V(2)", 6), nullptr);
    EXPECT_EQ(FindVector("V(9)", 0), nullptr);
    AddTrace(w, "V(3)");
    EXPECT_TRUE(TraceListHas(w.traces, "V(3)"));
    EXPECT_FALSE(TraceListHas(w.traces, "v(3)"));
    std::vector<PlotPoint> points;
    // TracePixels looks up the vector by the trace's name and gives one pixel for each of its two
    // points.
    EXPECT_TRUE(TracePixels(w, *w.traces, &points));
    EXPECT_EQ(points.size(), 2u);
    // This trace is not linked into the window, so being a local it is never freed with the list.
    // Its name matches no vector, and the failure is reported by the return value.
    PlotTrace missing{};
    std::strcpy(missing.name, "V(7)");
    EXPECT_FALSE(TracePixels(w, missing, &points));
}

}  // namespace
