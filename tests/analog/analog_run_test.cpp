// Run in analog mode and ZEPHRAN's completions, through the scripted seam
// with a stand-in for the plot windows: what Run starts, shows, hides or
// reloads, what each completion loads, asks or deletes, that a completion
// of another run does nothing, how a failed start is told, the script's
// road, the side file of the test points and the settings that come back
// with the results.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analog/plot_windows.h"
#include "analog/simulator_run.h"
#include "digital/digital_state.h"
#include "model/net_numbering.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/shell_state.h"
#include "tests/analog/plot_fixture.h"
#include "tests/analog/raw_fixtures.h"
#include "tests/analog/shipped_circuit.h"

namespace {

// An RC filter (source, 1k resistor, 1u capacitor, ground) in analog mode with no run behind it.
// Plot window calls are recorded by host, and simulator starts, messages and captions by seam, so
// the tests check what was asked for without a simulator or real windows.
class AnalogRun : public ShippedCircuit {
protected:
    void SetUp() override
    {
        ShippedCircuit::SetUp();
        ForgetPlotWindows();
        host.Install();
        AnalogMode = 1;
        CircuitWindowOpen = 1;
        SimRunning = PlotWindowsShown = 0;
        ModifiedCount = ResultsBaseCount = ResultsModifiedCount = 0;
        ChangedSinceRun = 0;
        PromptToSave = 0;
        NetlistWritten = 0;
        SimCompletionId = 0;
        WindowsPlatform = 2;
        CopyString(ProgramFolder, "C:\\FQ\\");
        // The values matter to WriteResults, whose voltages follow this filter's time constant.
        source = Place("V Source", "1");
        resistor = Place("Resistor", "1k");
        capacitor = Place("Capacitor", "1u");
        ground = Place("Ground");
        Wire(source, 1, resistor, 1, 0, 0, 10, 0);
        // Kept for the saved trace test, which probes this wire at (30, 0), between its ends at
        // (20, 0) and (40, 0).
        capacitorWire = Wire(resistor, 2, capacitor, 1, 20, 0, 40, 0);
        Wire(capacitor, 2, ground, 1, 50, 0, 60, 0);
        Wire(source, 2, ground, 1, 0, 10, 60, 10);
        // Node() takes the capacitor's node from its State, so the nets are numbered before a test
        // writes results or compares trace names.
        UpdateNodeNumbers();
        // Drops what building the circuit recorded; the tests then count only their own calls.
        ClearSeamCalls();
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so plot windows, run state, host and mode are put
        // back before the base class clears the circuit.
        ForgetPlotWindows();
        ForgetSimulatorRun();
        InstallDefaultPlotHost();
        AnalogMode = 0;
        CircuitWindowOpen = 0;
        SimRunning = PlotWindowsShown = 0;
        ProgramFolder[0] = '\0';
        ShippedCircuit::TearDown();
    }

    void Run() { RunSimulationCommand(&frame, IDM_RUN_SIMULATION); }

    // The node number as text, used both in the raw file's variable name and in the trace name
    // V(node) expected from it.
    std::string Node() const { return std::to_string(capacitor->State[1]); }

    // ZEPHRAN's results: the capacitor's voltage over 3 points, and the
    // error file's text when there is one.
    void WriteResults(const std::string& errors = "")
    {
        // Two variables and three points, each point being its index, the time and the voltage.
        // With 1k and 1u the time constant is 1 ms, so a unit step gives 1 - 1/e = 0.632 at 1 ms
        // and 0.993 at 5 ms.
        WriteBytes(ScratchPath(dir, "rc filter.RAW"),
                   RawHeader("Transient Analysis", "real", 2, 3, "\t0\ttime\ttime\n\t1\t" + Node() + "\tvoltage\n") +
                       "Values:\n0\t0\n\t0\n1\t1e-3\n\t0.632\n2\t5e-3\n\t0.993\n");
        if (!errors.empty()) WriteBytes(ScratchPath(dir, "rc filter.ERR"), errors);
    }

    // A completion as the frame receives it; the tag of the last start
    // unless another is given.
    void Complete(int id, long tag = -1)
    {
        // A negative tag means the last start's; 0 is passed on as it is, so a test can send a
        // completion that carries no run's tag.
        SimCompletionTag = tag < 0 ? seam->lastRunTag : tag;
        switch (id) {
        case IDM_SIM_NO_RESULTS: SimulatorNoResultsCommand(&frame, id); break;
        case IDM_SIM_RESULTS: SimulatorResultsCommand(&frame, id); break;
        default: SimulatorErrorReportCommand(&frame, id); break;
        }
    }

