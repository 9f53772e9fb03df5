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
// curve's 0 to 1).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "analog/analysis_lines.h"
#include "analog/plot_windows.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/program_options.h"
#include "tests/support/program_windows_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/sheet_pieces.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;
const char kShots[] = FQ_SCREENSHOT_DIR;  // the build tree, as a Linux path

constexpr int kTraceColour = kPaletteYellow;
constexpr int kGridColour = kPaletteLtGray;
// The Run tool, the last of the tool bar, two cells wide at the right.
constexpr int kRunToolX = 750 + 24, kRunToolY = 13;
constexpr double kAxisTop = 1.2;

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length && length < sizeof full ? std::string(full) : path;
}

ObjLib* Shipped(const char* name)
{
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (std::strcmp(e->Name, name) == 0) return e;
    ADD_FAILURE() << "DEVICE.LIB has no " << name;
    return nullptr;
}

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
    ObjLib* entry = Shipped(name);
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
void SaveRcCircuit(const std::string& path, Sweep sweep)
{
    InstallScriptedSeam();
    ASSERT_TRUE(InitCircuitLists());
    FileRecord deviceLib{}, userLib{};
    CopyString(deviceLib.path, (std::string(kDist) + "/DEVICE.LIB").c_str());
    CopyString(userLib.path, (std::string(kDist) + "/USER.LIB").c_str());
    static int frame = 0;
    MainWindowUi = &frame;
    const char* failure = ReadLibraries(kLibStoreHeader | kLibReadDevice, &deviceLib, &userLib, ObjLibHead);
    MainWindowUi = nullptr;
    ASSERT_EQ(failure, nullptr) << failure;
    IsColorDisplay = 1;
    DefaultElementColors(ElementColors);
    ElementColors[kElemWaveBkgnd] = kPaletteBlack;
    ElementColors[kElemWaveGrid] = kGridColour;
    ElementColors[kElemWaveText] = kPaletteWhite;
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
    saved.displayFlags = kDisplayGrid | kDisplayXValues | kDisplayYValues;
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

// A Linux program started from Wine; it runs on its own (Wine gives no
// handle to wait on).
bool StartLinux(const std::string& commandLine)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    return true;
}

bool WaitForFile(const std::string& windowsPath, int seconds)
{
    for (int tries = 0; tries < seconds * 20; ++tries) {
        if (GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

// The whole screen as a PNG in the build tree.
bool Photograph(const std::string& name)
{
    const std::string png = std::string(kShots) + "/" + name;
    const std::string done = png + ".done";
    DeleteFileA(("Z:" + done).c_str());
    if (!StartLinux("/bin/sh -c \"xwd -root -silent | convert xwd:- '" + png + "'; touch '" + done + "'\""))
        return false;
    return WaitForFile("Z:" + done, 60);
}

struct Screen {
    HDC dc = GetDC(nullptr);
    ~Screen() { ReleaseDC(nullptr, dc); }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

// The plot frame on the screen: its left and right columns are the only
// long unbroken vertical runs of the grid colour (grid lines are dotted).
struct PlotFrame {
    int left = 0, right = 0, top = 0, bottom = 0;  // plotLeft .. plotBottom
};

bool FindFrame(const Screen& screen, const RECT& window, PlotFrame* frame)
{
    const COLORREF grid = Colour(kGridColour);
    std::vector<int> columns;
    int runTop = window.bottom, runBottom = window.top;
    for (int x = window.left; x < window.right; ++x) {
        int run = 0, best = 0, bestEnd = 0;
        for (int y = window.top; y < window.bottom; ++y) {
            run = screen.At(x, y) == grid ? run + 1 : 0;
            if (run > best) best = run, bestEnd = y;
        }
        if (best <= 100) continue;
        columns.push_back(x);
        // The curve crosses each edge once and breaks its run there: the
        // edges' runs together reach from the frame's top to its bottom.
        runTop = std::min(runTop, bestEnd - best + 1);
        runBottom = std::max(runBottom, bestEnd);
    }
    if (columns.size() < 2) return false;
    // The frame is drawn from (plotLeft, plotTop - 3) to (plotRight, plotBottom + 3).
    frame->left = columns.front();
    frame->right = columns.back() + 1;
    frame->top = runTop + 3;
    frame->bottom = runBottom - 2;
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
        if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
        DWORD code = 12345;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        pi = PROCESS_INFORMATION{};
        return code;
    }
    ~StartedProgram() { Close(); }
};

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

    std::string exe = std::string(kDist) + "/FERQUILL.EXE";
    std::string line = "\"" + exe + "\" " + circuitPath;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    StartedProgram program;
    PROCESS_INFORMATION& pi = program.pi;
    ASSERT_TRUE(CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, kDist, &si, &pi));
    HWND frame = program.frame = WaitForWindow("ZORFERQUILL", pi.dwProcessId);
    EXPECT_NE(frame, nullptr);
    HWND circuit = nullptr, toolbar = nullptr, plot = nullptr;
    for (int tries = 0; frame && tries < 200 && !(circuit && toolbar); ++tries) {
        circuit = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
        toolbar = FindWindowExA(frame, nullptr, "ToolBarxxx", nullptr);
        if (!(circuit && IsWindowVisible(circuit) && toolbar)) Sleep(50);
    }
    ASSERT_TRUE(circuit && toolbar) << "the frame's circuit window and tool bar";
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
    POINT run{kRunToolX, kRunToolY};
    ClientToScreen(toolbar, &run);
    ASSERT_TRUE(StartLinux("/usr/bin/xdotool mousemove --sync " + std::to_string(run.x) + " " + std::to_string(run.y) +
                           " click 1"));
    // ngspice runs on its own; the plot window comes with its completion.
    for (int tries = 0; tries < 1200 && !plot; ++tries) {
        HWND child = FindWindowExA(circuit, nullptr, "FerQuillPlot", nullptr);
        if (child && IsWindowVisible(child)) plot = child;
        else Sleep(50);
    }
    ASSERT_NE(plot, nullptr) << "no plot window after Run";
    RECT window{};
    PlotFrame f;
    std::vector<int> rows;
    Screen screen;
    for (int tries = 0; tries < 200; ++tries) {
        UpdateWindow(plot);
        GetWindowRect(plot, &window);
        if (FindFrame(screen, window, &f)) {
            rows = CurveRows(screen, f);
            int traced = 0;
            for (int r : rows) traced += r >= 0;
            if (traced > static_cast<int>(rows.size()) / 2) break;
        }
        Sleep(100);
    }
    EXPECT_TRUE(Photograph(shot)) << shot;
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
            moved = Crossing(CurveRows(screen, f), level, true);
        }
        EXPECT_TRUE(Photograph("analog_transient_zoomed.png"));
        EXPECT_NEAR(moved, zoomed, 0.01 * zoomed) << "after the zoom box";
        std::printf("zoomed: the curve passes its level at %.2f, expected %.2f\n", moved, zoomed);
    }
    EXPECT_EQ(program.Close(), 0u);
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
