/*
 * Translates between a plot window's flag words and the buttons and boxes that show them, and
 * moves single waveforms between result plots and files. The button tables drive both directions:
 * a flag word picks a button, and the button's bits are put back over a cleared mask. Loading runs
 * from a script request through the file reader to AttachWaveform, which links the vector into the
 * plot, puts a trace in front of the window's list and redraws. Vector and trace are tied together
 * only by their equal names, so both must carry the name in full.
 */
#include "analog/plot_settings_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/device_vectors.h"
#include "analog/log_scale_checks.h"
#include "analog/plot_cursors.h"
#include "analog/plot_host.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "analog/waveform_files.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

// The order of this table and the next is part of the logic: entry 0 is the fallback, entries 1 to
// 3 are tried in turn, and 4 and 5 are picked by index for degrees and radians.
const SettingsControl kXAxisButtons[kAxisChoiceCount] = {
    {IDC_PLOTSET_X_MAGNITUDE, kPlotXMagnitude}, {IDC_PLOTSET_X_REAL, kPlotXReal},
    {IDC_PLOTSET_X_IMAGINARY, kPlotXImaginary}, {IDC_PLOTSET_X_DECIBELS, kPlotXDecibels},
    {IDC_PLOTSET_X_DEGREES, kPlotXPhase},       {IDC_PLOTSET_X_RADIANS, kPlotXPhase | kPlotXRadians},
};
const SettingsControl kYAxisButtons[kAxisChoiceCount] = {
    {IDC_PLOTSET_Y_MAGNITUDE, kPlotYMagnitude}, {IDC_PLOTSET_Y_REAL, kPlotYReal},
    {IDC_PLOTSET_Y_IMAGINARY, kPlotYImaginary}, {IDC_PLOTSET_Y_DECIBELS, kPlotYDecibels},
    {IDC_PLOTSET_Y_DEGREES, kPlotYPhase},       {IDC_PLOTSET_Y_RADIANS, kPlotYPhase | kPlotYRadians},
};
const SettingsControl kDisplayChecks[kDisplayCheckCount] = {
    {IDC_PLOTSET_GRID, kDisplayGrid},           {IDC_PLOTSET_X_LOG, kDisplayLogX},
    {IDC_PLOTSET_Y_LOG, kDisplayLogY},          {IDC_PLOTSET_X_SOLID, kDisplaySolidXGrid},
    {IDC_PLOTSET_Y_SOLID, kDisplaySolidYGrid},  {IDC_PLOTSET_BOLD, kDisplayBoldTraces},
    {IDC_PLOTSET_X_VALUES, kDisplayXValues},    {IDC_PLOTSET_Y_VALUES, kDisplayYValues},
    {IDC_PLOTSET_EVERY_OTHER, kDisplayEveryOther}, {IDC_PLOTSET_SYMBOLS, kDisplaySymbols},
};

namespace {

// The bits OK sets again from the controls; the rest stay.
constexpr uint32_t kModeBitsFromControls = 0x3FF | kPlotXDecibels | kPlotYDecibels | kPlotMarkPoints;
constexpr uint32_t kDisplayBitsFromControls = kDisplayGrid | kDisplayLogX | kDisplayLogY | kDisplaySolidXGrid |
                                              kDisplaySolidYGrid | kDisplayBoldTraces | 0xF000;
// A decibel reading of 0 magnitude: the floor of the plots' decibel scale.
constexpr double kDecibelFloor = -720.0;

// The button of an axis: a phase (radians by its own bit), else the first
// of real, imaginary, decibels that the flags hold, else magnitude.
int AxisButton(const SettingsControl* buttons, uint32_t flags, bool complexPlot, uint32_t phase, uint32_t radians)
{
    // On a plot that is not complex the phase bit is passed over, and the search goes on as if it
    // were not set.
    if (complexPlot && (flags & phase)) return buttons[(flags & radians) ? 5 : 4].control;
    for (int i = 1; i <= 3; ++i)
        if (flags & buttons[i].bits) return buttons[i].control;
    return buttons[0].control;
}

uint32_t BitsOfButton(const SettingsControl* buttons, int control)
{
    // An id that is not in the table yields the bits of entry 0, so the caller still gets a valid
    // choice.
    for (int i = 0; i < kAxisChoiceCount; ++i)
        if (buttons[i].control == control) return buttons[i].bits;
    return buttons[0].bits;
}

double IntoDecibels(double v)
{
    // Zero has no logarithm, hence the fixed floor. The sign of the value is carried over to the
    // result: 100 gives 40 and -100 gives -40.
    if (v == 0) return kDecibelFloor;
    return (v < 0 ? -20.0 : 20.0) * std::log10(std::fabs(v));
}

double OutOfDecibels(double v) { return v == 0 ? 0 : std::pow(10.0, 0.05 * v); }

bool IsPersistentName(const char* name) { return name[0] == '*'; }

ResultVector* LastVector(ResultPlot* plot)
{
    ResultVector* v = plot->vectors;
    while (v && v->next) v = v->next;
    return v;
}

// Takes the vector back out of the plot when the user refuses to go linear.
void UnlinkVector(ResultPlot* plot, ResultVector* vector)
{
    // The link is the pointer that leads to the current vector, either the list head or a next
    // field, so the first vector needs no case of its own.
    for (ResultVector** link = &plot->vectors; *link; link = &(*link)->next)
        if (*link == vector) {
            *link = vector->next;
            return;
        }
}

// A vector the logarithmic y axis cannot show turns it linear; with askLog
// only when the user agrees. False: the vector stays out.
bool FitLogAxis(PlotWindow& w, const char* name, bool askLog)
{
    const int reported = CheckVectorLogScale(w, name);
    if (!reported || !(w.displayFlags & kDisplayLogY)) return true;
    if (askLog && MessageBoxId(MainWindowUi, IDS_NO_LOG_SCALE, kUiYesNo | kUiIconQuestion, MessageArg(name)) != kUiIdYes)
        return false;
    // The result of the check serves directly as the mask of displayFlags bits to clear.
    w.displayFlags = (w.displayFlags & ~static_cast<uint32_t>(reported)) | kDisplayNoLogY;
    return true;
}

void RefreshWindow(int slot)
{
    PlotWindow& w = PlotWindows[slot];
    LayoutPlot(slot);
    PlotHost.Relayout(w.window);
    LayoutPlot(slot);
    ClampCursors(slot);
    PlotHost.Invalidate(w.window, 1);
}

int ExpectedKind(const ResultPlot* plot)
{
    // The first vector speaks for the whole plot; a plot without vectors counts as real.
    return plot->vectors && (plot->vectors->flags & kVectorComplex) ? kWaveComplex : kWaveReal;
}

}  // namespace

