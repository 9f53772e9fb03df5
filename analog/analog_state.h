// Global state of the analog results.
#pragma once
#include <cstdio>

struct ResultPlot;

// The plots of the last load, last plot of the file first; null when none.
extern ResultPlot* ResultPlots;
// The reader's log "raw.txt", open only while a load runs.
extern FILE* RawLog;
