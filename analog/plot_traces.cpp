/*
 * Keeps each plot window's list of traces, adds and removes traces by probing the circuit, and
 * turns the vectors behind them into pixel points. A probe is resolved to vector names, which
 * either set the Ref or become new traces at the head of the list. Traces hold names, not vector
 * pointers, so TracePixels looks the vector up on each call, converts it by the window's mode
 * flags and maps it through the plot area. The Ref is shared by the whole window: its voltage is
 * subtracted from other voltages. Traces come from calloc and are released with free.
 */
#include "analog/plot_traces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analog/analog_state.h"
#include "analog/log_scale_checks.h"
#include "analog/plot_cursors.h"
#include "analog/plot_host.h"
#include "analog/plot_scales.h"
#include "analog/plot_windows.h"
#include "analog/probe_targets.h"
#include "analog/result_records.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

// The symbol to fall back on once all are in use, counted from 0 while symbols are numbered from
// 1.
int NextTraceSymbol = 0;

namespace {

constexpr int kNameCompareLimit = 1 << 20;
// The draw modes of the probe labels on the schematic.
constexpr int kTraceLabelDraw = 0;
constexpr int kTraceLabelErase = 22;
constexpr int kSymbolCount = 8;

// The colours of new traces in the order they are handed out, and the line
// styles, each style through all the colours before the next.
constexpr uint32_t kTraceColours[] = {kPaletteGreen, kPaletteYellow, kPaletteCyan, kPaletteMagenta,
                                      kPaletteBlue,  kPaletteRed,    kPalettePink, kPaletteOrange,
                                      kPaletteBrown, kPaletteLtBlue, kPaletteWhite, kPaletteBlack};
constexpr uint32_t kTraceStyles[] = {0, 2, 1, 3, 4};

bool PairUsed(const PlotTrace* list, uint32_t colour, uint32_t style)
{
    for (const PlotTrace* t = list; t; t = t->next)
        if (t->colour == colour && t->lineStyle == style) return true;
    return false;
}

bool SymbolUsed(const PlotTrace* list, uint32_t symbol)
{
    for (const PlotTrace* t = list; t; t = t->next)
        if (t->symbol == symbol) return true;
    return false;
}

double RefReal(const ResultVector* ref, int i)
{
    // Points beyond the end of the Ref count as zero, so a shorter Ref leaves the remaining values
    // unshifted.
    if (!ref || i >= ref->length) return 0.0;
    if (ref->complexData) return ref->complexData[i].real;
    return ref->realData ? ref->realData[i] : 0.0;
}

ComplexValue RefPoint(const ResultVector* ref, int i)
{
    if (!ref || i >= ref->length) return ComplexValue{0.0, 0.0};
    if (ref->complexData) return ref->complexData[i];
    return ComplexValue{ref->realData ? ref->realData[i] : 0.0, 0.0};
}

const ResultVector* ExactVector(const ResultPlot* plot, const char* name)
{
    for (const ResultVector* v = plot ? plot->vectors : nullptr; v; v = v->next)
        if (v->name && std::strcmp(v->name, name) == 0) return v;
    return nullptr;
}

bool IsVoltage(const ResultVector* v) { return v && v->type == kTypeVoltage; }

// A trace's label on the schematic is erased while the trace is still in
// its list: the label's name may be its place there.
void EraseLabel(int slot, const PlotTrace* trace, bool erase)
{
    if (erase && trace->name[0] != '*') PlotHost.DrawTraceLabel(slot, trace, kTraceLabelErase);
}

void FreeOneTrace(PlotWindow& w, PlotTrace* trace)
{
    // The trace must already be out of the list. A selection pointing at it is dropped before the
    // memory goes, and the offset mode is switched off with it.
    if (w.selectedTrace == trace) {
        w.selectedTrace = nullptr;
        w.scaleMode &= ~kScaleOffset;
    }
    std::free(trace);
}

// Without Shift every trace goes but the loaded waveforms, which stay in
// reverse order. True when something went.
bool RemoveProbedTraces(int slot, bool eraseLabels)
{
    PlotWindow& w = PlotWindows[slot];
    // The labels need a pass of their own, because the loop below relinks the list and a trace's
    // place in it would no longer be right.
    for (const PlotTrace* t = w.traces; t; t = t->next) EraseLabel(slot, t, eraseLabels);
    PlotTrace* kept = nullptr;
    bool removed = false;
    for (PlotTrace* t = w.traces; t;) {
        PlotTrace* next = t->next;
        if (t->name[0] == '*') {
            // Each kept waveform is pushed on the front of the new list, so *a, V1, *b becomes *b,
            // *a.
            t->next = kept;
            kept = t;
        } else {
            FreeOneTrace(w, t);
            removed = true;
        }
        t = next;
    }
    w.traces = kept;
    return removed;
}

bool RemoveTraceNamed(int slot, const char* name, bool eraseLabel)
{
    PlotWindow& w = PlotWindows[slot];
    // Walking the links rather than the traces lets the head be removed like any other. Only the
    // first trace of that name goes.
    for (PlotTrace** link = &w.traces; *link; link = &(*link)->next) {
        if (std::strcmp((*link)->name, name) != 0) continue;
        PlotTrace* gone = *link;
        EraseLabel(slot, gone, eraseLabel);
        *link = gone->next;
        FreeOneTrace(w, gone);
        return true;
    }
    return false;
}

// A vector the y axis cannot show logarithmically turns the axis linear,
// when the user agrees (no question on a linear axis). False: leave it out.
bool AcceptOnLogAxis(PlotWindow& w, const char* name)
{
    const int reported = CheckVectorLogScale(w, name);
    if (!(reported & 4)) return true;
    if ((w.displayFlags & kDisplayLogY) &&
        MessageBoxId(MainWindowUi, IDS_NO_LOG_SCALE, kUiYesNo | kUiIconQuestion) != kUiIdYes)
        return false;
    // Reached on a linear axis too, without a question, so the mark that y cannot be logarithmic
    // is set in either case.
    w.displayFlags = (w.displayFlags & ~static_cast<uint32_t>(reported)) | kDisplayNoLogY;
    return true;
}

// The names as new traces, newest first; with ShiftDown a name already
// traced is taken away instead. removed is set when a trace went.
int AddTraces(int slot, const std::vector<std::string>& names, const PlotPoint& probe, bool eraseLabels,
              bool* removed)
{
    PlotWindow& w = PlotWindows[slot];
    int added = 0;
    for (const std::string& name : names) {
        // With Shift each name is toggled separately: if V1 is traced, probing V1 and V2 removes
        // V1 and adds V2.
        if (ShiftDown && RemoveTraceNamed(slot, name.c_str(), eraseLabels)) {
            *removed = true;
            continue;
        }
        if (!AcceptOnLogAxis(w, name.c_str())) continue;
        PlotTrace* trace = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
        // Running out of memory ends the loop, but the traces added so far stay and are counted.
        if (!trace) break;
        // A new trace takes the x offset of the newest one, so that both line up horizontally.
        trace->xOffset = w.traces ? w.traces->xOffset : 0;
        AssignTraceColor(w.traces, trace);
        CopyString(trace->name, name.c_str());
        trace->probePoint = probe;
        trace->next = w.traces;
        w.traces = trace;
        ++added;
        LayoutPlot(slot);
        PlotHost.Relayout(w.window);
    }
    return added;
}

void ClearRef(PlotWindow& w)
{
    // The vector belongs to the plot, so the pointer is only dropped here, not freed.
    w.refVector = nullptr;
    w.refPoint = PlotPoint{0, 0};
}

// Ref mode: on the ground the Ref goes (false when there was none),
// elsewhere the first name's voltage becomes it (a beep and none when it is
// not a voltage). The labels follow: the circuit repainted with AutoRefresh,
// else the old label erased and the new one drawn.
bool SetRef(int slot, const ProbeTarget& target, const PlotPoint& probe, bool interactive, bool drawLabels)
{
    PlotWindow& w = PlotWindows[slot];
    if (target.ground && !w.refVector) return false;
    // The old label is erased while refPoint and refVector still describe it; both are overwritten
    // below.
    if (drawLabels && w.refVector) PlotHost.DrawTraceLabel(slot, nullptr, kTraceLabelErase);
    if (target.ground) {
        ClearRef(w);
        if (AutoRefresh && interactive) PlotHost.RepaintCircuit();
        return true;
    }
    w.refPoint = probe;
    // Reading the first name needs a list that is not empty. ProbeAddTrace sees to that by turning
    // away targets without names, except the ground, which has returned above.
    w.refVector = FindVector(target.names.front().c_str(), slot);
    // A name that is not a voltage also costs the former Ref, and the result is still true so that
    // the caller redraws the plot.
    if (!IsVoltage(w.refVector)) {
        ClearRef(w);
        Ui.PlayBeep(kUiBeepSimple);
    }
    if (AutoRefresh) {
        if (interactive) PlotHost.RepaintCircuit();
    } else if (drawLabels) {
        PlotHost.DrawTraceLabel(slot, nullptr, kTraceLabelDraw);
    }
    return true;
}

void FinishProbe(int slot)
{
    LayoutPlot(slot);
    ClampCursors(slot);
    PlotHost.Invalidate(PlotWindows[slot].window, 1);
}

}  // namespace

