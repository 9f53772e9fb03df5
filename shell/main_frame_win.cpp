/*
 * Creates the program's frame with its tool bar, device palette and circuit window, and handles
 * the messages of the frame and the circuit window. The circuit window's class is registered
 * before the window is made, which also installs the seams through which other modules reach it.
 * Both window procedures send commands on to MainCommand and leave what they do not handle to
 * DefaultWndProc. The window handles, the current cursor and the main menu are shared state.
 * Destroying the frame stops the simulation, clears the circuit, releases the resources and ends
 * the message loop.
 */
#include "shell/main_frame_win.h"

#include "analog/analog_state.h"
#include "analog/plot_windows.h"
#include "digital/digital_state.h"
#include "digital/logic_probe.h"
#include "digital/run_control.h"
#include "editor/circuit_painting_win.h"
#include "editor/drawing_seam_win.h"
#include "editor/editor_state_win.h"
#include "editor/editor_window_win.h"
#include "editor/mouse_dispatch.h"
#include "editor/palette_pens_win.h"
#include "editor/zoom.h"
#include "editor/zoom_win.h"
#include "gripbar/gripbar.h"
#include "library/device_class_tree.h"
#include "library/hot_keys.h"
#include "library/library_state.h"
#include "model/circuit_settings.h"
#include "model/gdi_objects_win.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/device_placement.h"
#include "shell/file_commands.h"
#include "shell/menu_state.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "shell/shell_windows.h"
#include "shell/tool_hints.h"
#include "shell/ui_utilities.h"
#include "shell/ui_utilities_win.h"
#include "shell/wave_drawing_win.h"
#include "shell/window_classes_win.h"

