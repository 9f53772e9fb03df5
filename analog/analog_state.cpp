#include "analog/analog_state.h"

ResultPlot* ResultPlots = nullptr;
FILE* RawLog = nullptr;
