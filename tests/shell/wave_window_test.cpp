// The waveform window as a window under Wine, driven by the messages a
// user's mouse sends: its first height, the state boxes' cycle and the beep
// during a run, a name dragged to another row, a move past the circuit
// window's right edge, and the View items it shares with a plot window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "analog/analog_state.h"
#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "digital/digital_state.h"
#include "digital/sim_host.h"
#include "digital/trace_buffers.h"
#include "digital/wave_geometry.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/shell_fonts_win.h"
#include "shell/shell_handles_win.h"
#include "shell/wave_drawing_win.h"
#include "shell/wave_window_win.h"
#include "shell/window_classes_win.h"
#include "tests/shell/wave_stage_win.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scripted_seam.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kToolbar = 30;

int Beeps = 0;
void CountBeep(unsigned) { ++Beeps; }

class WaveWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallScriptedSeam();
        InstallDefaultSimHost();
        SimHost.MessageBeep = CountBeep;
        Beeps = 0;
        SetSimulatorStartValues();
        WaveWindowRect = {};
        ASSERT_TRUE(OpenWaveStage(&stage, kWidth, kHeight, kToolbar));
        BuildCircuit(4);
    }
    void TearDown() override
    {
        CloseWaveStage(&stage);
        FreeCircuitLists();
        SetSimulatorStartValues();
        InstallDefaultSimHost();
    }
    // Probes QA, QB, ... in device order, then a switch after the last.
    void BuildCircuit(int probes)
    {
        if (OLHead) FreeCircuitLists();
        ASSERT_TRUE(InitCircuitLists());
        ObjLib* probe = AddTestLibEntry(kKindProbe, "SCOPE", 1);
        for (int k = 0; k < probes; ++k) {
            char name[8] = {'Q', static_cast<char>('A' + k % 26), static_cast<char>(k < 26 ? 0 : '0' + k / 26), 0};
            SetDeviceStrings(PlaceLast(probe), name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        PlaceLast(AddTestLibEntry(kKindLogicSwitch, "Logic Switch", 1));
        FreeTraceBuffers();
        BuildTraceBuffers();
        ModifiedCount = 0;
    }
    HWND Open()
    {
        CreateWaveWindow(ProgramInstance);
        HWND wave = static_cast<HWND>(WaveWindowHandle);
        if (wave) UpdateWindow(wave);
        PumpWaveStage();
        return wave;
    }
    // The window's rectangle in the circuit window's client coordinates.
    RECT Placed(HWND wave) const
    {
        RECT r{};
        GetWindowRect(wave, &r);
        MapWindowPoints(nullptr, stage.circuit, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static void Click(HWND wave, int x, int y)
    {
        SendMessageA(wave, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(wave, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // The device list's names, the switch shown as "-".
    static std::string DeviceOrder()
    {
        std::string order;
        for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
            const char* name = d->Kind == kKindProbe ? GetLabelValue(d) : "-";
            order += std::string(order.empty() ? "" : " ") + (name ? name : "?");
        }
        return order;
    }

    WaveStage stage;
};

// The first opening asks caption + 15 + 25 per trace, at most half the
// circuit window less the tool bar; it stands at x 0, 417/1000 down, the
// circuit window's width. A later opening keeps the last size.
TEST_F(WaveWindowTest, FirstOpeningIsCappedAndLaterOnesKeepTheSize)
{
    BuildCircuit(40);
    HWND wave = Open();
    ASSERT_NE(wave, nullptr);
    const int capped = (kHeight - kToolbar) / 2;
    ASSERT_LT(capped, GetSystemMetrics(SM_CYCAPTION) + 15 + 25 * 40);
    RECT r = Placed(wave);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, kHeight * 417 / 1000);
    EXPECT_EQ(r.right, kWidth);
    EXPECT_EQ(r.bottom - r.top, capped);
    EXPECT_EQ(WaveWindowOpen, 1);
    char caption[40] = {};
    GetWindowTextA(wave, caption, sizeof caption);
    EXPECT_STREQ(caption, "Waveforms(2)");

    DestroyWindow(wave);
    EXPECT_EQ(WaveWindowOpen, 0);
    EXPECT_EQ(WaveWindowHandle, nullptr);
    BuildCircuit(2);
    wave = Open();
    ASSERT_NE(wave, nullptr);
    r = Placed(wave);
    EXPECT_EQ(r.bottom - r.top, capped);

    DestroyWindow(wave);
    WaveWindowRect = {};
    wave = Open();
    ASSERT_NE(wave, nullptr);
    r = Placed(wave);
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYCAPTION) + 15 + 25 * 2);
}

// Three clicks on a state box go low, high and back to none, each shown in
// the box; while a run goes on or steps are pending a click only beeps.
TEST_F(WaveWindowTest, StateBoxCyclesBackToNoneAndOnlyBeepsInARun)
{
    HWND wave = Open();
    ASSERT_NE(wave, nullptr);
    TraceBuffer* trace = TraceAtRow(2);
    const Rect32 box = StateBoxRect(trace->LabelRect);
    ASSERT_GT(box.bottom - box.top, 4);
    const int x = (box.left + box.right) / 2;
    const int upper = box.top + 2, lower = box.bottom - 3;
    const COLORREF filled = ElementColour(kElemBreakBox);
    const int wanted[] = {1, 2, 0};
    for (int condition : wanted) {
        Click(wave, x, (box.top + box.bottom) / 2);
        EXPECT_EQ(trace->BreakCondition, condition);
        HDC dc = GetDC(wave);
        EXPECT_EQ(GetPixel(dc, x, upper) == filled, condition == 2) << condition;
        EXPECT_EQ(GetPixel(dc, x, lower) == filled, condition == 1) << condition;
        ReleaseDC(wave, dc);
    }
    EXPECT_EQ(Beeps, 0);

    struct RunCase {
        int running, stepsLeft;
    };
    const RunCase runs[] = {{1, -1}, {0, 5}};
    for (const RunCase& run : runs) {
        SimRunning = run.running;
        SimStepsLeft = run.stepsLeft;
        const int before = Beeps;
        Click(wave, x, (box.top + box.bottom) / 2);
        EXPECT_EQ(trace->BreakCondition, 0);
        EXPECT_EQ(Beeps, before + 1);
    }
}

// A name dragged (button down on it, the pointer moved, released) onto its
// own row or the next changes nothing; below the last row its probe goes
// after the last traced probe, above the first before it. The trace, armed
// here, moves with its probe, and a move marks the circuit changed.
TEST_F(WaveWindowTest, DraggedNameMovesItsRow)
{
    struct DragCase {
        int row;
        int dropRow;  // the row whose name's bottom the pointer is released at; 0 above the first, 5 below the last
        const char* order;
        int armedRow;
    };
    const DragCase cases[] = {
        {2, 2, "QA QB QC QD -", 2},
        {2, 3, "QA QB QC QD -", 2},
        {1, 5, "QB QC QD QA -", 4},
        {4, 0, "QD QA QB QC -", 1},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.dropRow);
        BuildCircuit(4);
        HWND wave = static_cast<HWND>(WaveWindowHandle);
        if (!wave) wave = Open();
        ASSERT_NE(wave, nullptr);
        RedrawWindow(wave, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        TraceAtRow(c.row)->BreakCondition = 2;
        const Rect32 from = TraceAtRow(c.row)->LabelRect;
        const int pitch = static_cast<int>(WaveLabelFontMetrics.tmAscent);
        const int y = c.dropRow == 0   ? TraceAtRow(1)->LabelRect.bottom - 2 * pitch
                      : c.dropRow == 5 ? TraceAtRow(4)->LabelRect.bottom + 4 * pitch
                                       : TraceAtRow(c.dropRow)->LabelRect.bottom;
        PumpWaveStage();
        PostMessageA(wave, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, y));
        PostMessageA(wave, WM_LBUTTONUP, 0, MAKELPARAM(20, y));
        SendMessageA(wave, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.left + 4, (from.top + from.bottom) / 2));
        EXPECT_EQ(DeviceOrder(), c.order);
        EXPECT_EQ(TraceAtRow(c.armedRow)->BreakCondition, 2);
        EXPECT_EQ(ModifiedCount > 0, c.armedRow != c.row);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// A move that takes the window's right edge past the circuit window's
// brings it back with its right edge on it, its size kept.
TEST_F(WaveWindowTest, MovePastTheRightEdgeComesBack)
{
    HWND wave = Open();
    ASSERT_NE(wave, nullptr);
    struct MoveCase {
        int x, width, left;
    };
    const MoveCase moves[] = {{120, kWidth, 0}, {450, 500, kWidth - 500}, {100, 500, 100}};
    for (const MoveCase& m : moves) {
        SetWindowPos(wave, nullptr, m.x, 260, m.width, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpWaveStage();
        const RECT r = Placed(wave);
        EXPECT_EQ(r.left, m.left) << m.x;
        EXPECT_EQ(r.right - r.left, m.width) << m.x;
        EXPECT_EQ(r.top, 260) << m.x;
        EXPECT_EQ(r.bottom - r.top, 200) << m.x;
    }
}

// With a plot window's item 2 (4099) in the View popup, closing the
// waveform window leaves that item, and closing the plot windows leaves
// the waveform window's own.
TEST_F(WaveWindowTest, ClosingEitherWindowKeepsTheOthersItem)
{
    InstallWin32PlotHost();
    ASSERT_TRUE(RegisterPlotClass(ProgramInstance));
    CurrentPlotWindow = 0;
    PlotWindowCount = 0;
    ASSERT_TRUE(CreatePlotWindow());
    ASSERT_TRUE(ViewHasItem(stage, IDM_WINDOW_2));

    HWND wave = Open();
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(ViewHasItem(stage, IDM_WAVE_WINDOW));
    DestroyWindow(wave);
    EXPECT_FALSE(ViewHasItem(stage, IDM_WAVE_WINDOW));
    EXPECT_TRUE(ViewHasItem(stage, IDM_WINDOW_2));

    wave = Open();
    ASSERT_NE(wave, nullptr);
    DestroyPlotWindows();
    EXPECT_FALSE(ViewHasItem(stage, IDM_WINDOW_2));
    EXPECT_TRUE(ViewHasItem(stage, IDM_WAVE_WINDOW));
    EXPECT_TRUE(IsWindow(wave));
}

}  // namespace
