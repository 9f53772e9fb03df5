// The frame's arrangement of its windows around the plot windows: the plot
// fonts from the preferences, tiling and cascading, the View menu's window
// items, and the shell's entries of the plot windows' host table.
#pragma once
#include <windows.h>

// Makes the plot fonts from the preferences' plot font and measures them;
// with reset no plot window is current and none counted.
void CreatePlotFonts(HWND owner, int reset);
void TilePlotWindows();
void CascadePlotWindows();
// Brings up the window the View menu item of id names.
void WindowMenuCommand(int id);
// Fills PlotHost: the plot windows' own entries and the shell's.
void InstallShellPlotHost();
