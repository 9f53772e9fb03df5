#include "analog/analog_state.h"

ResultPlot* ResultPlots = nullptr;
int RawLog = kNoRawLog;
int CurrentPlotWindow = -2;
int TranCyclesDisplayed = 5;
int TranPointsPerCycle = 50;
DigitalSupply DigitalSupplies[kDigitalSupplyCount] = {{-1, 0}, {-1, 0}, {-1, 0}};
