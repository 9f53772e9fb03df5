// Picture symbols on a device context: packed DIBs, metafile outlines, and
// the measures of a picture on a given DC.
#pragma once
#include <windows.h>

struct ObjLib;

// Draws a packed DIB 1:1 with its top-left at x, y in mode 0; any other mode
// draws its outline. A null or damaged DIB draws nothing.
void DrawDibPicture(HDC dc, const unsigned char* dib, size_t size, int x, int y, int mode);
// Modes 1 and 20 outline the picture in the Select colour, mode 22 erases
// it; other modes draw nothing.
void DrawPictureOutline(HDC dc, int left, int top, int right, int bottom, int mode);
// Converts one picture extent in place to pixels at the DC's resolution
// (the screen's while texts are measured there).
void PictureExtentToPixels(HDC dc, int mapMode, int* value, int capsIndex);
// Draws a picture library entry (kind 163) at x, y in the mode.
void DrawPictureEntry(HDC dc, const ObjLib* entry, int x, int y, int mode);
// A movable, zero-filled global copy of a global block, locked; null when
// it cannot be had.
void* CopyGlobalBlock(HGLOBAL block);
