/*
 * Draws the digital waveforms, either whole or one tick at a time. DrawWaveWindow clears the
 * client area and lays down names and state boxes, then levels, then grid; ScrollWaveTraces shifts
 * the existing picture left by one tick's width and adds the newest step. Both take positions from
 * LayoutFor and count samples back from WaveSampleIndex. The scroll leaves its column in
 * WaveDrawnColumn, from which a later repaint works out the labelled grid lines. DrawWaveTraces
 * also stores each LabelRect, so mouse hits depend on an earlier drawing.
 */
#include "shell/wave_drawing_win.h"

#include <cstdio>
#include <cstring>

#include "digital/digital_state.h"
#include "digital/trace_buffers.h"
#include "digital/wave_geometry.h"
#include "editor/editor_state_win.h"
#include "model/gdi_objects_win.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "shell/shell_fonts_win.h"

int WaveScrollY = 0;

namespace {

// The grid's short marks reach this far down; the tick numbers end here.
constexpr int kGridMarkBottom = 5;
constexpr int kTickNumberBottom = 10;

// Horizontal and vertical strokes with both ends drawn, whichever way they
// run, so that a line drawn in pieces tick by tick equals one drawn whole.
void HLine(HDC dc, int x0, int x1, int y)
{
    // LineTo leaves out its end pixel, hence the + 1. From 10 to 7 this moves to 7 and draws to
    // 11, painting 7 to 10; equal ends paint one pixel.
    MoveToEx(dc, x0 < x1 ? x0 : x1, y, nullptr);
    LineTo(dc, (x0 < x1 ? x1 : x0) + 1, y);
}
void VLine(HDC dc, int x, int y0, int y1)
{
    MoveToEx(dc, x, y0 < y1 ? y0 : y1, nullptr);
    LineTo(dc, x, (y0 < y1 ? y1 : y0) + 1);
}

int LastBaseline(const WaveLayout& layout)
{
    const int traces = CountTraces();
    return traces ? WaveRowBaseline(layout, traces - 1) : 0;
}

void DrawGridLine(HDC dc, const WaveLayout& layout, int x, bool labelled)
{
    VLine(dc, x, 0, labelled ? LastBaseline(layout) : kGridMarkBottom);
}

void DrawTickNumber(HDC dc, int x, long tick)
{
    OwnedFont font(CreateFontIndirectA(&LabelFont0));
    // Locals are destroyed in reverse order, so the selection ends before the font it refers to.
    // The pens and brushes below rely on the same order.
    SelectedObject selected(dc, font.Get());
    SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ElementColour(kElemWaveText));
    char text[24];
    std::snprintf(text, sizeof text, "%ld", tick);
    TextOutA(dc, x, kTickNumberBottom, text, static_cast<int>(std::strlen(text)));
}

// The levels of every row, newest at R - X, walking back as far as shown.
void DrawLevels(HDC dc, const WaveLayout& layout)
{
    OwnedPen pen(CreatePen(PS_SOLID, 1, ElementColour(kElemWaveform)));
    SelectedObject selected(dc, pen.Get());
    const int X = layout.magnification, R = layout.right, i = WaveSampleIndex;
    const int back = WaveSamplesBack(layout);
    int row = 0;
    // The list is a ring whose head holds no trace, so reaching the head again ends the walk.
    for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next, ++row) {
        const int base = WaveRowBaseline(layout, row);
        auto y = [&](int steps) { return WaveLevelY(layout, base, t->Samples[SampleIndexBack(i, steps)]); };
        // Draws the newest edge even when back is 0 and the loop below does not run.
        if (y(1) != y(2)) VLine(dc, R - X, y(1), y(2));
        for (int m = 1; m <= back; ++m) {
            // With X 4 and R 100, m = 1 draws the edge at 96 between the levels 1 and 2 samples
            // back, then the older level from 96 to 92.
            VLine(dc, R - m * X, y(m), y(m + 1));
            HLine(dc, R - m * X, R - (m + 1) * X, y(m + 1));
        }
    }
}

