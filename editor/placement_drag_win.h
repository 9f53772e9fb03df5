// Carrying an outline under the pointer until it is placed: one device of
// a library entry, or the whole copy buffer (Paste). Points are
// window-logical.
#pragma once
#include <windows.h>

#include <cstdint>

struct ObjLib;
struct ObjList;
struct WireList;
struct TextList;

// Follows the pointer until a click (result 1), a double click (2) or a
// key (3). Device mode (entry given): x, y the chosen point, snapped to
// the grid in circuit coordinates; copy-buffer mode: the offset from the
// buffer's top-left corner. After a cancel x = y = 0. Returns the
// orientation, turned and mirrored by R, M and the right button.
uint32_t DragPlacement(ObjLib* entry, int* result, int* x, int* y, int* ox, int* oy, bool copyBuffer,
                       bool noFinalDraw, uint32_t orientation);
// XOR outlines of the visible, undeleted items of a list, shifted by dx, dy.
void DrawDeviceListOutline(HDC dc, ObjList* devices, int dx, int dy);
void DrawWireListOutline(HDC dc, WireList* wires, int dx, int dy);
void DrawTextListOutline(HDC dc, TextList* texts, int dx, int dy);
// The rubber band from a window point, drawn until the left button comes
// up, scrolling the circuit window at its edges; the band in circuit
// coordinates.
void TrackRubberBand(HWND window, RECT* band, int x, int y);
