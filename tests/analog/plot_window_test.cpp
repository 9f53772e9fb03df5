// The plot windows as real windows under Wine, in a frame of the test's own
// with the program's four popups and a circuit window: the View items and
// captions, the six-window limit, a window that cannot be made, closing,
// tiling, a circuit file whose saved trace comes back, and the zoom box's
// own message loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analog/analog_notices.h"
#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/plot_host.h"
#include "analog/plot_painting_win.h"
#include "analog/plot_scales.h"
#include "analog/plot_traces.h"
#include "analog/plot_window_win.h"
#include "analog/plot_windows.h"
#include "analog/result_loading.h"
#include "analog/simulator_run.h"
#include "digital/digital_state.h"
#include "editor/editor_notices.h"
#include "editor/editor_state_win.h"
#include "model/circuit_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/plot_key_routing_win.h"
#include "shell/plot_window_layout_win.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "tests/analog/plot_fixture.h"
#include "tests/analog/raw_fixtures.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/sheet_pieces.h"

namespace {

// Command ids in the order the frame received them. Tests read it both for what arrived and for
// what must not have arrived yet.
std::vector<int> FrameCommands;
// Off, the frame just records the waveforms command. On, it also runs it, which the circuit file
// test needs to get its windows shown.
bool FrameRunsWaveforms = false;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        // Recorded before the command runs, so the id is listed even if handling it sends further
        // commands.
        FrameCommands.push_back(LOWORD(wParam));
        if (FrameRunsWaveforms && LOWORD(wParam) == IDM_WAVEFORMS) WaveformsCommand(window, IDM_WAVEFORMS);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// One raw plot of three points at 0, 1 and 2 ms with the values 0.25, 0.5 and 0.75. Plots can be
// joined into one file by adding the strings. The node is the voltage's label, read back as V(2)
// for "2".
std::string TranPlot(const std::string& name, const std::string& node = "2")
{
    return RawHeader(name, "real", 2, 3, "\t0\ttime\ttime\n\t1\t" + node + "\tvoltage\n") +
           "Values:\n0\t0\n\t0.25\n1\t1e-3\n\t0.5\n2\t2e-3\n\t0.75\n";
}

std::string MenuText(int id)
{
    char text[80] = "";
    // A search by command also looks inside the popups. If the item does not exist the text stays
    // empty, which is how a test sees that an item was removed.
    GetMenuStringA(GetMenu(static_cast<HWND>(MainWindowUi)), static_cast<UINT>(id), text, sizeof text, MF_BYCOMMAND);
    return text;
}

std::string Caption(UiHandle window)
{
    char text[80] = "";
    GetWindowTextA(static_cast<HWND>(window), text, sizeof text);
    return text;
}

WireList* AddWire(int x1, int y1, int x2, int y2)
{
    return AppendSheetWire(SheetPoint(x1, y1, SheetPoint(x2, y2)));
}

// Gives each test its own frame and circuit window, a scratch directory, scripted message boxes
// and empty plot slots. A test writes RUN.RAW first, and LoadAnalogResults then makes the plot
// windows from it.
class PlotWindowsOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembered once, at the first test. Later tests return there before entering their own
        // scratch directory, so one test's directory is not the starting point of the next.
        static const std::filesystem::path home = std::filesystem::current_path();
        std::filesystem::current_path(home);
        dir = EnterScratchDir();
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        InstallEditorNotices();
        InstallAnalogNotices();
        AddWire(0, 0, 10, 0);
        CircuitWindowOpen = 1;
        // WriteRaw writes RUN.RAW, the same base name, so loading results without naming a file
        // finds them.
        CopyString(CircuitFileRecord.path, "RUN.CKT");
        AnalysisSettings = AnalysisSettingsRecord{};
        AnalysisSettings.Analyses = kAnalysisTran;
        FrameCommands.clear();
        FrameRunsWaveforms = false;
        MakeWindows();
        InstallShellPlotHost();
        ForgetAll();
    }
    void TearDown() override
    {
        // This has to come before ForgetAll, which zeroes the slots and with them the window
        // handles needed to destroy the windows.
        DestroyPlotWindows();
        ForgetAll();
        // Destroys the circuit window too, since it is a child, and the menu attached to the
        // frame. The global handles are cleared next because they no longer name a window.
        DestroyWindow(frame);
        MainWindowUi = CircuitWindowUi = nullptr;
        MainWindow = CommandTargetWindow = CircuitWindow = nullptr;
        MainMenu = nullptr;
        InstallDefaultPlotHost();
        InstallDefaultModelNotices();
        FreeCircuitLists();
        CircuitWindowOpen = 0;
        AnalogMode = SimRunning = PlotWindowsShown = 0;
    }

    static void ForgetAll()
    {
        // The saved trace lists hang from the slots, so they are freed before the memset wipes the
        // pointers to them.
        for (int i = 0; i < kPlotSlotCount; ++i) FreeSavedTraces(i);
        std::memset(SavedPlotWindows, 0, sizeof SavedPlotWindows);
        std::memset(PlotWindows, 0, sizeof PlotWindows);
        PlotWindowCount = LivePlotWindows = TilePlotsPending = 0;
        CurrentPlotWindow = kPlotsDestroyed;
    }

    void MakeWindows()
    {
        // Window classes stay registered for the whole process and a second registration of the
        // same name fails, so this happens for the first test alone.
        static bool registered = false;
        HINSTANCE instance = GetModuleHandleA(nullptr);
        if (!registered) {
            WNDCLASSA frameClass{};
            frameClass.lpfnWndProc = FrameProc;
            frameClass.hInstance = instance;
            frameClass.lpszClassName = "PlotTestFrame";
            RegisterClassA(&frameClass);
            WNDCLASSA circuitClass{};
            circuitClass.lpfnWndProc = DefWindowProcA;
            circuitClass.hInstance = instance;
            circuitClass.lpszClassName = "PlotTestCircuit";
            RegisterClassA(&circuitClass);
            WNDCLASSA plotClass{};
            plotClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
            // The program's own window procedure, so messages sent to a plot window run the real
            // closing, zooming and dragging code.
            plotClass.lpfnWndProc = PlotWndProc;
            plotClass.hInstance = instance;
            plotClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            plotClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            plotClass.lpszClassName = "FerQuillPlot";
            RegisterClassA(&plotClass);
            registered = true;
        }
        HMENU menu = CreateMenu();
        // The popups start out empty, so an item that MenuText finds later was put there by the
        // code under test.
        for (const char* name : {"&File", "&Edit", "&Options", "&View"}) AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), name);
        frame = CreateWindowExA(0, "PlotTestFrame", "FerrousQuill", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1000,
                                750, nullptr, menu, instance, nullptr);
        ASSERT_NE(frame, nullptr);
        RECT client{};
        GetClientRect(frame, &client);
        // Starts 126 pixels from the frame's left edge and fills the rest. The tiling test's
        // expected width depends on this.
        circuit = CreateWindowExA(0, "PlotTestCircuit", "circuit", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 126, 0,
                                  client.right - 126, client.bottom, frame, nullptr, instance, nullptr);
        ASSERT_NE(circuit, nullptr);
        // IsWindowVisible is true just when a window and its ancestors are all visible, so without
        // this no plot window could ever count as shown.
        ShowWindow(frame, SW_SHOW);
        MainWindowUi = MainWindow = CommandTargetWindow = frame;
        CircuitWindowUi = CircuitWindow = circuit;
        MainMenu = GetMenu(frame);
        ToolbarShown = 0;
    }

    void WriteRaw(const std::string& bytes) { WriteBytes(ScratchPath(dir, "RUN.RAW"), bytes); }

    // The transient results shown in slot 0's window with two traces of
    // its voltage: the newest returned, the older one in *older.
    PlotTrace* ShowTwoTraces(PlotTrace** older)
    {
        WriteRaw(TranPlot("Transient Analysis"));
        // A fatal assertion needs a function returning void, so this one goes on after a failure.
        // The name below falls back to an empty string for the same reason, rather than following
        // a null plot or vector.
        EXPECT_EQ(LoadAnalogResults(nullptr), 1);
        PlotWindowsShown = 1;
        ShowPlotWindows();
        PlotWindow& w = PlotWindows[0];
        const char* name = w.plot && w.plot->vectors->next ? w.plot->vectors->next->name : "";
        *older = AddTrace(w, name);
        return AddTrace(w, name);
    }

    std::string dir;
    ScriptedSeam* seam = nullptr;
    HWND frame = nullptr, circuit = nullptr;
};

