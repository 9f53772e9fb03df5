// The editor's mouse loops under Wine, driven by posted messages (the
// pointer moved first): the placement loop's keys and buttons, the drag
// loop, the click against the hold, the double click by message time, the
// rubber band at the window's edge, and the completions and WM_QUIT that
// every loop keeps for after it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/editor_window_win.h"
#include "editor/mouse_dispatch.h"
#include "editor/mouse_loops_win.h"
#include "editor/placement_drag_win.h"
#include "editor/wiring_win.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/device_placement.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

namespace {

std::vector<int> FrameCommands;
int HorizontalScrolls = 0;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) FrameCommands.push_back(LOWORD(wParam));
    if (message == WM_CHAR) FrameCharacter(static_cast<int>(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK CircuitProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
        ++HorizontalScrolls;
        return 0;
    case WM_LBUTTONDOWN:
        ShiftDown = (wParam & MK_SHIFT) ? 1 : 0;
        CircuitLeftButtonDown(LOWORD(lParam), HIWORD(lParam), 0, 1);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class MouseLoops : public ::testing::Test {
protected:
    HWND frame = nullptr;
    void SetUp() override
    {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        ASSERT_EQ(nullptr, AllocUndoLists());
        WNDCLASSA frameClass{};
        frameClass.lpfnWndProc = FrameProc;
        frameClass.hInstance = GetModuleHandleA(nullptr);
        frameClass.lpszClassName = "LoopTestFrame";
        RegisterClassA(&frameClass);
        WNDCLASSA circuitClass = frameClass;
        circuitClass.lpfnWndProc = CircuitProc;
        circuitClass.lpszClassName = "LoopTestCircuit";
        RegisterClassA(&circuitClass);
        frame = CreateWindowExA(0, "LoopTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 600,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        CircuitWindow = CreateWindowExA(0, "LoopTestCircuit", "circuit", WS_CHILD | WS_VISIBLE | WS_HSCROLL, 50, 50,
                                        400, 300, frame, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(frame && CircuitWindow);
        MainWindowUi = frame;
        InstallEditorWindowSeam();
        ZoomPercent = 100;
        CircuitScrollX = CircuitScrollY = 0;
        CursorTool = kToolArrow;
        FrameCommands.clear();
        HorizontalScrolls = 0;
        UpdateWindow(frame);
        Drain();
        MoveTo(200, 150);
        Drain();
    }
    void TearDown() override
    {
        DestroyWindow(frame);
        CircuitWindow = nullptr;
        MainWindowUi = nullptr;
        InstallHeadlessEditorWindow();
        FreeUndoLists();
        FreeCircuitLists();
        Drain();
    }
    // Every waiting message dispatched.
    static void Drain()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    static POINT Screen(int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(CircuitWindow, &p);
        return p;
    }
    static void MoveTo(int x, int y)
    {
        const POINT p = Screen(x, y);
        SetCursorPos(p.x, p.y);
    }
    static void Post(UINT message, WPARAM wParam = 0) { PostMessageA(CircuitWindow, message, wParam, 0); }
    // Everything that waits after a loop, taken: how many completions and
    // how many WM_QUIT came back.
    static void TakeRest(int* completions, int* quits)
    {
        *completions = *quits = 0;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) ++*quits;
            if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == IDM_SIM_RESULTS) ++*completions;
        }
    }
};

TEST_F(MouseLoops, PlacementLoopTurnsMirrorsAndEnds)
{
    const struct {
        UINT message;
        WPARAM wParam;
        uint32_t before, after;
        int result;
    } cases[] = {
        {WM_KEYDOWN, 'R', 0, 90, 0},
        {WM_KEYDOWN, 'R', 0x200 | 270, 0x200, 0},
        {WM_RBUTTONUP, 0, 180, 270, 0},
        {WM_KEYDOWN, 'M', 90, 0x200 | 90, 0},
        {WM_KEYDOWN, 'M', 0x200 | 90, 90, 0},
        {WM_KEYDOWN, 'r', 0, 0, 3},  // lower-case r is F3: another key
        {WM_LBUTTONDBLCLK, 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.wParam);
        Post(c.message, c.wParam);
        int result = -1, x = 0, y = 0;
        uint32_t orientation = c.before;
        PlacementMouseLoop(CircuitWindow, &result, &x, &y, &orientation);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.after, orientation);
        if (c.result == 0) {
            EXPECT_EQ(200, x);
            EXPECT_EQ(150, y);
        }
        Drain();
    }
}

