// A press inside the plot area of a window with a selected trace drags the
// trace: the pointer hides and stays at the plot area's centre, the curve
// follows in XOR with the offset readouts, and the release repaints.
#pragma once
#include <windows.h>

struct PlotTrace;

// 1 when the press at (x, y) was inside the plot area and the trace was
// dragged; else 0 and nothing happened.
int DragSelectedTrace(HWND window, PlotTrace* trace, int x, int y);
