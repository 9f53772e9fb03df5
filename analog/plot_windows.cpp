/*
 * Keeps the table of live plot windows in step with a saved twin, so that plots can be torn down
 * and rebuilt without losing cursors, zoom, scales and probed traces. SavePlotSettings copies the
 * records and turns each trace into the wire segment or pin it probes; RestorePlotSettings matches
 * records by kind, probes those places again and drops what has gone. A null window marks a slot
 * as unused in both tables. Drawing and window handling go through PlotHost. CurrentPlotWindow and
 * ShiftDown are shared globals that steer ProbeAddTrace during a restore.
 */
#include "analog/plot_windows.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/plot_host.h"
#include "analog/plot_pending.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/result_records.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

PlotWindow PlotWindows[kPlotSlotCount];
int PlotWindowCount = 0;
int LivePlotWindows = 0;
int TilePlotsPending = 0;
int PlotCharWidth = 0, PlotLineHeight = 0;

namespace {

// Longer than any plot or vector name: the comparison runs to the end.
constexpr int kNameCompareLimit = 1 << 20;

bool InTable(int slot) { return slot >= 0 && slot < kPlotSlotCount; }

bool Shown(const PlotWindow& w) { return w.window && (w.flags & kPlotShown); }

// Only the kind bits take part: flags 0x820000 (transient and shown) are masked to 0x800000, so a
// shared shown bit cannot match a window of another analysis.
int FindByType(const PlotWindow* table, uint32_t flags)
{
    const uint32_t kind = flags & kPlotKindMask;
    if (!kind) return -1;
    for (int i = 0; i < kPlotSlotCount; ++i)
        if (table[i].window && (table[i].flags & kind)) return i;
    return -1;
}

// The point of circuit coordinates in the circuit window's coordinates.
PlotPoint WindowPoint(const PlotPoint& circuit)
{
    return PlotPoint{circuit.x - CircuitScrollX, circuit.y - CircuitScrollY};
}

// What a live trace probes, as a saved trace; null when neither a wire
// segment nor a pin end lies at its point any more.
SavedTrace* SaveTrace(const PlotTrace& trace)
{
    PlotPoint at = WindowPoint(trace.probePoint);
    WireList* wire = nullptr;
    ObjList* device = nullptr;
    int node = 0, part = 0;
    // part is the segment number and 0 means a miss, so a wire wins over a pin at the same point.
    part = ModelNotices.FindWireSegmentAtPoint(&at.x, &at.y, 1, 1, &wire, &node);
    if (!part) {
        Rect32 hit{};
        int pin = 0;
        if (!ModelNotices.FindPinEndAtPoint(&at.x, &at.y, 1, 1, &device, &pin, &node, &hit)) return nullptr;
        part = pin;
        // Whatever the failed wire search left here must go, because StillThere looks at the wire
        // before the device.
        wire = nullptr;
    }
    // Zeroed memory leaves next null until the caller links the record. RestoreTraces releases it
    // with std::free, so it must come from calloc or malloc. If the allocation fails, just this
    // trace is missing from the saved settings.
    SavedTrace* saved = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
    if (!saved) return nullptr;
    saved->userColour = trace.userColour;
    // The finders may have moved the point, so it is taken from at; adding the scroll back makes
    // it independent of how the circuit window is scrolled later.
    saved->probePoint = PlotPoint{at.x + CircuitScrollX, at.y + CircuitScrollY};
    saved->node = node;
    saved->xOffset = trace.xOffset;
    saved->yOffset = trace.yOffset;
    saved->part = part;
    // The record does not own these two; StillThere compares them as addresses and does not follow
    // them.
    saved->device = device;
    saved->wire = wire;
    saved->traceUnitsX = trace.traceUnitsX;
    saved->traceUnitsY = trace.traceUnitsY;
    return saved;
}

// The saved trace still finds its wire segment or pin at its point (within
// 3 pixels); the point is snapped onto it.
bool StillThere(const SavedTrace& saved, PlotPoint* at)
{
    *at = WindowPoint(saved.probePoint);
    int node = 0;
    if (saved.wire) {
        WireList* wire = nullptr;
        const int segment = ModelNotices.FindWireSegmentAtPoint(&at->x, &at->y, 3, 3, &wire, &node);
        // Another wire may run through the point by now, so both the wire record and the segment
        // number must be the saved ones.
        return segment && wire == saved.wire && segment == saved.part;
    }
    if (saved.device) {
        ObjList* device = nullptr;
        int pin = 0;
        Rect32 hit{};
        return ModelNotices.FindPinEndAtPoint(&at->x, &at->y, -3, -3, &device, &pin, &node, &hit) &&
               device == saved.device && pin == saved.part;
    }
    return false;
}

// A restored trace brings the window's view of the saved record with it.
void TakeSavedView(PlotWindow& live, PlotWindow& saved, int slot, const SavedTrace& trace)
{
    live.cursorA = saved.cursorA, live.cursorB = saved.cursorB;
    live.cursorC = saved.cursorC, live.cursorD = saved.cursorD;
    live.zoomX = saved.zoomX, live.zoomY = saved.zoomY;
    live.panX = saved.panX, live.panY = saved.panY;
    live.refPoint = saved.refPoint;
    live.flags = saved.flags;
    live.displayFlags = saved.displayFlags;
    // If either scale is zero, both are worked out afresh and written back to the saved record, so
    // the window's next restored trace takes the same scales.
    if (saved.unitsPerDivX != 0 && saved.unitsPerDivY != 0) {
        live.unitsPerDivX = saved.unitsPerDivX;
        live.unitsPerDivY = saved.unitsPerDivY;
    } else {
        StepUnitsPerDiv(live, true, 0);
        StepUnitsPerDiv(live, false, 0);
        saved.unitsPerDivX = live.unitsPerDivX;
        saved.unitsPerDivY = live.unitsPerDivY;
    }
    LayoutPlot(slot);
    for (int cursor = 1; cursor <= 4; ++cursor) MovePlotCursor(cursor, slot, 0, 0);
    // The probe puts a new trace at the head of the list, and RestoreTraces has checked that the
    // head changed before calling here.
    PlotTrace* newest = live.traces;
    newest->xOffset = trace.xOffset;
    newest->yOffset = trace.yOffset;
    newest->traceUnitsX = trace.traceUnitsX;
    newest->traceUnitsY = trace.traceUnitsY;
    // A user colour of 0 stands for none, and the trace then keeps the colour it got when it was
    // probed.
    if (trace.userColour) newest->colour = newest->userColour = trace.userColour;
}

// Walks the saved chain through link, the address of the pointer that leads to the current record,
// so a dropped record is unhooked the same way at the head as in the middle. Records that are
// restored stay in the chain for the next run.
void RestoreTraces(int slot, PlotWindow& saved)
{
    PlotWindow& live = PlotWindows[slot];
    SavedTrace** link = &saved.savedTraces;
    while (SavedTrace* trace = *link) {
        PlotPoint at{};
        const PlotTrace* before = live.traces;
        const bool found = StillThere(*trace, &at) && ProbeAddTrace(at.x, at.y, 0, 0, 0, 0, 0) > 0;
        // A positive result is not enough: unless the list has a new head, TakeSavedView would put
        // the saved offsets and colour on an older trace.
        if (found && live.traces && live.traces != before) {
            TakeSavedView(live, saved, slot, *trace);
            // The traces after the first are added to it, not put in its place.
            ShiftDown = 1;
            link = &trace->next;
        } else {
            *link = trace->next;
            std::free(trace);
        }
    }
}

}  // namespace