TEST_F(MouseLoops, PlacementLoopTellsAClickFromADoubleClickAndIgnoresShift)
{
    Post(WM_KEYDOWN, VK_SHIFT);
    Post(WM_LBUTTONDOWN, MK_LBUTTON);
    int result = 0, x = 0, y = 0;
    uint32_t orientation = 0;
    PlacementMouseLoop(CircuitWindow, &result, &x, &y, &orientation);
    EXPECT_EQ(1, result);
    Post(WM_LBUTTONDOWN, MK_LBUTTON);
    Post(WM_LBUTTONDOWN, MK_LBUTTON);
    PlacementMouseLoop(CircuitWindow, &result, &x, &y, &orientation);
    EXPECT_EQ(2, result);
    // Without an orientation word R is just a key.
    Post(WM_KEYDOWN, 'R');
    PlacementMouseLoop(CircuitWindow, &result, &x, &y, nullptr);
    EXPECT_EQ(3, result);
}

TEST_F(MouseLoops, DragLoopReportsAMoveAndARelease)
{
    MoveTo(250, 170);
    Post(WM_MOUSEMOVE, MK_LBUTTON);
    MoveTo(200, 150);
    int down = -1, x = 0, y = 0;
    DragMouseLoop(CircuitWindow, &down, &x, &y, true);
    EXPECT_EQ(1, down);
    EXPECT_EQ(250, x);
    EXPECT_EQ(170, y);
    Post(WM_LBUTTONUP);
    DragMouseLoop(CircuitWindow, &down, &x, &y, true);
    EXPECT_EQ(0, down);
}

TEST_F(MouseLoops, EveryLoopKeepsTheCompletionsAndQuitForAfterIt)
{
    const struct {
        const char* loop;
        void (*run)();
    } loops[] = {
        {"placement",
         [] {
             Post(WM_LBUTTONDOWN, MK_LBUTTON);
             int r, x, y;
             uint32_t o = 0;
             PlacementMouseLoop(CircuitWindow, &r, &x, &y, &o);
         }},
        {"drag",
         [] {
             Post(WM_LBUTTONUP);
             int d, x, y;
             DragMouseLoop(CircuitWindow, &d, &x, &y, true);
         }},
        {"button up", [] {
             Post(WM_LBUTTONUP);
             WaitButtonUp();
         }},
        {"hold", [] { EditorWindow.PressIsHeld(); }},
    };
    for (const auto& l : loops) {
        SCOPED_TRACE(l.loop);
        PostMessageA(frame, WM_COMMAND, IDM_SIM_RESULTS, 0);
        PostQuitMessage(0);
        l.run();
        int completions = 0, quits = 0;
        TakeRest(&completions, &quits);
        EXPECT_EQ(1, completions);
        EXPECT_EQ(1, quits);
    }
}

TEST_F(MouseLoops, AReleaseWithinTheWaitIsAClickElseTheLaterPressIsHeld)
{
    Post(WM_MOUSEMOVE, MK_LBUTTON);
    Post(WM_LBUTTONUP);
    EXPECT_FALSE(EditorWindow.PressIsHeld());
    EXPECT_TRUE(EditorWindow.PressIsHeld());
}

TEST_F(MouseLoops, ADoubleClickOnAProbeByMessageTimeSendsItsNameCommand)
{
    ObjLib* e = AddTestLibEntry(kKindProbe, "SCOPE", 1);
    // A symbol of its own size, so that a click inside it hits the device.
    SymbolPrimitive* box = static_cast<SymbolPrimitive*>(std::calloc(1, sizeof(SymbolPrimitive)));
    box->Kind = kPrimLine, box->Color = 2, box->Count = 2;
    box->Points[0] = {-10, -10};
    box->Points[1] = {10, 10};
    e->Primitives = box;
    ObjList* probe = NewObject(e, 100, 100, 0);
    ASSERT_NE(nullptr, probe);
    // Each press is a click: its release comes with it.
    MoveTo(105, 105);
    Drain();
    PostMessageA(CircuitWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(105, 105));
    Post(WM_LBUTTONUP);
    Drain();
    EXPECT_TRUE(probe->Flags & kFlagSelected);
    EXPECT_TRUE(FrameCommands.empty());
    PostMessageA(CircuitWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(105, 105));
    Post(WM_LBUTTONUP);
    Drain();
    EXPECT_EQ((std::vector<int>{IDM_EDIT_SCOPE_NAME}), FrameCommands);
}

TEST_F(MouseLoops, TheRubberBandHoldsThePointerAtAnEdgeThatCannotScroll)
{
    SetScrollRange(CircuitWindow, SB_HORZ, 0, 100, FALSE);
    SetScrollPos(CircuitWindow, SB_HORZ, 0, FALSE);
    MoveTo(-20, 150);
    Post(WM_LBUTTONUP);
    RECT band;
    TrackRubberBand(CircuitWindow, &band, 100, 100);
    EXPECT_EQ(0, HorizontalScrolls);
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(Screen(-1, 0).x, at.x);
    EXPECT_EQ(-1, band.left);
    EXPECT_EQ(100, band.right);
}

