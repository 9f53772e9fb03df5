// The rules of a plot window's Settings dialog apart from its window: the
// axis buttons the mode flags choose and the flags the controls give back,
// the y cursors carried into and out of decibels, the entries of the Store
// and Remove lists, and a recalled waveform attached to the window's plot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/circuit_settings.h"
#include "model/ui_seam.h"

struct ResultVector;
struct PlotTrace;

// One control of the dialog and the flag bits it stands for.
struct SettingsControl {
    int control;
    uint32_t bits;
};
// The axis buttons: Magnitude, Real-Values, Imaginary-Values, Decibels,
// Phase in Degrees, Phase in Radians.
constexpr int kAxisChoiceCount = 6;
extern const SettingsControl kXAxisButtons[kAxisChoiceCount];
extern const SettingsControl kYAxisButtons[kAxisChoiceCount];
// The check boxes of displayFlags (the grids' Log buttons among them).
constexpr int kDisplayCheckCount = 10;
extern const SettingsControl kDisplayChecks[kDisplayCheckCount];

// The axis button the mode flags choose (a phase only on a complex plot).
int XAxisButton(uint32_t flags, bool complexPlot);
int YAxisButton(uint32_t flags, bool complexPlot);
// The mode flags after OK: the axis and data-point bits from the controls,
// every other bit kept.
uint32_t ModeFlagsOf(uint32_t flags, int xButton, int yButton, bool markPoints);
// displayFlags after OK from the ids of the checked boxes; the trace, log
// limit and other bits kept.
uint32_t DisplayFlagsOf(uint32_t displayFlags, const std::vector<int>& checked);
// The y cursors follow the y axis into decibels (from magnitude or real
// values) and back; 0 in decibels is the floor of the decibel scale.
void CarryCursorsIntoOutput(PlotWindow& record, uint32_t oldFlags, uint32_t newFlags);
// The waveform file's output mode of a y button: 'B', 'R', 'D' or 0.
char OutputModeOfYButton(int yButton);

// The entries of the Store list (persistent false: the traces that are not
// loaded waveforms) or the Remove list (the "*" ones), in list order; with
// letters each carries its trace's designation "A=", "B=" (advancing with
// every trace). *selected is the entry of the selected trace, else 0.
std::vector<std::string> WaveformListEntries(const PlotWindow& record, bool persistent, bool letters, int* selected);
// The trace name of a list entry: without its designation prefix.
std::string EntryTraceName(const char* entry);
// The trace of exactly that name, else null.
PlotTrace* TraceNamed(const PlotWindow& record, const char* name);

// Attaches a recalled vector to the slot's plot (resampled to its length
// first) with a trace of the vector's name at the head of the list, and
// refreshes the window. With askLog the question whether to go linear is
// asked when the y axis is logarithmic and the data cannot show there: No
// drops the vector (null). The new trace.
PlotTrace* AttachWaveform(int slot, ResultVector* vector, bool askLog);
// Stores a vector of the slot's plot: the file name asked with the Save
// dialog when empty (the circuit's folder and the output form of the name
// proposed); 1 when written.
int WriteWaveformFile(UiHandle owner, int slot, const char* vectorName, const char* fileName, char mode, int count);
// A script's store (store set) or recall request; 1 on success.
int LoadWaveformIntoPlot(UiHandle owner, const char* request, int store);
