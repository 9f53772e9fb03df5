// The zoom steps of the circuit window and the scroll arithmetic of its
// bars, free of any window. ZoomAtPoint (zoom_win.h) applies them.
#pragma once

constexpr int kMinZoomPercent = 10;
constexpr int kMaxZoomPercent = 2000;
constexpr int kDefaultScaleStepPercent = 25;

// One step in or out. With the automatic step the zoom climbs the ladder 25,
// 50, 100, 200, 400, 800, 1600, 2000 (and 10 at the bottom); otherwise it is
// multiplied or divided by 1 + step / 100, a step of 0 or less counting as
// the default. The result always moves by at least one percent and stays
// within 10 to 2000; at a limit the zoom comes back unchanged.
int ZoomedIn(int zoomPercent, int autoStep, int stepPercent);
int ZoomedOut(int zoomPercent, int autoStep, int stepPercent);

// The scroll origin that brings a point (window units) to the middle of an
// extent; a negative origin becomes 0 and sets *clamped.
int CentredScroll(int scroll, int point, int extent, bool* clamped);

// The bars of the circuit window span 36 inches of display pixels.
int ScrollBarRange(int pixelsPerInch);
// How far one line (1/32) or one page (1/4) of the visible extent moves at a
// zoom: at 100 % a window 800 pixels wide moves 25 and 200 units.
int ScrollStep(bool page, int clientPixels, int zoomPercent);