int PlotSlotFromHwnd(UiHandle window)
{
    // Unused slots hold a null window, so a null argument would otherwise match the first of them.
    if (!window) return -1;
    for (int i = 0; i < kPlotSlotCount; ++i)
        if (PlotWindows[i].window == window) return i;
    return -1;
}

int CountShownPlotWindows(bool withoutValue)
{
    int count = 0;
    for (const PlotWindow& w : PlotWindows)
        if (Shown(w) && !(withoutValue && (w.flags & kPlotValueWindow))) ++count;
    return count;
}

int FindPlotByFlag(uint32_t mask)
{
    for (int i = 0; i < kPlotSlotCount; ++i)
        if (PlotWindows[i].window && (PlotWindows[i].flags & mask)) return i;
    return -1;
}

int FindSlotByType(uint32_t flags) { return FindByType(PlotWindows, flags); }

int FindSavedSlotByType(uint32_t flags) { return FindByType(SavedPlotWindows, flags); }

int CountPlotWindows()
{
    int count = 0;
    for (const PlotWindow& w : PlotWindows) count += w.window != nullptr;
    return count;
}

unsigned PlotWindowFlags(int slot) { return InTable(slot) ? PlotWindows[slot].flags : 0; }

uint32_t PlotKindOfName(const char* name)
{
    static const struct {
        const char* name;
        uint32_t kind;
    } kKinds[] = {
        {"Value Window", kPlotValueWindow},
        {"Transient Analysis", kPlotTransient},
        {"AC Analysis", kPlotAcAnalysis},
        {"DC transfer characteristic", kPlotDcAnalysis},
    };
    if (!name) return 0;
    // StrNICmp is true on a match here, the reverse of the C library's comparisons.
    for (const auto& k : kKinds)
        if (StrNICmp(name, k.name, kNameCompareLimit)) return k.kind;
    return 0;
}