ResultVector* FindVector(const char* name, int slot)
{
    if (!name || !name[0] || slot < 0 || slot >= kPlotSlotCount || !PlotWindows[slot].plot) return nullptr;
    for (ResultVector* v = PlotWindows[slot].plot->vectors; v; v = v->next)
        if (v->name && StrNICmp(v->name, name, kNameCompareLimit)) return v;
    return nullptr;
}

bool TraceListHas(const PlotTrace* list, const char* name)
{
    if (!name) return false;
    for (const PlotTrace* t = list; t; t = t->next)
        if (std::strcmp(t->name, name) == 0) return true;
    return false;
}

void FreeTraceList(PlotTrace* list)
{
    while (list) {
        // The successor is read before the trace is freed, as its next field is gone afterwards.
        PlotTrace* next = list->next;
        std::free(list);
        list = next;
    }
}

void FreeTraces(int slot)
{
    if (slot < 0 || slot >= kPlotSlotCount) return;
    FreeTraceList(PlotWindows[slot].traces);
    // Both pointers are cleared with the list, since the selected trace was one of those just
    // freed.
    PlotWindows[slot].traces = nullptr;
    PlotWindows[slot].selectedTrace = nullptr;
}

void AssignTraceColor(const PlotTrace* list, PlotTrace* trace)
{
    // A trace in the background colour would be invisible, so that colour is skipped.
    const uint32_t background = static_cast<uint32_t>(ElementColors[kElemWaveBkgnd]);
    bool assigned = false;
    // Twelve colours in five styles give 60 pairs, or 55 when the background is one of the
    // colours. If green in style 0 is taken, yellow in style 0 comes next.
    for (uint32_t style : kTraceStyles) {
        for (uint32_t colour : kTraceColours) {
            if (colour == background || PairUsed(list, colour, style)) continue;
            trace->colour = colour;
            trace->lineStyle = style;
            assigned = true;
            break;
        }
        if (assigned) break;
    }
    // With all pairs used, the trace gets a solid contrast to the background and may look like
    // another one.
    if (!assigned) {
        trace->colour = background == kPaletteBlack ? kPaletteWhite : kPaletteBlack;
        trace->lineStyle = 0;
    }
    trace->symbol = 0;
    for (uint32_t symbol = 1; symbol <= kSymbolCount && !trace->symbol; ++symbol)
        if (!SymbolUsed(list, symbol)) trace->symbol = symbol;
    if (!trace->symbol) trace->symbol = static_cast<uint32_t>(NextTraceSymbol + 1);
    // The counter moves on with every call, even when a free symbol was found. At 7 the fallback
    // symbol is 8, and the counter returns to 0.
    NextTraceSymbol = (NextTraceSymbol + 1) % kSymbolCount;
}