namespace {

// Pixels kept free at the left of the circuit window for the device palette.
constexpr int kBigBarWidth = 126;
// The View menu's place in the menu bar, counted from zero. It has to follow the menu resource if
// the order there changes.
constexpr int kViewPopup = 3;
constexpr char kFrameClass[] = "ZORFERQUILL";
constexpr char kEditClass[] = "FerQuillEdit";

ToolButton Tool(uint16_t id, uint32_t flags = 0)
{
    return ToolButton{id, flags, 0, 0, 0, 0, 0};
}

// The tool bar, with a gap before each group.
const ToolButton ToolbarButtons[21] = {
    Tool(IDM_NEW, kToolGroupFlag), Tool(IDM_OPEN), Tool(IDM_SAVE), Tool(IDM_PRINT_CIRCUIT),
    Tool(IDM_TOOL_ARROW, kToolGroupFlag), Tool(IDM_TOOL_WIRE), Tool(IDM_TOOL_TEXT), Tool(IDM_TOOL_DELETE),
    Tool(IDM_TOOL_NAME_ITEM),
    Tool(IDM_TOOL_ZOOM, kToolGroupFlag), Tool(IDM_ROTATE_90), Tool(IDM_MIRROR),
    Tool(IDM_SIMULATION_MODE, kToolGroupFlag), Tool(IDM_RESET_SIMULATION),
    Tool(IDM_TOOL_PROBE, kToolGroupFlag), Tool(IDM_TRACE_ON), Tool(IDM_WAVEFORMS),
    Tool(IDM_PARTS, kToolGroupFlag), Tool(IDM_MACRO),
    Tool(IDM_TOOL_HELP, kToolGroupFlag), Tool(IDM_RUN_SIMULATION),
};

// The device palette: each tool places the device of its hot-key text.
constexpr uint16_t kBigbarIds[kBigbarToolCount] = {
    IDS_DEVICE_BATTERY, IDS_DEVICE_SIGNAL_GENERATOR, IDS_DEVICE_SUPPLY_5V, IDS_DEVICE_CURRENT_SOURCE,
    IDS_DEVICE_GROUND, IDS_DEVICE_TERMINAL, IDS_DEVICE_RESISTOR, IDS_DEVICE_VAR_RESISTOR_10K, IDS_DEVICE_CAPACITOR,
    IDS_DEVICE_INDUCTOR, IDS_DEVICE_TRANSFORMER_1, IDS_DEVICE_TRANSFORMER_3, IDS_DEVICE_DIODE, IDS_DEVICE_FW_BRIDGE,
    IDS_DEVICE_ZENER_DIODE, IDS_DEVICE_LED, IDS_DEVICE_NPN, IDS_DEVICE_PNP, IDS_DEVICE_N_JFET, IDS_DEVICE_P_JFET,
    IDS_DEVICE_N_EMOS, IDS_DEVICE_P_EMOS, IDS_DEVICE_N_DMOS, IDS_DEVICE_P_DMOS, IDS_DEVICE_N_IGBT, IDS_DEVICE_SCR,
    IDS_DEVICE_TRIAC, IDS_DEVICE_N_UJT, IDS_DEVICE_OP_AMP, IDS_DEVICE_OP_AMP_5, IDS_DEVICE_AND2, IDS_DEVICE_OR2,
    IDS_DEVICE_INVERTER, IDS_DEVICE_NAND2, IDS_DEVICE_NOR2, IDS_DEVICE_XOR2, IDS_DEVICE_D_7474,
    IDS_DEVICE_SR_FLIP_FLOP, IDS_DEVICE_JK_4027, IDS_DEVICE_JK_74112, IDS_DEVICE_D_FLIP_FLOP, IDS_DEVICE_TIMER_555,
    IDS_DEVICE_LOGIC_DISPLAY, IDS_DEVICE_LAMP, IDS_DEVICE_SEVEN_SEGMENT, IDS_DEVICE_SCOPE,
    IDS_DEVICE_SIGNAL_GENERATOR, IDS_DEVICE_DATA_SEQUENCER, IDS_DEVICE_MULTIMETER, IDS_DEVICE_MULTIMETER,
    IDS_DEVICE_MULTIMETER, IDS_DEVICE_MULTIMETER, IDS_DEVICE_MULTIMETER, IDS_DEVICE_MULTIMETER,
    IDS_DEVICE_ASCII_DISPLAY, IDS_DEVICE_LADDER, IDS_DEVICE_LOGIC_SWITCH, IDS_DEVICE_FUSE, IDS_DEVICE_SPST_SWITCH,
    IDS_DEVICE_SPDT_SWITCH, IDS_DEVICE_NO_PUSH_BUTTON, IDS_DEVICE_NC_PUSH_BUTTON, IDS_DEVICE_MAKE_CONTACTS,
    IDS_DEVICE_BREAK_CONTACTS, IDS_DEVICE_SPDT_RELAY, IDS_DEVICE_SOLENOID, IDS_DEVICE_RELAY_COIL,
    IDS_DEVICE_DC_MOTOR,
};

void ProbeColorDisplay(HWND frame)
{
    // Windows reports -1 for displays with more than 8 bits per pixel, so a negative count means
    // colour as well. Two colours count as monochrome.
    const int colors = GetDeviceCaps(WindowDc(frame).Get(), NUMCOLORS);
    IsColorDisplay = (colors >= 3 || colors < 0) ? 1 : 0;
}

// Both bar makers call this first. The menu and the command target are thus set, and the colour
// test is done, before a bitmap is chosen.
void TakeFrame(HWND frame)
{
    CommandTargetWindow = frame;
    MainMenu = GetMenu(frame);
    ProbeColorDisplay(frame);
}

void PlaceCircuitWindow()
{
    RECT client;
    GetClientRect(MainWindow, &client);
    const int top = client.top + ToolbarHeight();
    // In a client area of 1000 by 700 with a tool bar 30 high, the window lands at 126, 30 and
    // measures 874 by 670.
    MoveWindow(CircuitWindow, client.left + kBigBarWidth, top, client.right - kBigBarWidth, client.bottom - top, TRUE);
}

// The View menu's entry of the circuit window and the separator before it.
void RemoveCircuitWindowItem()
{
    HMENU view = MainMenu ? GetSubMenu(MainMenu, kViewPopup) : nullptr;
    if (!view) return;
    const int count = GetMenuItemCount(view);
    for (int at = 0; at < count; ++at) {
        if (GetMenuItemID(view, at) != IDM_WINDOW_1) continue;
        DeleteMenu(view, at, MF_BYPOSITION);
        // Removing the entry does not move the items before it, so at - 1 still names its
        // neighbour. That one goes only when it really is a separator.
        if (at > 0 && (GetMenuState(view, at - 1, MF_BYPOSITION) & MF_SEPARATOR))
            DeleteMenu(view, at - 1, MF_BYPOSITION);
        return;
    }
}

// A press of a mouse button: the zoom tool zooms at once, every other tool
// goes to the editor's dispatch. A click that changed the circuit during an
// analog run starts the run again on the changed circuit.
void CircuitButtonDown(HWND window, WPARAM wParam, int button)
{
    ShiftDown = (wParam & MK_SHIFT) ? 1 : 0;
    const int ctrl = (wParam & MK_CONTROL) ? 1 : 0;
    POINT point;
    GetCursorLogical(window, &point);
    // A button of 0 stands for the right button, which does not zoom.
    if (button && CursorTool == kToolZoom) {
        CurrentCursor = ZoomAtPoint(CurrentCursor, &point, 1);
        UpdateToolMenus();
        return;
    }
    // Cleared before the dispatch, so that a set flag afterwards can only come from this click.
    RestartSimAfterClick = 0;
    CircuitLeftButtonDown(point.x, point.y, ctrl, button);
    if (!RestartSimAfterClick) return;
    // The first command has to meet a run in progress, so the flag is set by hand; the second then
    // follows it. SendMessageA finishes one command before the next begins, which keeps the two in
    // order.
    SimRunning = 1;
    SendMessageA(window, WM_COMMAND, IDM_RUN_SIMULATION, 0);
    SendMessageA(window, WM_COMMAND, IDM_RUN_SIMULATION, 0);
    SendMessageA(window, WM_PAINT, 0, 0);
}

LRESULT CALLBACK CircuitWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        BringWindowToTop(window);
        SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
        CircuitButtonDown(window, wParam, 1);
        break;
    case WM_LBUTTONUP:
        ButtonReleased = ClickedDevice ? 1 : 0;
        break;
    case WM_RBUTTONDOWN:
        // The right button probes only in analog mode and while nothing runs; in other cases it
        // goes back to the arrow tool.
        if (CursorTool == kToolProbe && AnalogMode && !SimRunning) {
            CircuitButtonDown(window, wParam, 0);
        } else {
            SendMessageA(window, WM_COMMAND, IDM_TOOL_ARROW, 0);
        }
        break;
    case WM_MOUSEMOVE:
        HoverHelpTopic = 0;
        SetFrameCaption(IDS_PRODUCT_NAME);
        if (CurrentCursor && !HelpModeActive) SetCursor(CurrentCursor);
        if (CursorTool == kToolProbe && !AnalogMode) ProbeCursorForNode();
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off before the
        // comparison.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
            const LRESULT result = DefaultWndProc(window, message, wParam, lParam);
            // The default maximising covers the frame's whole client area; this moves the window
            // back beside the palette and below the tool bar.
            PlaceCircuitWindow();
            return result;
        }
        break;
    case WM_SETCURSOR:
        // In help mode the help hook below shows the help cursor.
        if (LOWORD(lParam) == HTCLIENT && CurrentCursor && !HelpModeActive) {
            SetCursor(CurrentCursor);
            // Returning TRUE ends the cursor handling, so that the default procedure does not set
            // another cursor over this one.
            return TRUE;
        }
        break;
    case WM_COMMAND:
        MainCommand(window, message, wParam, lParam);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        ScrollCircuitWindow(window, message == WM_VSCROLL, wParam, lParam);
        return 0;
    case WM_PAINT:
        PaintCircuitWindow(window);
        return 0;
    case WM_CLOSE:
        // Closing the circuit asks to save it and leaves a new, empty one.
        CloseCircuit(window);
        // The default procedure would destroy the window on this message, so it must not be
        // reached; CloseCircuit decides what happens.
        return 0;
    case WM_DESTROY:
        // A stock brush needs no deleting, so the class can keep it while no window is open.
        // CreateCircuitWindow puts a coloured one in its place.
        ReplaceClassBrush(window, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // CreateCircuitWindow appends this entry for a new window, so without the removal a second
        // one would appear after the next circuit.
        RemoveCircuitWindowItem();
        CircuitWindowOpen = 0;
        // The handles are compared first, so that they are cleared only if they still name the
        // window being destroyed.
        if (window == CircuitWindow) CircuitWindow = nullptr;
        if (window == CircuitWindowUi) CircuitWindowUi = nullptr;
        MenusWithoutCircuit();
        return 0;
    }
    return DefaultWndProc(window, message, wParam, lParam);
}

