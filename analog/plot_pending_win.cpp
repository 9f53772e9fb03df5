// Each of these does nothing yet: the cursors, readouts, trace drags, the
// Value Window's reading and the settings dialogs come with the
// measurement part of the display.
#include "analog/plot_pending_win.h"

void DrawAllCursors(HDC, HWND, int, int) {}
void DrawMeasurementReadout(int, HDC, int, int, int, int) {}
void DrawMeterReadings(HDC, int, int) {}
int DragPlotCursor(HWND, int, int) { return 0; }
int DragSelectedTrace(HWND, PlotTrace*, int, int) { return 0; }
int PlotKeyCommand(HWND, UINT, WPARAM, LPARAM) { return 0; }
void InvalidatePlotArea(int) {}
int CursorAtPoint(HWND, int, int) { return 0; }
int SelectTraceAtLegend(int, int, int) { return 0; }
void ValueWindowDialog(HWND) {}
void AnalogSettingsDialog(HWND) {}
void DrawClippedPolyline(HDC, const RECT*, const POINT*, int, int) {}
