// Painting of the three kinds of tool window from the caller's strip.
#pragma once
#include <windows.h>

#include "gripbar/tool_window.h"

// The bar's 3-D edge: white along the top, black along the bottom and the
// button shadow one row above it.
void DrawBarEdges(HDC dc, HWND bar);

// WM_PAINT of a tool window of the given kind.
void PaintToolWindow(HWND window, ToolWindowKind kind);