void DestroyCircuitWindowNow()
{
    // WM_DESTROY is handled inside this call, and CircuitWindow is already null when it returns.
    if (CircuitWindow) DestroyWindow(CircuitWindow);
    CircuitWindowOpen = 0;
}

bool CreateCircuitWindowNow() { return CreateCircuitWindow(ProgramInstance) != 0; }

void PostFrameCloseNow()
{
    // Posted and not sent, so the caller returns before the frame asks about saving.
    if (MainWindow) PostMessageA(MainWindow, WM_CLOSE, 0, 0);
}

bool CircuitClientNow(int* width, int* height)
{
    *width = *height = 0;
    // Width and height are already 0 at this point and stay so on both failing returns.
    if (!CircuitWindow) return false;
    RECT client;
    GetClientRect(CircuitWindow, &client);
    HDC dc = nullptr;
    if (!GetZoomDC(CircuitWindow, &dc)) return false;
    // The two corners are turned from pixels into circuit units. If the zoom doubles the drawing,
    // a width of 800 pixels comes out as 400 units.
    DPtoLP(dc, reinterpret_cast<POINT*>(&client), 2);
    ReleaseDC(CircuitWindow, dc);
    *width = client.right - client.left;
    *height = client.bottom - client.top;
    return true;
}

void PointerToCentreNow()
{
    if (!CircuitWindow) return;
    RECT client;
    GetClientRect(CircuitWindow, &client);
    POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(CircuitWindow, &centre);
    // SetCursorPos wants screen coordinates, hence the conversion of the client point before it.
    SetCursorPos(centre.x, centre.y);
}

