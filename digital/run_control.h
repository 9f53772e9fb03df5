// Running the logic simulation in slices between window messages: Run,
// Step, the stop on every change of the circuit, and the pacing by speed.
#pragma once
#include "digital/digital_state.h"
// The reset belongs with the run entry points: Reset, Step, Run, Stop.
#include "digital/simulation_reset.h"

// Stops a run or step; the next Run or Step resets first.
void StopSimulation();
// Run: starts a free run (resetting first when needed) or stops it.
void ToggleRunSimulation();
// Step: resets when needed and queues SimStepSize ticks (ten times as many
// in cycles).
void StartStepSimulation();
// One tick plus its pacing; the message loop calls it while SimRunning is
// set, SimStepsLeft is at least 1 or the Reset tool is held (then it only
// lets the tool up in time). While the pause after a tick lasts it
// returns at once, so messages keep flowing between the ticks.
void SimulationTick();
// The pause in milliseconds after one tick at a speed (1..30); the counter
// spaces the 1 ms pauses of the speeds 20 to 29.
int PaceDelayMs(int speed, int* paceCounter);
