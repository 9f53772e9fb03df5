// The tool bar: command buttons in groups along the top of the parent.
#include "gripbar/bar_mouse.h"
#include "gripbar/gripbar.h"
#include "gripbar/gripbar_state.h"
#include "gripbar/tool_window.h"
#include "gripbar/window_classes.h"

namespace {

// The strip has four looks, one row each: normal, pressed, checked, disabled.
constexpr int kToolbarLooks = 4;
constexpr int kToolbarTop = 2;
// Room for the edges above and below the tools.
constexpr int kToolbarExtraHeight = 6;
constexpr int kGroupGap = 10;
// The last tool sits apart at the right, two cells wide.
constexpr int kLastToolGap = 200;

uint16_t ToolbarCommand(int, uint16_t tableId)
{
    return tableId;
}

void LayOutToolbar(ToolButton* tools, const ToolButton* callerTools, int count, int width, int height)
{
    int gap = 0;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        ToolButton& tool = tools[i];
        tool.id = callerTools[i].id;
        if (callerTools[i].flags & kToolGroupFlag)
            gap += kGroupGap;
        if (last)
            gap += kLastToolGap;
        tool.left = x + gap;
        tool.top = kToolbarTop;
        tool.right = tool.left + (last ? 2 * width : width);
        tool.bottom = tool.top + height;
        x += width;
    }
}

}  // namespace

extern "C" GRIPBAR_API HWND WINAPI CreateToolbar(HWND parent, HBITMAP strip, int count, BOOL visible,
                                                 const ToolButton* tools, int reserved, const char* text)
{
    ToolHoverIndex = -1;
    if (count < 0 || (count > 0 && tools == nullptr))
        return nullptr;
    const SIZE stripSize = StripSize(strip);
    const int width = stripSize.cx / (count + 1);
    const int height = stripSize.cy / kToolbarLooks;

    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (visible)
        style |= WS_VISIBLE;
    HWND bar = CreateWindowExA(0, kToolbarClassName, "", style, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                               height + kToolbarExtraHeight, parent, nullptr, ModuleInstance, nullptr);
    if (bar == nullptr)
        return nullptr;

    HGLOBAL table = AllocateToolTable(count);
    if (count > 0 && table == nullptr) {
        DestroyWindow(bar);
        return nullptr;
    }
    {
        LockedTools copy(table, count);
        if (copy.tools != nullptr)
            LayOutToolbar(copy.tools, tools, count, width, height);
    }
    StoreToolWindowExtra(bar, ToolWindowExtra{table, strip, count, width, height, -1});
    return bar;
}

LRESULT CALLBACK ToolbarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    return BarWindowMessage(bar, message, wParam, lParam, ToolWindowKind::kToolbar, ToolbarCommand);
}
