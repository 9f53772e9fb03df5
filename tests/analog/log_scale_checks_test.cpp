#include "analog/log_scale_checks.h"

#include <gtest/gtest.h>

#include <cmath>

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
    AppendComplex(plot, "V(6)", kTypeVoltage, {{1, -5}, {-1, 5}});
    PlotWindow w{};
    w.plot = plot;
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

}  // namespace