TEST_F(PlotWindowsOnScreen, EachWindowHasItsViewItemAndCaptionAndASeventhIsRefused)
{
    std::string file;
    // Plot 5 is written first and the transient plot last. The slots come out the other way round:
    // the transient plot in slot 0 and Plot 5 in slot 5.
    for (int i = 5; i >= 1; --i) file += TranPlot("Plot " + std::to_string(i));
    file += TranPlot("Transient Analysis");
    WriteRaw(file);
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    ASSERT_EQ(CountPlotWindows(), 6);
    // The shown number is the slot plus 2, in the item, its shortcut and the caption, while the
    // command id is IDM_WINDOW_2 plus the slot.
    EXPECT_EQ(MenuText(IDM_WINDOW_2), "&2 Transient Analysis\tALT+2");
    EXPECT_EQ(Caption(PlotWindows[0].window), "Transient Analysis (2)");
    EXPECT_EQ(MenuText(IDM_WINDOW_2 + 5), "&7 Plot 5\tALT+7") << "the sixth window's item is 4104";
    EXPECT_EQ(GetParent(static_cast<HWND>(PlotWindows[0].window)), circuit);
    EXPECT_FALSE(IsWindowVisible(static_cast<HWND>(PlotWindows[0].window))) << "shown only with the results";
    CurrentPlotWindow = 0;
    // All six slots are taken, so the call returns 0 and leaves the count alone.
    EXPECT_EQ(CreatePlotWindow(), 0);
    EXPECT_EQ(PlotWindowCount, 6);
    DestroyPlotWindows();
    EXPECT_EQ(MenuText(IDM_WINDOW_2), "");
    EXPECT_EQ(LivePlotWindows, 0);
    EXPECT_EQ(CurrentPlotWindow, kPlotsDestroyed);
}