int XAxisButton(uint32_t flags, bool complexPlot)
{
    return AxisButton(kXAxisButtons, flags, complexPlot, kPlotXPhase, kPlotXRadians);
}

int YAxisButton(uint32_t flags, bool complexPlot)
{
    return AxisButton(kYAxisButtons, flags, complexPlot, kPlotYPhase, kPlotYRadians);
}

uint32_t ModeFlagsOf(uint32_t flags, int xButton, int yButton, bool markPoints)
{
    // Clearing first drops the former choice; otherwise a change from radians to real values would
    // leave the phase bit set, and AxisButton would still pick phase.
    flags &= ~kModeBitsFromControls;
    flags |= BitsOfButton(kXAxisButtons, xButton) | BitsOfButton(kYAxisButtons, yButton);
    return markPoints ? flags | kPlotMarkPoints : flags;
}

uint32_t DisplayFlagsOf(uint32_t displayFlags, const std::vector<int>& checked)
{
    // A box missing from the list ends up off because its bit was cleared here and only listed ids
    // set bits again.
    displayFlags &= ~kDisplayBitsFromControls;
    for (const SettingsControl& c : kDisplayChecks)
        for (int id : checked)
            if (id == c.control) displayFlags |= c.bits;
    return displayFlags;
}

void CarryCursorsIntoOutput(PlotWindow& w, uint32_t oldFlags, uint32_t newFlags)
{
    const bool wasDb = oldFlags & kPlotYDecibels, nowDb = newFlags & kPlotYDecibels;
    const bool wasLinear = oldFlags & (kPlotYMagnitude | kPlotYReal);
    const bool nowLinear = newFlags & (kPlotYMagnitude | kPlotYReal);
    // Only a step between decibels and magnitude or real values converts the cursors. Coming from
    // imaginary values or a phase, the numbers stay as they are.
    if (nowDb && wasLinear) {
        w.valueC = IntoDecibels(w.valueC);
        w.valueD = IntoDecibels(w.valueD);
    } else if (nowLinear && wasDb) {
        w.valueC = OutOfDecibels(w.valueC);
        w.valueD = OutOfDecibels(w.valueD);
    }
}

char OutputModeOfYButton(int yButton)
{
    switch (yButton) {
    case IDC_PLOTSET_Y_DECIBELS: return 'B';
    case IDC_PLOTSET_Y_RADIANS: return 'R';
    case IDC_PLOTSET_Y_DEGREES: return 'D';
    default: return 0;
    }
}

std::vector<std::string> WaveformListEntries(const PlotWindow& w, bool persistent, bool letters, int* selected)
{
    std::vector<std::string> entries;
    *selected = 0;
    // The letter advances before the filter is applied, so it follows the place in the whole list:
    // V1, *W, I2 give "A=V1" and "C=I2" in the Store list. From the 26th trace on it stays Z. The
    // selected index counts entries, not traces, so I2 would be 1.
    char letter = 'A';
    for (const PlotTrace* t = w.traces; t; t = t->next, letter = letter < 'Z' ? letter + 1 : 'Z') {
        if (IsPersistentName(t->name) != persistent) continue;
        if (t == w.selectedTrace) *selected = static_cast<int>(entries.size());
        entries.push_back(letters ? std::string(1, letter) + "=" + t->name : std::string(t->name));
    }
    return entries;
}

