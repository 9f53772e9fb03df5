/*
 * Decides when the next simulation tick may run. Run and Step each reset the simulation at need
 * and leave their request in SimRunning or SimStepsLeft; the calls of SimulationTick then carry it
 * out one SimulationStep at a time. The pause between ticks is not slept through: it is kept as a
 * start and a length and tested again on the next call.
 */
#include "digital/run_control.h"

#include "digital/sim_host.h"
#include "digital/simulation_reset.h"
#include "digital/tool_hold.h"
#include "digital/simulation_step.h"
#include "model/circuit_settings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kMaxStepSize = 100;

// The pause that follows the last tick: its start on the tick count and its
// length (0: none).
uint32_t PaceStart = 0;
uint32_t PaceLength = 0;

bool PausedAfterTick()
{
    if (PaceLength == 0) return false;
    if (TicksSince(PaceStart, SimHost.TickCount()) < PaceLength) return true;
    PaceLength = 0;
    return false;
}

void ResetIfNeeded()
{
    if (SimResetDone) return;
    ResetSimulation();
    SimResetDone = 1;
}

}  // namespace

// Speed 1 gives 100 ms, 9 gives 20, 10 gives 10 and 19 gives 1. At speed 23 the counter lets three
// ticks pass without a pause and gives the fourth 1 ms.
int PaceDelayMs(int speed, int* paceCounter)
{
    if (speed >= 30) return 0;
    if (speed < 1) speed = 1;
    if (speed < 10) return (11 - speed) * 10;
    if (speed < 20) return 20 - speed;
    if (++*paceCounter <= speed % 10) return 0;
    *paceCounter = 0;
    return 1;
}

void StopSimulation()
{
    SimHost.CheckTool(IDM_RUN_SIMULATION, 0);
    SimResetDone = 0;
    SimRunning = 0;
    SimStepsLeft = -1;
    PaceLength = 0;
}

void ToggleRunSimulation()
{
    SimRunning = !SimRunning;
    SimHost.CheckTool(IDM_RUN_SIMULATION, SimRunning);
    PaceLength = 0;
    if (!SimRunning) return;
    ResetIfNeeded();
    BreakArmed = AnyTraceBreakArmed();
    SimStepsLeft = -1;
}

void StartStepSimulation()
{
    BreakArmed = AnyTraceBreakArmed();
    // Display devices draw in their running form during a reset made here.
    SimRunning = 1;
    ResetIfNeeded();
    SimRunning = 0;
    PaceLength = 0;
    // A size of 250 is cut to 100, so at most 1000 ticks are queued in cycles.
    const int size = SimStepSize < 1 ? 1 : SimStepSize > kMaxStepSize ? kMaxStepSize : SimStepSize;
    SimStepsLeft = SimStepUnitCycles ? 10 * size : size;
}

void SimulationTick()
{
    ReleaseToolsWhenShown();
    // Only a held tool may have brought the loop here.
    if (!SimRunning && SimStepsLeft < 1) {
        SimHost.Yield();
        return;
    }
    if (PausedAfterTick()) {
        SimHost.Yield();
        return;
    }
    SimulationStep();
    if (!SimRunning && SimStepsLeft < 1) {
        SimStepsLeft = -1;
        return;
    }
    const int pause = PaceDelayMs(SimSpeed, &SimPaceCounter);
    if (pause > 0) {
        PaceStart = SimHost.TickCount();
        PaceLength = static_cast<uint32_t>(pause);
    }
}
