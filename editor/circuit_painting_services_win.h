// Drawing that the circuit painting calls but other parts of the program
// build: the free text items and the probe labels of the plot windows. Until
// they land the functions keep their final names and draw nothing.
#pragma once
#include <windows.h>

// Every visible free text item (plain: without the selection highlight).
void DrawAllTexts(HDC dc, int plain, int erase);
// The "Ref" label and the trace labels of one plot window on the schematic.
void DrawProbeLabels(HDC dc, int plotWindow, int flag);