int GetTraceValues(const PlotWindow& record, const ResultVector* v, double* out)
{
    // For a real vector nothing is written and 0 returned. Otherwise the output must hold the
    // vector's full length, not just the points to be drawn.
    if (!v || !v->complexData) return 0;
    const int n = v->length;
    // The phase is taken from the vector as it stands; the Ref has no part in it.
    if (record.flags & kPlotYPhase) return VectorPhase(v, n, out, (record.flags & kPlotYRadians) ? 1 : 0);
    const ResultVector* ref = IsVoltage(v) ? record.refVector : nullptr;
    for (int i = 0; i < n; ++i) {
        ComplexValue c = v->complexData[i];
        const ComplexValue r = RefPoint(ref, i);
        // The Ref is subtracted as a complex number before the magnitude is formed: 3+4i against a
        // Ref of 3+0i gives 4, not the 2 that subtracting magnitudes would give.
        c.real -= r.real;
        c.imag -= r.imag;
        if (record.flags & kPlotYReal) out[i] = c.real;
        else if (record.flags & kPlotYImaginary) out[i] = c.imag;
        else if (record.flags & kPlotYDecibels) out[i] = ComplexMagnitudeDb(c);
        else out[i] = ComplexMagnitude(c);
    }
    return 1;
}

void TraceDisplayName(const PlotWindow& record, const PlotTrace& trace, char* out, size_t size)
{
    // Loaded waveforms show their name even when the other traces go by letters. A leading @ is
    // left out of the text.
    if (DisplayVariableNames || trace.name[0] == '*') {
        CopyString(out, size, trace.name[0] == '@' ? trace.name + 1 : trace.name);
        return;
    }
    // A letter by the place in the list, A the newest; past Z the letters
    // start again with the round's number after them.
    int place = 0;
    for (const PlotTrace* t = record.traces; t && t != &trace; t = t->next) ++place;
    // Place 0 gives A, 25 gives Z, 26 gives A1 and 52 gives A2.
    std::string letter(1, static_cast<char>('A' + place % 26));
    if (place >= 26) letter += std::to_string(place / 26);
    CopyString(out, size, letter.c_str());
}

