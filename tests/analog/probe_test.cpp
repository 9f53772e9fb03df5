// Probing the circuit while analog results are shown: what lies under the
// point (given here by stand-in hit tests) becomes traces, a toggle or the
// Ref of the current plot window, and the probe labels on the schematic
// follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/probe_targets.h"
#include "analog/result_records.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "resources/resource_ids.h"
#include "tests/analog/netlist_fixtures.h"
#include "tests/analog/plot_fixture.h"
#include "tests/analog/result_fixtures.h"

namespace {

// What the stand-in hit tests find: a wire, a pin end, a device body, a
// test point; each is found at any point while set.
struct Scene {
    int wireNode = 0;  // 0: no wire
    ObjList* pinDevice = nullptr;
    int pin = 0, pinNode = 0;
    ObjList* body = nullptr;
    ObjList* testPoint = nullptr;
    std::vector<std::string> labels;  // what the probe asked of the labels
};
// The hook lambdas capture nothing and reach the running test's Scene through this pointer, so it
// is set before the hooks are assigned and is valid only between SetUp and TearDown.
Scene* scene = nullptr;

class Probing : public NetlistFixture {
protected:
    void SetUp() override
    {
        NetlistFixture::SetUp();
        ForgetPlotWindows();
        // Runs before the two PlotHost label hooks are assigned further down, so those assignments
        // have the last word.
        host.Install();
        scene = &here;
        // Node 0 means no wire here, so a test can't put the ground under the point as node 0; it
        // has to move GroundNode to another number first.
        ModelNotices.FindWireSegmentAtPoint = [](int*, int*, int, int, WireList** wire, int* node) {
            *wire = nullptr;
            *node = scene->wireNode;
            return scene->wireNode ? 1 : 0;
        };
        ModelNotices.FindPinEndAtPoint = [](int* x, int* y, int, int, ObjList** device, int* pin, int* node,
                                            Rect32*) {
            // Differs from the 150, 80 that Probe passes in, so a test can tell a snapped point
            // from the one asked for.
            if (!scene->pinDevice) return false;
            *x = 200, *y = 100;  // snapped to the pin's end
            *device = scene->pinDevice, *pin = scene->pin, *node = scene->pinNode;
            return true;
        };
        ModelNotices.FindDeviceAtPoint = [](int*, int*, ObjList** device, int skipKind) {
            *device = scene->body;
            // A body of the kind to be skipped counts as not found, although *device is filled in
            // either way.
            return scene->body != nullptr && scene->body->Kind != skipKind;
        };
        ModelNotices.FindProbePointAtPoint = [](int*, int*) { return scene->testPoint; };
        // Mode 22 is logged as an erase and every other mode as a draw; a null trace stands for
        // the Ref.
        PlotHost.DrawTraceLabel = [](int slot, const PlotTrace* t, int mode) {
            // The label's name, as the real drawing takes it: its place in
            // the list, which must still be whole.
            char shown[kTraceNameSize + 1];
            if (t) TraceDisplayName(PlotWindows[slot], *t, shown, sizeof shown);
            scene->labels.push_back(std::string(mode == 22 ? "erase " : "draw ") + (t ? t->name : "Ref") + " " +
                                    std::to_string(slot));
        };
        PlotHost.DrawProbeLabels = [](int slot) { scene->labels.push_back("all " + std::to_string(slot)); };
        // Most vectors are near misses for one another: a probe of node 3 must take V(3) and leave
        // V(13), V(3,1) and *V(3). Two gaps are deliberate too: there is no @q1[ic] and no power
        // vector for C1, which the tests for missing data rely on.
        plot = NewResultPlot("Transient Analysis");
        AppendReal(plot, "time", kTypeTime, {0, 1, 2});
        AppendReal(plot, "V(3)", kTypeVoltage, {1, 2, 3});
        AppendReal(plot, "V(13)", kTypeVoltage, {1, 2, 3});
        AppendReal(plot, "V(3,1)", kTypeVoltage, {1, 2, 3});
        AppendReal(plot, "*V(3)", kTypeVoltage, {1, 2, 3});
        AppendReal(plot, "@q1[ib]", kTypeCurrent, {1, 2, 3});
        AppendReal(plot, "@r1[p]", kTypePower, {1, 2, 3});
        AppendReal(plot, "V(0)", kTypeVoltage, {0, 0, 0});
        // The probe is given no window; it finds its target through CurrentPlotWindow, so slot 0
        // must be filled in and made current.
        PlotWindows[0].plot = plot;
        PlotWindows[0].window = &host.windows[0];
        PlotWindows[0].flags = kPlotShown | kPlotTransient;
        CurrentPlotWindow = 0;
        PlotWindowsShown = 1;
        GroundNode = 0;
        RawSaveLevel = 2;
        ShiftDown = 0;
        AutoRefresh = 0;
    }
    void TearDown() override
    {
        // The slots are forgotten while the plot they point to still exists; only then is the plot
        // freed.
        ForgetPlotWindows();
        FreePlot(plot);
        InstallDefaultPlotHost();
        scene = nullptr;
        ShiftDown = AutoRefresh = PlotWindowsShown = GroundNode = RawSaveLevel = 0;
        NetlistFixture::TearDown();
    }
    // Transistors with three pins, everything else with two.
    ObjList* Device(int kind, char letter, const char* designation)
    {
        DeviceTextsSpec t;
        t.designation = designation;
        return AddDevice(kind, "Part", letter, t, {}, letter == 'Q' ? 3 : 2);
    }
    // Names in list order, which is newest first because a probe puts its trace at the head.
    std::vector<std::string> Traces() const
    {
        std::vector<std::string> names;
        for (const PlotTrace* t = PlotWindows[0].traces; t; t = t->next) names.push_back(t->name);
        return names;
    }
    // Returns 1 when a trace was added and 0 otherwise: toggled off, no data, nothing found, or a
    // Ref request (ref nonzero), which adds no trace even when it succeeds.
    int Probe(int ref = 0) { return ProbeAddTrace(150, 80, ref, 1, 1, 3, 3); }
    std::vector<SeamCall> Notes() const { return seam->CallsOf(SeamCall::kMessageBox); }