TEST_F(PlotWindowsOnScreen, AWindowThatCannotBeMadeLeavesTheFrameAlive)
{
    // Made and destroyed at once to get a handle that no longer names a window. Creating a child
    // with it as parent fails.
    HWND gone = CreateWindowExA(0, "PlotTestCircuit", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(gone);
    CircuitWindowUi = gone;  // no parent for the plot windows any more
    WriteRaw(TranPlot("Transient Analysis") + TranPlot("AC Analysis"));
    EXPECT_EQ(LoadAnalogResults(nullptr), 0);
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    // The file holds two plots but there is one message, so loading gives up at the first window
    // that fails.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't Create Plot Windows");
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(PlotWindowCount, 0);
}

TEST_F(PlotWindowsOnScreen, ClosingTheLastShownWindowHidesItAndAsksTheFrameToHideTheResults)
{
    WriteRaw(TranPlot("Transient Analysis") + TranPlot("AC Analysis"));
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    PlotWindowsShown = 1;
    ShowPlotWindows();
    HWND first = static_cast<HWND>(PlotWindows[0].window), second = static_cast<HWND>(PlotWindows[1].window);
    ASSERT_TRUE(IsWindowVisible(first) && IsWindowVisible(second));
    // Closing the current window passes the role to the other shown one, slot 1. The frame hears
    // nothing while a window is still shown.
    SendMessageA(first, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(first)) << "a closed plot window is only hidden";
    EXPECT_FALSE(IsWindowVisible(first));
    EXPECT_FALSE(PlotWindows[0].flags & kPlotShown);
    EXPECT_EQ(CurrentPlotWindow, 1);
    EXPECT_TRUE(FrameCommands.empty());
    SendMessageA(second, WM_CLOSE, 0, 0);
    EXPECT_EQ(CurrentPlotWindow, kNoCurrentPlot);
    // The frame gets the command once, and as FrameRunsWaveforms is off it is just recorded.
    EXPECT_EQ(FrameCommands, std::vector<int>{IDM_WAVEFORMS});
}

TEST_F(PlotWindowsOnScreen, TilingOneWindowBesideTheCircuit)
{
    WriteRaw(TranPlot("Transient Analysis"));
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    AnalogMode = 1;
    SimRunning = 1;
    TilePlotWindows();
    HWND plot = static_cast<HWND>(PlotWindows[0].window);
    RECT r{};
    GetWindowRect(plot, &r);
    // Turns the screen rectangle into the circuit window's coordinates, the ones a child is placed
    // in. The count of 2 converts both corners.
    MapWindowPoints(nullptr, circuit, reinterpret_cast<POINT*>(&r), 2);
    RECT area{};
    GetClientRect(frame, &area);
    // Integer arithmetic, rounded down: a full-screen height of 1040 gives 433.
    EXPECT_EQ(r.top, 417 * GetSystemMetrics(SM_CYFULLSCREEN) / 1000);
    EXPECT_EQ(r.left, 0);
    // The frame's client width less the 126 pixels left of the circuit window and 20 more. The
    // height is half of the frame's client area, not of the circuit's.
    EXPECT_EQ(r.right - r.left, area.right - 146);
    EXPECT_EQ(r.bottom - r.top, area.bottom / 2);
}

TEST_F(PlotWindowsOnScreen, ACircuitFileBringsBackItsWireTraceAndDropsOneWhoseWireIsGone)
{
    // Two wires of two nets; the second is gone before the save.
    WireList* probed = AddWire(20, 40, 80, 40);
    WireList* gone = AddWire(20, 90, 80, 90);
    // Gives the wires their net numbers. The result file below must name the probed wire's number,
    // or the trace that comes back would find no voltage to show.
    UpdateNodeNumbers();
    const std::string node = std::to_string(probed->Node);
    ASSERT_GT(probed->Node, 0);
    AnalogMode = 1;
    PlotWindowsShown = 1;  // the results were shown when it was saved
    PlotWindow& saved = SavedPlotWindows[0];
    saved.window = PlotWindowFromNumber(1);
    saved.flags = kPlotLoadFlags | kPlotTransient;
    saved.zoomX = saved.zoomY = 100;
    saved.scaleMode = kScaleAuto;
    SavedTrace* kept = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
    // A point in the middle of the wire from (20, 40) to (80, 40). The second trace's point lies
    // on the other wire in the same way.
    kept->probePoint = PlotPoint{50, 40};
    kept->wire = probed;
    kept->part = 1;
    kept->userColour = 14;
    SavedTrace* dropped = static_cast<SavedTrace*>(std::calloc(1, sizeof(SavedTrace)));
    dropped->probePoint = PlotPoint{50, 90};
    dropped->wire = gone;
    dropped->part = 1;
    kept->next = dropped;
    saved.savedTraces = kept;
    // The list is a ring, so the walk ends when Next is the head again. It looks one wire ahead
    // because unlinking needs the wire before, and it unlinks before freeing.
    for (WireList* w = WLHead; w->Next != WLHead; w = w->Next)
        if (w->Next == gone) {
            w->Next = gone->Next;
            FreeWire(gone);
            break;
        }
    // The wire has been freed, so the trace must not go on pointing to it when the circuit is
    // saved.
    dropped->wire = nullptr;
    CopyString(CircuitFileRecord.path, ScratchPath(dir, "RUN.CKT").c_str());
    ASSERT_EQ(SaveCircuit(nullptr), nullptr);
    // Wipes the live and saved slots, so whatever the checks below find can only have come from
    // the file.
    ForgetAll();
    PlotWindowsShown = 0;
    AnalogMode = 0;
    WriteRaw(TranPlot("Transient Analysis", node));

    // Set before reading, because the waveforms command reaches the frame during ReadCircuit and
    // its handler has to load and show the windows there and then.
    FrameRunsWaveforms = true;
    ReadCircuit(frame, 0);
    EXPECT_EQ(AnalogMode, 1);
    EXPECT_NE(std::find(FrameCommands.begin(), FrameCommands.end(), IDM_WAVEFORMS), FrameCommands.end());
    ASSERT_EQ(CountPlotWindows(), 1);
    const PlotWindow& live = PlotWindows[0];
    ASSERT_NE(live.traces, nullptr);
    EXPECT_EQ(std::string(live.traces->name), "V(" + node + ")");
    // The user colour of the saved trace becomes the colour of the live one.
    EXPECT_EQ(live.traces->colour, 14u);
    EXPECT_EQ(live.traces->next, nullptr);
    ASSERT_NE(SavedPlotWindows[0].savedTraces, nullptr);
    EXPECT_EQ(SavedPlotWindows[0].savedTraces->next, nullptr);
    EXPECT_EQ(PlotWindowsShown, 1) << "shown again, as they were when saved";
    EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(live.window)));
}