// Fills the table through which modules that do not know these windows can measure, show, close
// and create them. RegisterEditWindowClass calls it, so the entries are there before the first
// circuit window is made.
void InstallFrameShellWindows()
{
    ShellWindows.CircuitClientSize = CircuitClientNow;
    ShellWindows.PointerToCircuitCentre = PointerToCentreNow;
    ShellWindows.ShowCircuitView = ShowCircuitView;
    ShellWindows.DestroyCircuitWindow = DestroyCircuitWindowNow;
    ShellWindows.CreateCircuitWindow = CreateCircuitWindowNow;
    ShellWindows.PostFrameClose = PostFrameCloseNow;
}

// The tool bar shows as ToolbarShown says, with the menu check and the
// circuit window below it when it shows.
void ShowToolbarAsSet()
{
    if (ToolbarWindow) ShowWindow(ToolbarWindow, ToolbarShown ? SW_RESTORE : SW_HIDE);
    CheckMenuItem(MainMenu, IDM_DISPLAY_TOOLBAR, MF_BYCOMMAND | (ToolbarShown ? MF_CHECKED : MF_UNCHECKED));
    // Comes after the bar has been shown or hidden, since the circuit window's top is worked out
    // from ToolbarHeight.
    if (CircuitWindow) PlaceCircuitWindow();
}

// Page Up zooms in and Page Down out, about the mouse pointer; true when
// the key was one of them.
bool ZoomKey(WPARAM key)
{
    if (key != VK_PRIOR && key != VK_NEXT) return false;
    // Without a circuit window the key still counts as used, so the frame does not pass it on.
    if (!CircuitWindow) return true;
    ZoomAtPoint(key == VK_PRIOR ? ZoomInCursor : ZoomOutCursor, nullptr, 0);
    return true;
}

