// The analog run on the screen, end to end: FERQUILL.EXE opens an RC
// low-pass (1k, 1uF) saved in analog mode with a trace kept on the
// capacitor's wire, xdotool clicks Run on the tool bar, ZEPHRAN and ngspice
// run, and the plot window shows the curve. The window is photographed into
// the build tree, and the curve is measured on the screen's pixels:
// - transient 0 to 5 ms (UIC): the step's curve crosses 63.2 % of its 1 V
//   rise at one time constant, a fifth of the plot's width;
// - AC 1 Hz to 100 kHz: the magnitude falls through 0.707 of its start at
//   the corner frequency 1 / (2 pi RC), log10 of it a fifth of the width
//   per decade.
// The y axis of both runs 0 to 1.2 (round limits over six divisions of the
// curve's 0 to 1). After the transient run xdotool drags cursor a by its
// tab from the right edge to the middle: its line follows the pointer; the
// arrow keys step it on; a click on the legend picks the trace, a drag
// inside the plot moves it, the arrow keys sent to the circuit window lift
// it, the SET button opens the Settings dialog and Delete sent to the frame
// removes the trace.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analog/analysis_lines.h"
#include "analog/plot_windows.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_pictures_win.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/sheet_pieces.h"
#include "tests/support/shipped_library.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;
const char kShots[] = FQ_SCREENSHOT_DIR;  // the build tree, as a Linux path

constexpr int kTraceColour = kPaletteYellow;
constexpr int kGridColour = kPaletteLtGray;
// The cursors' lines, and the picked cursor's.
constexpr int kCursorColour = kPaletteCyan;
constexpr int kSelectColour = kPaletteMagenta;
// The Run tool, the last of the tool bar, two cells wide at the right.
constexpr int kRunToolX = 750 + 24, kRunToolY = 13;
constexpr double kAxisTop = 1.2;

WireList* Connect(ObjList* a, int pinA, ObjList* b, int pinB, XYPair* points)
{
    WireList* w = AppendSheetWire(points);
    w->Dev1 = a;
    w->Pin1 = pinA;
    w->Dev2 = b;
    w->Pin2 = pinB;
    return w;
}

ObjList* PlaceAt(const char* name, int x, int y, const char* label, const char* designation,
                 const char* spice = nullptr)
{
    ObjLib* entry = ShippedEntry(name);
    if (!entry) return nullptr;
    ObjList* d = NewObject(entry, x, y, 0);
    SetDeviceStrings(d, label, designation, nullptr, nullptr, spice, nullptr, nullptr, nullptr);
    return d;
}

enum class Sweep { kTransient, kAc };

