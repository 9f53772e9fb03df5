/*
 * Turns a finished run's raw file into open plot windows. LoadAnalogResults lets go of the
 * previous traces and plots, then reads the file into the global ResultPlots list, which the
 * helpers edit in place: empty plots go, a value plot may be put in front, and the list is cut to
 * the slots there are. The order matters, because the added plot has to count toward the limit.
 * The raw log stays open until the cut is logged and is closed before it is read back. Each
 * remaining plot then gets the slot of its position in the list.
 */
#include "analog/result_loading.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/plot_host.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/raw_reader.h"
#include "analog/result_records.h"
#include "model/circuit_settings.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kRawLogName[] = "raw.txt";
constexpr size_t kShownLogBytes = 511;
constexpr size_t kPathSize = 256;
constexpr char kValueWindowName[] = "Value Window";

bool Named(const ResultPlot* plot, const char* name) { return plot->name && std::strcmp(plot->name, name) == 0; }

bool Rename(ResultPlot* plot, const char* name)
{
    // The copy is made before the old name is freed, so a failed copy leaves the plot with its old
    // name.
    char* copy = DuplicateText(name);
    if (!copy) return false;
    std::free(plot->name);
    plot->name = copy;
    return true;
}

// A plot counts when it has vectors and its x axis has points.
bool HasData(const ResultPlot* plot)
{
    // Without a scale the first vector stands in for the x axis; OpenPlotSlot falls back the same
    // way.
    const ResultVector* scale = plot->scale ? plot->scale : plot->vectors;
    return plot->vectors && scale && scale->length > 0;
}

void DropPlotsWithoutData()
{
    // The link is the address of the pointer that leads to the current plot, so the head is
    // unlinked like any other. After a removal it stays put, because FreePlot has returned the
    // next plot, which must be tested too.
    for (ResultPlot** link = &ResultPlots; *link;) {
        if (HasData(*link)) link = &(*link)->next;
        else *link = FreePlot(*link);
    }
}

// One point per vector: the transient's values at its first time point.
ResultPlot* MakeValuePlot(const ResultPlot* transient)
{
    ResultPlot* plot = static_cast<ResultPlot*>(std::calloc(1, sizeof(ResultPlot)));
    if (!plot) return nullptr;
    plot->name = DuplicateText(kValueWindowName);
    ResultVector** tail = &plot->vectors;
    // A failed name copy skips the loop and is dealt with after it.
    for (const ResultVector* v = transient->vectors; v && plot->name; v = v->next) {
        ResultVector* point = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
        double* value = static_cast<double*>(std::calloc(1, sizeof(double)));
        // One of the two may have been allocated, so both are freed here; the points already
        // linked go with the plot.
        if (!point || !value) {
            std::free(point);
            std::free(value);
            FreePlot(plot);
            return nullptr;
        }
        point->name = DuplicateText(v->name ? v->name : "");
        point->type = v->type;
        // The point holds one real number, so the complex bit gives way to the real bit while the
        // others stay: 0x82 becomes 0x81.
        point->flags = static_cast<uint16_t>((v->flags & ~kVectorComplex) | kVectorReal);
        // A complex vector gives the real part of its first point. A vector without points keeps
        // the 0.0 that calloc left.
        if (v->length > 0) *value = v->realData ? v->realData[0] : (v->complexData ? v->complexData[0].real : 0.0);
        point->realData = value;
        point->length = 1;
        point->declaredLength = 1;
        point->plot = plot;
        *tail = point;
        tail = &point->next;
    }
    if (!plot->name) {
        FreePlot(plot);
        return nullptr;
    }
    // All the points share the first one as their x axis, never a vector of the transient, which
    // is freed separately.
    plot->scale = plot->vectors;
    for (ResultVector* v = plot->vectors; v; v = v->next) v->scale = plot->scale;
    return plot;
}

// With the operating point asked for, its plot becomes the Value Window,
// or one is made from the first point of the transient.
void PrepareValuePlot()
{
    if (!(AnalysisSettings.Analyses & kAnalysisOp)) return;
    bool named = false;
    const ResultPlot* transient = nullptr;
    for (ResultPlot* p = ResultPlots; p; p = p->next) {
        // A failed rename does not count as named, so the transient may still supply the values.
        if (Named(p, "Operating Point")) named = Rename(p, kValueWindowName) || named;
        if (Named(p, "Transient Analysis")) transient = p;
    }
    if (named || !transient) return;
    if (ResultPlot* value = MakeValuePlot(transient)) {
        // In front of the list the new plot takes slot 0 and cannot be among those KeepSixPlots
        // cuts off.
        value->next = ResultPlots;
        ResultPlots = value;
    }
}

// The plot windows are six: what lies beyond them is freed, and the log
// says how much.
void KeepSixPlots()
{
    ResultPlot* p = ResultPlots;
    // Stops on the last plot to keep, or on null when there are fewer. With six slots p moves on
    // five times, so of eight plots the sixth is reached and two are dropped.
    for (int i = 1; p && i < kPlotSlotCount; ++i) p = p->next;
    if (!p || !p->next) return;
    int dropped = 0;
    for (ResultPlot* rest = p->next; rest; rest = rest->next) ++dropped;
    FreePlotList(p->next);
    p->next = nullptr;
    LogRawMessage(IDS_RAW_PLOTS_LEFT_OUT, MessageArg(dropped));
}

void ShowRawLog(UiHandle owner)
{
    std::string text;
    if (LoadWholeFile(kRawLogName, &text, kFileModeText) != kFileOk) return;
    if (text.size() > kShownLogBytes) text.resize(kShownLogBytes);
    std::string shown(text.c_str());  // up to a NUL the log might hold
    // TrimSpaces edits its text in place, so it gets a writable, terminated copy. A log of nothing
    // but blanks opens no box.
    std::vector<char> buffer(shown.begin(), shown.end());
    buffer.push_back('\0');
    TrimSpaces(buffer.data());
    if (buffer[0]) Ui.ShowMessageBox(owner, buffer.data(), nullptr, kUiOk);
}

