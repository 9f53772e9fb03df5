#include "digital/run_control.h"

int SimStepsLeft;

void SimulationTick() {}