void ShowPlotWindows()
{
    if (!PlotWindowsShown) return;
    for (const PlotWindow& w : PlotWindows)
        if (w.window) PlotHost.ShowPlotWindow(w.window, (w.flags & kPlotShown) ? 1 : 0);
    // The current window comes after the loop, so that showing the others cannot leave it covered.
    // CurrentPlotWindow may be -1 or -2, hence the range test before it is used as an index.
    if (InTable(CurrentPlotWindow) && PlotWindows[CurrentPlotWindow].window) {
        PlotHost.DrawActive(PlotWindows[CurrentPlotWindow].window, 1);
        PlotHost.BringToTop(PlotWindows[CurrentPlotWindow].window);
    }
}

void HidePlotWindows()
{
    for (const PlotWindow& w : PlotWindows)
        if (w.window) PlotHost.ShowPlotWindow(w.window, 0);
}

// The order matters: windows go first, then the traces of each slot, then the plots those traces
// were drawn from. CurrentPlotWindow then gets its own value, distinct from having no current
// plot.
void DestroyPlotWindows()
{
    for (int i = 0; i < kPlotSlotCount; ++i) {
        PlotWindow& w = PlotWindows[i];
        if (w.window) PlotHost.DestroyPlotWindow(w.window);
        w.window = nullptr;
        FreeTraces(i);
        // The plots go below; nothing may point into them afterwards.
        w.plot = nullptr;
        w.refVector = nullptr;
    }
    FreeAllPlots();
    CurrentPlotWindow = kPlotsDestroyed;
    // Counting down takes the items off from the highest id and leaves the count at 0 for the next
    // set of windows.
    for (; PlotWindowCount > 0; --PlotWindowCount) PlotHost.RemoveWindowMenuItem(IDM_WINDOW_1 + PlotWindowCount);
    PlotHost.DeletePlotFonts();
}

void ActivatePlotWindow(UiHandle window)
{
    PlotHost.BringToTop(window);
    PlotHost.DrawActive(window, 1);
    PlotHost.DrawActive(MainWindowUi, 1);
    for (int i = 0; i < kPlotSlotCount; ++i) {
        PlotWindow& w = PlotWindows[i];
        if (!w.window || w.window == window) continue;
        PlotHost.DrawActive(w.window, 0);
        if (!(w.flags & kPlotValueWindow) && w.activeCursor) {
            // The number is kept aside because activeCursor is cleared before the cursor is
            // invalidated; a repaint then finds it no longer active.
            const int cursor = w.activeCursor;
            w.activeCursor = 0;
            InvalidateCursor(cursor, i, 0);
        }
    }
}

void SavePlotSettings()
{
    // RestorePlotSettings copies whole flag words into the live table, so these table-wide bits
    // may have come along; they must not travel back with the copy below.
    PlotWindows[0].flags &= ~(kPlotRestorePending | kPlotResultsWereShown);
    for (int i = 0; i < kPlotSlotCount; ++i) {
        const PlotWindow& live = PlotWindows[i];
        PlotWindow& saved = SavedPlotWindows[i];
        // DestroyPlotWindows nulls the live windows, so without this test a save made after it
        // would wipe the saved settings.
        if (saved.window && !live.window) continue;
        // The assignment below overwrites the only pointer to the old chain, so the chain is freed
        // first.
        FreeSavedTraceChain(saved.savedTraces);
        saved = live;
        // The saved copy keeps the settings, never links into the live
        // table's plots and traces.
        saved.plot = nullptr;
        saved.refVector = nullptr;
        saved.traces = nullptr;
        saved.selectedTrace = nullptr;
        saved.savedTraces = nullptr;
        saved.xCaption = saved.yCaption = nullptr;
        if (!live.window) continue;
        // The handle copied into saved.window serves as the in-use mark; the position on the
        // screen has to be asked for while the window exists.
        PlotHost.ScreenRect(live.window, &saved.windowRect);
        // Putting each record at the front reverses the order: live traces C, B, A, newest first,
        // are saved as A, B, C. Probing them in that order, each new one at the head, gives C, B,
        // A again.
        for (const PlotTrace* t = live.traces; t; t = t->next) {
            if (SavedTrace* kept = SaveTrace(*t)) {
                kept->next = saved.savedTraces;
                saved.savedTraces = kept;
            }
        }
    }
}

