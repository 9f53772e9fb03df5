#include "gripbar/bar_mouse.h"

#include "gripbar/gripbar_state.h"
#include "gripbar/tool_paint.h"
#include "gripbar/tool_window.h"

namespace {

// The hover hint ignores a one-pixel margin at each side of a tool, so the
// hint stays put while the pointer crosses from one tool to its neighbour.
bool HoverHits(const ToolButton& tool, POINT point)
{
    return point.x >= tool.left + 1 && point.x < tool.right - 1 && point.y >= tool.top && point.y < tool.bottom;
}

void PostToParent(HWND bar, UINT message, WPARAM wParam)
{
    PostMessageA(GetParent(bar), message, wParam, 0);
}

void UpdateHover(HWND bar, const LockedTools& table, POINT point)
{
    for (int i = 0; i < table.count; ++i) {
        if (HoverHits(table.tools[i], point)) {
            NotifyToolbarHover(i, table.tools[i].id, bar);
            return;
        }
    }
    if (ToolHoverIndex >= 0)
        NotifyToolbarHover(-1, 0, bar);
}

// While the button is down the held tool shows pressed exactly while the
// pointer is over it.
void TrackHeldTool(HWND bar, const LockedTools& table, POINT point)
{
    const int held = HeldTool(bar);
    if (held < 0 || held >= table.count)
        return;
    ToolButton& tool = table.tools[held];
    const bool inside = ToolHolds(tool, point);
    const bool pressed = (tool.state & kToolHeld) != 0;
    if (inside && !pressed) {
        tool.state |= kToolHeld;
        InvalidateTool(bar, tool);
        PostToParent(bar, kToolPressMessage, tool.id);
    } else if (!inside && pressed) {
        tool.state &= ~kToolHeld;
        InvalidateTool(bar, tool);
        PostToParent(bar, kToolPressMessage, 0);
    }
}

}  // namespace

void NotifyToolbarHover(int index, uint16_t id, HWND bar)
{
    ToolHoverIndex = index;
    if (id == ToolHoverId)
        return;
    ToolHoverId = id;
    PostToParent(bar, kToolHoverMessage, id);
}

void BarMouseMove(HWND bar, LPARAM lParam)
{
    const POINT point = PointFromLParam(lParam);
    LockedTools table(bar);
    UpdateHover(bar, table, point);
    if (GetCapture() == bar)
        TrackHeldTool(bar, table, point);
}

void BarButtonDown(HWND bar, LPARAM lParam)
{
    LockedTools table(bar);
    const int index = PressedEnabledTool(table, lParam);
    if (index < 0)
        return;
    ToolButton& tool = table.tools[index];
    // A press that arrives while another tool is still held (the release
    // went astray) lets go of that one first.
    const int previous = HeldTool(bar);
    if (previous >= 0 && previous < table.count && previous != index &&
        (table.tools[previous].state & kToolHeld)) {
        table.tools[previous].state &= ~kToolHeld;
        InvalidateTool(bar, table.tools[previous]);
    }
    SetHeldTool(bar, index);
    tool.state |= kToolHeld;
    InvalidateTool(bar, tool);
    PostToParent(bar, kToolPressMessage, tool.id);
    SetCapture(bar);
}

void BarButtonUp(HWND bar, LPARAM lParam, uint16_t (*commandOf)(int index, uint16_t tableId))
{
    if (GetCapture() != bar)
        return;
    const int held = HeldTool(bar);
    // Cleared before the capture goes, so the capture change that follows
    // does not take this release for a lost press.
    SetHeldTool(bar, -1);
    ReleaseCapture();
    PostToParent(bar, kToolPressMessage, 0);

    LockedTools table(bar);
    if (held < 0 || held >= table.count)
        return;
    ToolButton& tool = table.tools[held];
    const bool pressed = (tool.state & kToolHeld) != 0;
    if (!pressed)
        return;
    tool.state &= ~kToolHeld;
    InvalidateTool(bar, tool);
    if (ToolHolds(tool, PointFromLParam(lParam)))
        PostToParent(bar, WM_COMMAND, commandOf(held, tool.id));
}

void BarCaptureLost(HWND bar, HWND newCapture)
{
    if (newCapture == bar)
        return;
    const int held = HeldTool(bar);
    if (held < 0)
        return;
    SetHeldTool(bar, -1);
    LockedTools table(bar);
    if (held >= table.count)
        return;
    ToolButton& tool = table.tools[held];
    if (tool.state & kToolHeld) {
        tool.state &= ~kToolHeld;
        InvalidateTool(bar, tool);
        PostToParent(bar, kToolPressMessage, 0);
    }
}

LRESULT BarWindowMessage(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, ToolWindowKind kind,
                         uint16_t (*commandOf)(int index, uint16_t tableId))
{
    switch (message) {
    case WM_PAINT:
        PaintToolWindow(bar, kind);
        return 0;
    case WM_MOUSEMOVE:
        BarMouseMove(bar, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        BarButtonDown(bar, lParam);
        return 0;
    case WM_LBUTTONUP:
        BarButtonUp(bar, lParam, commandOf);
        return 0;
    case WM_CAPTURECHANGED:
        BarCaptureLost(bar, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_DESTROY:
        FreeToolTable(bar);
        return 0;
    default:
        return DefWindowProcA(bar, message, wParam, lParam);
    }
}