void TraceOffsetFlags(PlotWindow& record)
{
    // The bits are rebuilt from nothing, so a bit goes off once the last trace that needed it is
    // gone or reset; one trace is enough to set it.
    record.displayFlags &= ~kDisplayTraceBits;
    for (const PlotTrace* t = record.traces; t; t = t->next) {
        if (t->xOffset) record.displayFlags |= kDisplayTraceOffsetX;
        if (t->yOffset) record.displayFlags |= kDisplayTraceOffsetY;
        if (t->traceUnitsX != 0) record.displayFlags |= kDisplayTraceUnitsX;
        if (t->traceUnitsY != 0) record.displayFlags |= kDisplayTraceUnitsY;
    }
}

bool TracePixels(const PlotWindow& record, const PlotTrace& trace, std::vector<PlotPoint>* points)
{
    points->clear();
    const ResultPlot* plot = record.plot;
    const ResultVector* v = ExactVector(plot, trace.name);
    // False means that no vector has the trace's exact name. A vector found also proves that the
    // plot is not null, which the lines below rely on.
    if (!v) return false;
    const ResultVector* scale = plot->scale ? plot->scale : plot->vectors;
    // The vectors can differ in length, so the shortest one limits how many points are read.
    const int n = std::min({plot->vectors->length, v->length, scale->length});
    if (n <= 0) return true;
    // GetTraceValues fills the vector's whole length, so y may need more room than the n points
    // drawn.
    std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(std::max(n, v->length)));
    const ResultVector* ref = record.refVector;
    // The first vector decides whether the plot is handled as complex; single vectors may still be
    // real and are read from realData.
    if (plot->vectors->complexData) {
        if (v->complexData) GetTraceValues(record, v, y.data());
        else for (int i = 0; i < n; ++i) y[static_cast<size_t>(i)] = v->realData ? v->realData[i] : 0.0;
        if (scale->complexData && (record.flags & kPlotXPhase)) {
            VectorPhase(scale, n, x.data(), (record.flags & kPlotXRadians) ? 1 : 0);
        } else {
            const bool subtract = IsVoltage(scale) && ref;
            for (int i = 0; i < n; ++i)
                x[static_cast<size_t>(i)] = (scale->complexData ? scale->complexData[i].real
                                                                : (scale->realData ? scale->realData[i] : 0.0)) -
                                            (subtract ? RefReal(ref, i) : 0.0);
        }
    } else {
        const bool fromY = IsVoltage(v) && ref;
        const bool fromX = IsVoltage(scale) && ref;
        for (int i = 0; i < n; ++i) {
            x[static_cast<size_t>(i)] = (scale->realData ? scale->realData[i] : 0.0) - (fromX ? RefReal(ref, i) : 0.0);
            y[static_cast<size_t>(i)] = (v->realData ? v->realData[i] : 0.0) - (fromY ? RefReal(ref, i) : 0.0);
        }
    }
    PlotArea area;
    GetPlotArea(record, &trace, &area);
    if (record.flags & kPlotXDecibels) {
        auto decibels = [](double value) {
            return value == 0 ? 0.0 : (value < 0 ? -20 : 20) * std::log10(std::fabs(value));
        };
        for (double& value : x) value = decibels(value);
        // The origin must be in decibels like the values: with an origin of 10 and a value of
        // 1000, the distance is 60 - 20 = 40. The y values need no such step, as GetTraceValues
        // has already converted them.
        area.xOrigin = decibels(area.xOrigin);
    }
    // The pan is cut to whole pixels before the trace's own offset is taken off: 400 pixels at
    // 0.126 give 50, and an offset of 10 leaves 40.
    const double panX = std::trunc((record.plotRight - record.plotLeft) * record.panFractionX) - trace.xOffset;
    const double panY = std::trunc((record.plotBottom - record.plotTop) * record.panFractionY) - trace.yOffset;
    points->resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        (*points)[k].x = ClampPixel(PlotXPixelExact(record, area, x[k], panX));
        (*points)[k].y = ClampPixel(PlotYPixelExact(record, area, y[k], panY));
    }
    return true;
}

