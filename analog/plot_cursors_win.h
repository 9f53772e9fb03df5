// The plot windows' measurement cursors on the screen: drawing their lines
// and lettered tabs, picking one by its tab, dragging it with the mouse or
// moving the picked one with the arrow keys, and the readouts of their
// values at the top of the window.
#pragma once
#include <windows.h>

// The cursor draw modes: normal, XOR (moving) and erased.
constexpr int kCursorNormal = 0;
constexpr int kCursorXor = 1;
constexpr int kCursorErase = 22;

// Cursor 1..4 (a..d) of the window (the main window: the current slot)
// into dc (null: the window's own DC); the line only when withLine.
void DrawCursor(HDC dc, HWND window, int cursor, int mode, int withLine, int printing);
// d, c, b and a, each with the line its flag bit asks for.
void DrawAllCursors(HDC dc, HWND window, int mode, int printing);
// The cursor 1 to 4 whose tab holds the point, else 0.
int CursorAtPoint(HWND window, int x, int y);
// No cursor active, and the whole window repainted.
void InvalidatePlotArea(int slot);
// A press on a cursor's tab picks the cursor and drags it until the button
// is released or the capture is lost; 1 when the press was on a tab. A
// click without a move on the cursor already picked lets it go.
int DragPlotCursor(HWND window, int x, int y);
// The arrow keys move the picked cursor (left and right a and b, up and
// down c and d), one pixel more for every auto-repeat; 1 when handled.
int PlotKeyCommand(HWND window, UINT message, WPARAM key, LPARAM keyData);
// Readout 1..9 of the slot into dc (null: the window's DC), in colour mode
// kCursorErase or normal, with its label or only its value (so that a
// value can be erased and drawn again alone); measure takes the text
// sizes from a window DC (metafiles).
void DrawMeasurementReadout(int slot, HDC dc, int colourMode, int readout, int withLabel, int measure);