// Shift held with the Zoom tool turns its cursor to zooming out; released,
// back to zooming in; at the zoom's limit it shows the limit cursor.
void ShiftWithZoomTool(WPARAM key, bool down)
{
    if (key != VK_SHIFT || CursorTool != kToolZoom) return;
    if (down) CurrentCursor = ZoomPercent <= kMinZoomPercent ? ZoomLimitCursor : ZoomOutCursor;
    else CurrentCursor = ZoomPercent >= kMaxZoomPercent ? ZoomLimitCursor : ZoomInCursor;
    // Set at once, because a key press alone brings no mouse message that would change the cursor.
    SetCursor(CurrentCursor);
}

// Everything the frame owns is released once, however the frame goes.
void ReleaseFrameResources()
{
    FreeHotKeys();
    FreeDeviceMenuTree(&DeviceMenuTree);
    if (ToolbarBitmap) DeleteObject(ToolbarBitmap);
    if (BigbarBitmap) DeleteObject(BigbarBitmap);
    if (PlotBackgroundBrush) DeleteObject(PlotBackgroundBrush);
    if (WaveBackgroundBrush) DeleteObject(WaveBackgroundBrush);
    // The handles are cleared after deletion, so that a second call finds nothing left to delete.
    ToolbarBitmap = BigbarBitmap = nullptr;
    PlotBackgroundBrush = WaveBackgroundBrush = nullptr;
    ToolbarWindow = BigBarWindow = CircuitWindow = nullptr;
    // The frame gets WM_DESTROY before its children do. When the circuit window's own turn comes,
    // the menu is null and RemoveCircuitWindowItem returns at once.
    MainMenu = nullptr;
}

}  // namespace

void ApplyToolbarSetting() { ShowToolbarAsSet(); }

// The shared fallback: help first (the topic chosen by the state), then the
// docking of the children by their dock side.
LRESULT DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A message taken by the help hook goes no further, and the hook supplies the result to
    // return.
    if (WindowHelpHook(window, message, wParam, lParam, kTopicByState, &result)) return result;
    switch (message) {
    case WM_MOVE:
        UtilFocusDockedChild(window);
        return 0;
    case WM_SIZE:
        UtilLayoutDockBars(window, message, wParam, LOWORD(lParam), HIWORD(lParam), 0);
        return 0;
    case WM_SETFOCUS:
        UtilFocusClientChild(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "FERQUILL");
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour used as a class brush is given as its index plus one, so that index 0 is not
    // mistaken for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN_MENU);
    wc.lpszClassName = kFrameClass;
    return RegisterClassA(&wc) != 0;
}

HWND CreateMainWindow()
{
    // The position and size are provisional, as WM_CREATE stretches the frame over the screen.
    // That message arrives inside this call, before the caller has the handle. WS_CLIPCHILDREN
    // keeps the frame's painting off its bars and the circuit window.
    return CreateWindowExA(0, kFrameClass, "FerrousQuill",
                           WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_SYSMENU | WS_THICKFRAME |
                               WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                           12, 12, 1000, 750, nullptr, nullptr, ProgramInstance, nullptr);
}

void CreateMainToolbar(HWND frame)
{
    TakeFrame(frame);
    ToolbarBitmap = LoadBitmapA(ProgramInstance, MAKEINTRESOURCEA(IsColorDisplay ? IDB_TOOLBAR : IDB_TOOLBAR_MONO));
    // The count of 21 must match the size of ToolbarButtons.
    ToolbarWindow = CreateToolbar(CommandTargetWindow, ToolbarBitmap, 21, TRUE, ToolbarButtons, 0, "V5.04 32-bit");
    if (!ToolbarWindow) MessageBoxId(frame, IDS_TOOLBAR_CREATE, kUiOk);
    // The cursor resources are numbered without gaps: ToolCursors[2] is loaded from
    // kFirstToolCursor + 2.
    for (int i = 0; i < kToolCursorCount; ++i)
        ToolCursors[i] = LoadCursorA(ProgramInstance, MAKEINTRESOURCEA(kFirstToolCursor + i));
    ToolbarShown = 1;
    CheckMenuItem(MainMenu, IDM_DISPLAY_TOOLBAR, MF_BYCOMMAND | MF_CHECKED);
    // The arrow starts as the pressed tool, in step with the arrow cursor loaded below.
    ToggleTools(ToolbarWindow, IDM_CURSOR_TOOL_FIRST, IDM_CURSOR_TOOL_LAST, IDM_TOOL_ARROW);
    CurrentCursor = LoadCursorA(nullptr, IDC_ARROW);
}

