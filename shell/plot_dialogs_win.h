// The dialogs the plot windows open: the Value Window's reading (DC, DC
// average or AC RMS) and a plot window's settings with its stored
// waveforms. Each returns what the dialog ended with (1 OK, 2 Cancel), or
// -1 after "Cannot create dialog box" when it cannot be shown.
#pragma once
#include <windows.h>

INT_PTR ValueWindowDialog(HWND owner);
// The settings of the plot window CurrentPlotWindow.
INT_PTR AnalogSettingsDialog(HWND owner);
// The label a recalled waveform gets (WaveLabel holds the proposal, a tab
// and the file's point count; the chosen label afterwards).
INT_PTR OpenWaveformLabel(HWND owner);
// The current plot's vectors that the request in InternalVariablesText
// names; the chosen one comes back there (empty after Cancel, or at once
// when the request names none).
INT_PTR OpenInternalVariables(HWND owner);
