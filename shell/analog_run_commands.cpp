// The analog side of the simulation commands: Run in analog mode (show the
// results that are still valid, reload them from disk, or write the
// netlist and start ZEPHRAN, which runs on its own while the program goes
// on), ZEPHRAN's four completion commands, Waveforms, and tiling and
// cascading the windows.
#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/netlist_writer.h"
#include "analog/plot_host.h"
#include "analog/plot_windows.h"
#include "analog/result_loading.h"
#include "analog/simulator_errors.h"
#include "analog/simulator_run.h"
#include "digital/digital_state.h"
#include "digital/sim_host.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/edit_commands.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"

namespace {

constexpr size_t kPathSize = 256;
constexpr unsigned kStarted = 32;
// The meter's reading mode (state word 20) and the analyses the modes need.
constexpr int kMeterModeWord = 20;

bool CircuitChanged() { return ModifiedCount != ResultsBaseCount; }

// A circuit of one "All Variables" device exists only to show a script's
// results; it goes when they do.
bool OnlyAllVariables()
{
    const ObjList* first = OLHead->Next;
    return first != OLHead && first->Next == OLHead && first->Kind == kKindAllVariables;
}

void ShowResults()
{
    PlotWindowsShown = 1;
    SimRunning = 1;
    ShowPlotWindows();
}

// The tool that fits the results: the probe while they are shown.
void SelectToolForResults()
{
    SelectToolByCommand(SimRunning ? IDM_TOOL_PROBE : IDM_TOOL_ARROW);
    UpdateToolMenus();
    UpdateMenuChecks();
}

// A meter whose reading needs an analysis that is off is selected, so the
// user sees which readings the run will not give.
void SelectMetersWithoutAnalysis()
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Kind != kKindMultimeter || (d->Flags & kFlagDeleted)) continue;
        const int mode = HeldStateWords(d) > kMeterModeWord ? d->State[kMeterModeWord] : 0;
        uint32_t needed = 0;
        if (mode == 0 || mode == 4) needed = kAnalysisOp;
        if (mode == 1 || mode == 2) needed = kAnalysisTran;
        if (needed && !(static_cast<uint32_t>(AnalysisSettings.Analyses) & needed)) ModelNotices.SelectDeviceAt(d);
    }
}

// Writes the netlist and starts ZEPHRAN; true when it runs.
bool StartSimulation(UiHandle window)
{
    ModelNotices.ClearSelection();
    SelectMetersWithoutAnalysis();
    DestroyPlotWindows();
    SimHost.CheckTool(IDM_RUN_SIMULATION, 1);
    if (!WriteSpiceNetlist(window, 0, nullptr)) return false;
    char netlist[kPathSize];
    ChangeExtension(CircuitFileRecord.path, netlist, ".NET");
    const std::string line = SimulatorCommandLine(netlist, "");
    SetFrameCaption(IDS_GENERATING_SIM_DATA);
    NetlistWritten = 1;
    const unsigned code = StartSimulatorRun(line);
    if (code >= kStarted) {
        ChangedSinceRun = -1;
        return true;
    }
    ReportSimulatorStartFailure(code);
    SetFrameCaption(IDS_PRODUCT_NAME);
    return false;
}

// Results of the run before, when the circuit did not change since: shown
// again or reloaded from disk. False when the circuit is to be simulated.
bool ReuseResults(UiHandle window)
{
    if (CountPlotWindows()) {
        ShowResults();
        PlotHost.RepaintCircuit();
        return true;
    }
    const int check = CheckSimulatorErrors(0);
    if (check == 0) return false;
    if (check < 0 && MessageBoxId(window, IDS_RUN_AFTER_WARNINGS, kUiYesNo | kUiIconExclamation) == kUiIdYes)
        return false;
    if (LoadAnalogResults(nullptr)) {
        ChangedSinceRun = 0;
        ShowResults();
    }
    return true;
}

