// The waveform window's drawing into a device context: the repaint of
// everything and the drawing of one tick, both from the trace list and the
// simulator's tick counters, so that a picture built tick by tick equals
// one repaint.
#pragma once
#include <windows.h>

#include "digital/wave_geometry.h"
#include "model/geometry.h"

// The rows' vertical scroll offset in pixels; 0 when the window opens.
extern int WaveScrollY;

// A palette element's colour on this display.
COLORREF ElementColour(int element);
// The layout of a client rectangle with the label font's measures.
WaveLayout LayoutFor(const RECT& client);
// Everything, into a device context whose client rectangle is given.
void DrawWaveWindow(HDC dc, const RECT& client);
// The names, state boxes and level marks; each trace keeps its name's
// rectangle for the mouse.
void DrawWaveTraces(HDC dc);
void DrawStateBox(HDC dc, const Rect32& box, int condition);
// The drawing of the tick just evaluated: the traces' part scrolled X
// pixels left, the new steps and grid line, the tick number once its
// labelled grid line stands clear. What the scroll could not copy lands in
// update (when given).
void ScrollWaveTraces(HDC dc, const RECT& client, int column, HRGN update);
