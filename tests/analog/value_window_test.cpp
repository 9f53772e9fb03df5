/*
 * Checks the reading, caption and reference text that ReadValueWindow makes for the Value Window.
 * The trace in slot 0 names the quantity, and MeterMode decides whether its value comes from the
 * operating point in that slot or is worked out over the transient plot in slot 1. The fixture
 * fills both slots and the global settings, and the tests then change one of them before asking
 * for a new reading.
 */
#include "analog/value_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "tests/analog/result_fixtures.h"

namespace {

// A reading's number (its unit follows it), within 0.5 %.
void ExpectReading(double expected, const std::string& text)
{
    // The tolerance follows the expected value, so 0.7071 may be off by about 0.0035, enough for
    // the rounding of the text.
    EXPECT_NEAR(expected, ParseEngValue(text.c_str()), 0.005 * std::fabs(expected)) << text;
}

// Slot 0 the Value Window over the operating point (V(2) = 2.5 V against
// V(1) = 1 V), slot 1 the transient window of V(2), a 1 V sine about 2 V
// over five periods, against the constant V(1) = 1 V.
class ValueWindow : public ::testing::Test {
protected:
    // The settings are global and are kept for TearDown to put back. The sine has 1001 points, 5
    // us apart, which makes 5 ms or five whole periods at 1 kHz; with whole periods the average is
    // the 2 V level and the RMS without it is 1 / sqrt(2).
    void SetUp() override
    {
        kept = AnalysisSettings;
        op = NewResultPlot("Value Window");
        AppendReal(op, "V(2)", kTypeVoltage, {2.5});
        opRef = AppendReal(op, "V(1)", kTypeVoltage, {1.0});
        AppendReal(op, "@r1[i]", kTypeCurrent, {3e-3});
        AppendReal(op, "@r1[p]", kTypePower, {4e-3});
        tran = NewResultPlot("Transient Analysis");
        std::vector<double> t, v, one;
        for (int i = 0; i <= 1000; ++i) {
            t.push_back(i * 5e-3 / 1000);
            v.push_back(2 + std::sin(2 * 3.14159265358979 * 1e3 * t.back()));
            one.push_back(1.0);
        }
        AppendReal(tran, "time", kTypeTime, t);
        AppendReal(tran, "V(2)", kTypeVoltage, v);
        AppendReal(tran, "V(1)", kTypeVoltage, one);
        Window(0, op, kPlotValueWindow);
        Window(1, tran, kPlotTransient);
        Trace("V(2)");
    }
    // The trace list is freed while slot 0 still points to it, and the windows let go of both
    // plots before these are freed.
    void TearDown() override
    {
        FreeTraceList(PlotWindows[0].traces);
        for (PlotWindow& w : PlotWindows) w = PlotWindow{};
        FreePlot(op);
        FreePlot(tran);
        AnalysisSettings = kept;
    }
    void Window(int slot, ResultPlot* plot, uint32_t flags)
    {
        PlotWindow& w = PlotWindows[slot];
        // A null window means a closed slot, as the tests below use it; any other address will do
        // for an open one, and here it is the slot's own.
        w.window = &w;
        w.plot = plot;
        w.flags = flags;
    }
    // Replaces the whole list, so slot 0 has exactly one trace afterwards.
    void Trace(const char* name)
    {
        FreeTraceList(PlotWindows[0].traces);
        PlotTrace* t = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
        std::strcpy(t->name, name);
        PlotWindows[0].traces = t;
    }
    AnalysisSettingsRecord kept;
    ResultPlot* op = nullptr;
    ResultPlot* tran = nullptr;
    // Owned by op and freed with it; this is just a second pointer for setting the reference.
    ResultVector* opRef = nullptr;
};

TEST_F(ValueWindow, MeterModesReadTheOperatingPointTheAverageOrTheRms)
{
    // Mode 9 is binary 1001, and its low three bits are 001, so it reads as mode 1. The RMS leaves
    // the 2 V level out; with it the value would be about 2.12. The "(2)" in the captions is
    // carried over from the title passed in.
    const struct {
        int mode;
        const char* caption;
        double value;
    } cases[] = {
        {0, "DC (2)", 2.5},
        {1, "DC AVG (2)", 2.0},
        {2, "AC RMS (2)", 0.7071},
        {9, "DC AVG (2)", 2.0},  // only the low three bits count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        AnalysisSettings.MeterMode = c.mode;
        const ValueWindowReading r = ReadValueWindow("Value Window (2)");
        EXPECT_EQ(0, r.slot);
        EXPECT_EQ(c.caption, r.caption);
        ASSERT_TRUE(r.shown);
        ExpectReading(c.value, r.value);
        EXPECT_EQ('V', r.value.back());
        EXPECT_EQ("Ref=Ground", r.ref);
    }
}

TEST_F(ValueWindow, WithoutATransientWindowTheModeFallsBackToTheOperatingPoint)
{
    // The old title says AC RMS and the mode asks for it, yet the caption is rewritten to DC, so
    // that it names what is really shown.
    PlotWindows[1].window = nullptr;
    AnalysisSettings.MeterMode = 2;
    const ValueWindowReading r = ReadValueWindow("AC RMS (3)");
    EXPECT_EQ("DC (3)", r.caption);
    ExpectReading(2.500, r.value);
    EXPECT_EQ('V', r.value.back());
}

TEST_F(ValueWindow, TheRefIsSubtractedFromVoltagesOnly)
{
    // The reference vector belongs to the operating point: 2.5 - 1 = 1.5. In mode 1 the vector of
    // the same name in the transient plot is used, 2 - 1 = 1.
    PlotWindows[0].refVector = opRef;
    AnalysisSettings.MeterMode = 0;
    ValueWindowReading r = ReadValueWindow("Value Window (2)");
    ExpectReading(1.500, r.value);
    EXPECT_EQ('V', r.value.back());
    EXPECT_EQ("Ref=V(1)", r.ref);
    AnalysisSettings.MeterMode = 1;  // the transient plot's own V(1)
    r = ReadValueWindow("Value Window (2)");
    ExpectReading(1.000, r.value);
    EXPECT_EQ('V', r.value.back());
    EXPECT_EQ("Ref=V(1)", r.ref);
    AnalysisSettings.MeterMode = 0;
    // The reference is still set, but a voltage cannot be taken from a current: 3 mA stays as it
    // is and the text says that the reference is not used.
    Trace("@r1[i]");
    r = ReadValueWindow("Value Window (2)");
    ExpectReading(3.000e-3, r.value);
    EXPECT_EQ('A', r.value.back());
    EXPECT_EQ("Ref=(Not Used)", r.ref);
}

TEST_F(ValueWindow, NoTraceOrNoVectorShowsNoReading)
{
    // The trace exists but the plot has no vector of that name. The title has no "(2)" to carry
    // over, so the caption ends after its blank.
    Trace("V(9)");
    ValueWindowReading r = ReadValueWindow("Value Window");
    EXPECT_FALSE(r.shown);
    EXPECT_EQ("DC ", r.caption);
    FreeTraceList(PlotWindows[0].traces);
    // The list is already freed, and TearDown frees whatever this pointer holds, so it must be
    // null.
    PlotWindows[0].traces = nullptr;
    EXPECT_FALSE(ReadValueWindow("DC (2)").shown);
    // Without an open Value Window there is no slot to report, which is told by -1.
    PlotWindows[0].window = nullptr;
    EXPECT_EQ(-1, ReadValueWindow("DC (2)").slot);
}

}  // namespace
