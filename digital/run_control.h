// Running the logic simulation in slices between window messages.
#pragma once

// Steps a run still has to go (0: none); the message loop keeps ticking
// while it is above 0 or SimRunning is set.
extern int SimStepsLeft;

// One slice of the digital simulation. The engine is not in yet, so a slice
// does nothing.
void SimulationTick();