void DrawGrid(HDC dc, const WaveLayout& layout)
{
    OwnedPen pen(CreatePen(PS_SOLID, 1, ElementColour(kElemWaveGrid)));
    SelectedObject selected(dc, pen.Get());
    const int X = layout.magnification, R = layout.right;
    const int n = WaveVisibleTicks(layout);
    // Lines run from R - 2X to R - nX, so fewer than two visible ticks give no grid.
    for (int m = 0; m <= n - 2; ++m) {
        const bool labelled = WaveGridColumn(WaveDrawnColumn, m, WaveColumnWidth) == 1;
        DrawGridLine(dc, layout, R - (m + 2) * X, labelled);
        // The count becomes signed before the subtraction: early in a run, count 1 with m 0 gives
        // -1, and that line gets no number.
        const long tick = static_cast<long>(SimTickCount) - 2 - m;
        if (labelled && tick >= 0) DrawTickNumber(dc, R - (m + 2) * X, tick);
    }
}

}  // namespace

COLORREF ElementColour(int element)
{
    return static_cast<COLORREF>(PaletteColorValue(ElementColor(element), IsColorDisplay));
}

WaveLayout LayoutFor(const RECT& client)
{
    const int ascent = static_cast<int>(WaveLabelFontMetrics.tmAscent);
    // The values are matched to WaveLayout's fields by position, so a change in the field order
    // there must be repeated here.
    return {ascent, ascent, static_cast<int>(WaveLabelFontMetrics.tmMaxCharWidth), WaveXMagnification,
            static_cast<int>(client.right), WaveScrollY};
}

void DrawWaveWindow(HDC dc, const RECT& client)
{
    OwnedBrush background(CreateSolidBrush(ElementColour(kElemWaveBkgnd)));
    FillRect(dc, &client, background.Get());
    if (!TraceListHead) return;
    DrawWaveTraces(dc);
    const WaveLayout layout = LayoutFor(client);
    // With a magnification below 1 the names and boxes still show, without levels or grid.
    if (layout.magnification < 1) return;
    DrawLevels(dc, layout);
    DrawGrid(dc, layout);
}

void DrawWaveTraces(HDC dc)
{
    if (!TraceListHead || !OLHead) return;
    OwnedFont font(CreateFontIndirectA(&WaveLabelFont));
    SelectedObject selectedFont(dc, font.Get());
    OwnedPen pen(CreatePen(PS_SOLID, 1, ElementColour(kElemWaveGrid)));
    SelectedObject selectedPen(dc, pen.Get());
    SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ElementColour(kElemWaveText));
    // No client rectangle is passed in, so the right edge is 0 here; nothing in this function can
    // be placed from the right.
    const WaveLayout layout = LayoutFor(RECT{0, 0, 0, 0});
    // A name drawn again over itself (the frame's paint redraws them) would
    // thicken its smoothed edges: its cell is cleared first.
    OwnedBrush background(CreateSolidBrush(ElementColour(kElemWaveBkgnd)));
    const int cellHeight = static_cast<int>(WaveLabelFontMetrics.tmHeight);
    TraceBuffer* t = TraceListHead->Next;
    int row = 0;
    // Probes and traces are walked in step: the first traced probe names the first trace, and t
    // moves on only after a match. The trace list must therefore keep the order of the traced
    // probes in the object list.
    for (ObjList* d = OLHead->Next; d != OLHead && t != TraceListHead; d = d->Next) {
        if (!IsTracedProbe(d)) continue;
        const int base = WaveRowBaseline(layout, row);
        t->LabelRect = WaveLabelRect(layout, base);
        DrawStateBox(dc, StateBoxRect(t->LabelRect), t->BreakCondition);
        // The cell uses the full font height, not the layout's ascent, because TA_BOTTOM sets the
        // whole character cell, descenders included, above base.
        const RECT cell{13, base - cellHeight, t->LabelRect.right, base};
        FillRect(dc, &cell, background.Get());
        const char* name = GetLabelValue(d);
        if (name) TextOutA(dc, 13, base, name, static_cast<int>(std::strlen(name)));
        const int markLeft = 13 + 6 * layout.charWidth, markRight = 13 + 7 * layout.charWidth;
        MoveToEx(dc, markLeft, base, nullptr);
        LineTo(dc, markRight, base);
        MoveToEx(dc, markLeft, base - layout.textHeight, nullptr);
        LineTo(dc, markRight, base - layout.textHeight);
        t = t->Next;
        ++row;
    }
}

