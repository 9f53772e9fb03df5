#include "analog/plot_windows.h"

#include <cstdlib>

#include "model/circuit_settings.h"

int TilePlotsPending = 0;

// Does nothing yet.
void DestroyPlotWindows() {}

void FreeSavedTraces(int slot)
{
    if (slot < 0 || slot >= kSavedPlotWindowCount) return;
    PlotWindow& w = SavedPlotWindows[slot];
    while (SavedTrace* t = w.Traces) {
        w.Traces = t->Next;
        std::free(t);
    }
}

// Does nothing yet.
void ResetPlotLayouts() {}
