// The waveform window: a captioned child of the circuit window with one row
// per probe trace (name, break-condition box, the recorded levels
// scrolling left by X pixels a tick) under a time grid with tick numbers.
#pragma once
#include <windows.h>

struct TraceBuffer;

// Opens the window (hidden until placed, then shown on top); message 5030
// when it cannot be made.
void CreateWaveWindow(HINSTANCE instance);
// The drawing of the tick just evaluated on the open window.
void ScrollWaveWindow(int column);
// Frees and rebuilds the traces; an open window shows the names again.
void RefreshWaveWindow();
// A click in the window's client area and the drag of a trace's name.
void WaveWindowClick(int x, int y);
void DragTraceRow(HDC dc, int row, TraceBuffer* trace);
// Brings an open waveform window to the top (the View popup's entry).
void RaiseWaveWindow();
// Puts the window's functions into the simulator's and editor's tables.
void InstallWaveWindowHost();
