/*
 * Tests the settings form's conversions between buttons, flag words and cursor values, along with
 * trace lists, waveform files, variable matching and trace dragging. The plain tests call each
 * function on local objects and compare the result. The WaveformsInPlot tests go through global
 * state instead: SetUp puts a transient result in slot 0, one request writes a vector to a memory
 * file, and a later request reads that file back as a new vector and trace. Storing must therefore
 * come before recalling, and TearDown resets the shared state for the next test.
 */
#include "analog/plot_settings_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/internal_variables.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/trace_drag.h"
#include "analog/waveform_files.h"
#include "model/circuit_settings.h"
#include "model/file_layer.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "tests/analog/plot_fixture.h"
#include "tests/analog/result_fixtures.h"

namespace {

// Each axis shows one button even when several of its mode bits are set, so the cases also fix the
// priority: with both real and decibels set on Y, real wins. Phase needs the radians bit to show
// radians and shows degrees without it. No bits at all means magnitude.
TEST(PlotSettingsForm, AxisButtonsFollowTheModeFlags)
{
    struct Case {
        uint32_t flags;
        bool complex;
        int x, y;
    } cases[] = {
        {kPlotXMagnitude | kPlotYMagnitude, true, IDC_PLOTSET_X_MAGNITUDE, IDC_PLOTSET_Y_MAGNITUDE},
        {kPlotXPhase | kPlotXRadians | kPlotYPhase, true, IDC_PLOTSET_X_RADIANS, IDC_PLOTSET_Y_DEGREES},
        {kPlotXPhase | kPlotYPhase | kPlotYRadians, true, IDC_PLOTSET_X_DEGREES, IDC_PLOTSET_Y_RADIANS},
        // A phase on a real plot means nothing: the next bit decides.
        {kPlotXPhase | kPlotXReal | kPlotYPhase, false, IDC_PLOTSET_X_REAL, IDC_PLOTSET_Y_MAGNITUDE},
        {kPlotXImaginary | kPlotYImaginary, true, IDC_PLOTSET_X_IMAGINARY, IDC_PLOTSET_Y_IMAGINARY},
        {kPlotXDecibels | kPlotYDecibels | kPlotYReal, true, IDC_PLOTSET_X_DECIBELS, IDC_PLOTSET_Y_REAL},
        {0, true, IDC_PLOTSET_X_MAGNITUDE, IDC_PLOTSET_Y_MAGNITUDE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x, XAxisButton(c.flags, c.complex)) << std::hex << c.flags;
        EXPECT_EQ(c.y, YAxisButton(c.flags, c.complex)) << std::hex << c.flags;
    }
}

// The old X and Y mode bits are replaced as a group, not added to, so the earlier X magnitude and
// Y real must be gone afterwards.
TEST(PlotSettingsForm, OkSetsTheAxisBitsAndKeepsTheRest)
{
    const uint32_t old = kPlotShown | kPlotAcAnalysis | kPlotCursorLineA | kPlotXMagnitude | kPlotYReal |
                         kPlotYDecibels | kPlotMarkPoints | kPlotTooSmall;
    const uint32_t kept = kPlotShown | kPlotAcAnalysis | kPlotCursorLineA | kPlotTooSmall;
    // The last argument decides the mark points bit: false clears it here although the old flags
    // had it, and true sets it in the next call.
    EXPECT_EQ(kept | kPlotXPhase | kPlotXRadians | kPlotYDecibels,
              ModeFlagsOf(old, IDC_PLOTSET_X_RADIANS, IDC_PLOTSET_Y_DECIBELS, false));
    EXPECT_EQ(kept | kPlotXMagnitude | kPlotYMagnitude | kPlotMarkPoints,
              ModeFlagsOf(old, IDC_PLOTSET_X_MAGNITUDE, IDC_PLOTSET_Y_MAGNITUDE, true));
}

TEST(PlotSettingsForm, DisplayChecksSetTheirBitsAndKeepTheLogLimitsAndTraceBits)
{
    const uint32_t old = kDisplayGrid | kDisplayLogY | kDisplayNoLogX | kDisplayTraceOffsetX | kDisplaySymbols;
    // Grid, log Y and symbols were on but their controls are not in the list, so they are cleared.
    // The two bits that belong to no check box survive.
    EXPECT_EQ(kDisplayNoLogX | kDisplayTraceOffsetX | kDisplayLogX | kDisplayBoldTraces | kDisplayEveryOther,
              DisplayFlagsOf(old, {IDC_PLOTSET_X_LOG, IDC_PLOTSET_BOLD, IDC_PLOTSET_EVERY_OTHER}));
    // With every control of the table checked, the result must be the union of the table's bits
    // plus the log limit that was there before.
    uint32_t all = 0;
    std::vector<int> every;
    for (const SettingsControl& c : kDisplayChecks) every.push_back(c.control), all |= c.bits;
    EXPECT_EQ(0x10F0E7u, all | 0x100000);  // 0x1, 0x2, 0x4, 0x20, 0x40, 0x80 and 0x1000 to 0x8000
    EXPECT_EQ(all | kDisplayNoLogY, DisplayFlagsOf(kDisplayNoLogY, every));
}

// The modes before and after the change decide the conversion, and each call works on the values
// the previous one left in the window.
TEST(PlotSettingsForm, YCursorsFollowIntoDecibelsAndBack)
{
    PlotWindow w{};
    w.valueC = 10, w.valueD = -0.01;
    CarryCursorsIntoOutput(w, kPlotYMagnitude, kPlotYDecibels);
    EXPECT_NEAR(20, w.valueC, 1e-12);
    EXPECT_NEAR(40, w.valueD, 1e-12);  // sign of the value times 20 log10 of its size
    // The way back is 10 to the power of dB/20, so 20 gives 10 and 40 gives 100. The second cursor
    // started at -0.01: its sign was folded into the decibel value and does not return.
    CarryCursorsIntoOutput(w, kPlotYDecibels, kPlotYReal);
    EXPECT_NEAR(10, w.valueC, 1e-9);
    EXPECT_NEAR(100, w.valueD, 1e-9);
    // Zero goes to the floor of the decibel scale and back to 1e-36.
    w.valueC = 0;
    // The logarithm of zero has no value, so the floor stands in: 20 log10 of 1e-36 is -720.
    CarryCursorsIntoOutput(w, kPlotYReal, kPlotYDecibels);
    EXPECT_EQ(-720, w.valueC);
    CarryCursorsIntoOutput(w, kPlotYDecibels, kPlotYMagnitude);
    EXPECT_NEAR(1e-36, w.valueC, 1e-45);
    // Phase to decibels and imaginary parts leave the cursors alone.
    w.valueC = 3;
    CarryCursorsIntoOutput(w, kPlotYPhase, kPlotYDecibels);
    CarryCursorsIntoOutput(w, kPlotYDecibels, kPlotYImaginary);
    EXPECT_EQ(3, w.valueC);
}

// Real has no output letter of its own and gives 0.
TEST(PlotSettingsForm, OutputModesOfTheYButtons)
{
    EXPECT_EQ('B', OutputModeOfYButton(IDC_PLOTSET_Y_DECIBELS));
    EXPECT_EQ('R', OutputModeOfYButton(IDC_PLOTSET_Y_RADIANS));
    EXPECT_EQ('D', OutputModeOfYButton(IDC_PLOTSET_Y_DEGREES));
    EXPECT_EQ(0, OutputModeOfYButton(IDC_PLOTSET_Y_REAL));
}

// AddTrace puts the new trace at the head, so the list runs V(1), *ref, V(2), the reverse of the
// calls.
TEST(PlotSettingsForm, StoreAndRemoveListsWithDesignationLetters)
{
    PlotWindow w{};
    AddTrace(w, "V(2)");
    PlotTrace* ref = AddTrace(w, "*ref");
    PlotTrace* v1 = AddTrace(w, "V(1)");
    int selected = -1;
    // Letters count positions in the whole list, before filtering: *ref is left out here but still
    // uses up B, so V(2) stays C. With no trace selected the index becomes 0.
    EXPECT_EQ((std::vector<std::string>{"A=V(1)", "C=V(2)"}), WaveformListEntries(w, false, true, &selected));
    EXPECT_EQ(0, selected);
    w.selectedTrace = ref;
    EXPECT_EQ((std::vector<std::string>{"B=*ref"}), WaveformListEntries(w, true, true, &selected));
    EXPECT_EQ(0, selected);
    // The third trace, V(2), is second among the entries without a star, so the index counts list
    // entries and not traces.
    w.selectedTrace = w.traces->next->next;
    EXPECT_EQ((std::vector<std::string>{"V(1)", "V(2)"}), WaveformListEntries(w, false, false, &selected));
    EXPECT_EQ(1, selected);
    EXPECT_EQ("V(2)", EntryTraceName("C=V(2)"));
    EXPECT_EQ("*ref", EntryTraceName("*ref"));
    EXPECT_EQ("", EntryTraceName(""));
    EXPECT_EQ(v1, TraceNamed(w, "V(1)"));
    // Names are compared with their case.
    EXPECT_EQ(nullptr, TraceNamed(w, "v(1)"));
    FreeTraceList(w.traces);
}

// A transient plot window in slot 0 and its recorder host.
class WaveformsInPlot : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallHeadlessSeam();
        ForgetPlotWindows();
        host.Install();
        ResultPlot* p = NewResultPlot("Transient Analysis");
        std::vector<double> t, v;
        // Eleven points from 0 to 1 ms in steps of 0.1 ms, with the voltage stepping from 0 to 1
        // at the sixth point.
        for (int i = 0; i < 11; ++i) t.push_back(1e-4 * i), v.push_back(i < 5 ? 0.0 : 1.0);
        AppendReal(p, "time", kTypeTime, t);
        AppendReal(p, "V(2)", kTypeVoltage, v);
        ResultPlots = p;
        PlotWindow& w = PlotWindows[0];
        w.plot = p;
        w.window = &host.windows[0];
        w.flags = kPlotTransient | kPlotShown;
        w.scaleMode = kScaleAuto;
        CurrentPlotWindow = 0;
        AnalysisSettings = AnalysisSettingsRecord{};
        AnalysisSettings.Analyses = kAnalysisTran;
        WaveFileAscii = 1;
    }
    void TearDown() override
    {
        // Slot 0's window points into host, a member of the fixture, so the slots are forgotten
        // and the default host is put back while host still exists.
        ForgetPlotWindows();
        InstallDefaultPlotHost();
        AnalysisSettings = AnalysisSettingsRecord{};
        ClearMemoryFiles();
    }
    PlotHostRecorder host;
};

