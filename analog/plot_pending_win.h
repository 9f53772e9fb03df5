// The plot windows' cursors, readouts, trace drags and keys, the Value
// Window's reading and the dialogs the buttons open: still to be built.
// The window code calls them by their final names; each does nothing yet.
#pragma once
#include <windows.h>

struct PlotTrace;

// The four measurement cursors of the window.
void DrawAllCursors(HDC dc, HWND window, int mode, int printing);
// One of the readouts 1 to 9 at the top of the slot's window.
void DrawMeasurementReadout(int slot, HDC dc, int colourMode, int readout, int withLabel, int onWindowDc);
// The Value Window's one large reading.
void DrawMeterReadings(HDC dc, int ownDc, int printing);
// A press on a cursor's tab drags the cursor; 1 when it was one.
int DragPlotCursor(HWND window, int x, int y);
// A press inside the plot area drags the selected trace; 1 when it did.
int DragSelectedTrace(HWND window, PlotTrace* trace, int x, int y);
// The keys of the active cursor and of the selected trace; 1 when handled.
int PlotKeyCommand(HWND window, UINT message, WPARAM key, LPARAM keyData);
// Drops the active cursor and repaints the whole window.
void InvalidatePlotArea(int slot);
// The cursor 1 to 4 whose tab holds the point, else 0.
int CursorAtPoint(HWND window, int x, int y);
// A click on a trace's legend entry selects or deselects it; 1 when it was.
int SelectTraceAtLegend(int slot, int x, int y);
// The dialog of the Value Window and the analog settings dialog.
void ValueWindowDialog(HWND owner);
void AnalogSettingsDialog(HWND owner);
// The points of a trace as metafile lines clipped to the rectangle.
void DrawClippedPolyline(HDC dc, const RECT* rect, const POINT* points, int count, int mark);
