/*
 * Connects the model to the digital engine by storing four function pointers, one of them a small
 * adapter that turns the SimRunning variable into a callable query.
 */
#include "digital/digital_notices.h"

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "digital/run_control.h"
#include "model/model_notices.h"

namespace {
int SimulationRunsFreely() { return SimRunning; }
}  // namespace

void InstallDigitalNotices()
{
    ModelNotices.CircuitChanged = StopSimulation;
    ModelNotices.NodesNumbered = EnsureNodeStateColumns;
    ModelNotices.NodeLevelKnown = SetNodeStateAllRows;
    ModelNotices.SimulationRunning = SimulationRunsFreely;
}
