// Pictures of the circuit window or of the waveforms written to files, and
// their prints.
#pragma once
#include <windows.h>

// A Windows metafile, or a bitmap file (device-independent or not, as the
// export options say), of the window's contents; waves 1 for the
// waveforms (each does nothing yet: the picture files come with the
// export).
void ExportMetafile(HWND window, int ask, int waves);
void ExportBitmap(HWND window, int ask, int waves);
// The printer's set-up dialog: above 0 when a printer was chosen (does
// nothing yet and answers 0).
int PrintSetup(HWND window);
// Prints the circuit (waves 0) or the waveforms (does nothing yet).
void PrintCircuit(HWND window, int waves);