// A timer that ends the zoom box's loop as another program taking the
// mouse would, or as the program quitting.
void CALLBACK TakeCapture(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timers belong to no window, so their callbacks run when the loop under test dispatches
    // the timer message. Each stops itself first, to fire once.
    KillTimer(nullptr, id);
    ReleaseCapture();
}
void CALLBACK Quit(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    // The exit code comes back as the quit message's wParam, which lets the tests recognise this
    // very message.
    PostQuitMessage(7);
}

TEST_F(PlotWindowsOnScreen, TheZoomBoxHoldsCompletionsAndQuitForTheLoopThatOwnsThem)
{
    WriteRaw(TranPlot("Transient Analysis"));
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    PlotWindowsShown = 1;
    ShowPlotWindows();
    HWND plot = static_cast<HWND>(PlotWindows[0].window);
    PlotWindow& w = PlotWindows[0];
    const int x0 = w.plotLeft + 10, y0 = w.plotTop + 10, x1 = w.plotLeft + 110, y1 = w.plotTop + 60;
    // Posted messages wait in the queue. The button press is sent last and runs the box's own
    // loop, which takes them and returns at the button release. Posting after the press would
    // leave that loop waiting.
    PostMessageA(plot, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y1));
    PostMessageA(frame, WM_COMMAND, IDM_SIM_RESULTS, 5);
    PostMessageA(plot, WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    // The box is 100 by 50 pixels, a small part of the plot, so both zooms rise above 100.
    EXPECT_GT(w.zoomX, 100);
    EXPECT_GT(w.zoomY, 100);
    EXPECT_TRUE(FrameCommands.empty()) << "not while the box was drawn";
    MSG m;
    // Held back during the loop and then put back in the queue with its parameters intact. It is
    // taken out here without being dispatched, so the frame never records it.
    ASSERT_TRUE(PeekMessageA(&m, frame, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(m.wParam), IDM_SIM_RESULTS);
    EXPECT_EQ(m.lParam, 5);

    // Losing the capture ends the box; nothing changes.
    const int zoomX = w.zoomX;
    SetTimer(nullptr, 0, 50, TakeCapture);
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    EXPECT_EQ(w.zoomX, zoomX);
    EXPECT_EQ(GetCapture(), nullptr);

    // The quit message goes on to the loop that owns it.
    SetTimer(nullptr, 0, 50, Quit);
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(PlotWindowsOnScreen, ASelectedTraceDraggedInThePlotTakesEachMoveFromTheCentre)
{
    PlotTrace* other = nullptr;
    PlotTrace* dragged = ShowTwoTraces(&other);
    HWND plot = static_cast<HWND>(PlotWindows[0].window);
    PlotWindow& w = PlotWindows[0];
    // With a selected trace the button press starts a drag, where without one it draws the zoom
    // box.
    w.selectedTrace = dragged;
    const int cx = (w.plotLeft + w.plotRight) / 2, cy = (w.plotTop + w.plotBottom) / 2;
    // Right 5 and up 3, then right 5 again: each counted from the centre,
    // where the pointer is put back.
    PostMessageA(plot, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cx + 5, cy - 3));
    PostMessageA(plot, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cx + 5, cy));
    PostMessageA(frame, WM_COMMAND, IDM_SIM_RESULTS, 5);
    PostMessageA(plot, WM_LBUTTONUP, 0, MAKELPARAM(cx, cy));
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(w.plotLeft + 20, w.plotTop + 20));
    // 5 and 5 to the right make 10. Measured from the pointer's last position instead, the second
    // move would add nothing in x and take the 3 back in y.
    EXPECT_EQ(dragged->xOffset, 10);
    EXPECT_EQ(dragged->yOffset, 3);
    EXPECT_EQ(other->xOffset, 10) << "the x offset is every trace's";
    EXPECT_EQ(other->yOffset, 0);
    EXPECT_EQ(w.displayFlags & kDisplayTraceBits, kDisplayTraceOffsetX | kDisplayTraceOffsetY);
    EXPECT_TRUE(FrameCommands.empty()) << "not while the trace was dragged";
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, frame, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(m.wParam), IDM_SIM_RESULTS);

    // Losing the capture or the quit message end the drag where it is.
    SetTimer(nullptr, 0, 50, TakeCapture);
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
    EXPECT_EQ(GetCapture(), nullptr);
    SetTimer(nullptr, 0, 50, Quit);
    SendMessageA(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(dragged->xOffset, 10);
    EXPECT_EQ(dragged->yOffset, 3);
}