void DrawStateBox(HDC dc, const Rect32& box, int condition)
{
    const COLORREF colour = ElementColour(kElemBreakBox);
    OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
    SelectedObject selectedPen(dc, pen.Get());
    SelectedObject selectedBrush(dc, GetStockObject(WHITE_BRUSH));
    // The white interior wipes the earlier state, so a click can redraw the box in place.
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    if (condition != 1 && condition != 2) return;
    const int middle = box.top + (box.bottom - box.top) / 2;
    // Condition 1 fills the lower half and 2 the upper. A box from 10 to 21 has its middle at 15,
    // so condition 1 fills 15 to 21.
    RECT half = condition == 1 ? RECT{box.left, middle, box.right, box.bottom} : RECT{box.left, box.top, box.right, middle};
    OwnedBrush fill(CreateSolidBrush(colour));
    FillRect(dc, &half, fill.Get());
}

void ScrollWaveTraces(HDC dc, const RECT& client, int column, HRGN update)
{
    if (!TraceListHead || TraceListHead->Next == TraceListHead) return;
    // Stored before the size checks, so the column is right for the next repaint even if nothing
    // can be scrolled now.
    WaveDrawnColumn = column;
    const WaveLayout layout = LayoutFor(client);
    const int X = layout.magnification, R = layout.right;
    if (X < 1) return;
    RECT traces = client;
    traces.left = WaveTraceLeft(layout);
    if (traces.left >= traces.right) return;
    // The same rectangle scrolls and clips, which keeps the names on the left in place.
    ScrollDC(dc, -X, 0, &traces, &traces, update, nullptr);
    RECT strip = traces;
    // A tick wider than the trace area would reach into the names, so the strip is cut at the
    // area's left edge.
    strip.left = R - X > traces.left ? R - X : traces.left;
    OwnedBrush background(CreateSolidBrush(ElementColour(kElemWaveBkgnd)));
    FillRect(dc, &strip, background.Get());
    {
        OwnedPen pen(CreatePen(PS_SOLID, 1, ElementColour(kElemWaveform)));
        SelectedObject selected(dc, pen.Get());
        const int i = WaveSampleIndex;
        int row = 0;
        for (TraceBuffer* t = TraceListHead->Next; t != TraceListHead; t = t->Next, ++row) {
            const int base = WaveRowBaseline(layout, row);
            auto y = [&](int steps) { return WaveLevelY(layout, base, t->Samples[SampleIndexBack(i, steps)]); };
            // Samples count from 0 here but from 1 in DrawLevels: the edge at R - X joins samples
            // 1 and 0 here, 2 and 1 there. The two pictures agree once the sample index has moved
            // on by one.
            VLine(dc, R - 2 * X, y(2), y(1));
            HLine(dc, R - 2 * X, R - X, y(1));
            if (y(0) != y(1)) VLine(dc, R - X, y(1), y(0));
        }
    }
    // This tick's grid line, at the place the repaint draws it; the number
    // follows once it has moved far enough left to stand clear.
    if (WaveVisibleTicks(layout) >= 2) {
        // The grid goes over the levels, as in DrawWaveWindow; the other order would change the
        // colour where they cross.
        OwnedPen pen(CreatePen(PS_SOLID, 1, ElementColour(kElemWaveGrid)));
        SelectedObject selected(dc, pen.Get());
        DrawGridLine(dc, layout, R - 2 * X, column == 1);
    }
    // A labelled line drawn at R - 2X in column 1 has moved four ticks left by column 5, to R -
    // 6X. DrawGrid numbers that place, m = 4, with the same count less 6.
    if (column == 5 && WaveVisibleTicks(layout) >= 6 && SimTickCount >= 6) DrawTickNumber(dc, R - 6 * X, SimTickCount - 6);
}

