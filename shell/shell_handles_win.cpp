/*
 * Holds the shell's shared handles, null at start, and measures the tool bar. FrameFallback starts
 * as plain DefWindowProcA handling, so it can be called before the frame replaces it.
 */
#include "shell/shell_handles_win.h"

#include "shell/shell_state.h"

HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = nullptr;
HWND CommandTargetWindow = nullptr;
HMENU MainMenu = nullptr;
HWND ToolbarWindow = nullptr, BigBarWindow = nullptr;
HBITMAP ToolbarBitmap = nullptr, BigbarBitmap = nullptr;
HACCEL KeyAccelerators = nullptr, MenuAccelerators = nullptr;
UINT ZORToolbarMessage = 0, ZORHelpMessage = 0;

namespace {

LRESULT PlainDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ChildWindowFallback FrameFallback = PlainDefault;

int ToolbarHeight()
{
    // A bar that exists but is hidden takes no height.
    if (!ToolbarWindow || !ToolbarShown) return 0;
    RECT bar;
    GetClientRect(ToolbarWindow, &bar);
    return bar.bottom - bar.top;
}