TEST_F(PlotWindowsOnScreen, DeleteAndArrowsAnywhereInTheFrameGoToThePlotWindowThatTakesThem)
{
    PlotTrace* kept = nullptr;
    PlotTrace* picked = ShowTwoTraces(&kept);
    PlotWindow& w = PlotWindows[0];
    HWND field = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, frame, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HWND outside = CreateWindowExA(0, "Edit", "", WS_POPUP, 0, 0, 60, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                                   nullptr);
    // Hands a key press straight to the routing, as a message loop would before dispatching it.
    // True means the plot took the key.
    auto key = [](HWND to, WPARAM k) {
        MSG m{};
        m.hwnd = to;
        m.message = WM_KEYDOWN;
        m.wParam = k;
        m.lParam = 1;
        return RoutePlotKey(&m);
    };
    // Without a selected trace or a picked cursor the keys are the frame's.
    EXPECT_FALSE(key(circuit, VK_DELETE));
    EXPECT_FALSE(key(frame, VK_RIGHT));
    w.selectedTrace = picked;
    // One press moves the trace by one pixel. The x offset reaches the other trace at once, with
    // no release as in a mouse drag.
    EXPECT_TRUE(key(circuit, VK_RIGHT));
    EXPECT_TRUE(key(frame, VK_UP));
    EXPECT_EQ(picked->xOffset, 1);
    EXPECT_EQ(kept->xOffset, 1);
    EXPECT_EQ(picked->yOffset, 1);
    // A text field keeps its caret keys; a window outside the frame and
    // other keys are not the plot's.
    EXPECT_FALSE(key(field, VK_LEFT));
    EXPECT_FALSE(key(outside, VK_LEFT));
    EXPECT_FALSE(key(circuit, 'A'));
    EXPECT_EQ(picked->xOffset, 1);
    // Delete comes last because it removes the selected trace, and picked must not be read after
    // it.
    EXPECT_TRUE(key(circuit, VK_DELETE));
    EXPECT_EQ(w.traces, kept);
    EXPECT_EQ(w.selectedTrace, nullptr);
    DestroyWindow(field);
    DestroyWindow(outside);
}

