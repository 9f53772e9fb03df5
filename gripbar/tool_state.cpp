// The state calls of the main program, keyed by command id: enable, check,
// radio selection and the checked query.
#include "gripbar/gripbar.h"
#include "gripbar/tool_window.h"

namespace {

// Sets or clears bits of the first tool with the id and repaints it.
// Answers whether the window has such a tool.
int ChangeToolState(HWND window, int id, uint16_t bits, bool set)
{
    if (KindOfToolWindow(window) == ToolWindowKind::kNone)
        return 0;
    LockedTools table(window);
    const int index = ToolWithId(table, id);
    if (index < 0)
        return 0;
    ToolButton& tool = table.tools[index];
    if (set)
        tool.state |= bits;
    else
        tool.state &= static_cast<uint16_t>(~bits);
    InvalidateTool(window, tool);
    return 1;
}

}  // namespace

extern "C" GRIPBAR_API int WINAPI EnableTool(HWND toolWindow, int id, BOOL enable)
{
    return ChangeToolState(toolWindow, id, kToolDisabled, !enable);
}

extern "C" GRIPBAR_API int WINAPI CheckTool(HWND toolWindow, int id, BOOL check)
{
    return ChangeToolState(toolWindow, id, kToolChecked, check != 0);
}

extern "C" GRIPBAR_API int WINAPI ToggleTools(HWND toolWindow, int lowestId, int highestId, int checkedId)
{
    const ToolWindowKind kind = KindOfToolWindow(toolWindow);
    if (kind == ToolWindowKind::kNone)
        return 0;
    const uint16_t lowest = static_cast<uint16_t>(lowestId);
    const uint16_t highest = static_cast<uint16_t>(highestId);
    const uint16_t checked = static_cast<uint16_t>(checkedId);
    LockedTools table(toolWindow);
    int chosen = -1;
    for (int i = 0; i < table.count; ++i) {
        ToolButton& tool = table.tools[i];
        if (tool.id < lowest || tool.id > highest)
            continue;
        // Radio selection: only the first tool with the id is checked, so a
        // duplicate id leaves one tool of the range checked.
        if (tool.id == checked && chosen < 0) {
            tool.state |= kToolChecked;
            chosen = i;
        } else {
            tool.state &= static_cast<uint16_t>(~kToolChecked);
        }
        InvalidateTool(toolWindow, tool);
    }
    if (chosen < 0)
        return 0;
    // A bar's held index belongs to a press in progress while the bar has
    // the capture; the tool box's is its selection.
    if (kind == ToolWindowKind::kToolbox || GetCapture() != toolWindow)
        SetHeldTool(toolWindow, chosen);
    return 1;
}

extern "C" GRIPBAR_API int WINAPI IsToolSelected(HWND toolWindow, int id)
{
    if (KindOfToolWindow(toolWindow) == ToolWindowKind::kNone)
        return kToolNotFound;
    LockedTools table(toolWindow);
    const int index = ToolWithId(table, id);
    if (index < 0)
        return kToolNotFound;
    return (table.tools[index].state & kToolChecked) ? 1 : 0;
}