    // With no raw file on disk the next Run has to start the simulator instead of loading old
    // results.
    void RemoveResults() { FileDelete(ScratchPath(dir, "rc filter.RAW").c_str()); }

    size_t Starts() const { return seam->CallsOf(SeamCall::kStartSimulator).size(); }
    bool Exists(const char* name) const { return FileReadable(ScratchPath(dir, name).c_str()); }

    PlotHostRecorder host;
    WireList* capacitorWire = nullptr;
};

TEST_F(AnalogRun, RunWritesTheNetlistStartsZephranAndReturns)
{
    Run();
    const std::vector<SeamCall> starts = seam->CallsOf(SeamCall::kStartSimulator);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].text, "\"C:\\FQ\\ZEPHRAN\" rc filter.NET rc filter.RAW");
    EXPECT_EQ(starts[0].style, 1u) << "SW_SHOWNORMAL";
    EXPECT_EQ(starts[0].owner, &frame);
    // A non-zero tag marks a run that is awaited; after a failed start SimRunTag is 0.
    EXPECT_NE(seam->lastRunTag, 0);
    EXPECT_TRUE(Exists("rc filter.NET"));
    // -1 is what a successful start leaves here; the test of failing starts checks that they do
    // not.
    EXPECT_EQ(ChangedSinceRun, -1);
    EXPECT_EQ(NetlistWritten, 1);
    // Run returns without waiting. In analog mode SimRunning becomes 1 only when results are
    // shown, here after a completion.
    EXPECT_EQ(SimRunning, 0);
    EXPECT_TRUE(Messages().empty()) << Messages()[0].text;
    const std::vector<SeamCall> captions = seam->CallsOf(SeamCall::kCaption);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back().text, "Generating analog simulation data...");
}

// Run acts as a switch once results are loaded: the first call simulates, the second hides the
// plot windows and the third shows the same ones, with no start, no netlist and no window created.
TEST_F(AnalogRun, ASecondRunHidesTheResultsAndAThirdShowsThemWithoutSimulating)
{
    Run();
    WriteResults();
    Complete(IDM_SIM_RESULTS);
    ASSERT_EQ(PlotWindowsShown, 1);
    ASSERT_EQ(SimRunning, 1);
    ASSERT_EQ(CountPlotWindows(), 1);
    EXPECT_FALSE(Exists("rc filter.NET")) << "the completion deletes the netlist it wrote";
    EXPECT_EQ(host.CallsStartingWith("show"), (std::vector<std::string>{"show 0 1"}));

    host.calls.clear();
    Run();
    EXPECT_EQ(PlotWindowsShown, 0);
    EXPECT_EQ(SimRunning, 0);
    EXPECT_EQ(host.CallsStartingWith("show"), (std::vector<std::string>{"show 0 0"}));

    host.calls.clear();
    // Forgets the first Run's start, so that Starts() below counts the third Run alone.
    ClearSeamCalls();
    Run();
    EXPECT_EQ(PlotWindowsShown, 1);
    EXPECT_EQ(SimRunning, 1);
    EXPECT_EQ(host.CallsStartingWith("show"), (std::vector<std::string>{"show 0 1"}));
    EXPECT_EQ(Starts(), 0u);
    EXPECT_FALSE(Exists("rc filter.NET"));
    EXPECT_TRUE(host.CallsStartingWith("create").empty());
}

// No error file stands beside the raw file, so Run takes the results as they are and goes straight
// to the shown state, without a completion.
TEST_F(AnalogRun, ACleanRawFileOnDiskLoadsWithoutSimulating)
{
    WriteResults();
    Run();
    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(PlotWindowsShown, 1);
    EXPECT_EQ(SimRunning, 1);
    EXPECT_EQ(CountPlotWindows(), 1);
}

