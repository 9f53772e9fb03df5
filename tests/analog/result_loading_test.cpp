// Loading a run's results into the plot windows, from raw files written
// beside the circuit: the Value Window, the kinds and axes of the windows,
// the reader's log box, the six-window table and the plots without data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/plot_windows.h"
#include "analog/result_loading.h"
#include "analog/result_records.h"
#include "model/circuit_settings.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "tests/analog/plot_fixture.h"
#include "tests/analog/raw_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Each test writes RUN.RAW from small text plots, calls LoadAnalogResults and then reads the
// window table, the calls the plot host recorded and the message boxes the scripted seam caught.
// The fixture sets up an open circuit with one wire and the transient analysis chosen; tests
// change these settings before loading. Windows come out in the reverse of the order in the file,
// which the expected name lists rely on.
const std::string kTranLines = "\t0\ttime\ttime\n\t1\t2\tvoltage\n";

// Two variables at three points: time 0, 1 ms and 2 ms with 0.25, 0.5 and 0.75 on net 2. The first
// voltage is not zero, so a value taken from the first point can be told from cleared memory.
std::string TranPlot(const char* name = "Transient Analysis")
{
    return RawHeader(name, "real", 2, 3, kTranLines) + "Values:\n0\t0\n\t0.25\n1\t1e-3\n\t0.5\n2\t2e-3\n\t0.75\n";
}

std::string OpPlot()
{
    return RawHeader("Operating Point", "real", 2, 1, "\t0\t1\tvoltage\n\t1\t2\tvoltage\n") + "Values:\n0\t5\n\t2.5\n";
}

// Complex values are written as a pair joined by a comma. The sweep runs from 1 to 1000, and the
// grid=3 on the frequency line is what the axis test looks for.
std::string AcPlot()
{
    return RawHeader("AC Analysis", "complex", 2, 2, "\t0\tfrequency\tfrequency grid=3\n\t1\t2\tvoltage\n") +
           "Values:\n0\t1,0\n\t1,0\n1\t1000,0\n\t0.5,-0.5\n";
}

std::string DcPlot()
{
    return RawHeader("DC transfer characteristic", "real", 2, 2, "\t0\tv-sweep\tvoltage\n\t1\t2\tvoltage\n") +
           "Values:\n0\t0\n\t0\n1\t1\n\t0.5\n";
}

// Holds the seam and the recording plot host for one test. The window table, the circuit lists and
// the settings are globals, so SetUp and TearDown both put them back.
class ResultLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test's folder lies below the folder the tests started in.
        static const std::filesystem::path home = std::filesystem::current_path();
        std::filesystem::current_path(home);
        dir = EnterScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        AddWire();
        CircuitWindowOpen = 1;
        // A relative path: the loader then looks for RUN.RAW in the current folder, the one
        // EnterScratchDir made and WriteRaw writes to.
        CopyString(CircuitFileRecord.path, "RUN.CKT");
        AnalysisSettings = AnalysisSettingsRecord{};
        AnalysisSettings.Analyses = kAnalysisTran;
        ForgetPlotWindows();
        host.Install();
    }
    void TearDown() override
    {
        // The windows are dropped while the recorder is still installed, and the default host is
        // put back before the recorder, a member of this fixture, is destroyed. Otherwise the
        // global host would outlive its object.
        ForgetPlotWindows();
        InstallDefaultPlotHost();
        FreeCircuitLists();
        CircuitWindowOpen = 0;
    }

    void AddWire()
    {
        WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
        // The new wire takes over the head's old successor before the head points at it; the other
        // way round the rest of the list would be lost. FreeCircuitLists releases it in TearDown.
        w->Next = WLHead->Next;
        WLHead->Next = w;
    }

    void WriteRaw(const std::string& bytes) { WriteBytes(ScratchPath(dir, "RUN.RAW"), bytes); }

    // Walks the table in slot order and skips slots without a window. A window lacking a plot or a
    // name gives "?", so a comparison fails instead of reading through null.
    std::vector<std::string> SlotNames() const
    {
        std::vector<std::string> names;
        for (const PlotWindow& w : PlotWindows)
            if (w.window) names.push_back(w.plot && w.plot->name ? w.plot->name : "?");
        return names;
    }

    std::vector<SeamCall> Boxes() const { return seam->CallsOf(SeamCall::kMessageBox); }

    std::string dir;
    ScriptedSeam* seam = nullptr;
    PlotHostRecorder host;
};