// Each completion belongs to the run that started it: one of an earlier
// run, or of a circuit that is no longer the current one, is dropped.
bool TakeCompletion(int id)
{
    if (!TakeSimulatorCompletion(SimCompletionTag)) return false;
    SimCompletionId = id;
    return true;
}

}  // namespace

void RunAnalogSimulation(UiHandle window, bool changed)
{
    SavePlotSettings();
    if (SimRunning) {
        PlotWindowsShown = 0;
        SimRunning = 0;
        HidePlotWindows();
        PlotHost.RepaintCircuit();
        if (OnlyAllVariables()) CloseCircuit(nullptr);
    } else if (changed || ChangedSinceRun > 0 || !ReuseResults(window)) {
        if (StartSimulation(window)) return;
    }
    SelectToolForResults();
}

void SimulatorNoResultsCommand(UiHandle, int id)
{
    if (!TakeCompletion(id)) return;
    DeleteSimulatorFiles(CircuitFileRecord.path);
    SetFrameCaption(IDS_PRODUCT_NAME);
}

void SimulatorErrorReportCommand(UiHandle, int id)
{
    if (!TakeCompletion(id)) return;
    CheckSimulatorErrors(1);
    DeleteSimulatorFiles(CircuitFileRecord.path);
    if (OnlyAllVariables()) CloseCircuit(nullptr);
    SetFrameCaption(IDS_PRODUCT_NAME);
}

void SimulatorResultsCommand(UiHandle window, int id)
{
    if (!TakeCompletion(id)) return;
    const int check = CheckSimulatorErrors(1);
    DeleteSimulatorFiles(CircuitFileRecord.path);
    if (check != 0) {
        SimRunning = 1;
        ResultsModifiedCount = ResultsBaseCount = ModifiedCount;
        if (check > 0 && LoadAnalogResults(window)) {
            ChangedSinceRun = 0;
            PlotWindowsShown = 1;
            RestorePlotSettings();
            ShowPlotWindows();
            SelectToolByCommand(IDM_TOOL_PROBE);
        } else {
            SimRunning = 0;
        }
        ApplySimulatorSideFile();
        PlotHost.RepaintCircuit();
    }
    SetFrameCaption(IDS_PRODUCT_NAME);
}

void WaveformsCommand(UiHandle window, int)
{
    if (ModifiedCount == 0) ResultsBaseCount = 0;
    if (!AnalogMode) {
        DigitalWaveformsCommand(window);
    } else if (PlotWindowsShown) {
        SimRunning = 0;
        PlotWindowsShown = 0;
        HidePlotWindows();
        if (CurrentPlotWindow >= 0 && CurrentPlotWindow < kPlotSlotCount)
            PlotHost.BringToTop(PlotWindows[CurrentPlotWindow].window);
        PlotHost.RepaintCircuit();
    } else if (CircuitChanged()) {
        MessageBoxId(window, IDS_RESULTS_STALE, kUiOk | kUiIconExclamation);
    } else if (CountPlotWindows() || (CheckSimulatorErrors(1) > 0 && LoadAnalogResults(nullptr))) {
        PlotWindowsShown = 1;
        SimRunning = 1;
        PlotWindow& first = SavedPlotWindows[0];
        if (first.flags & kPlotRestorePending) {
            RestorePlotSettings();
            ResultsBaseCount = ModifiedCount = 0;
            // The results come back as they were when the circuit was saved.
            if (!(first.flags & kPlotResultsWereShown)) SimRunning = PlotWindowsShown = 0;
            first.flags &= ~kPlotResultsWereShown;
        }
        ShowPlotWindows();
        PlotHost.RepaintCircuit();
    }
    SelectToolForResults();
}

void CascadeWindowsCommand(UiHandle, int) { PlotHost.CascadePlotWindows(); }

void TileWindowsCommand(UiHandle, int) { PlotHost.TilePlotWindows(); }