int ProbeAddTrace(int x, int y, int ref, int interactive, int drawLabels, int toleranceX, int toleranceY)
{
    const int slot = CurrentPlotWindow;
    if (slot < 0 || slot >= kPlotSlotCount || !PlotWindows[slot].plot) return 0;
    PlotWindow& w = PlotWindows[slot];
    // This clears the global state, so in a Value Window a probe replaces the probed traces
    // instead of toggling them.
    if (w.flags & kPlotValueWindow) ShiftDown = 0;
    const ProbeTarget target = FindProbeTarget(w.plot, x, y, toleranceX, toleranceY);
    if (!target.found) {
        if (interactive) Ui.PlayBeep(kUiBeepSimple);
        return 0;
    }
    // Adding the scroll position makes the point one of the circuit, so it stays valid when the
    // view is scrolled.
    const PlotPoint probe{target.x + CircuitScrollX, target.y + CircuitScrollY};
    // The ground has no names to trace but is a valid target in Ref mode, where it removes the
    // Ref.
    if (target.names.empty() && !(ref && target.ground)) {
        if (interactive) MessageBoxId(MainWindowUi, target.messageId, kUiOk | kUiIconExclamation);
        return 0;
    }
    if (ref) {
        if (!SetRef(slot, target, probe, interactive != 0, drawLabels != 0)) return 0;
        FinishProbe(slot);
        // Setting the Ref adds no trace, so the result is 0 here as well as on failure.
        return 0;
    }
    // Without Shift the old traces go before the new ones get their colours, which frees those
    // colours for reuse.
    bool removed = !ShiftDown && RemoveProbedTraces(slot, drawLabels != 0);
    const int added = AddTraces(slot, target.names, probe, drawLabels != 0, &removed);
    if (removed && AutoRefresh) {
        if (interactive) PlotHost.RepaintCircuit();
    } else if (drawLabels && PlotWindowsShown && (w.flags & kPlotShown)) {
        PlotHost.DrawProbeLabels(slot);
    }
    // Runs even when nothing was added, because traces may have been removed.
    FinishProbe(slot);
    return added;
}