TEST_F(ResultLoading, OperatingPointBecomesTheValueWindow)
{
    // The operating point is chosen here, and that is what turns its plot into the Value Window;
    // it stands last in the file and so gets slot 0.
    AnalysisSettings.Analyses = kAnalysisOp | kAnalysisTran;
    WriteRaw(TranPlot() + OpPlot());
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Value Window", "Transient Analysis"}));
    EXPECT_EQ(PlotWindows[0].flags, kPlotLoadFlags | kPlotValueWindow);
    EXPECT_EQ(PlotWindows[1].flags & kPlotKindMask, kPlotTransient);
    EXPECT_EQ(host.CallsStartingWith("tile").size(), 1u);
    EXPECT_EQ(host.CallsStartingWith("tool"), (std::vector<std::string>{"tool 4065"}));
}

TEST_F(ResultLoading, ATransientAloneGivesAValueWindowOfItsFirstPoint)
{
    // The operating point is asked for but the file has only a transient, so the loader has to
    // make the Value Window itself. Net "2" becomes "V(2)" with one point, 0.25, the first of the
    // three in TranPlot.
    AnalysisSettings.Analyses = kAnalysisOp | kAnalysisTran;
    WriteRaw(TranPlot());
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    ASSERT_EQ(SlotNames(), (std::vector<std::string>{"Value Window", "Transient Analysis"}));
    const ResultPlot* value = PlotWindows[0].plot;
    ASSERT_NE(value->vectors, nullptr);
    EXPECT_STREQ(value->vectors->name, "time");
    const ResultVector* v2 = value->vectors->next;
    ASSERT_NE(v2, nullptr);
    EXPECT_STREQ(v2->name, "V(2)");
    EXPECT_EQ(v2->type, kTypeVoltage);
    ASSERT_EQ(v2->length, 1);
    EXPECT_DOUBLE_EQ(v2->realData[0], 0.25);
    // The scale must be the new plot's own time vector, not the one belonging to the transient
    // plot.
    EXPECT_EQ(value->scale, value->vectors);
}

TEST_F(ResultLoading, WithoutTheOperatingPointItsPlotKeepsItsNameAndKind)
{
    // The same file as in the first test, but with the fixture's settings, which leave the
    // operating point out: the plot is neither renamed nor given the Value Window flag.
    WriteRaw(TranPlot() + OpPlot());
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Operating Point", "Transient Analysis"}));
    EXPECT_EQ(PlotWindows[0].flags, kPlotLoadFlags);
}

TEST_F(ResultLoading, KindsAxesAndTheDcName)
{
    // AC is written first and DC second, so DC lands in slot 0 and AC in slot 1. The file's "DC
    // transfer characteristic" shows up as "DC Analysis".
    WriteRaw(AcPlot() + DcPlot());
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"DC Analysis", "AC Analysis"}));
    EXPECT_EQ(PlotWindows[0].flags & kPlotKindMask, kPlotDcAnalysis);
    EXPECT_EQ(PlotWindows[1].flags & kPlotKindMask, kPlotAcAnalysis);
    EXPECT_EQ(PlotWindows[0].displayFlags, 0u);
    EXPECT_EQ(PlotWindows[1].displayFlags, kDisplayLogX) << "the frequency vector carries grid 3";
    // The cursors start at the edges of the plot with the range's values.
    const PlotWindow& ac = PlotWindows[1];
    // Cursor A starts at the right edge and B at the left, so A reads the top of the range and B
    // reads 1.0, the first frequency in AcPlot.
    EXPECT_EQ(ac.cursorA.x, ac.plotRight);
    EXPECT_EQ(ac.cursorB.x, ac.plotLeft);
    EXPECT_EQ(ac.cursorD.y, ac.plotBottom);
    EXPECT_EQ(ac.valueA, ac.xMax);
    EXPECT_EQ(ac.valueB, 1.0);
    EXPECT_EQ(ac.spanX, ac.xMax - ac.xMin);
    EXPECT_EQ(ac.scaleMode, kScaleAuto);
    EXPECT_EQ(CurrentPlotWindow, 1);
}