// The raw file's grid of a scale vector: 2 log-log, 3 x log, 4 y log.
uint32_t DisplayFlagsOfGrid(int grid)
{
    switch (grid) {
    case 2: return kDisplayLogX | kDisplayLogY;
    case 3: return kDisplayLogX;
    case 4: return kDisplayLogY;
    default: return 0;
    }
}

// Fills the slot for the plot and makes its window; false when the window
// could not be made.
bool OpenPlotSlot(int slot, ResultPlot* plot)
{
    PlotWindow& w = PlotWindows[slot];
    // The slot is reset as a whole, so no zoom, cursor or flag of the previous load survives. It
    // becomes the current one before the window is created, since that call is given no slot.
    w = PlotWindow{};
    CurrentPlotWindow = slot;
    w.plot = plot;
    w.zoomX = w.zoomY = 100;
    w.scaleMode = kScaleAuto;
    uint32_t kind = PlotKindOfName(plot->name);
    // The kind is taken from the name as the file gave it, so the renaming has to come after it.
    if (kind == kPlotDcAnalysis) Rename(plot, "DC Analysis");
    w.flags = kPlotLoadFlags | kind;
    const ResultVector* scale = plot->scale ? plot->scale : plot->vectors;
    w.displayFlags = DisplayFlagsOfGrid(scale ? scale->gridKind : 0);
    const bool made = PlotHost.CreatePlotWindow() != 0;
    LayoutPlot(slot);
    w.scaleMode = kScaleAuto;
    StepUnitsPerDiv(w, true, 0);
    StepUnitsPerDiv(w, false, 0);
    // Each cursor starts on an edge of the plot area with the axis value that belongs to it: A and
    // B at the right and left ends of x, C and D at the top and bottom of y. The first layout and
    // the scale steps must come earlier, because these lines read their edges and limits.
    w.cursorA = PlotPoint{w.plotRight, w.plotTop};
    w.valueA = w.xMax;
    w.cursorB = PlotPoint{w.plotLeft, w.plotTop};
    w.valueB = w.xMin;
    w.cursorC = PlotPoint{w.plotRight, w.plotTop};
    w.valueC = w.yMax;
    w.cursorD = PlotPoint{w.plotRight, w.plotBottom};
    w.valueD = w.yMin;
    w.spanX = w.xMax - w.xMin;
    w.spanY = w.yMax - w.yMin;
    w.oldPlotArea = Rect32{w.plotLeft, w.plotTop, w.plotRight, w.plotBottom};
    LayoutPlot(slot);
    if (made) PlotHost.BringToTop(w.window);
    return made;
}

}  // namespace

int LoadAnalogResults(UiHandle owner)
{
    if (IsCircuitEmpty()) return 0;
    char rawPath[kPathSize];
    ChangeExtension(CircuitFileRecord.path, rawPath, ".RAW");
    void* cursor = Ui.SetCursorShape(kUiCursorWait);
    // Traces go before the plots they were made from. The slots' plot pointers are cleared as
    // well, so none is left pointing into the list that FreeAllPlots releases.
    for (int i = 0; i < kPlotSlotCount; ++i) {
        FreeTraces(i);
        PlotWindows[i].window = nullptr;
        PlotWindows[i].plot = nullptr;
    }
    FreeAllPlots();
    // By now the old results are gone, but the raw file is still untouched and can be loaded
    // again.
    if (!OpenRawLog(kRawLogName)) {
        Ui.RestoreCursor(cursor);
        return 0;
    }
    SetFrameCaption(IDS_LOADING_SIM_DATA, rawPath);
    ResultPlots = ReadRawFile(owner, rawPath, GroundNode);
    DropPlotsWithoutData();
    PrepareValuePlot();
    KeepSixPlots();
    CloseRawLog();
    if (owner) ShowRawLog(owner);
    // Reached when the reader gave no plot or none of them had data.
    if (!ResultPlots) {
        FileDelete(rawPath);
        SetFrameCaption(IDS_PRODUCT_NAME);
        Ui.RestoreCursor(cursor);
        return 0;
    }
    SetFrameCaption(IDS_INITIALIZING_PLOTS);
    PlotHost.CreatePlotFonts(owner, 0);
    int windows = 0;
    bool told = false;
    int slot = 0;
    // The slot advances even when its window fails, so slot and list position stay in step. The
    // user is told of the first failure only.
    for (ResultPlot* p = ResultPlots; p && slot < kPlotSlotCount; p = p->next, ++slot) {
        if (OpenPlotSlot(slot, p)) {
            ++windows;
        } else if (!told) {
            Ui.ShowMessageBox(nullptr, "Can't Create Plot Windows", nullptr, kUiOk);
            told = true;
        }
    }
    if (TilePlotsPending) {
        TilePlotsPending = 0;
        PlotHost.TilePlotWindows();
    }
    Ui.RestoreCursor(cursor);
    // The last slot opened is the current one, and it may be the one whose window failed.
    if (CurrentPlotWindow >= 0 && PlotWindows[CurrentPlotWindow].window)
        PlotHost.DrawActive(PlotWindows[CurrentPlotWindow].window, 1);
    PlotHost.SelectCursorTool(IDM_TOOL_ARROW);
    ModelNotices.UpdateMeterReadouts(nullptr, 0);
    SetFrameCaption(IDS_PRODUCT_NAME);
    return windows > 0 ? 1 : 0;
}