std::string EntryTraceName(const char* entry)
{
    // Testing the first character keeps the second from being read past the end of an empty entry.
    if (entry[0] && entry[1] == '=') return entry + 2;
    return entry;
}

PlotTrace* TraceNamed(const PlotWindow& w, const char* name)
{
    for (PlotTrace* t = w.traces; t; t = t->next)
        if (std::strcmp(t->name, name) == 0) return t;
    return nullptr;
}

PlotTrace* AttachWaveform(int slot, ResultVector* vector, bool askLog)
{
    PlotWindow& w = PlotWindows[slot];
    ResultPlot* plot = w.plot;
    // The function owns the vector from the call on and frees it on each failure. A name too long
    // for the trace is refused, since a shortened copy would no longer find its vector.
    if (!plot || !vector || !vector->name || std::strlen(vector->name) >= kTraceNameSize) {
        FreeVector(vector);
        return nullptr;
    }
    if (plot->linearPoints != vector->length && plot->vectors) LinearizePlot(plot, plot->vectors->length, vector->length);
    // The new vector goes to the end because the head has a role: its length and kind stand for
    // the plot, and it is the x scale when the plot names none.
    if (ResultVector* last = LastVector(plot)) last->next = vector;
    else plot->vectors = vector;
    vector->next = nullptr;
    vector->plot = plot;
    PlotTrace* trace = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
    // The log check gets only a name, so the vector is linked before it. On refusal it must be
    // unlinked before it is freed, or the plot would keep a dangling pointer.
    if (!trace || !FitLogAxis(w, vector->name, askLog)) {
        std::free(trace);
        UnlinkVector(plot, vector);
        FreeVector(vector);
        return nullptr;
    }
    trace->xOffset = w.traces ? w.traces->xOffset : 0;
    // Done before the trace joins the list, so its own zeroed fields are not taken for a colour in
    // use.
    AssignTraceColor(w.traces, trace);
    CopyString(trace->name, vector->name);
    trace->probePoint = PlotPoint{-10, -10};
    trace->next = w.traces;
    w.traces = trace;
    RefreshWindow(slot);
    return trace;
}

int WriteWaveformFile(UiHandle owner, int slot, const char* vectorName, const char* fileName, char mode, int count)
{
    if (slot < 0 || slot >= kPlotSlotCount || !PlotWindows[slot].plot) return 0;
    ResultPlot* plot = PlotWindows[slot].plot;
    // The exact name is looked up first, so no dialog opens for a vector the plot does not have.
    bool found = false;
    for (const ResultVector* v = plot->vectors; v; v = v->next) found = found || (v->name && !std::strcmp(v->name, vectorName));
    if (!found) return 0;
    char path[sizeof CircuitFileRecord.path] = "";
    if (fileName && fileName[0]) {
        CopyString(path, fileName);
    } else {
        char folder[sizeof CircuitFileRecord.path] = "", output[16] = "", extension[8] = "";
        DirectoryOf(CircuitFileRecord.path, folder);
        MakeOutputVectorName(output, sizeof output, vectorName, mode);
        const int dialogText = WaveFileExtension(plot->name ? plot->name : "", extension, sizeof extension, true);
        std::snprintf(path, sizeof path, "%s%s", output, extension);
        if (!AskFileFromString(owner, dialogText, true, path, sizeof path, folder[0] ? folder : nullptr)) return 0;
    }
    return StoreWaveform(plot, vectorName, path, mode, count, WaveFileAscii != 0);
}

int LoadWaveformIntoPlot(UiHandle owner, const char* request, int store)
{
    if (CurrentPlotWindow < 0 || !request) return 0;
    const WaveformRequest r = ParseWaveformRequest(request);
    if (!(AnalysisSettings.Analyses & r.analysisBit)) return 0;
    for (int slot = 0; slot < kPlotSlotCount; ++slot) {
        PlotWindow& w = PlotWindows[slot];
        if (!(w.flags & r.windowKind) || !w.plot) continue;
        // A store ends at the first window of the right kind, whatever the outcome, and leaves
        // CurrentPlotWindow alone; a recall makes each window it tries the current one.
        if (store) return WriteWaveformFile(owner, slot, r.first.c_str(), r.file.c_str(), 0, r.count);
        CurrentPlotWindow = slot;
        int error = 0;
        ResultVector* v = ReadWaveformFile(r.first.c_str(), nullptr, ExpectedKind(w.plot), CountSweeps(w.plot), &error);
        if (error) {
            FreeVector(v);
            return 0;
        }
        // No vector and no error means this window had no match, so the next window of the kind is
        // tried. An error ends the search.
        if (!v) continue;
        return AttachWaveform(slot, v, false) ? 1 : 0;
    }
    return 0;
}
