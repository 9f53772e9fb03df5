/*
 * Turns clicks on legend entries and key messages into changes to the traces of one plot slot,
 * returning 0 for a slot out of range or input it leaves alone and 1 for input it has handled.
 */
#include "analog/trace_keys_win.h"

#include "analog/plot_cursors.h"
#include "analog/plot_cursors_win.h"
#include "analog/plot_host.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/trace_editing.h"

namespace {

// Windows sets bit 30 of lParam when the key was already down before the message.
constexpr int kAutoRepeatBit = 1 << 30;

// One step serves all slots and lasts between messages, so a held arrow speeds up: three messages
// shift by 1, 2 and 3, six in all.
int TraceKeyStep = 1;

}  // namespace

int SelectTraceAtLegend(int slot, int x, int y)
{
    if (slot < 0 || slot >= kPlotSlotCount) return 0;
    PlotTrace* trace = TraceAtLegend(PlotWindows[slot], x, y);
    if (!trace) return 0;
    InvalidatePlotArea(slot);
    ClickTrace(slot, trace);
    return 1;
}

int TraceKeyCommand(int slot, UINT message, WPARAM key, LPARAM keyData)
{
    if (slot < 0 || slot >= kPlotSlotCount) return 0;
    PlotWindow& w = PlotWindows[slot];
    if (!w.selectedTrace || w.activeCursor) return 0;
    if (key == VK_DELETE) {
        if (message == WM_KEYDOWN) DeleteSelectedTrace(slot);
        return 1;
    }
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    if (!horizontal && key != VK_UP && key != VK_DOWN) return 0;
    // The release is claimed too, but shifts nothing.
    if (message == WM_KEYUP) return 1;
    if (message != WM_KEYDOWN) return 0;
    TraceKeyStep = (keyData & kAutoRepeatBit) ? TraceKeyStep + 1 : 1;
    const int step = key == VK_LEFT || key == VK_DOWN ? -TraceKeyStep : TraceKeyStep;
    if (ShiftTraces(w, horizontal, step)) LayoutPlot(slot);
    ClampCursors(slot);
    PlotHost.Invalidate(w.window, 1);
    return 1;
}