TEST_F(WaveformsInPlot, AScriptStoresAndRecallsAWaveformAsATrace)
{
    // A store request holds vector, analysis, point count and file, split by tabs, with 1 as the
    // last argument. A recall passes 0 and needs just the file and the analysis, in either case of
    // letters.
    ASSERT_EQ(1, LoadWaveformIntoPlot(nullptr, "V(2)\tTRAN\t20\tmem:STEP.WTR", 1));
    EXPECT_EQ(20, PlotWindows[0].plot->linearPoints);  // resampled for the file
    ASSERT_EQ(1, LoadWaveformIntoPlot(nullptr, "mem:STEP.WTR\ttran", 0));
    const PlotWindow& w = PlotWindows[0];
    ASSERT_NE(nullptr, w.traces);
    EXPECT_STREQ("STEP", w.traces->name);
    EXPECT_EQ(-10, w.traces->probePoint.x);
    // The recalled vector is appended to the plot's list, so the last one is the one to check. It
    // takes its name from the file, without the prefix and extension.
    const ResultVector* last = w.plot->vectors;
    while (last->next) last = last->next;
    EXPECT_STREQ("STEP", last->name);
    ASSERT_EQ(20, last->length);
    EXPECT_DOUBLE_EQ(0.0, last->realData[0]);
    EXPECT_DOUBLE_EQ(1.0, last->realData[19]);
}

