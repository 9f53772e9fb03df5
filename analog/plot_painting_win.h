// Painting a plot window: frame, grid, division values, captions, legend
// and traces, on the window or on a given device context.
#pragma once
#include <windows.h>

struct PlotWindow;
struct PlotTrace;

// The trace draw modes: normal, XOR (moving), selected, erased.
constexpr int kTraceNormal = 0;
constexpr int kTraceXor = 1;
constexpr int kTraceSelected = 20;
constexpr int kTraceErase = 22;

// Paints the window of a slot into dc (null: its own DC). fill paints the
// whole client background first; printing frames the client area instead;
// otherwise area is the part to paint.
void PaintPlot(HWND window, HDC dc, const RECT* area, int fill, int metafile, int printing);
// One trace (with its legend entry when asked) in a draw mode.
void DrawTrace(HDC dc, PlotWindow& record, PlotTrace& trace, int mode, int withLabel, int printing, int metafile);
// The x caption, and the y caption into yCaption (size bytes).
void DrawAxisLabels(HDC dc, PlotWindow& record, int slot, char* yCaption, size_t size);
