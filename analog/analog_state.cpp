#include "analog/analog_state.h"

ResultPlot* ResultPlots = nullptr;
FILE* RawLog = nullptr;
int CurrentPlotWindow = -2;
int TranCyclesDisplayed = 5;
int TranPointsPerCycle = 50;
DigitalSupply DigitalSupplies[kDigitalSupplyCount] = {{-1, 0}, {-1, 0}, {-1, 0}};