void CreateBigBar(HWND frame)
{
    TakeFrame(frame);
    // Static, so the array remains valid after this function has returned.
    static ToolButton bigbarButtons[kBigbarToolCount];
    for (int i = 0; i < kBigbarToolCount; ++i) bigbarButtons[i] = Tool(kBigbarIds[i]);
    BigbarBitmap = LoadBitmapA(ProgramInstance, MAKEINTRESOURCEA(IDB_BIGBAR));
    BigBarWindow = CreateBigbar(CommandTargetWindow, BigbarBitmap, bigbarButtons);
    if (!BigBarWindow) MessageBoxId(frame, IDS_TOOLBAR_CREATE, kUiOk);
}

int RegisterEditWindowClass(HINSTANCE instance)
{
    // No CS_DBLCLKS here, unlike the frame: the second press of a double click reaches the circuit
    // as an ordinary button press.
    WNDCLASSA wc{};
    wc.lpfnWndProc = CircuitWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = ElementBrush(kElemCircuitBkgnd);
    wc.lpszClassName = kEditClass;
    // The window's drawing reaches net numbering, the simulator and the
    // modified mark through the drawing seam from now on.
    InstallDrawingSeam();
    // The seams are installed before the class can be used, because a new window receives messages
    // while it is still being created.
    InstallEditorWindowSeam();
    InstallFrameShellWindows();
    TakeZoomCursors();
    return RegisterClassA(&wc) != 0;
}