TEST_F(WaveformsInPlot, ScriptRequestsThatCannotBeServed)
{
    EXPECT_EQ(0, LoadWaveformIntoPlot(nullptr, "V(9)\tTRAN\t20\tmem:X.WTR", 1));  // no such vector
    EXPECT_EQ(0, LoadWaveformIntoPlot(nullptr, "V(2)\tAC\t20\tmem:X.WAC", 1));    // no AC analysis
    EXPECT_EQ(0, LoadWaveformIntoPlot(nullptr, "mem:MISSING.WTR\tTRAN", 0));
    ASSERT_EQ(1, LoadWaveformIntoPlot(nullptr, "V(2)\tTRAN\t20\tmem:STEP.WTR", 1));
    // A file of the wrong data kind is dropped with its error.
    const std::string real = "Version: 1\nType: ascii\nData: real\nPoints: 1\n0\t1\n";
    ASSERT_EQ(kFileOk, PutMemoryFile("mem:REAL.WAC", real.data(), real.size()));
    ResultPlot* ac = NewResultPlot("AC Analysis");
    AppendComplex(ac, "frequency", kTypeFrequency, {{1, 0}});
    ResultPlots->next = ac;
    PlotWindows[1].plot = ac;
    PlotWindows[1].flags = kPlotAcAnalysis;
    // The AC analysis has to be on here, or the request would be refused for that reason, as
    // above, before the file's data kind mattered.
    AnalysisSettings.Analyses |= kAnalysisAc;
    EXPECT_EQ(0, LoadWaveformIntoPlot(nullptr, "mem:REAL.WAC\tAC", 0));
    EXPECT_EQ(nullptr, ac->vectors->next);
    EXPECT_EQ(1, CurrentPlotWindow);  // the recall made the AC window current
    CurrentPlotWindow = kNoCurrentPlot;
    // STEP.WTR exists and slot 0 is a transient window, so this refusal comes from having no
    // current plot window.
    EXPECT_EQ(0, LoadWaveformIntoPlot(nullptr, "mem:STEP.WTR\tTRAN", 0));
    EXPECT_EQ(nullptr, PlotWindows[0].traces);
}

