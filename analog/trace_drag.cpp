/*
 * Turns pointer movements into offsets of one trace and reports what really changed, so that the
 * caller redraws only then; DragTraceBy runs for each movement, EndTraceDrag once at the release.
 */
#include "analog/trace_drag.h"

#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"

int DragTraceBy(const PlotWindow& w, PlotTrace& trace, int dx, int dy)
{
    int moved = 0;
    if (dx) {
        const int before = trace.xOffset;
        trace.xOffset += dx;
        if (PlotLogX(w) && trace.xOffset < 0) trace.xOffset = 0;
        // Compared after the clamp: at offset 0 on a logarithmic axis, dx = -5 ends at 0 again and
        // counts as no movement.
        if (trace.xOffset != before) moved |= kDragMovedX;
    }
    if (dy) {
        const int before = trace.yOffset;
        trace.yOffset -= dy;
        if (PlotLogY(w) && trace.yOffset < 0) trace.yOffset = 0;
        if (trace.yOffset != before) moved |= kDragMovedY;
    }
    return moved;
}

bool EndTraceDrag(PlotWindow& w, const PlotTrace& trace)
{
    for (PlotTrace* t = w.traces; t; t = t->next) t->xOffset = trace.xOffset;
    const uint32_t before = w.displayFlags;
    TraceOffsetFlags(w);
    return w.displayFlags != before;
}