// A thread's body: the button comes up in the window about a second later.
DWORD WINAPI ReleaseAfterASecond(void* window)
{
    Sleep(1000);
    PostMessageA(static_cast<HWND>(window), WM_LBUTTONUP, 0, 0);
    return 0;
}

TEST_F(MouseLoops, TheRubberBandScrollsAtMostOncePerPaceWhileOutside)
{
    SetScrollRange(CircuitWindow, SB_HORZ, 0, 100, FALSE);
    SetScrollPos(CircuitWindow, SB_HORZ, 50, FALSE);
    MoveTo(420, 150);
    Drain();  // the pointer's own move, which has no button down
    // The release comes from elsewhere, about a second later.
    HANDLE releaser = CreateThread(nullptr, 0, ReleaseAfterASecond, CircuitWindow, 0, nullptr);
    RECT band;
    TrackRubberBand(CircuitWindow, &band, 100, 100);
    WaitForSingleObject(releaser, 5000);
    CloseHandle(releaser);
    // Scrolling right while held there, paced: never once per poll.
    EXPECT_GE(HorizontalScrolls, 1);
    EXPECT_LE(HorizontalScrolls, 1000 / 200 + 1);
}

TEST_F(MouseLoops, CharactersTypedOverTheFrameGoToTheActiveHexKey)
{
    ObjLib* e = AddTestLibEntry(kKindHexKey, "Hex Key", 1);
    ObjList* key = NewObject(e, 100, 100, 0);
    ASSERT_NE(nullptr, key);
    CircuitWindowOpen = 1;
    ActiveKeypad = key;
    PostMessageA(frame, WM_CHAR, 'b', 1);
    Drain();
    EXPECT_EQ(11, key->State[10]);
    EXPECT_EQ('B', key->State[11]);
    PostMessageA(frame, WM_CHAR, 'g', 1);
    Drain();
    EXPECT_EQ(11, key->State[10]);
    EXPECT_EQ('B', key->State[11]);
    ActiveKeypad = nullptr;
    CircuitWindowOpen = 0;
}

TEST_F(MouseLoops, LosingTheCaptureEndsAWirePress)
{
    MoveTo(210, 160);
    Post(WM_MOUSEMOVE, MK_LBUTTON);
    Post(WM_CAPTURECHANGED);
    MoveTo(240, 180);
    Post(WM_MOUSEMOVE, MK_LBUTTON);
    MoveTo(200, 150);
    int x = 0, y = 0;
    uint32_t held = 0;
    TrackWirePressLoop(200, 150, &x, &y, &held);
    // The press ended at the lost capture: the move after it still waits,
    // and the capture is not kept.
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, CircuitWindow, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_NE(CircuitWindow, GetCapture());
    EXPECT_EQ(200, x);
    EXPECT_EQ(150, y);
}

TEST_F(MouseLoops, DeletePressMovedOffItsWireDeletesNothing)
{
    WireList* w = AddWire(nullptr, 0, nullptr, 0, {{100, 100}, {300, 100}});
    CursorTool = kToolDelete;
    CircuitWindowOpen = 1;
    MoveTo(200, 150);
    Post(WM_MOUSEMOVE, MK_LBUTTON);
    MoveTo(200, 100);
    CircuitLeftButtonDown(200, 100, 0, 1);
    EXPECT_FALSE(w->Flags & kWireDeleted);
    EXPECT_EQ(kUndoDelete, UndoState);
    // Released over the wire instead, it goes.
    MoveTo(200, 101);
    Post(WM_LBUTTONUP);
    MoveTo(200, 100);
    CircuitLeftButtonDown(200, 100, 0, 1);
    EXPECT_TRUE(w->Flags & kWireDeleted);
    CircuitWindowOpen = 0;
}

}  // namespace

namespace {

TEST_F(MouseLoops, EdgeScrollSendsAPageScrollAndThePointerGoesOnItsPoint)
{
    EditorWindow.ScrollCircuitPage(1, 1);
    EditorWindow.ScrollCircuitPage(1, 0);
    Drain();
    EXPECT_EQ(2, HorizontalScrolls);
    EditorWindow.PutPointerAt(120, 80);
    POINT at{};
    GetCursorPos(&at);
    const POINT want = Screen(120, 80);
    EXPECT_EQ(want.x, at.x);
    EXPECT_EQ(want.y, at.y);
}

}  // namespace