// The RC low-pass on the sheet, pins where the shipped symbols have them:
// source (60, 120), resistor (120, 80), capacitor (180, 80), grounds at
// (240, 110) and (60, 170); the capacitor's wire runs from (140, 80) to
// (160, 80), and the saved plot window keeps a trace at (150, 80).
void SaveRcCircuit(const std::string& path, Sweep sweep, uint32_t moreDisplayFlags = 0)
{
    ASSERT_TRUE(StartShippedCircuit(kDist));
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    ElementColors[kElemWaveBkgnd] = kPaletteBlack;
    ElementColors[kElemWaveGrid] = kGridColour;
    ElementColors[kElemWaveText] = kPaletteWhite;
    ElementColors[kElemWaveXCursor] = ElementColors[kElemWaveYCursor] = kCursorColour;
    ElementColors[kElemSelect] = kSelectColour;
    ObjList* source = PlaceAt("V Source", 60, 120, "1", "V1", "%D %1 %2 DC %V AC 1");
    ObjList* resistor = PlaceAt("Resistor", 120, 80, "1k", "R1");
    ObjList* capacitor = PlaceAt("Capacitor", 180, 80, "1u", "C1");
    ObjList* ground = PlaceAt("Ground", 240, 110, nullptr, nullptr);
    ObjList* ground2 = PlaceAt("Ground", 60, 170, nullptr, nullptr);
    ASSERT_TRUE(source && resistor && capacitor && ground && ground2);
    Connect(source, 1, resistor, 1, SheetPoint(60, 100, SheetPoint(60, 80, SheetPoint(100, 80))));
    WireList* capacitorWire = Connect(resistor, 2, capacitor, 1, SheetPoint(140, 80, SheetPoint(160, 80)));
    Connect(capacitor, 2, ground, 1, SheetPoint(200, 80, SheetPoint(240, 80, SheetPoint(240, 100))));
    Connect(source, 2, ground2, 1, SheetPoint(60, 140, SheetPoint(60, 160)));
    CircuitScrollX = CircuitScrollY = 0;
    ZoomPercent = 100;
    AnalogMode = 1;
    AutoDesignation = 1;
    PlotWindowsShown = 0;
    AnalysisSettings = AnalysisSettingsRecord{};
    PlotWindow& saved = SavedPlotWindows[0];
    saved = PlotWindow{};
    saved.window = PlotWindowFromNumber(1);
    saved.zoomX = saved.zoomY = 100;
    saved.scaleMode = kScaleAuto;
    saved.displayFlags = kDisplayGrid | kDisplayXValues | kDisplayYValues | moreDisplayFlags;
    // The cursors come back from their saved pixels, clamped into the plot
    // area: a on its right edge, b on its left, c on its top, d on its
    // bottom, as a fresh load puts them.
    saved.cursorA = PlotPoint{32000, 0};
    saved.cursorB = PlotPoint{0, 0};
    saved.cursorC = PlotPoint{32000, 0};
    saved.cursorD = PlotPoint{32000, 32000};
    if (sweep == Sweep::kTransient) {
        AnalysisSettings.Analyses = kAnalysisTran;
        AnalysisSettings.Flags = kAnalysisUic;
        AnalysisSettings.TranStep = 10e-6f;
        AnalysisSettings.TranStop = 5e-3f;
        AnalysisSettings.TranMaxStep = 10e-6f;
        saved.flags = kPlotLoadFlags | kPlotTransient;
    } else {
        AnalysisSettings.Analyses = kAnalysisAc;
        AnalysisSettings.AcSweepType = 1;
        AnalysisSettings.AcPoints = 100;
        AnalysisSettings.AcStart = 1;
        AnalysisSettings.AcStop = 100e3f;
        saved.flags = kPlotLoadFlags | kPlotAcAnalysis;
        saved.displayFlags |= kDisplayLogX;
    }
    SavedTrace* trace = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
    trace->probePoint = PlotPoint{150, 80};
    trace->wire = capacitorWire;
    trace->part = 1;
    trace->userColour = kTraceColour;
    saved.savedTraces = trace;
    CopyString(CircuitFileRecord.path, path.c_str());
    CopyString(TitleBlock.Texts[0], "RC low-pass");
    ASSERT_EQ(SaveCircuit(nullptr), nullptr);
    FreeSavedTraceChain(saved.savedTraces);
    saved = PlotWindow{};
    FreeCircuitLists();
}

COLORREF Colour(int paletteId) { return static_cast<COLORREF>(PaletteColorValue(paletteId, 1)); }

