/*
 * Carries out clicks, arrow keys and Delete on a plot window's linked list of traces. The list,
 * the selected trace and the scale mode live in the PlotWindow and have to agree: selecting a
 * trace in automatic mode turns offset mode on, and removing the selected one clears the pointer
 * before the trace is freed. Shifts and removals end in TraceOffsetFlags, which brings the
 * window's offset bits up to date.
 */
#include "analog/trace_editing.h"

#include <cstdlib>
#include <cstring>

#include "analog/plot_cursors.h"
#include "analog/plot_host.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"

namespace {

constexpr int kDivisions = 6;

// Unlinks and frees the plot's vector of exactly that name.
void DropVector(ResultPlot* plot, const char* name)
{
    // Walking by link pointer unlinks the first vector like any later one; a null plot ends the
    // loop at once.
    for (ResultVector** link = plot ? &plot->vectors : nullptr; link && *link; link = &(*link)->next) {
        ResultVector* v = *link;
        // The plot's scale vector is passed over even when its name matches, since plot->scale
        // would be left pointing at freed memory.
        if (!v->name || std::strcmp(v->name, name) != 0 || v == plot->scale) continue;
        *link = v->next;
        FreeVector(v);
        return;
    }
}

}  // namespace

PlotTrace* TraceAtLegend(const PlotWindow& w, int x, int y)
{
    for (PlotTrace* t = w.traces; t; t = t->next) {
        const Rect32& r = t->labelRect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return t;
    }
    return nullptr;
}

void ClickTrace(int slot, PlotTrace* trace)
{
    if (slot < 0 || slot >= kPlotSlotCount || !trace) return;
    PlotWindow& w = PlotWindows[slot];
    w.activeCursor = 0;
    if (w.selectedTrace == trace) {
        w.selectedTrace = nullptr;
        w.scaleMode &= ~kScaleOffset;
        SetScaleMode(slot, w.scaleMode & (kScaleAuto | kScaleManual));
        return;
    }
    w.selectedTrace = trace;
    if ((w.scaleMode & kScaleAuto) && !(w.scaleMode & kScaleOffset)) SetScaleMode(slot, kScaleOffset);
}

double SelectedTraceXOffset(const PlotWindow& w)
{
    const PlotTrace* t = w.selectedTrace;
    if (!t) return 0;
    if (!(w.scaleMode & kScaleManual)) return t->xOffset * w.xPerPixel;
    const int width = w.plotRight - w.plotLeft;
    // A trace without units of its own uses the window's. With 2 units a division and a plot 600
    // pixels wide, an offset of 50 pixels is 50 * 2 * 6 / 600 = 1 unit.
    const double units = t->traceUnitsX != 0 ? t->traceUnitsX : w.unitsPerDivX;
    return width > 0 ? t->xOffset * units * kDivisions / width : 0;
}

double SelectedTraceYOffset(const PlotWindow& w)
{
    const PlotTrace* t = w.selectedTrace;
    if (!t) return 0;
    if (!(w.scaleMode & kScaleManual)) return t->yOffset * w.yPerPixel;
    const int height = w.plotBottom - w.plotTop;
    const double units = t->traceUnitsY != 0 ? t->traceUnitsY : w.unitsPerDivY;
    return height > 0 ? t->yOffset * units * kDivisions / height : 0;
}

bool ShiftTraces(PlotWindow& w, bool horizontal, int step)
{
    if (!w.selectedTrace) return false;
    const uint32_t before = w.displayFlags;
    if (horizontal) {
        for (PlotTrace* t = w.traces; t; t = t->next) {
            t->xOffset += step;
            if (PlotLogX(w) && t->xOffset < 0) t->xOffset = 0;
        }
    } else {
        PlotTrace* t = w.selectedTrace;
        t->yOffset += step;
        if (PlotLogY(w) && t->yOffset < 0) t->yOffset = 0;
    }
    TraceOffsetFlags(w);
    return w.displayFlags != before;
}

int RemoveTrace(PlotWindow& w, PlotTrace* trace)
{
    for (PlotTrace** link = &w.traces; *link; link = &(*link)->next) {
        if (*link != trace) continue;
        *link = trace->next;
        // The name is still needed here, so the vector goes before the trace is freed.
        if (trace->name[0] == '*') DropVector(w.plot, trace->name);
        if (w.selectedTrace == trace) w.selectedTrace = nullptr;
        w.scaleMode &= ~kScaleOffset;
        std::free(trace);
        // The offset bits follow the traces that stay.
        TraceOffsetFlags(w);
        return 1;
    }
    return 0;
}

bool DeleteSelectedTrace(int slot)
{
    if (slot < 0 || slot >= kPlotSlotCount || !PlotWindows[slot].selectedTrace) return false;
    PlotWindow& w = PlotWindows[slot];
    // Read before RemoveTrace, which frees the trace.
    const bool waveform = w.selectedTrace->name[0] == '*';
    RemoveTrace(w, w.selectedTrace);
    if (!waveform) PlotHost.RepaintCircuit();
    PlotHost.Relayout(w.window);
    LayoutPlot(slot);
    // The cursors are adjusted after the layout, and the repaint is asked for last, once both are
    // settled.
    ClampCursors(slot);
    PlotHost.Invalidate(w.window, 1);
    return true;
}