TEST_F(ResultLoading, AFileEndingInAnErrorShowsTheLogAndIsDeleted)
{
    // A complete plot followed by a header with no variables: the good plot is not kept either,
    // and the load gives 0.
    WriteRaw(TranPlot() + "Title: broken\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 0\n");
    // The address of dir only serves as an owner that is not null, which makes the loader show its
    // log.
    EXPECT_EQ(LoadAnalogResults(&dir), 0);
    EXPECT_TRUE(SlotNames().empty());
    const std::vector<SeamCall> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].titleWasNull);
    EXPECT_NE(boxes[0].text.find("No variables"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(FileReadable("RUN.RAW"));
    const std::vector<SeamCall> captions = seam->CallsOf(SeamCall::kCaption);
    ASSERT_FALSE(captions.empty());
    // Only the last caption counts: whatever was set during the load, the program's name has to be
    // back at the end.
    EXPECT_EQ(captions.back().text, "FerrousQuill");
}

TEST_F(ResultLoading, TheLogBoxShowsAtMost511Bytes)
{
    // The name alone has 700 bytes, so a log quoting the line outgrows the box. The check on
    // log.size() makes sure that the cut is really put to the test.
    const std::string badLine = "\t1\t" + std::string(700, 'x') + "\n";
    WriteRaw(RawHeader("Transient Analysis", "real", 2, 3, "\t0\ttime\ttime\n" + badLine) + "Values:\n");
    EXPECT_EQ(LoadAnalogResults(&dir), 0);
    std::string log;
    ASSERT_EQ(LoadWholeFile("raw.txt", &log, kFileModeRead), kFileOk);
    ASSERT_GT(log.size(), 511u);
    const std::vector<SeamCall> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, log.substr(0, 511));
    // Without an owner the log is written, not shown.
    seam->calls.clear();
    // Written again because a failed load can delete the raw file.
    WriteRaw(RawHeader("Transient Analysis", "real", 2, 3, "\t0\ttime\ttime\n" + badLine) + "Values:\n");
    EXPECT_EQ(LoadAnalogResults(nullptr), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ResultLoading, EightPlotsFillTheSixSlotsAndTheLogSaysWhatWasLeft)
{
    std::string file;
    // Plots 0 to 7 are listed from 7 down, so the six slots take 7 to 2, while 0 and 1 are left
    // over: the "2 more plots" of the log. The load still counts as a success.
    for (int i = 0; i < 8; ++i) file += TranPlot(("Plot " + std::to_string(i)).c_str());
    WriteRaw(file);
    ASSERT_EQ(LoadAnalogResults(&dir), 1);
    // The list is the file's last plot first.
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Plot 7", "Plot 6", "Plot 5", "Plot 4", "Plot 3", "Plot 2"}));
    int plots = 0;
    // The plots without a slot must be gone from the global list too, not just from the windows.
    for (const ResultPlot* p = ResultPlots; p; p = p->next) ++plots;
    EXPECT_EQ(plots, 6);
    const std::vector<SeamCall> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("2 more plots"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(PlotWindowCount, 6);
}

TEST_F(ResultLoading, AWindowThatCannotBeMadeIsToldOnceAndTheRestGoesOn)
{
    // Both creations fail. Two "create" calls against one box show that the loader goes on to the
    // second plot without repeating the message, which comes even without an owner.
    host.failCreate = true;
    WriteRaw(TranPlot() + AcPlot());
    EXPECT_EQ(LoadAnalogResults(nullptr), 0);
    const std::vector<SeamCall> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't Create Plot Windows");
    EXPECT_EQ(host.CallsStartingWith("create").size(), 2u);
}

TEST_F(ResultLoading, NoCircuitLoadsNothing)
{
    WriteRaw(TranPlot());
    // The raw file is there, so only the closed circuit window can stop the load. It has to stop
    // before any host call and leave the file alone.
    CircuitWindowOpen = 0;
    EXPECT_EQ(LoadAnalogResults(nullptr), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(FileReadable("RUN.RAW"));
}

}  // namespace
