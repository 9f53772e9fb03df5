/*
 * Connects the seam tables MenuUi and SimHost to the Win32 menu, the tool bar and the mouse
 * cursor. Callers pass a command id, and the functions here turn it into a call on MainMenu or
 * ToolbarWindow. Both handles are globals read afresh at each call, and while one is null the
 * calls that need it change nothing. InstallWin32MenuSeam has to run before menu updates can
 * become visible.
 */
#include "shell/menu_state_win.h"

#include <windows.h>

#include "digital/sim_host.h"
#include "gripbar/gripbar.h"
#include "resources/resource_ids.h"
#include "editor/editor_state_win.h"
#include "model/ui_seam.h"
#include "shell/menu_state.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"

namespace {

void EnableItem(int id, bool enable)
{
    if (MainMenu) EnableMenuItem(MainMenu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void CheckItem(int id, bool check)
{
    if (MainMenu) CheckMenuItem(MainMenu, id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void SetItemText(int id, const char* text)
{
    if (!MainMenu) return;
    const UINT state = GetMenuState(MainMenu, id, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) return;
    // ModifyMenuA sets the item's state along with its text, so the grey and check bits are read
    // first and passed back. Without them a greyed, checked item would come out enabled and
    // unchecked.
    ModifyMenuA(MainMenu, id, MF_BYCOMMAND | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), id, text);
}

void EnableToolbarTool(int id, bool enable)
{
    if (ToolbarWindow) EnableTool(ToolbarWindow, id, enable);
}

void CheckToolbarTool(int id, bool check)
{
    if (ToolbarWindow) CheckTool(ToolbarWindow, id, check);
}

// The simulator shows Run and Reset pressed while it works: repainted at
// once, since no message is dispatched in between.
void ShowSimulatorTool(int id, int pressed)
{
    if (!ToolbarWindow) return;
    CheckTool(ToolbarWindow, id, pressed);
    UpdateWindow(ToolbarWindow);
}

int ProbeToolSelected() { return CursorTool == kToolProbe; }

void SelectArrowTool()
{
    if (CommandTargetWindow) SendMessageA(CommandTargetWindow, WM_COMMAND, IDM_TOOL_ARROW, 0);
}

void CloseWaveWindow()
{
    if (WaveWindowHandle) DestroyWindow(static_cast<HWND>(WaveWindowHandle));
}

bool IsItemChecked(int id)
{
    return MainMenu && (GetMenuState(MainMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void SelectToolInRange(int first, int last, int id)
{
    if (ToolbarWindow && !IsToolSelected(ToolbarWindow, id)) ToggleTools(ToolbarWindow, first, last, id);
}

HCURSOR CursorOfShape(int shape)
{
    switch (shape) {
    case kUiCursorArrow: return LoadCursorA(nullptr, IDC_ARROW);
    case kUiCursorCross: return LoadCursorA(nullptr, IDC_CROSS);
    case kUiCursorIBeam: return LoadCursorA(nullptr, IDC_IBEAM);
    case kUiCursorWait: return LoadCursorA(nullptr, IDC_WAIT);
    default:
        // Tool cursors are one run of numbers: kFirstToolCursor + 2 gives ToolCursors[2]. A shape
        // outside the run falls back to the arrow.
        if (shape >= kFirstToolCursor && shape < kFirstToolCursor + kToolCursorCount)
            return ToolCursors[shape - kFirstToolCursor];
        return LoadCursorA(nullptr, IDC_ARROW);
    }
}

// The cursor shows at once while the mouse is over the frame's client area.
void SetToolCursor(int shape)
{
    HCURSOR cursor = CursorOfShape(shape);
    if (cursor == CurrentCursor) return;
    // Recorded before the window checks, so the choice is kept even when it cannot be shown yet.
    CurrentCursor = cursor;
    if (!CircuitWindow || !MainWindow) return;
    POINT p;
    RECT client;
    GetCursorPos(&p);
    ScreenToClient(MainWindow, &p);
    GetClientRect(MainWindow, &client);
    if (PtInRect(&client, p)) SetCursor(cursor);
}

}  // namespace

void InstallWin32MenuSeam()
{
    // Filled by position, so the order must match the fields of MenuToolSeam. Several entries
    // share the signature (int, bool), and the compiler would accept two of them swapped.
    MenuUi = {EnableItem,      CheckItem,       SetItemText,       EnableToolbarTool, CheckToolbarTool,
              SelectArrowTool, CloseWaveWindow, IsItemChecked,     SelectToolInRange, SetToolCursor};
    // The simulator brings the menus up to date when a run stops by itself.
    SimHost.UpdateMenus = UpdateMenus;
    SimHost.CheckTool = ShowSimulatorTool;
    SimHost.ProbeToolSelected = ProbeToolSelected;
}
