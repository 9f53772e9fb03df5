// The Options commands that drive the logic simulator: Mode, Reset, Step,
// Run and Trace. The ticks themselves run in slices of the message loop.
#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/sim_host.h"
#include "digital/tool_hold.h"
#include "editor/selection.h"
#include "editor/wire_drawing.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/model_notices.h"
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

// In digital mode Run starts or stops the free run, or drops the steps
// still pending; in analog mode it is the analog run.
void RunSimulationCommand(UiHandle window, int)
{
    if (AnalogMode) {
        RunAnalogSimulation(window);
        return;
    }
    ModelNotices.SetUndoState(kNoUndo);
    if (SimStepsLeft == -1) ToggleRunSimulation();
    else SimStepsLeft = -1;
    ClearSelection();
    UpdateToolsAndChecks();
}
