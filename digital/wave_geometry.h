// Where the waveform window puts things, in its client coordinates: rows,
// levels, names, state boxes, the time grid and the first height. The
// window code draws what these give; tests check them without a window.
#pragma once
#include "model/geometry.h"

// The metrics a layout needs: the row pitch P and text height (the label
// font's ascent), its widest character cw, pixels per tick X, the client
// area's right edge R and the rows' scroll offset.
struct WaveLayout {
    int pitch;
    int textHeight;
    int charWidth;
    int magnification;
    int right;
    int scrollY;
};

// Left of this x the names stay; the traces scroll right of it.
int WaveTraceLeft(const WaveLayout& layout);
// Baseline of row k (0 = first trace).
int WaveRowBaseline(const WaveLayout& layout, int row);
// The y of a sample in a row whose baseline is y: low on it, high P above,
// floating (anything else) half way.
int WaveLevelY(const WaveLayout& layout, int baseline, int sample);
// The name's rectangle of a row and the break-condition box beside it.
Rect32 WaveLabelRect(const WaveLayout& layout, int baseline);
Rect32 StateBoxRect(const Rect32& label);
// How many tick columns the repaint fills: (R - 9 cw) / X, at least 0.
int WaveVisibleTicks(const WaveLayout& layout);
// How many samples back from the newest the repaint walks: never round the
// ring onto the newest again.
int WaveSamplesBack(const WaveLayout& layout);
// Sample index `back` steps before `index` on the ring 1..2048.
int SampleIndexBack(int index, int back);
// Ticks between labelled grid lines at a magnification.
int WaveColumnWidthFor(int magnification);
// The repaint's grid counter at grid line m (x = R - (m + 2) X), counting
// down from drawnColumn and wrapping below 1 to columnWidth; 1 marks a
// labelled line.
int WaveGridColumn(int drawnColumn, int m, int columnWidth);
// The vertical scroll range of the rows: two pitches per trace.
int WaveScrollRange(int traces, int pitch);
// The scroll position after a scroll-bar code (line/page up -1, down +1
// times its step; thumb: the given position), clamped to 0..range.
int WaveScrollPosition(int position, int code, int thumb, int clientHeight, int range);
// The first opening's height: caption + 15 + 25 per trace, at most half
// of the circuit window (less the tool bar over it).
int WaveFirstHeight(int captionHeight, int traces, int circuitTop, int circuitBottom, int toolbarHeight);
// Where a moved window belongs in the circuit window's client area (its
// size given): a window whose right edge went past the area's goes back
// with its right edge on it; it keeps its size, never starts left of 0 or
// above 0, and its top stays where its height fits.
Rect32 WaveKeptInside(const Rect32& window, int areaWidth, int areaHeight);
// Break conditions cycle none, low, high, none.
int NextBreakCondition(int condition);
// The row a dragged name lands on: the first row whose name's vertical
// middle lies at or below the outline's top t (rows + 1 when none), less
// one when past the dragged row r.
int WaveDropRow(const Rect32* labels, int rows, int r, int outlineTop);