// The screen's pixels, copied at once into memory (GetPixel on the screen
// asks the X server for every single pixel); Take copies them again.
class Screen {
public:
    Screen()
    {
        width_ = GetSystemMetrics(SM_CXSCREEN), height_ = GetSystemMetrics(SM_CYSCREEN);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        memory_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(memory_, bitmap_);
        Take();
    }
    ~Screen()
    {
        SelectObject(memory_, old_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    void Take()
    {
        HDC screen = GetDC(nullptr);
        BitBlt(memory_, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        ReleaseDC(nullptr, screen);
        GdiFlush();
    }
    COLORREF At(int x, int y) const
    {
        if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
        const uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int width_ = 0, height_ = 0;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// The plot area on the screen, found by its cursors: at load b and a stand
// on its left and right edges and c and d on its top and bottom, the only
// long lines of the cursor colour (the curve breaks them at most once).
struct PlotFrame {
    int left = 0, right = 0, top = 0, bottom = 0;  // plotLeft .. plotBottom
};

// The columns (or rows) of the window that hold more than least pixels of
// the colour.
std::vector<int> LinesOf(const Screen& screen, const RECT& window, COLORREF colour, bool columns, int least)
{
    std::vector<int> lines;
    const int from = columns ? window.left : window.top, to = columns ? window.right : window.bottom;
    const int acrossFrom = columns ? window.top : window.left, acrossTo = columns ? window.bottom : window.right;
    for (int i = from; i < to; ++i) {
        int count = 0;
        for (int j = acrossFrom; j < acrossTo; ++j) count += screen.At(columns ? i : j, columns ? j : i) == colour;
        if (count > least) lines.push_back(i);
    }
    return lines;
}

bool FindFrame(const Screen& screen, const RECT& window, PlotFrame* frame)
{
    const COLORREF cursor = Colour(kCursorColour);
    const std::vector<int> columns = LinesOf(screen, window, cursor, true, 100);
    const std::vector<int> rows = LinesOf(screen, window, cursor, false, 200);
    if (columns.size() < 2 || rows.size() < 2) return false;
    frame->left = columns.front();
    frame->right = columns.back();
    frame->top = rows.front();
    frame->bottom = rows.back();
    return true;
}

// The curve's height in each column of the plot: its topmost pixel of the
// trace colour, -1 where it has none.
std::vector<int> CurveRows(const Screen& screen, const PlotFrame& f)
{
    const COLORREF trace = Colour(kTraceColour);
    std::vector<int> rows;
    for (int x = f.left; x < f.right; ++x) {
        int row = -1;
        for (int y = f.top - 1; y <= f.bottom + 1 && row < 0; ++y)
            if (screen.At(x, y) == trace) row = y;
        rows.push_back(row);
    }
    return rows;
}

// The first point, left to right, where the curve passes the row of a
// level (rising: above it; falling: below it), between columns.
double Crossing(const std::vector<int>& rows, double levelRow, bool rising)
{
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i] < 0 || rows[i - 1] < 0) continue;
        const double a = rows[i - 1], b = rows[i];
        const bool passed = rising ? (b <= levelRow && a > levelRow) : (b >= levelRow && a < levelRow);
        if (passed) return (i - 1) + (a - levelRow) / (a - b);
    }
    return -1;
}

// The program a test started: asked to close when the test ends, however
// it ends, and ended when it does not.
struct StartedProgram {
    PROCESS_INFORMATION pi{};
    HWND frame = nullptr;
    DWORD Close()
    {
        if (!pi.hProcess) return 0;
        if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
        // Closing a changed circuit asks whether to save it: No.
        if (!WaitForExitAnsweringNo(pi.hProcess, pi.dwProcessId, 20000)) TerminateProcess(pi.hProcess, 99);
        DWORD code = 12345;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        pi = PROCESS_INFORMATION{};
        return code;
    }
    ~StartedProgram() { Close(); }
};

// FERQUILL.EXE on a circuit, the frame filling the screen, after xdotool
// clicked Run on the tool bar: the plot window once it shows, with the
// plot's frame and the curve found on the screen.
struct RunOnScreen {
    StartedProgram program;
    HWND circuit = nullptr, plot = nullptr;
    RECT window{};
    PlotFrame f;
    std::vector<int> rows;
};

void StartAndRun(const std::string& circuitPath, Screen& screen, RunOnScreen* run)
{
    std::string exe = std::string(kDist) + "/FERQUILL.EXE";
    std::string line = "\"" + exe + "\" " + circuitPath;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION& pi = run->program.pi;
    ASSERT_TRUE(CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, kDist, &si, &pi));
    HWND frame = run->program.frame = WaitForWindow("ZORFERQUILL", pi.dwProcessId);
    EXPECT_NE(frame, nullptr);
    HWND circuit = nullptr, toolbar = nullptr, plot = nullptr;
    for (int tries = 0; frame && tries < 200 && !(circuit && toolbar); ++tries) {
        circuit = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
        toolbar = FindWindowExA(frame, nullptr, "ToolBarxxx", nullptr);
        if (!(circuit && IsWindowVisible(circuit) && toolbar)) Sleep(50);
    }
    ASSERT_TRUE(circuit && toolbar) << "the frame's circuit window and tool bar";
    run->circuit = circuit;
    // The frame fills the screen, as maximized (the display has no window
    // manager to maximize it): the plot windows are laid out for that.
    SendMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    MoveWindow(frame, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    RECT placed{};
    GetWindowRect(frame, &placed);
    EXPECT_EQ(placed.right - placed.left, GetSystemMetrics(SM_CXSCREEN)) << "the frame fills the screen";
    // Let the start-up finish its painting before the click.
    Sleep(1500);
    EXPECT_EQ(FindDialog(pi.dwProcessId), nullptr);
    POINT runTool{kRunToolX, kRunToolY};
    ClientToScreen(toolbar, &runTool);
    ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string(runTool.x) + " " +
                           std::to_string(runTool.y) + " click 1"));
    // ngspice runs on its own; the plot window comes with its completion.
    for (int tries = 0; tries < 1200 && !plot; ++tries) {
        HWND child = FindWindowExA(circuit, nullptr, "FerQuillPlot", nullptr);
        if (child && IsWindowVisible(child)) plot = child;
        else Sleep(50);
    }
    ASSERT_NE(plot, nullptr) << "no plot window after Run";
    run->plot = plot;
    for (int tries = 0; tries < 200; ++tries) {
        UpdateWindow(plot);
        GetWindowRect(plot, &run->window);
        screen.Take();
        if (FindFrame(screen, run->window, &run->f)) {
            run->rows = CurveRows(screen, run->f);
            int traced = 0;
            for (int r : run->rows) traced += r >= 0;
            if (traced > static_cast<int>(run->rows.size()) / 2) break;
        }
        Sleep(100);
    }
}

