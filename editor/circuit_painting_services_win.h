// Drawing that the circuit painting calls but other parts of the program
// build: the free text items (editor/text_drawing_win.cpp) and the probe
// labels of the plot windows, which keep their final name and draw nothing
// until the plot windows land.
#pragma once
#include <windows.h>

// Every visible free text item (plain: without the selection highlight).
void DrawAllTexts(HDC dc, int plain, int erase);
// The "Ref" label and the trace labels of one plot window on the schematic.
void DrawProbeLabels(HDC dc, int plotWindow, int flag);
