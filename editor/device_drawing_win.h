// Drawing one device, or a bare library symbol, on a device context: its
// primitives animated by its state words, its name, delay box, pins and
// texts, turned and mirrored, in one of the drawing modes.
#pragma once
#include <windows.h>

struct ObjList;
struct ObjLib;

// Draws the entry (and the placed device, or null for a bare symbol) with its
// symbol origin at window-logical x, y in a drawing mode. A null DC draws on
// the circuit window's drawing surface at the current zoom.
void DrawObject(HDC dc, ObjLib* entry, ObjList* device, int x, int y, int mode);
// One line of text in the label font turned by angle (0, 90, 180, 270) with
// its bottom-left at x, y; a bus text takes the Bus Numbers colour unless it
// is being erased.
void DrawRotatedText(HDC dc, int x, int y, const char* text, int colour, int angle, int busFlag);
