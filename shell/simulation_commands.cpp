// The Options commands that drive the logic simulator: Mode, Reset, Step,
// Run and Trace. The ticks themselves run in slices of the message loop.
#include "analog/simulator_run.h"
#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/sim_host.h"
#include "digital/tool_hold.h"
#include "editor/selection.h"
#include "editor/wire_drawing.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/save_query.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"

namespace {

// The undo state that says "nothing to undo": a run changes no circuit.
constexpr int kNoUndo = 18;

void UpdateToolsAndChecks()
{
    UpdateToolMenus();
    UpdateMenuChecks();
}

}  // namespace

void SimulationModeCommand(UiHandle, int)
{
    AnalogMode = !AnalogMode;
    if (AnalogMode && SimTraceOn) {
        WaveWindowOpen = 0;
        SimTraceOn = 0;
        DrawAllWiresNow();
    }
    UpdateToolsAndChecks();
}

void ResetSimulationCommand(UiHandle, int)
{
    // Node numbers change with the reset: the old ones are erased with
    // their wires first.
    if (ShowNodeNumbers) SimHost.DrawAllWires(kDrawErase);
    ResetSimulation();
    DrawAllWiresNow();
}

void StepSimulationCommand(UiHandle, int)
{
    ModelNotices.SetUndoState(kNoUndo);
    if (SimRunning) SimHost.CheckTool(IDM_RUN_SIMULATION, 0);
    StartStepSimulation();
    // The message loop lets the button up once it has shown, ticking the
    // steps meanwhile.
    HoldToolPressed(IDM_STEP_SIMULATION);
    UpdateMenuChecks();
}

void TraceOnCommand(UiHandle, int)
{
    SimTraceOn = !SimTraceOn;
    DrawAllWiresNow();
    SimHost.CheckTool(IDM_TRACE_ON, SimTraceOn);
    UpdateMenuChecks();
}

// Both modes first offer to save (analog) and warn of devices the mode
// cannot simulate. Then in digital mode Run starts or stops the free run,
// or drops the steps still pending; in analog mode it is the analog run.
void RunSimulationCommand(UiHandle window, int)
{
    const bool changed = ModifiedCount != ResultsBaseCount;
    if (PromptToSave && AnalogMode && !SimRunning && ModifiedCount != 0 && changed &&
        AskSaveChanges(window) == kUiIdCancel)
        return;
    if (!SimRunning && !SelectUnsimulatableItems() &&
        MessageBoxId(window, IDS_UNSIMULATABLE_ITEMS, kUiYesNo | kUiIconQuestion) == kUiIdNo)
        return;
    ModelNotices.SetUndoState(kNoUndo);
    if (AnalogMode) {
        RunAnalogSimulation(window, changed);
        return;
    }
    if (SimStepsLeft == -1) ToggleRunSimulation();
    else SimStepsLeft = -1;
    ShiftDown = 0;
    ClearSelection();
    UpdateToolsAndChecks();
}
