// Painting the whole circuit: the window-free rules of the grid, the page
// breaks and the title boxes. The
// painting itself is circuit_painting_win.cpp.
#pragma once

#include "model/geometry.h"

struct WireList;

// The grid is drawn only while one step is at least 3 device pixels.
bool GridShown(int gridStep, int zoomPercent);
// The window position of the first grid line: the smallest multiple of the
// step that is not below the scroll origin, minus the origin.
int FirstGridLine(int scroll, int step);

// The page grid of the sheet (36 x scale units square) cut into pages of
// width by height units; 0 pages along an axis whose page size is not
// positive.
void SheetPageCounts(int scale, int pageWidth, int pageHeight, int* across, int* down);

// How many title boxes a sheet of across by down pages gets: none, one on
// the first page, or one on every page.
int TitleBoxesDrawn(int titleMode, int across, int down);

// Painting skips what lies wholly outside the area the DC can show. An item
// is kept when its rectangle, widened by margin on every side, meets the
// area (both in window units).
bool Overlaps(const Rect32& item, const Rect32& area, int margin);
// The rectangle of a wire's points in window units (scrolled and shifted by
// dx, dy); false for a wire without points.
bool WireBounds(const WireList* wire, int dx, int dy, Rect32* bounds);
