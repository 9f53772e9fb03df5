#include "analog/trace_drag_win.h"

#include "analog/plot_cursors_win.h"
#include "analog/plot_host.h"
#include "analog/plot_painting_win.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "analog/trace_drag.h"

namespace {

// The readouts of the selected trace's x and y offsets.
constexpr int kXOffsetReadout = 7;
constexpr int kYOffsetReadout = 8;

// The offset readouts a movement changes, in a colour mode: erased
// before the change, drawn after it.
void OffsetReadouts(int slot, int moved, int colourMode)
{
    if (moved & kDragMovedX) DrawMeasurementReadout(slot, nullptr, colourMode, kXOffsetReadout, 1, 0);
    if (moved & kDragMovedY) DrawMeasurementReadout(slot, nullptr, colourMode, kYOffsetReadout, 1, 0);
}

// The pointer back to the centre, where the next movement is measured from.
void HoldPointer(HWND window, POINT centre)
{
    ClientToScreen(window, &centre);
    SetCursorPos(centre.x, centre.y);
}

}  // namespace

int DragSelectedTrace(HWND window, PlotTrace* trace, int x, int y)
{
    const int slot = PlotSlotFromHwnd(window);
    if (slot < 0 || !trace) return 0;
    PlotWindow& w = PlotWindows[slot];
    if (x < w.plotLeft || x > w.plotRight || y < w.plotTop || y > w.plotBottom) return 0;
    const POINT centre{(w.plotLeft + w.plotRight) / 2, (w.plotTop + w.plotBottom) / 2};
    ShowCursor(FALSE);
    HoldPointer(window, centre);
    DrawTrace(nullptr, w, *trace, kTraceErase, 0, 0, 0);
    DrawTrace(nullptr, w, *trace, kTraceXor, 0, 0, 0);
    {
        PlotDragMessages drag(window);
        MSG m;
        while (drag.Next(&m)) {
            if (m.message == WM_LBUTTONUP) break;
            if (m.message != WM_MOUSEMOVE || m.hwnd != window) continue;  // other input waits
            const int dx = static_cast<short>(LOWORD(m.lParam)) - centre.x;
            const int dy = static_cast<short>(HIWORD(m.lParam)) - centre.y;
            if (!dx && !dy) continue;  // the pointer put back at the centre
            HoldPointer(window, centre);
            PlotTrace moving = *trace;
            const int moved = DragTraceBy(w, moving, dx, dy);
            if (!moved) continue;
            DrawTrace(nullptr, w, *trace, kTraceXor, 0, 0, 0);
            OffsetReadouts(slot, moved, kCursorErase);
            *trace = moving;
            OffsetReadouts(slot, moved, kCursorNormal);
            DrawTrace(nullptr, w, *trace, kTraceXor, 0, 0, 0);
        }
    }
    ShowCursor(TRUE);
    if (EndTraceDrag(w, *trace)) {
        LayoutPlot(slot);
        PlotHost.Invalidate(w.window, 1);
    } else {
        const RECT area{w.plotLeft, w.plotTop, w.plotRight + 1, w.plotBottom + 1};
        InvalidateRect(window, &area, TRUE);
    }
    return 1;
}
