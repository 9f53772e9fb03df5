// The window classes of the plot windows and of the digital waveform
// window, registered at start-up with the backgrounds of their colour, and
// the class background of the circuit window.
#pragma once
#include <windows.h>

// Solid brushes of the "Wave Bkgnd" colour, the class backgrounds of the
// plot windows and of the waveform window (null until made).
extern HBRUSH PlotBackgroundBrush, WaveBackgroundBrush;

// A new solid brush of a display element's colour (ElementColors).
HBRUSH ElementBrush(int element);
// Gives the window's class a new background brush and deletes the one it
// had (unless that was a stock brush).
void ReplaceClassBrush(HWND window, HBRUSH brush);

// Class "FerQuillPlot" (double clicks, redrawn when sized, the arrow cursor,
// PlotBackgroundBrush); non-zero on success.
int RegisterPlotClass(HINSTANCE instance);
// Class "WaveWindow" (WaveBackgroundBrush, no cursor); non-zero on success.
int RegisterWaveWindowClass(HINSTANCE instance);

// The procedure of the waveform window's class. The waveform window is not
// built yet: it answers every message with the default handling. The plot
// windows' procedure is PlotWndProc (analog/plot_window_win.h).
LRESULT CALLBACK WaveWindowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