// The stored step begins with zeros, which have no place on a logarithmic axis. The recall has to
// clear log Y and set the bit that forbids it.
TEST_F(WaveformsInPlot, ARecalledVectorTheLogAxisCannotShowTurnsItLinear)
{
    PlotWindows[0].displayFlags = kDisplayLogY;
    ASSERT_EQ(1, LoadWaveformIntoPlot(nullptr, "V(2)\tTRAN\t11\tmem:STEP.WTR", 1));
    ASSERT_EQ(1, LoadWaveformIntoPlot(nullptr, "mem:STEP.WTR\tTRAN", 0));
    EXPECT_EQ(kDisplayNoLogY, PlotWindows[0].displayFlags & (kDisplayLogY | kDisplayNoLogY));
}

TEST(InternalVariables, RequestsListWholeRunsOfTheirWords)
{
    ResultPlot* p = NewResultPlot("Transient Analysis");
    for (const char* name : {"time", "V(1)", "@q.xu1.q1[ib]", "xu1.q2#base", "xu12.q1#base", "@r1[p]"})
        AppendReal(p, name, kTypeVoltage, {0});
    EXPECT_EQ(6u, InternalVariableNames(p, "ALL").size());
    // A word must match a whole run of letters and digits: u1 does not match inside xu1, nor xu1
    // inside xu12. The word opamp matches nothing and does no harm.
    EXPECT_EQ((std::vector<std::string>{"@q.xu1.q1[ib]", "xu1.q2#base"}), InternalVariableNames(p, "opamp,u1,xu1"));
    // Case is ignored, and a variable is listed once for each word it matches. The first name
    // holds both xu1 and q1, so it appears twice, side by side.
    EXPECT_EQ((std::vector<std::string>{"@q.xu1.q1[ib]", "@q.xu1.q1[ib]", "xu1.q2#base", "xu12.q1#base"}),
              InternalVariableNames(p, "XU1,q1"));
    EXPECT_TRUE(InternalVariableNames(p, "").empty());
    EXPECT_TRUE(InternalVariableNames(nullptr, "ALL").empty());
    FreePlot(p);
}

// Moves are in screen pixels and add up: 5 and 5 give an x offset of 10. The return value tells
// which axes moved.
TEST(TraceDrag, MovesBuildOffsetsAndTheReleaseSharesTheXOffset)
{
    PlotWindow w{};
    PlotTrace* other = AddTrace(w, "V(1)");
    PlotTrace* t = AddTrace(w, "V(2)");
    EXPECT_EQ(kDragMovedX | kDragMovedY, DragTraceBy(w, *t, 5, -3));
    EXPECT_EQ(kDragMovedX, DragTraceBy(w, *t, 5, 0));
    EXPECT_EQ(0, DragTraceBy(w, *t, 0, 0));
    EXPECT_EQ(10, t->xOffset);
    EXPECT_EQ(3, t->yOffset);  // up is positive
    EXPECT_TRUE(EndTraceDrag(w, *t));
    EXPECT_EQ(10, other->xOffset);
    EXPECT_EQ(0, other->yOffset);
    EXPECT_EQ(kDisplayTraceOffsetX | kDisplayTraceOffsetY, w.displayFlags & kDisplayTraceBits);
    // The x offset is already shared and the bits are set, so a second release finds nothing to
    // change.
    EXPECT_FALSE(EndTraceDrag(w, *t));
    FreeTraceList(w.traces);
}

TEST(TraceDrag, LogarithmicAxesKeepOffsetsAtZeroOrAbove)
{
    PlotWindow w{};
    w.displayFlags = kDisplayLogX | kDisplayLogY;
    w.xMin = w.yMin = 1;
    PlotTrace* t = AddTrace(w, "V(2)");
    // Left 4 and down 6 would take both offsets below zero, so they stay at 0 and no move is
    // reported.
    EXPECT_EQ(0, DragTraceBy(w, *t, -4, 6));
    EXPECT_EQ(0, t->xOffset);
    EXPECT_EQ(0, t->yOffset);
    EXPECT_EQ(kDragMovedX | kDragMovedY, DragTraceBy(w, *t, 4, -6));
    // From 4 and 6 this would reach -5 and -3. Both stop at 0, which still counts as a move.
    EXPECT_EQ(kDragMovedX | kDragMovedY, DragTraceBy(w, *t, -9, 9));
    EXPECT_EQ(0, t->xOffset);
    EXPECT_EQ(0, t->yOffset);
    FreeTraceList(w.traces);
}

}  // namespace