int CreateCircuitWindow(HINSTANCE instance)
{
    RECT client;
    GetClientRect(MainWindow, &client);
    const int top = client.top + ToolbarHeight();
    CircuitWindow = CreateWindowExA(0, kEditClass, "UNTITLED.CKT",
                                    WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                        WS_MAXIMIZEBOX | WS_HSCROLL | WS_VSCROLL,
                                    client.left + kBigBarWidth, top, client.right - kBigBarWidth,
                                    client.bottom - top, MainWindow, nullptr, instance, nullptr);
    if (!CircuitWindow) {
        // The program cannot go on without a circuit window. Destroying the frame makes its
        // WM_DESTROY handling post the quit message.
        DestroyWindow(MainWindow);
        CircuitWindowOpen = 0;
        StopSimulation();
        return 0;
    }
    CircuitWindowUi = CircuitWindow;
    // A fresh brush each time, so a changed background colour shows.
    ReplaceClassBrush(CircuitWindow, ElementBrush(kElemCircuitBkgnd));
    // Sent as a system command so that it passes through CircuitWndProc, which then fits the
    // maximised window beside the bars.
    SendMessageA(CircuitWindow, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ShowWindow(CircuitWindow, SW_SHOW);
    UpdateWindow(CircuitWindow);
    // A child window's caption is not drawn as active by itself, so it is told to be.
    SendMessageA(CircuitWindow, WM_NCACTIVATE, TRUE, 0);
    CircuitWindowOpen = 1;
    HMENU view = GetSubMenu(GetMenu(MainWindow), kViewPopup);
    if (view) {
        // The separator and the entry belong together; RemoveCircuitWindowItem takes both away
        // when the window is destroyed.
        AppendMenuA(view, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(view, MF_STRING, IDM_WINDOW_1, "&1 Circuit\tALT+1");
    } else {
        MessageBoxA(MainWindow, "Can't find popup", nullptr, MB_OK);
    }
    char title[36];
    // Three bytes are held back for the suffix. Up to 32 characters are read, and with "(1)" and
    // the terminator they fill the 36 bytes. "UNTITLED.CKT" becomes "UNTITLED.CKT(1)".
    GetWindowTextA(CircuitWindow, title, sizeof title - 3);
    AppendString(title, "(1)");
    SetWindowTextA(CircuitWindow, title);
    StopSimulation();
    return 1;
}

namespace {

// The frame's paint also draws an open waveform window's names, state
// boxes and level marks again, which renews the name rectangles its mouse
// handling reads.
void PaintFrame(HWND window)
{
    { PaintDc paint(window); }
    HWND wave = static_cast<HWND>(WaveWindowHandle);
    if (!WaveWindowOpen || !wave) return;
    WindowDc dc(wave);
    if (dc.Get()) DrawWaveTraces(dc.Get());
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The frame starts over the whole screen.
        MoveWindow(window, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), FALSE);
        break;
    case WM_SIZE:
        // A minimised frame has no usable client area, so the circuit window keeps its last size.
        // The message still goes on to DefaultWndProc, which lays out the docked bars.
        if (CircuitWindow && wParam != SIZE_MINIMIZED) PlaceCircuitWindow();
        break;
    case WM_NCHITTEST:
    case WM_MOUSEMOVE:
        HoverHelpTopic = 0;
        SetFrameCaption(IDS_PRODUCT_NAME);
        break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        SetFocus(window);
        // The index is checked against the slots before it is used, since it may be negative when
        // no plot is current. The plot's caption is drawn as active again after the focus has gone
        // to the frame.
        if (CurrentPlotWindow >= 0 && CurrentPlotWindow < kPlotSlotCount && PlotWindows[CurrentPlotWindow].window)
            SendMessageA(static_cast<HWND>(PlotWindows[CurrentPlotWindow].window), WM_NCACTIVATE, TRUE, 0);
        break;
    case WM_KEYDOWN:
        // Zoom keys end here, while Shift changes the cursor and is then passed on.
        if (ZoomKey(wParam)) return 0;
        ShiftWithZoomTool(wParam, true);
        break;
    case WM_KEYUP:
        ShiftWithZoomTool(wParam, false);
        break;
    case kToolboxClosedMessage:
        SendMessageA(CommandTargetWindow, WM_COMMAND, IDM_TOOL_ARROW, 0);
        return 0;
    case kToolHoverMessage:
        ShowToolHint(static_cast<int>(wParam));
        return 0;
    case WM_COMMAND:
        // Handled before the other routes, so that the flag, the menu check and the layout change
        // together.
        if (LOWORD(wParam) == IDM_DISPLAY_TOOLBAR) {
            ToolbarShown = !ToolbarShown;
            ShowToolbarAsSet();
            return 0;
        }
        // The dialog commands are tried first, and only those not taken there reach MainCommand.
        if (DoDialogCommand(window, message, wParam, lParam)) return 0;
        MainCommand(window, message, wParam, lParam);
        return 0;
    case WM_CHAR:
        FrameCharacter(static_cast<int>(wParam));
        return 0;
    case WM_PAINT:
        PaintFrame(window);
        return 0;
    case WM_CLOSE:
        // Returning without the default handling keeps the frame open when the user keeps the
        // circuit.
        if (!MayDiscardCircuit(window)) return 0;
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // The order matters: the run stops before the plots and the circuit it works on are taken
        // away, and the shared brushes and bitmaps go after the plot windows.
        StopSimulation();
        DestroyPlotWindows();
        ModelNotices.ClearWorkArea();
        WinHelpA(window, "ferquill.hlp", HELP_QUIT, 0);
        ReleaseFrameResources();
        MainWindow = nullptr;
        MainWindowUi = nullptr;
        // Ends the message loop, and comes once the handles are cleared.
        PostQuitMessage(0);
        return 0;
    }
    return DefaultWndProc(window, message, wParam, lParam);
}
