#include "shell/plot_key_routing_win.h"

#include <cstring>

#include "analog/analog_state.h"
#include "analog/plot_cursors_win.h"
#include "analog/plot_windows.h"
#include "shell/shell_handles_win.h"

namespace {

bool IsPlotKey(WPARAM key)
{
    return key == VK_DELETE || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// The frame or one of its windows, but not a text field: a field keeps its
// own caret keys and Delete.
bool InFrame(HWND window)
{
    if (!MainWindow || !window || (window != MainWindow && !IsChild(MainWindow, window))) return false;
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    return _stricmp(className, "Edit") != 0;
}

}  // namespace

bool RoutePlotKey(const MSG* msg)
{
    if ((msg->message != WM_KEYDOWN && msg->message != WM_KEYUP) || !IsPlotKey(msg->wParam)) return false;
    if (CurrentPlotWindow < 0 || CurrentPlotWindow >= kPlotSlotCount) return false;
    HWND plot = static_cast<HWND>(PlotWindows[CurrentPlotWindow].window);
    if (!plot || !InFrame(msg->hwnd)) return false;
    return PlotKeyCommand(plot, msg->message, msg->wParam, msg->lParam) != 0;
}