    PlotHostRecorder host;
    Scene here;
    ResultPlot* plot = nullptr;
};

TEST_F(Probing, AWireGivesTheVoltagesOfItsNodeOnly)
{
    here.wireNode = 3;
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(Traces(), std::vector<std::string>{"V(3)"}) << "not V(13), V(3,1) or the waveform";
    EXPECT_EQ(PlotWindows[0].traces->probePoint.x, 150);
    EXPECT_EQ(here.labels, std::vector<std::string>{"all 0"});
    EXPECT_TRUE(Notes().empty());
}

// Follows one list through four states: V(3) toggled on and off with Shift, V(3) added beside a
// waveform, a plain probe that swaps V(3) for V(13) but spares the waveform, and the same swap
// with AutoRefresh on.
TEST_F(Probing, ShiftTogglesAndAPlainProbeKeepsOnlyLoadedWaveforms)
{
    here.wireNode = 3;
    ShiftDown = 1;
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(Probe(), 0);
    EXPECT_TRUE(Traces().empty()) << "the second Shift probe took it away";
    EXPECT_EQ(here.labels, (std::vector<std::string>{"all 0", "erase V(3) 0", "all 0"}));

    // Zeroed memory leaves next null, so this hand-made waveform is the whole list.
    PlotTrace* wave = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
    std::strcpy(wave->name, "*V(3)");
    PlotWindows[0].traces = wave;
    // Shift is still down, so V(3) joins the waveform instead of replacing anything.
    EXPECT_EQ(Probe(), 1);
    here.wireNode = 13;
    ShiftDown = 0;
    here.labels.clear();
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(Traces(), (std::vector<std::string>{"V(13)", "*V(3)"}));
    // The old label goes before the new set is drawn; the waveform has no erase entry because it
    // stays.
    EXPECT_EQ(here.labels, (std::vector<std::string>{"erase V(3) 0", "all 0"}));
    AutoRefresh = 1;
    here.labels.clear();
    here.wireNode = 3;
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(here.labels, std::vector<std::string>{"erase V(13) 0"})
        << "with AutoRefresh the circuit is repainted instead of the labels drawn";
    EXPECT_EQ(host.CallsStartingWith("repaint circuit").size(), 1u);
}

TEST_F(Probing, APinGivesItsDevicesCurrentThere)
{
    // Pin 2 of a Q device maps to @q1[ib] and pin 1 to @q1[ic]; the designation is upper case
    // while the vector name is lower case.
    here.pinDevice = Device(219, 'Q', "Q1");
    here.pin = 2;
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(Traces(), std::vector<std::string>{"@q1[ib]"});
    EXPECT_EQ(PlotWindows[0].traces->probePoint.x, 200) << "at the pin's end";
    // Shift is up, so a successful probe would have replaced the trace. The old one must survive,
    // which means the data has to be found before anything is cleared.
    here.pin = 1;  // @q1[ic] is not in the plot
    EXPECT_EQ(Probe(), 0);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_NE(Notes()[0].text.find("No CURRENT data"), std::string::npos) << Notes()[0].text;
    EXPECT_EQ(Traces(), std::vector<std::string>{"@q1[ib]"}) << "a pin without data changes nothing";
}

TEST_F(Probing, ADeviceBodyGivesItsPowerAndNothingUnderThePointBeeps)
{
    here.body = Device(219, 'R', "R1");
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(Traces(), std::vector<std::string>{"@r1[p]"});
    here.body = Device(219, 'C', "C1");
    EXPECT_EQ(Probe(), 0);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_NE(Notes()[0].text.find("No POWER data"), std::string::npos) << Notes()[0].text;
    // With no wire, pin, body or test point the answer is a beep alone, so the note count stays at
    // the one C1 caused.
    here.body = nullptr;
    EXPECT_EQ(Probe(), 0);
    EXPECT_EQ(seam->CallsOf(SeamCall::kBeep).size(), 1u);
    EXPECT_EQ(Notes().size(), 1u) << "nothing there: no note";
}

// Everything but a wire lies under the point at first. Without the test point the pin would be a
// candidate, giving @q1[ib]; with it the pin is passed over, and a wire, once present, wins over
// the body.
TEST_F(Probing, ATestPointProbesTheWireOrDeviceUnderIt)
{
    here.testPoint = Device(kKindTestPoint, 'X', "TP1");
    here.body = Device(219, 'R', "R1");
    here.pinDevice = Device(219, 'Q', "Q1");
    here.pin = 2;
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(Traces(), std::vector<std::string>{"@r1[p]"}) << "the device, never the pin";
    here.wireNode = 3;
    EXPECT_EQ(Probe(), 1);
    EXPECT_EQ(Traces(), std::vector<std::string>{"V(3)"});
    here.wireNode = 0;
    // Neither wire nor power data is left, and the pin that does have data is still not used as a
    // fallback. The note is the general one, not the one about POWER.
    here.body = Device(219, 'C', "C1");
    EXPECT_EQ(Probe(), 0);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_NE(Notes()[0].text.find("No plot data"), std::string::npos) << Notes()[0].text;
}

TEST_F(Probing, RefOnAVoltageAndOffOnTheGround)
{
    here.wireNode = 3;
    // Zero is the success value here: the Ref is set in the window and no trace is added.
    EXPECT_EQ(Probe(1), 0);
    ASSERT_NE(PlotWindows[0].refVector, nullptr);
    EXPECT_STREQ(PlotWindows[0].refVector->name, "V(3)");
    EXPECT_EQ(PlotWindows[0].refPoint.x, 150);
    EXPECT_EQ(here.labels, std::vector<std::string>{"draw Ref 0"});
    EXPECT_TRUE(Traces().empty());
    // The plot has no V(7), so this shows that the ground check comes before the complaint about
    // missing data.
    here.wireNode = 7;
    GroundNode = 7;
    here.labels.clear();
    EXPECT_EQ(Probe(1), 0);
    EXPECT_EQ(PlotWindows[0].refVector, nullptr);
    EXPECT_EQ(here.labels, std::vector<std::string>{"erase Ref 0"});
    EXPECT_TRUE(Notes().empty()) << "the ground has no data but clears the Ref";
    // A current is no Ref: a beep and none.
    here.wireNode = 0;
    here.pinDevice = Device(219, 'Q', "Q1");
    here.pin = 2;
    EXPECT_EQ(Probe(1), 0);
    EXPECT_EQ(PlotWindows[0].refVector, nullptr);
    EXPECT_EQ(seam->CallsOf(SeamCall::kBeep).size(), 1u);
}

// Shift stays down so that four probes pile up: V(3), V(13), @q1[ib], then @r1[p] at the head.
TEST_F(Probing, LegendNamesAreLettersNewestFirstUnlessVariableNamesAreShown)
{
    ShiftDown = 1;
    for (int node : {3, 13}) {
        here.wireNode = node;
        ASSERT_EQ(Probe(), 1);
    }
    here.wireNode = 0;
    here.pinDevice = Device(219, 'Q', "Q1");
    here.pin = 2;
    ASSERT_EQ(Probe(), 1);
    here.pinDevice = nullptr;
    here.body = Device(219, 'R', "R1");
    ASSERT_EQ(Probe(), 1);
    PlotTrace* wave = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
    std::strcpy(wave->name, "*V(3)");
    // Put in front of the probed traces, so the waveform holds the first place in the list.
    wave->next = PlotWindows[0].traces;
    PlotWindows[0].traces = wave;
    auto legend = [] {
        std::vector<std::string> names;
        for (const PlotTrace* t = PlotWindows[0].traces; t; t = t->next) {
            char name[kTraceNameSize + 1];
            TraceDisplayName(PlotWindows[0], *t, name, sizeof name);
            names.push_back(name);
        }
        return names;
    };
    DisplayVariableNames = 0;
    // The letter is the trace's place in the list, and the waveform uses up A without showing it:
    // @r1[p] is second and gets B, and V(3), the oldest, is fifth and gets E.
    EXPECT_EQ(legend(), (std::vector<std::string>{"*V(3)", "B", "C", "D", "E"})) << "a waveform keeps its name";
    DisplayVariableNames = 1;
    // Variable names are shown without their leading @.
    EXPECT_EQ(legend(), (std::vector<std::string>{"*V(3)", "r1[p]", "q1[ib]", "V(13)", "V(3)"}));
    // TearDown doesn't reset this global, so it is put back here for the tests that follow.
    DisplayVariableNames = 0;
}

// The draw hook works out a display name for each erased trace, which walks the list from its
// head. Unlinking or freeing a trace before the last erase call would break that walk.
TEST_F(Probing, ReplacedTracesLoseTheirLabelsWhileTheirListIsWhole)
{
    ShiftDown = 1;
    for (int node : {3, 13}) {
        here.wireNode = node;
        ASSERT_EQ(Probe(), 1);
    }
    ShiftDown = 0;
    here.labels.clear();
    // Node 13 is still under the point, so V(13) is both erased as an old trace and added again as
    // the new one.
    ASSERT_EQ(Probe(), 1);
    EXPECT_EQ(here.labels, (std::vector<std::string>{"erase V(13) 0", "erase V(3) 0", "all 0"}));
}

TEST_F(Probing, NamesBeginningWithANameOrItsOutputForm)
{
    AppendReal(plot, "@q1[ibe]", kTypeCurrent, {1, 2, 3});
    AppendReal(plot, "Q1(IB)", kTypeCurrent, {1, 2, 3});
    AppendReal(plot, "*@q1[ib]", kTypeCurrent, {1, 2, 3});
    AppendReal(plot, "q1(ib)2", kTypeCurrent, {1, 2, 3});
    // The name and its output form q1(ib) both count as beginnings, without regard to case.
    // @q1[ibe] fails because the closing bracket is part of the name, and *@q1[ib] because it
    // begins with a star.
    EXPECT_EQ(VectorsBeginningWith(plot, "@q1[ib]"), (std::vector<std::string>{"@q1[ib]", "Q1(IB)", "q1(ib)2"}));
    // An empty name would be a beginning of everything, so it has to be answered with nothing.
    EXPECT_TRUE(VectorsBeginningWith(plot, "").empty());
    EXPECT_EQ(VectorsOfNode(plot, 0), std::vector<std::string>{"V(0)"});
}

}  // namespace
