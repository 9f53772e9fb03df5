// How long one full paint of a plot window takes: three traces of N points
// each (a transient of 10^5, 3 x 10^5 and 10^6 points) painted into a
// memory bitmap of the window's size. Prints the time per paint and per
// million points, so that the growth with N shows; it measures, it never
// judges.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analog/analog_notices.h"
#include "analog/analog_state.h"
#include "analog/plot_painting_win.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "analog/result_loading.h"
#include "editor/editor_state_win.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "shell/plot_window_layout_win.h"
#include "shell/program_options.h"
#include "shell/shell_handles_win.h"
#include "tests/support/sheet_pieces.h"

namespace {

// Also sets the variable count in the raw file, the width of its rows and the names V(1) to V(3)
// that LoadPlot looks up.
constexpr int kTraces = 3;
constexpr int kPaints = 5;
constexpr int kWidth = 1000, kHeight = 700;

// A binary transient of three voltages: slow sines of different periods,
// so that every column of the plot holds many points of each curve.
bool WriteRaw(const char* path, int points)
{
    // Binary mode is needed because text mode would put a carriage return before each byte of the
    // doubles that equals a line feed.
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    // The variable count includes time, so it is 4 for three traces. After "Binary:" each point is
    // a row of doubles, time first, in the order of the variable lines.
    std::fprintf(f,
                 "Title: timing\nDate: today\nPlotname: Transient Analysis\nFlags: real\n"
                 "No. Variables: %d\nNo. Points: %d\nVariables:\n\t0\ttime\ttime\n",
                 kTraces + 1, points);
    for (int v = 1; v <= kTraces; ++v) std::fprintf(f, "\t%d\t%d\tvoltage\n", v, v);
    std::fputs("Binary:\n", f);
    for (int p = 0; p < points; ++p) {
        double row[kTraces + 1];
        row[0] = p * 1e-9;
        // Voltage v runs through v full periods over the whole file with amplitude v, whatever the
        // number of points. The shape on screen therefore stays alike while the density grows.
        for (int v = 1; v <= kTraces; ++v) row[v] = v * std::sin(p * 6.283185307 * v / points);
        std::fwrite(row, sizeof(double), kTraces + 1, f);
    }
    // A failed write may only show when the buffer is flushed, so the result of closing counts
    // too.
    return std::fclose(f) == 0;
}

// Builds a frame that is never shown, with a child for the circuit, and registers the class of the
// plot windows. main ignores the returned frame; the handles live on in the globals set at the
// end.
HWND MakeWindows()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = DefWindowProcA;
    frameClass.hInstance = instance;
    frameClass.lpszClassName = "PlotTimingFrame";
    RegisterClassA(&frameClass);
    WNDCLASSA plotClass{};
    plotClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    plotClass.lpfnWndProc = PlotWndProc;
    plotClass.hInstance = instance;
    plotClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    plotClass.lpszClassName = "FerQuillPlot";
    RegisterClassA(&plotClass);
    HMENU menu = CreateMenu();
    for (const char* name : {"&File", "&Edit", "&Options", "&View"})
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), name);
    HWND frame = CreateWindowExA(0, "PlotTimingFrame", "timing", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1100,
                                 900, nullptr, menu, instance, nullptr);
    HWND circuit = CreateWindowExA(0, "PlotTimingFrame", "circuit", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                                   1100, 900, frame, nullptr, instance, nullptr);
    MainWindowUi = MainWindow = CommandTargetWindow = frame;
    CircuitWindowUi = CircuitWindow = circuit;
    MainMenu = menu;
    return frame;
}