// Runs once the new windows exist, since a saved record without a live window of its kind is
// passed over. The pending bit is set for the whole restore and cleared at the end.
void RestorePlotSettings()
{
    SavedPlotWindows[0].flags |= kPlotRestorePending;
    // Two saved records of one kind both lead to the same live slot; the first one gets it, and
    // the second must not overwrite its settings.
    bool taken[kPlotSlotCount] = {};
    ShiftDown = 0;
    for (PlotWindow& saved : SavedPlotWindows) {
        if (!saved.window) continue;
        const int slot = FindSlotByType(saved.flags);
        if (slot < 0 || taken[slot]) continue;
        taken[slot] = true;
        // ProbeAddTrace takes no slot, so the current slot tells it which window is meant.
        CurrentPlotWindow = slot;
        PlotWindow& live = PlotWindows[slot];
        if (!live.window) continue;
        live.displayFlags = saved.displayFlags;
        live.flags = saved.flags;
        live.scaleMode = saved.scaleMode;
        // The reference counts as set when both coordinates are nonzero. It is probed before the
        // traces, with a 1 in the argument that RestoreTraces passes as 0.
        if (saved.refPoint.x != 0 && saved.refPoint.y != 0) {
            const PlotPoint at = WindowPoint(saved.refPoint);
            ProbeAddTrace(at.x, at.y, 1, 0, 0, 0, 0);
        }
        RestoreTraces(slot, saved);
    }
    // RestoreTraces leaves this at 1 after a success, and later probes by the user must not
    // inherit it.
    ShiftDown = 0;
    if (PlotWindows[0].flags & kPlotResultsWereShown)
        for (const PlotWindow& w : PlotWindows)
            if (Shown(w)) PlotHost.Invalidate(w.window, 1);
    CurrentPlotWindow = kNoCurrentPlot;
    // The search runs downwards, so the shown window in the highest slot becomes current; with
    // none shown it stays at kNoCurrentPlot.
    for (int i = kPlotSlotCount - 1; i >= 0 && CurrentPlotWindow == kNoCurrentPlot; --i)
        if (Shown(PlotWindows[i])) CurrentPlotWindow = i;
    SavedPlotWindows[0].flags &= ~kPlotRestorePending;
}

void FreeSavedTraces(int slot)
{
    if (!InTable(slot)) return;
    FreeSavedTraceChain(SavedPlotWindows[slot].savedTraces);
    SavedPlotWindows[slot].savedTraces = nullptr;
}

// The window handles are only forgotten here, not destroyed, so existing windows have to go
// through DestroyPlotWindows first. Chains are freed before their pointers are nulled.
void ResetPlotLayouts()
{
    for (int i = 0; i < kPlotSlotCount; ++i) {
        FreeTraces(i);
        FreeSavedTraces(i);
        FreeSavedTraceChain(PlotWindows[i].savedTraces);
        for (PlotWindow* w : {&PlotWindows[i], &SavedPlotWindows[i]}) {
            w->window = nullptr;
            w->traces = nullptr;
            w->savedTraces = nullptr;
            w->flags = 0;
            w->scaleMode = 0;
        }
        PlotWindow& live = PlotWindows[i];
        // The cursors go back to the edges of the present plot area: A and C to the right top
        // corner, B to the left top, D to the right bottom.
        live.cursorA = PlotPoint{live.plotRight, live.plotTop};
        live.cursorB = PlotPoint{live.plotLeft, live.plotTop};
        live.cursorC = PlotPoint{live.plotRight, live.plotTop};
        live.cursorD = PlotPoint{live.plotRight, live.plotBottom};
    }
}

// With an old height of 200 and a new one of 300, an offset of 10 becomes 15 and one of -7 becomes
// -10, cut towards zero. An old size of 0 leaves the offsets alone instead of dividing by it.
// Storing the new area at the end makes a second call without a resize scale by 1.
void RescaleTraceOffsets(int slot)
{
    if (!InTable(slot)) return;
    PlotWindow& w = PlotWindows[slot];
    const int oldHeight = w.oldPlotArea.bottom - w.oldPlotArea.top;
    const int oldWidth = w.oldPlotArea.right - w.oldPlotArea.left;
    for (PlotTrace* t = w.traces; t; t = t->next) {
        if (oldHeight) t->yOffset = static_cast<int32_t>(std::trunc(
                           static_cast<double>(w.plotBottom - w.plotTop) / oldHeight * t->yOffset));
        if (oldWidth) t->xOffset = static_cast<int32_t>(std::trunc(
                          static_cast<double>(w.plotRight - w.plotLeft) / oldWidth * t->xOffset));
    }
    w.oldPlotArea = Rect32{w.plotLeft, w.plotTop, w.plotRight, w.plotBottom};
}