void PrintTo(Sweep sweep, std::ostream* out) { *out << (sweep == Sweep::kTransient ? "transient" : "AC"); }

class PlotScreenshot : public ::testing::TestWithParam<Sweep> {};

TEST_P(PlotScreenshot, TheCurveOfTheRcLowPassIsWhereItsTimeConstantPutsIt)
{
    const Sweep sweep = GetParam();
    const char* shot = sweep == Sweep::kTransient ? "analog_transient.png" : "analog_ac.png";
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "RCLOW.CKT"));
    SaveRcCircuit(circuitPath, sweep);
    if (HasFatalFailure()) return;

    Screen screen;
    RunOnScreen run;
    StartAndRun(circuitPath, screen, &run);
    if (HasFatalFailure()) return;
    StartedProgram& program = run.program;
    const PROCESS_INFORMATION& pi = program.pi;
    HWND plot = run.plot;
    const RECT window = run.window;
    const PlotFrame f = run.f;
    const std::vector<int> rows = run.rows;
    EXPECT_TRUE(Photograph(kShots, shot)) << shot;
    EXPECT_EQ(FindDialog(pi.dwProcessId), nullptr) << "a message box came up";
    const double width = f.right - f.left, height = f.bottom - f.top;
    ASSERT_GT(width, 200) << "plot frame " << f.left << ".." << f.right;
    ASSERT_GT(height, 100) << "plot frame " << f.top << ".." << f.bottom;
    ASSERT_EQ(rows.size(), static_cast<size_t>(width));
    double expected, found;
    if (sweep == Sweep::kTransient) {
        // Starts at 0 V on the bottom edge.
        EXPECT_NEAR(rows[1], f.bottom, 2);
        const double level = f.bottom - 0.632 / kAxisTop * height;
        found = Crossing(rows, level, true);
        expected = width / 5;
    } else {
        const double start = (f.bottom - rows[1]) / height * kAxisTop;
        EXPECT_NEAR(start, 1.0, 0.02) << "the magnitude starts near 1";
        const double level = f.bottom - 0.7071 * start / kAxisTop * height;
        found = Crossing(rows, level, false);
        expected = std::log10(1 / (2 * 3.14159265358979 * 1e3 * 1e-6)) / 5 * width;
    }
    EXPECT_NEAR(found, expected, 0.01 * expected) << "width " << width << " height " << height;
    std::printf("plot %.0f x %.0f pixels: the curve passes its level at %.2f, expected %.2f\n", width, height, found,
                expected);

    if (sweep == Sweep::kTransient) {
        // Cursor a, on the right edge, dragged by its tab to the middle of
        // the plot: its line, in the picked cursor's colour, is at the
        // pointer.
        const int middle = f.left + static_cast<int>(width) / 2;
        ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string(f.right) + " " +
                               std::to_string(f.top - 3) + " mousedown 1 mousemove --sync " + std::to_string(middle) +
                               " " + std::to_string(f.top - 3) + " mouseup 1"));
        std::vector<int> picked;
        for (int tries = 0; tries < 100 && picked.empty(); ++tries) {
            Sleep(100);
            UpdateWindow(plot);
            screen.Take();
            picked = LinesOf(screen, RECT{f.left, f.top, f.right, f.bottom}, Colour(kSelectColour), true,
                             static_cast<int>(height) * 3 / 4);
        }
        EXPECT_TRUE(Photograph(kShots, "analog_cursor_dragged.png"));
        ASSERT_EQ(picked.size(), 1u) << "one line of the picked cursor";
        EXPECT_NEAR(picked[0], middle, 1);
        screen.Take();
        EXPECT_TRUE(LinesOf(screen, RECT{f.right, f.top, f.right + 1, f.bottom}, Colour(kCursorColour), true,
                            static_cast<int>(height) / 2)
                        .empty())
            << "the line left the right edge";
        EXPECT_EQ(FindDialog(pi.dwProcessId), nullptr);

        // The right arrow moves the picked cursor one pixel, its
        // auto-repeat (bit 30; Wine's synthetic keys lack it) two more.
        PostMessageA(plot, WM_KEYDOWN, VK_RIGHT, 1);
        PostMessageA(plot, WM_KEYDOWN, VK_RIGHT, 1 | (1 << 30));
        PostMessageA(plot, WM_KEYUP, VK_RIGHT, 1 | (1u << 30) | (1u << 31));
        std::vector<int> stepped;
        for (int tries = 0; tries < 100 && (stepped.size() != 1 || stepped[0] != picked[0] + 3); ++tries) {
            Sleep(100);
            UpdateWindow(plot);
            screen.Take();
            stepped = LinesOf(screen, RECT{f.left, f.top, f.right, f.bottom}, Colour(kSelectColour), true,
                              static_cast<int>(height) * 3 / 4);
        }
        ASSERT_EQ(stepped.size(), 1u);
        EXPECT_EQ(stepped[0], picked[0] + 3) << "three pixels right of " << picked[0];

        // A zoom box over the left half of the plot, its full height: the
        // x axis shows half the time, so the time constant moves to 2/5.
        const int x0 = f.left, y0 = f.top, x1 = f.left + static_cast<int>(width) / 2, y1 = f.bottom + 10;
        ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string(x0) + " " + std::to_string(y0) +
                               " mousedown 1 mousemove --sync " + std::to_string(x1) + " " + std::to_string(y1) +
                               " mouseup 1"));
        const double level = f.bottom - 0.632 / kAxisTop * height;
        const double zoomed = 2 * width / 5;
        double moved = -1;
        for (int tries = 0; tries < 100 && std::fabs(moved - zoomed) > 0.01 * zoomed; ++tries) {
            Sleep(100);
            UpdateWindow(plot);
            screen.Take();
            moved = Crossing(CurveRows(screen, f), level, true);
        }
        EXPECT_TRUE(Photograph(kShots, "analog_transient_zoomed.png"));
        EXPECT_NEAR(moved, zoomed, 0.01 * zoomed) << "after the zoom box";
        std::printf("zoomed: the curve passes its level at %.2f, expected %.2f\n", moved, zoomed);

        // A click on the legend's name, left of the plot above its top,
        // picks the trace: it is drawn bold, with more pixels of its colour.
        POINT legend{-1, -1};
        for (int y = f.top - 40; y < f.top && legend.x < 0; ++y)
            for (int x = window.left; x < f.left - 10 && legend.x < 0; ++x)
                if (screen.At(x, y) == Colour(kTraceColour)) legend = POINT{x, y};
        ASSERT_GE(legend.x, 0) << "the legend's name in the trace's colour";
        auto tracePixels = [&] {
            int count = 0;
            for (int y = f.top; y <= f.bottom; ++y)
                for (int x = f.left; x < f.right; ++x) count += screen.At(x, y) == Colour(kTraceColour);
            return count;
        };
        const int thin = tracePixels();
        ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string(legend.x + 2) + " " +
                               std::to_string(legend.y + 2) + " click 1"));
        int bold = thin;
        for (int tries = 0; tries < 100 && bold < thin * 3 / 2; ++tries) {
            Sleep(100);
            UpdateWindow(plot);
            screen.Take();
            bold = tracePixels();
        }
        EXPECT_TRUE(Photograph(kShots, "analog_trace_selected.png"));
        EXPECT_GE(bold, thin * 3 / 2) << "the selected trace is drawn bold";

        // The selected trace dragged by the mouse, pressed at the plot's
        // centre (where the pointer stays while it drags, so each movement
        // counts from there) and moved 40 pixels right and 30 up. Offsets
        // are pixels of the unzoomed plot: with x zoomed to 200 % the
        // curve's start, which stood on the plot's bottom left corner, moves
        // 80 pixels right and 30 up. The plot is laid out again for the
        // offsets (no division values), so its frame is found anew.
        const int centreX = (f.left + f.right) / 2, centreY = (f.top + f.bottom) / 2;
        ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string(centreX) + " " +
                               std::to_string(centreY) + " mousedown 1 sleep 0.5 mousemove " +
                               std::to_string(centreX + 40) + " " + std::to_string(centreY - 30) +
                               " sleep 0.5 mouseup 1"));
        PlotFrame g;
        int startX = -1, startUp = -1;
        std::vector<int> dragged;
        for (int tries = 0; tries < 100 && !(std::abs(startX - 80) <= 2 && std::abs(startUp - 30) <= 2); ++tries) {
            Sleep(100);
            UpdateWindow(plot);
            screen.Take();
            if (!FindFrame(screen, window, &g)) continue;
            dragged = CurveRows(screen, g);
            const auto first = std::find_if(dragged.begin(), dragged.end(), [](int row) { return row >= 0; });
            if (first == dragged.end()) continue;
            startX = static_cast<int>(first - dragged.begin());
            startUp = g.bottom - *first;
        }
        EXPECT_TRUE(Photograph(kShots, "analog_trace_dragged.png"));
        EXPECT_NEAR(startX, 80, 2) << "the curve's start moved right";
        EXPECT_NEAR(startUp, 30, 2) << "the curve's start moved up";
        EXPECT_EQ(FindDialog(pi.dwProcessId), nullptr);
        // How many columns of the curve's middle stand dy higher than they
        // stood.
        auto lifted3 = [&](const std::vector<int>& from, const std::vector<int>& to) {
            int count = 0, columns = 0;
            for (size_t i = from.size() / 4; i < from.size() * 3 / 4 && i < to.size(); ++i, ++columns)
                count += from[i] >= 0 && to[i] >= 0 && to[i] == from[i] - 3;
            return std::make_pair(count, columns);
        };

        // Up arrows sent to the circuit window, where the frame's keyboard
        // focus rests, reach the plot window: one step, then an auto-repeat
        // of two, lift the selected trace three pixels.
        PostMessageA(run.circuit, WM_KEYDOWN, VK_UP, 1);
        PostMessageA(run.circuit, WM_KEYDOWN, VK_UP, 1 | (1 << 30));
        PostMessageA(run.circuit, WM_KEYUP, VK_UP, 1 | (1u << 30) | (1u << 31));
        std::vector<int> lifted;
        for (int tries = 0; tries < 100; ++tries) {
            Sleep(100);
            UpdateWindow(plot);
            screen.Take();
            lifted = CurveRows(screen, g);
            const auto [count, columns] = lifted3(dragged, lifted);
            if (count > columns * 9 / 10) break;
        }
        const auto [liftedCount, liftedColumns] = lifted3(dragged, lifted);
        EXPECT_GT(liftedCount, liftedColumns * 9 / 10) << "the arrows lifted the trace 3 pixels";

        // The plot window's SET button opens its Settings: the trace is
        // offered for storing, and no recalled waveform for removal.
        HWND set = FindWindowExA(plot, nullptr, "Button", "SET");
        ASSERT_NE(set, nullptr);
        RECT setRect{};
        GetWindowRect(set, &setRect);
        ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string((setRect.left + setRect.right) / 2) +
                               " " + std::to_string((setRect.top + setRect.bottom) / 2) + " click 1"));
        HWND settings = nullptr;
        for (int tries = 0; tries < 100 && !settings; ++tries) {
            Sleep(100);
            settings = FindDialog(pi.dwProcessId);
        }
        ASSERT_NE(settings, nullptr) << "the Settings dialog";
        char title[32] = "";
        GetWindowTextA(settings, title, sizeof title);
        EXPECT_STREQ(title, "Settings");
        // X shows a box without a window manager as a black rectangle:
        // the picture is the screen as Wine draws it.
        Sleep(500);
        EXPECT_TRUE(PhotographAsWineSees(kShots, "analog_settings_dialog.png"));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(settings, IDC_PLOTSET_STORE)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(settings, IDC_PLOTSET_REMOVE)));
        EXPECT_EQ(SendMessageA(GetDlgItem(settings, IDC_PLOTSET_STORE_LIST), LB_GETCOUNT, 0, 0), 1);
        PostMessageA(settings, WM_COMMAND, IDCANCEL, 0);
        for (int tries = 0; tries < 100 && FindDialog(pi.dwProcessId); ++tries) Sleep(100);
        EXPECT_EQ(FindDialog(pi.dwProcessId), nullptr);

        // Delete sent to the frame removes the selected trace, not the
        // circuit's selection: its pixels go from the plot.
        PostMessageA(program.frame, WM_KEYDOWN, VK_DELETE, 1);
        PostMessageA(program.frame, WM_KEYUP, VK_DELETE, 1 | (1u << 30) | (1u << 31));
        int left = tracePixels();
        for (int tries = 0; tries < 100 && left > 0; ++tries) {
            Sleep(100);
            UpdateWindow(plot);
            screen.Take();
            left = tracePixels();
        }
        EXPECT_TRUE(Photograph(kShots, "analog_trace_deleted.png"));
        EXPECT_EQ(left, 0) << "the deleted trace's pixels";
        EXPECT_EQ(FindDialog(pi.dwProcessId), nullptr);
    }
    EXPECT_EQ(program.Close(), 0u);
}