// The lines of a metafile's drawing, as the clipboard copy records them.
int CALLBACK CountLines(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM count)
{
    // Counts line records and lets the rest pass. Returning nonzero keeps the enumeration going to
    // the end.
    if (record->iType == EMR_LINETO) ++*reinterpret_cast<int*>(count);
    return 1;
}

// Paints into a metafile in memory and counts its line records. Closing the device context gives
// the metafile's handle, which must then be deleted. Without a target context the records are
// visited but not drawn.
int MetafileLines(HWND plot)
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    PaintPlot(plot, dc, nullptr, 1, 1, 0);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    int lines = 0;
    EnumEnhMetaFile(nullptr, metafile, CountLines, &lines, nullptr);
    DeleteEnhMetaFile(metafile);
    return lines;
}

TEST_F(PlotWindowsOnScreen, AMetafileCopyDrawsACurveOnlyInsideThePlot)
{
    WriteRaw(TranPlot("Transient Analysis"));
    ASSERT_EQ(LoadAnalogResults(nullptr), 1);
    PlotWindowsShown = 1;
    ShowPlotWindows();
    PlotWindow& w = PlotWindows[0];
    HWND plot = static_cast<HWND>(w.window);
    w.displayFlags = 0;  // no grid or values: the lines are the legend's, cursors' and curve's
    // The count without a trace is the baseline, so the checks below do not depend on how many
    // lines the cursors and legend need.
    const int without = MetafileLines(plot);
    // Zeroed, so the trace starts without offsets and ends the list. The name has to match the
    // loaded vector for the curve to find its data.
    PlotTrace* trace = static_cast<PlotTrace*>(std::calloc(1, sizeof(PlotTrace)));
    std::strcpy(trace->name, "V(2)");
    trace->colour = 12;
    w.traces = trace;
    LayoutPlot(0);  // the axes take the trace's range
    // Three points, two segments, one line each; the legend's pen sample
    // is one more.
    EXPECT_EQ(MetafileLines(plot), without + 3);
    // Pushed far above the plot, the curve draws nothing.
    trace->yOffset = 100000;
    // The one line left is the pen sample in the legend, which does not move with the curve.
    EXPECT_EQ(MetafileLines(plot), without + 1);
    // Designation symbols are shapes, not lines.
    trace->yOffset = 0;
    w.displayFlags = kDisplaySymbols;
    // The same three lines as without symbols: two segments and the pen sample.
    EXPECT_EQ(MetafileLines(plot), without + 3);
}

}  // namespace