TEST_F(AnalogRun, WarningsOnDiskAskWhetherToSimulateAgain)
{
    WriteResults("Warning: timestep too small\n");
    // Answers are scripted before the Run that asks, because the message box is answered while the
    // command is still running.
    seam->messageAnswers = {kUiIdNo};
    Run();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "WARNING");
    EXPECT_EQ(Messages()[0].text, "One or more warnings occured\rduring simulation.  Do you\rwant to run the simulation?");
    EXPECT_EQ(Starts(), 0u);
    EXPECT_EQ(PlotWindowsShown, 1) << "No loads the old results";

    Run();  // hides them
    // With the windows forgotten and both flags at 0, Run looks at the files again; otherwise it
    // would just show the hidden windows and never ask.
    ForgetPlotWindows();
    SimRunning = PlotWindowsShown = 0;
    // The same files as before, so only the answer Yes can account for the start.
    WriteResults("Warning: timestep too small\n");
    ClearSeamCalls();
    seam->messageAnswers = {kUiIdYes};
    Run();
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(AnalogRun, AnErrorInTheMessagesDeletesTheRawFileAndLoadsNothing)
{
    Run();
    // Written after Run, as the simulator would do; a raw file present earlier would have been
    // examined by Run itself.
    WriteResults("Error: singular matrix\n");
    // No declines viewing the messages; the raw file is deleted all the same.
    seam->messageAnswers = {kUiIdNo};
    Complete(IDM_SIM_RESULTS);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "One or more errors occured\rduring simulation.  Do you\rwant to view the messages?");
    EXPECT_FALSE(Exists("rc filter.RAW"));
    EXPECT_EQ(CountPlotWindows(), 0);
    EXPECT_EQ(SimRunning, 0);
    // The completion belonged to the current run, so it is recorded even though nothing was
    // loaded.
    EXPECT_EQ(SimCompletionId, IDM_SIM_RESULTS);
    EXPECT_EQ(seam->CallsOf(SeamCall::kCaption).back().text, "FerrousQuill");
}

TEST_F(AnalogRun, ACompletionOfAnotherRunDoesNothing)
{
    Run();
    const long tag = seam->lastRunTag;
    // Results are on disk, so a completion wrongly accepted would show up as a plot window or a
    // missing file.
    WriteResults();
    Complete(IDM_SIM_RESULTS, tag + 1);
    // 0 is the value SimRunTag has when no run is awaited, and it must not match a running one
    // either.
    Complete(IDM_SIM_ERROR_REPORT, 0);
    EXPECT_EQ(CountPlotWindows(), 0);
    EXPECT_EQ(SimCompletionId, 0);
    EXPECT_TRUE(Exists("rc filter.RAW"));
    EXPECT_TRUE(Exists("rc filter.NET"));
    EXPECT_TRUE(Messages().empty());

    // A newer run makes the older one's completion stale.
    RemoveResults();
    // Needs the raw file gone: this Run then starts the simulator and gets a new tag instead of
    // loading.
    Run();
    ASSERT_NE(seam->lastRunTag, tag);
    Complete(IDM_SIM_RESULTS, tag);
    EXPECT_EQ(CountPlotWindows(), 0);

    // A circuit renamed meanwhile is no longer the one that ran.
    CopyString(CircuitFileRecord.path, "other.CKT");
    // Carries the current tag, so the changed circuit path is the only ground for refusing it.
    Complete(IDM_SIM_RESULTS);
    EXPECT_EQ(CountPlotWindows(), 0);
    EXPECT_EQ(SimCompletionId, 0);

    // And each run is completed once.
    CopyString(CircuitFileRecord.path, kCircuitName);
    RemoveResults();
    Run();
    WriteResults();
    Complete(IDM_SIM_RESULTS);
    EXPECT_EQ(CountPlotWindows(), 1);
    // The same tag a second time: the id recorded stays that of the results, which shows that this
    // completion was ignored.
    Complete(IDM_SIM_NO_RESULTS);
    EXPECT_EQ(SimCompletionId, IDM_SIM_RESULTS);
}

