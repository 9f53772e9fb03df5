/*
 * Checks which axes of a plot window can't be logarithmic because their data holds a value without
 * a logarithm. CheckVectorLogScale tests one vector of a window's plot and returns a bit for the
 * axis; UpdateLogScaleFlags works on the global PlotWindows entry with the given index and turns
 * such results into display flags. The tests own the plots and traces, so they free them and reset
 * the shared window at the end.
 */
#include "analog/log_scale_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "tests/analog/result_fixtures.h"

namespace {

TEST(LogScaleChecks, ZeroNegativeOrNotANumberKeepAnAxisLinear)
{
    ResultPlot* plot = NewResultPlot("AC Analysis");
    AppendComplex(plot, "frequency", kTypeFrequency, {{1, 0}, {10, 0}, {100, 0}});
    AppendReal(plot, "V(2)", kTypeVoltage, {0.5, 1, 2});
    AppendReal(plot, "V(3)", kTypeVoltage, {0.5, 0, 2});
    AppendReal(plot, "V(4)", kTypeVoltage, {0.5, -1, 2});
    AppendReal(plot, "V(5)", kTypeVoltage, {0.5, std::nan(""), 2});
    // Both values have the magnitude of the square root of 26, which has a logarithm, so the
    // expected 4 shows that the negative parts count.
    AppendComplex(plot, "V(6)", kTypeVoltage, {{1, -5}, {-1, 5}});
    PlotWindow w{};
    w.plot = plot;
    // A null name stands for the plot's scale and reports 2 for the x axis; a named vector reports
    // 4 for y. An unknown name or a missing plot reports 0.
    EXPECT_EQ(0, CheckVectorLogScale(w, nullptr));
    const struct {
        const char* name;
        int reported;
    } cases[] = {{"V(2)", 0}, {"v(2)", 0}, {"V(3)", 4}, {"V(4)", 4}, {"V(5)", 4}, {"V(6)", 4}, {"V(9)", 0}};
    for (const auto& c : cases) EXPECT_EQ(c.reported, CheckVectorLogScale(w, c.name)) << c.name;
    // A DC sweep from 0 cannot be shown on a logarithmic x axis.
    ResultPlot* sweep = NewResultPlot("DC transfer characteristic");
    AppendReal(sweep, "v-sweep", kTypeVoltage, {0, 1, 2});
    w.plot = sweep;
    EXPECT_EQ(2, CheckVectorLogScale(w, nullptr));
    w.plot = nullptr;
    EXPECT_EQ(0, CheckVectorLogScale(w, nullptr));
    FreePlot(plot);
    FreePlot(sweep);
}

TEST(LogScaleChecks, TheAxisBitsFollowTheScaleAndTheNewestReportingTrace)
{
    ResultPlot* plot = NewResultPlot("DC transfer characteristic");
    AppendReal(plot, "v-sweep", kTypeVoltage, {0, 1, 2});
    AppendReal(plot, "V(2)", kTypeVoltage, {0.5, 1, 2});
    AppendReal(plot, "V(3)", kTypeVoltage, {0.5, 0, 2});
    ResultPlot* ac = NewResultPlot("AC Analysis");
    AppendReal(ac, "frequency", kTypeFrequency, {1, 10, 100});
    AppendReal(ac, "V(2)", kTypeVoltage, {0.5, 1, 2});
    PlotWindow& w = PlotWindows[1];
    w = PlotWindow{};
    const uint32_t both = kDisplayNoLogX | kDisplayNoLogY;
    // A new trace goes in at the head, so names given oldest first leave the newest at the front
    // of the list.
    auto trace = [&](const char* name) {
        PlotTrace* t = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
        std::strcpy(t->name, name);
        t->next = w.traces;
        w.traces = t;
    };
    const struct {
        ResultPlot* plot;
        std::vector<const char*> traces;  // oldest first
        // The old bits differ from the result in these cases, so the update must both set and
        // clear them.
        uint32_t before, after;
    } cases[] = {
        {plot, {}, 0, both},                         // the sweep from 0, no traces
        {plot, {"V(2)"}, both, kDisplayNoLogX},
        {plot, {"V(3)", "V(2)"}, 0, both},           // an older trace reports
        {ac, {"V(2)"}, both, 0},
        {ac, {}, 0, kDisplayNoLogY},                 // no traces: y cannot
    };
    for (const auto& c : cases) {
        FreeTraceList(w.traces);
        w.traces = nullptr;
        w.plot = c.plot;
        for (const char* name : c.traces) trace(name);
        // The grid bit stands on both sides of the comparison to show that the update leaves
        // unrelated flags alone.
        w.displayFlags = c.before | kDisplayGrid;
        UpdateLogScaleFlags(1);
        EXPECT_EQ(w.displayFlags, c.after | kDisplayGrid) << c.plot->name << " with " << c.traces.size() << " traces";
    }
    FreeTraceList(w.traces);
    w = PlotWindow{};
    FreePlot(plot);
    FreePlot(ac);
}

}  // namespace
