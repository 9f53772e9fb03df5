// The probe labels on the schematic: each trace of a plot window named at
// the point where it was probed, and the "Ref" at the reference's point.
#pragma once
#include <windows.h>

struct PlotTrace;

// The draw modes of a label: drawn, or erased in the circuit's background.
constexpr int kProbeLabelDraw = 0;
constexpr int kProbeLabelErase = 22;

// A null DC draws on the circuit window's own surface at the current zoom.
// The trace's legend name (at most 14 characters) in a box of its colour.
void DrawTraceLabel(HDC dc, int plotWindow, const PlotTrace* trace, int mode);
// "Ref" at the slot's reference point in the Select colour; nothing without
// a reference.
void DrawRefLabel(HDC dc, int plotWindow, int mode);
// The "Ref" label and the trace labels of one plot window, when its window
// exists and is shown, the plot windows are shown and no saved settings
// wait to be restored.
void DrawProbeLabels(HDC dc, int plotWindow, int mode);
// Puts the label drawing into the plot windows' host table, for the probe.
void InstallProbeLabelHost();