// Codes 3 and 8 have texts of their own under a plain title. The other codes tried share one text
// and put the number in the title, as in "WINEXE ERROR 22".
TEST_F(AnalogRun, AStartThatFailsIsToldByItsCode)
{
    struct Case {
        unsigned code;
        const char* title;
        const char* body;
    } cases[] = {
        {3, "WINEXE ERROR", "Path was not found."},
        {8, "WINEXE ERROR", "Insufficient memory to start ZEPHRAN.EXE."},
        {1, "WINEXE ERROR 1", "Unable to run ZEPHRAN."},
        {2, "WINEXE ERROR 2", "Unable to run ZEPHRAN."},
        {7, "WINEXE ERROR 7", "Unable to run ZEPHRAN."},
        {22, "WINEXE ERROR 22", "Unable to run ZEPHRAN."},
    };
    for (const Case& c : cases) {
        ClearSeamCalls();
        seam->startResult = c.code;
        // Reset for each case, so a -1 afterwards could only come from this start.
        ChangedSinceRun = 0;
        Run();
        const std::vector<SeamCall> boxes = Messages();
        ASSERT_EQ(boxes.size(), 1u) << c.code;
        EXPECT_EQ(boxes[0].title, c.title) << c.code;
        EXPECT_EQ(boxes[0].text, c.body) << c.code;
        // The mask 0xF0 keeps the icon bits of the message box style and leaves out its buttons.
        EXPECT_EQ(boxes[0].style & 0xF0u, kUiIconExclamation);
        EXPECT_NE(ChangedSinceRun, -1);
        EXPECT_EQ(SimRunTag, 0);
        EXPECT_EQ(seam->CallsOf(SeamCall::kCaption).back().text, "FerrousQuill");
    }
}

// RunSimulatorAndWait pumps messages until its completion arrives, the simulator ends or a quit
// message comes. Only a results completion gives 1; an error report, no results or an end without
// completion gives -33.
TEST_F(AnalogRun, TheScriptsRoadWaitsForItsOwnCompletion)
{
    struct Case {
        int completion;  // 0: none before ZEPHRAN ends
        int result;
    } cases[] = {{IDM_SIM_RESULTS, 1}, {IDM_SIM_ERROR_REPORT, -33}, {IDM_SIM_NO_RESULTS, -33}, {0, -33}};
    for (const Case& c : cases) {
        // Results loaded by the case before must not carry over into this one.
        ForgetPlotWindows();
        SimRunning = PlotWindowsShown = 0;
        ClearSeamCalls();
        int pumped = 0;
        seam->simulatorRunning = true;
        seam->pump = [&]() {
            // Two idle calls come first, so the wait has to go on for a while. The third delivers
            // the case's completion, or for 0 lets the simulator end without one.
            if (++pumped == 3) {
                if (c.completion == IDM_SIM_RESULTS) WriteResults();
                if (c.completion) Complete(c.completion);
                else seam->simulatorRunning = false;
                return kUiPumped;
            }
            return kUiPumpIdle;
        };
        EXPECT_EQ(RunSimulatorAndWait("+fast"), c.result) << c.completion;
        const std::vector<SeamCall> starts = seam->CallsOf(SeamCall::kStartSimulator);
        ASSERT_EQ(starts.size(), 1u);
        // The argument "+fast" comes out as ":fast" behind the two file names; the program path
        // alone is quoted.
        EXPECT_EQ(starts[0].text, "\"C:\\FQ\\ZEPHRAN\" rc filter.NET rc filter.RAW :fast");
        EXPECT_EQ(NetlistWritten, 0);
        EXPECT_FALSE(Exists("rc filter.NET")) << "the script's road writes no netlist";
    }
    seam->pump = nullptr;
    seam->simulatorRunning = false;
    // A netlist of the script's own; a quit message ends the wait.
    seam->pump = [] { return kUiPumpQuit; };
    // An argument naming a netlist replaces the circuit's own .NET, while the raw file keeps the
    // circuit's name.
    EXPECT_EQ(RunSimulatorAndWait("C:\\nets\\mine.NET"), -33);
    EXPECT_EQ(seam->CallsOf(SeamCall::kStartSimulator).back().text,
              "\"C:\\FQ\\ZEPHRAN\" C:\\nets\\mine.NET rc filter.RAW");
    seam->pump = nullptr;
    seam->startResult = 3;
    // A failed start returns its code negated: 3 becomes -3.
    EXPECT_EQ(RunSimulatorAndWait(""), -3);
    AnalogMode = 0;
    // startResult is still 3, so -1 instead of -3 shows that the mode is checked before anything
    // is started.
    EXPECT_EQ(RunSimulatorAndWait(""), -1);
}

