// One pin of a symbol on a device context: its line, the circle of a '+'
// pin, its name and its package pin number.
#pragma once
#include <windows.h>

struct ObjList;

// Draws pin pinIndex of the device (or of a bare symbol's substitute device)
// at symbol origin x, y in a drawing mode.
void DrawPinLabels(HDC dc, const ObjList* device, int pinIndex, int x, int y, int mode);