// Designation symbols on, the transient run traces the capacitor's wire;
// xdotool Shift-clicks the source's wire with the probe. A second trace
// comes in the next colour (Green on black) with the next symbol along its
// curve, flat at the source's 1 V, and its label on the schematic at the
// click, beside the first trace's label at its probe point.
TEST(AnalogProbeOnScreen, AShiftClickAddsATraceWithItsSymbolsAndItsLabel)
{
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "RCLOW.CKT"));
    SaveRcCircuit(circuitPath, Sweep::kTransient, kDisplaySymbols);
    if (HasFatalFailure()) return;
    Screen screen;
    RunOnScreen run;
    StartAndRun(circuitPath, screen, &run);
    if (HasFatalFailure()) return;
    const PlotFrame& f = run.f;
    ASSERT_GT(f.right - f.left, 200) << "plot frame " << f.left << ".." << f.right;
    const COLORREF added = Colour(kPaletteGreen);
    auto count = [&](const RECT& r, COLORREF colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += screen.At(x, y) == colour;
        return n;
    };
    // Around a circuit point: a label's box is at most 55 wide, 20 high.
    auto around = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(run.circuit, &p);
        return RECT{p.x - 30, p.y - 12, p.x + 31, p.y + 13};
    };
    const RECT plotArea{f.left, f.top, f.right, f.bottom + 1};
    const RECT clickArea = around(80, 80);
    const int before = count(clickArea, added);
    ASSERT_EQ(count(plotArea, added), 0);
    // The source's wire runs from (60, 80) to (100, 80).
    POINT click{80, 80};
    ClientToScreen(run.circuit, &click);
    ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string(click.x) + " " +
                           std::to_string(click.y) + " keydown shift click 1 keyup shift"));
    int label = 0, curve = 0;
    for (int tries = 0; tries < 100 && (label - before < 40 || curve < (f.right - f.left) / 2); ++tries) {
        Sleep(100);
        UpdateWindow(run.plot);
        screen.Take();
        label = count(clickArea, added);
        curve = count(plotArea, added);
    }
    EXPECT_TRUE(Photograph(kShots, "analog_probe_symbols.png"));
    EXPECT_EQ(FindDialog(run.program.pi.dwProcessId), nullptr) << "a message box came up";
    EXPECT_GE(curve, (f.right - f.left) / 2) << "the source's curve in the plot";
    EXPECT_GE(label - before, 40) << "the new trace's label at the click";
    EXPECT_GE(count(around(150, 80), Colour(kTraceColour)), 40) << "the first trace's label at its probe point";
    // The flat curve's row, and the symbols' pixels above and below it.
    int row = -1, most = 0;
    for (int y = f.top; y <= f.bottom; ++y) {
        const int n = count(RECT{f.left, y, f.right, y + 1}, added);
        if (n > most) most = n, row = y;
    }
    ASSERT_GE(row, 0);
    const int off = count(RECT{f.left, row - 6, f.right, row - 1}, added) +
                    count(RECT{f.left, row + 2, f.right, row + 7}, added);
    EXPECT_GE(off, 12) << "four symbols on the curve at row " << row;
    EXPECT_EQ(run.program.Close(), 0u);
}