TEST_F(AnalogRun, TheSideFileUpdatesTheTestPointOfItsKey)
{
    ObjList* point = Place("Test Point", "A", "vmax 0 0 0\r\nvmin 0 0 0");
    ASSERT_NE(point, nullptr);
    // Guards the write to State[10] below, which needs at least 11 words of state.
    ASSERT_GT(HeldStateWords(point), 10);
    point->State[10] = 1;
    // The key is the last word of a line. The vmin line has A, the test point's label, and
    // replaces its numbers; the vmax line has B and must change nothing.
    WriteBytes(ScratchPath(dir, "rc filter.$$$"), "vmin 1.5 2.5 3.5 A\r\nvmax 9 9 9 B\r\n");
    ApplySimulatorSideFile();
    const std::string spice = DeviceText(point, point->SpiceDataText);
    EXPECT_NE(spice.find("vmin 1.5 2.5 3.5"), std::string::npos) << spice;
    EXPECT_NE(spice.find("vmax 0 0 0"), std::string::npos) << "key B matches no test point";
    // The file is used once and removed, so a later run cannot apply old values.
    EXPECT_FALSE(Exists("rc filter.$$$"));
}

TEST_F(AnalogRun, DevicesTheModeCannotSimulateAreAskedAboutInBothModes)
{
    // The supply is digital only in the library.
    ObjList* digitalOnly = Place("Logic Switch");
    ASSERT_NE(digitalOnly, nullptr);
    // Makes sure the device lacks the analog flag, without which this Run would have nothing to
    // ask about.
    ASSERT_FALSE(digitalOnly->Flags & kFlagAnalog);
    seam->messageAnswers = {kUiIdNo};
    Run();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "NOTE");
    EXPECT_EQ(Starts(), 0u);

    AnalogMode = 0;
    // Set so that the check after this Run can see it cleared; the digital run starts once Yes is
    // answered.
    ShiftDown = 1;
    ClearSeamCalls();
    seam->messageAnswers = {kUiIdYes};
    Run();
    EXPECT_EQ(Messages().size(), 1u) << "the resistor and the capacitor have no logic";
    EXPECT_EQ(SimRunning, 1);
    EXPECT_EQ(ShiftDown, 0);
    SimRunning = 0;
}

// A saved trace is matched to the circuit by its probe point. Both traces name the same wire, but
// only the first has its point on it, so only that one may return.
TEST_F(AnalogRun, TheSavedTracesComeBackOnTheirWiresAndAGoneWireIsDropped)
{
    SavedPlotWindows[0].window = PlotWindowFromNumber(1);
    SavedPlotWindows[0].flags = kPlotLoadFlags | kPlotTransient;
    // calloc clears the fields not set here, so the list ends after the second trace.
    SavedTrace* kept = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
    kept->probePoint = PlotPoint{30, 0};
    kept->wire = capacitorWire;
    kept->part = 1;
    kept->userColour = 15;
    SavedTrace* gone = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
    // 300 units below the wire, where the circuit has nothing.
    gone->probePoint = PlotPoint{30, 300};
    gone->wire = capacitorWire;
    gone->part = 1;
    kept->next = gone;
    SavedPlotWindows[0].savedTraces = kept;

    Run();
    WriteResults();
    Complete(IDM_SIM_RESULTS);
    const PlotWindow& w = PlotWindows[0];
    ASSERT_NE(w.traces, nullptr);
    EXPECT_EQ(std::string(w.traces->name), "V(" + Node() + ")");
    EXPECT_EQ(w.traces->next, nullptr);
    // The saved user colour 15 also becomes the drawing colour of the new trace.
    EXPECT_EQ(w.traces->colour, 15u);
    EXPECT_EQ(w.traces->userColour, 15u);
    ASSERT_NE(SavedPlotWindows[0].savedTraces, nullptr);
    EXPECT_EQ(SavedPlotWindows[0].savedTraces->next, nullptr) << "the trace whose wire is not there any more";
    // With the traces restored, the window must not be waiting for them any longer.
    EXPECT_FALSE(SavedPlotWindows[0].flags & kPlotRestorePending);
    EXPECT_EQ(CurrentPlotWindow, 0);

    // The next Run keeps the trace, by the wire it probes.
    Run();
    Run();
    ASSERT_NE(SavedPlotWindows[0].savedTraces, nullptr);
    EXPECT_EQ(SavedPlotWindows[0].savedTraces->wire, capacitorWire);
    EXPECT_EQ(SavedPlotWindows[0].savedTraces->userColour, 15u);
}

}  // namespace
