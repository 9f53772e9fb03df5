// What a user does to the traces of a plot window: picks one by its legend
// entry, shifts it with the arrow keys, removes it with Delete; and the
// selected trace's offsets in the data's units, which the readouts take
// off the cursor values.
#pragma once

struct PlotWindow;
struct PlotTrace;

// The trace whose legend entry holds the client point, else null.
PlotTrace* TraceAtLegend(const PlotWindow& record, int x, int y);
// A click on a legend entry: the selected trace again deselects it and
// leaves offset mode; another trace is selected and, in automatic mode,
// offset mode goes on.
void ClickTrace(int slot, PlotTrace* trace);
// The selected trace's offsets in data units (0 without one): automatic
// mode by the units per pixel, manual mode by the trace's own units (else
// the window's) over the six divisions of the plot.
double SelectedTraceXOffset(const PlotWindow& record);
double SelectedTraceYOffset(const PlotWindow& record);
// An arrow key with a selected trace: left and right move every trace
// step pixels, up and down the selected one; on a logarithmic axis an
// offset does not go below 0. True when displayFlags' offset bits changed
// (the plot is laid out again).
bool ShiftTraces(PlotWindow& record, bool horizontal, int step);
// Takes the trace out of the window: a loaded waveform ("*" name) takes
// its vector out of the plot with it; the selection and offset mode go
// when it was selected. 1 when the trace was in the list.
int RemoveTrace(PlotWindow& record, PlotTrace* trace);
// Delete with a selected trace in the slot's window: the trace goes (the
// circuit is repainted when its label goes with it) and the window is laid
// out again and repainted. False when the window has no selected trace.
bool DeleteSelectedTrace(int slot);
