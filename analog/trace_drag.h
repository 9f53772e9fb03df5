// Dragging the selected trace of a plot window: each mouse movement adds
// its distance to the trace's offsets (right and up positive); an offset
// on a logarithmic axis does not go below 0. At the release every trace
// takes the dragged x offset, since the x offset is common to all.
#pragma once

struct PlotWindow;
struct PlotTrace;

// Bits of what a movement changed.
constexpr int kDragMovedX = 1;
constexpr int kDragMovedY = 2;

// One movement of dx pixels right and dy pixels down.
int DragTraceBy(const PlotWindow& record, PlotTrace& trace, int dx, int dy);
// The release: the x offset to every trace, the offset bits of
// displayFlags recomputed; true when those bits changed.
bool EndTraceDrag(PlotWindow& record, const PlotTrace& trace);