// While ngspice runs (a stand-in that takes its time before it runs
// ngspice), the frame goes on answering: Run never waits for the simulator.
TEST(AnalogRunOnScreen, TheFrameAnswersWhileTheSimulatorRuns)
{
    const std::string script = std::string(kShots) + "/slow-ngspice.sh";
    WriteBytes("Z:" + script, "#!/bin/sh\nsleep 4\nexec /usr/bin/ngspice \"$@\"\n");
    const std::string made = script + ".done";
    DeleteFileA(("Z:" + made).c_str());
    ASSERT_TRUE(StartLinux("/bin/sh -c \"chmod 755 '" + script + "'; touch '" + made + "'\""));
    ASSERT_TRUE(WaitForFile("Z:" + made, 60));
    const std::string dir = MakeScratchDir();
    const std::string circuitPath = FullPath(ScratchPath(dir, "RCLOW.CKT"));
    SaveRcCircuit(circuitPath, Sweep::kTransient);
    if (HasFatalFailure()) return;
    const std::string claim = circuitPath.substr(0, circuitPath.size() - 4) + ".ZTAG";

    std::string exe = std::string(kDist) + "/FERQUILL.EXE";
    std::string line = "\"" + exe + "\" " + circuitPath;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    StartedProgram program;
    SetEnvironmentVariableA("ZEPHRAN_NGSPICE", script.c_str());
    const BOOL started = CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, kDist, &si,
                                        &program.pi);
    SetEnvironmentVariableA("ZEPHRAN_NGSPICE", nullptr);
    ASSERT_TRUE(started);
    HWND frame = program.frame = WaitForWindow("ZORFERQUILL", program.pi.dwProcessId);
    ASSERT_NE(frame, nullptr);
    HWND circuit = nullptr;
    for (int tries = 0; tries < 200 && !circuit; ++tries) {
        circuit = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
        if (!circuit) Sleep(50);
    }
    ASSERT_NE(circuit, nullptr);
    Sleep(500);
    PostMessageA(frame, WM_COMMAND, IDM_RUN_SIMULATION, 0);
    int answeredWhileRunning = 0, unanswered = 0;
    HWND plot = nullptr;
    for (int tries = 0; tries < 600 && !plot; ++tries) {
        DWORD_PTR result = 0;
        const bool running = GetFileAttributesA(claim.c_str()) != INVALID_FILE_ATTRIBUTES;
        const LRESULT answered =
            SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &result);
        if (!answered) ++unanswered;
        else if (running) ++answeredWhileRunning;
        HWND child = FindWindowExA(circuit, nullptr, "FerQuillPlot", nullptr);
        if (child && IsWindowVisible(child)) plot = child;
        else Sleep(100);
    }
    EXPECT_NE(plot, nullptr) << "the results came after all";
    EXPECT_EQ(unanswered, 0);
    EXPECT_GE(answeredWhileRunning, 10) << "the frame was asked while ZEPHRAN ran";
    EXPECT_EQ(FindDialog(program.pi.dwProcessId), nullptr);
    EXPECT_EQ(program.Close(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, PlotScreenshot, ::testing::Values(Sweep::kTransient, Sweep::kAc),
                         [](const ::testing::TestParamInfo<Sweep>& info) {
                             return info.param == Sweep::kTransient ? std::string("Transient") : std::string("Ac");
                         });

}  // namespace