// Loads the raw file into the first window, sized kWidth x kHeight, with a
// trace on each voltage; null when anything of it fails.
HWND LoadPlot(int points)
{
    if (!WriteRaw("TIMING.RAW", points)) return nullptr;
    // The window of the previous size must go first, because the code below takes the new plot
    // from slot 0.
    DestroyPlotWindows();
    CurrentPlotWindow = kPlotsDestroyed;
    if (LoadAnalogResults(nullptr) != 1) return nullptr;
    PlotWindow& w = PlotWindows[0];
    HWND plot = static_cast<HWND>(w.window);
    // Counts down because each trace is pushed at the head, so the list ends up as V(1), V(2),
    // V(3). main relies on that when it takes the first trace's colour.
    for (int v = kTraces; v >= 1; --v) {
        PlotTrace* trace = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
        std::snprintf(trace->name, sizeof trace->name, "V(%d)", v);
        // Until it is linked the trace belongs to this function, so a missing vector means freeing
        // it here. Traces already linked stay with the window.
        if (!FindVector(trace->name, 0)) {
            std::free(trace);
            return nullptr;
        }
        // The colour is chosen before linking, while the list holds only the other traces.
        AssignTraceColor(w.traces, trace);
        trace->next = w.traces;
        w.traces = trace;
    }
    SetWindowPos(plot, nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The grid must be laid out after the resize, since it depends on the size of the window.
    LayoutPlot(0);
    return plot;
}

double MillisecondsPerPaint(HWND plot, HDC canvas)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kPaints; ++i) {
        PaintPlot(plot, canvas, nullptr, 1, 0, 0);
        // GDI may batch drawing calls. Without the flush the clock could stop before the last of
        // them had reached the bitmap, and main could read its pixels too early.
        GdiFlush();
    }
    QueryPerformanceCounter(&end);
    // Ticks over ticks per second give seconds. If all five paints take one second, the result is
    // 200 ms a paint.
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) /
           kPaints;
}

}  // namespace

int main()
{
    InstallHeadlessSeam();
    InitCircuitLists();
    AppendSheetWire(SheetPoint(0, 0, SheetPoint(10, 0)));  // a circuit, not empty
    InstallAnalogNotices();
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    CircuitWindowOpen = 1;
    CopyString(CircuitFileRecord.path, "TIMING.CKT");
    // The windows come before the shell's plot host and before any loading, so the global handles
    // are set by the time a plot is made.
    MakeWindows();
    InstallShellPlotHost();

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A negative height stores the rows from the top down. With 32 bits a pixel they need no
    // padding, so the bits can be read as one array of kWidth * kHeight values.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC canvas = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(canvas, bitmap);

    int status = 0;
    for (int points : {100000, 300000, 1000000}) {
        HWND plot = LoadPlot(points);
        if (!plot) {
            std::printf("the plot of %d points could not be loaded\n", points);
            status = 1;
            // Leaves only the loop, so the cleanup below still runs before the status is returned.
            break;
        }
        const double ms = MillisecondsPerPaint(plot, canvas);
        // The pixels of the curves' colours: the paint drew what it was timed for.
        const COLORREF first = PaletteColorValue(static_cast<int>(PlotWindows[0].traces->colour), 1);
        // A COLORREF has red in its lowest byte, a DIB pixel blue. Swapping the two allows a
        // direct comparison.
        const COLORREF pixel = RGB(GetBValue(first), GetGValue(first), GetRValue(first));  // DIB order
        int curvePixels = 0;
        // The top byte of a 32-bit pixel carries no colour and is masked off.
        for (int i = 0; i < kWidth * kHeight; ++i) curvePixels += (static_cast<const DWORD*>(bits)[i] & 0xffffff) == pixel;
        // Time is divided by points times traces: 30 ms for three traces of 100000 points would be
        // 100 ms per million.
        std::printf("paint of %d traces of %d points into a %dx%d memory bitmap: %.1f ms (%.1f ms per million points);"
                    " %d pixels of the first trace's colour\n",
                    kTraces, points, kWidth, kHeight, ms, ms * 1e6 / (static_cast<double>(points) * kTraces),
                    curvePixels);
    }
    DestroyPlotWindows();
    DeleteFileA("TIMING.RAW");
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(canvas, previous);
    DeleteDC(canvas);
    DeleteObject(bitmap);
    FreeCircuitLists();
    return status;
}
