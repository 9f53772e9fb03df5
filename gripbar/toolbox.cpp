// The tool box: a small floating captioned window of radio tools.
#include "gripbar/gripbar.h"
#include "gripbar/gripbar_state.h"
#include "gripbar/tool_paint.h"
#include "gripbar/tool_window.h"
#include "gripbar/window_classes.h"

namespace {

// The strip has three looks, one row each: normal, checked, disabled.
constexpr int kToolboxLooks = 3;

constexpr DWORD kToolboxStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kToolboxExStyle = WS_EX_NOPARENTNOTIFY;

// A tool box only moves and closes: everything else leaves its system menu,
// the two separators last.
void TrimSystemMenu(HWND box)
{
    HMENU menu = GetSystemMenu(box, FALSE);
    if (menu == nullptr)
        return;
    constexpr UINT kDropped[] = {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_TASKLIST};
    for (UINT command : kDropped)
        DeleteMenu(menu, command, MF_BYCOMMAND);
    DeleteMenu(menu, 0, MF_BYCOMMAND);
    DeleteMenu(menu, 0, MF_BYCOMMAND);
    DrawMenuBar(box);
}

// Column by column: tool c x rows + r sits in column c, row r. Records past
// count are never touched, whatever columns and rows say.
void LayOutToolbox(ToolButton* tools, const ToolButton* callerTools, int count, int columns, int rows, int width,
                   int height)
{
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int index = column * rows + row;
            if (index >= count)
                return;
            ToolButton& tool = tools[index];
            tool.id = callerTools[index].id;
            tool.left = width * column;
            tool.top = height * row;
            tool.right = width * (column + 1);
            tool.bottom = height * (row + 1);
        }
    }
}

// The window size whose client area holds exactly the tool cells, with the
// frame and caption of the running system.
SIZE ToolboxWindowSize(int columns, int rows, int width, int height)
{
    RECT rect = {0, 0, columns * width, rows * height};
    AdjustWindowRectEx(&rect, kToolboxStyle, FALSE, kToolboxExStyle);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void SelectToolboxTool(HWND box, LPARAM lParam)
{
    LockedTools table(box);
    const int index = PressedEnabledTool(table, lParam);
    if (index < 0)
        return;
    ToolButton& tool = table.tools[index];
    if (tool.state & kToolChecked)
        return;
    const int previous = HeldTool(box);
    if (previous >= 0 && previous < table.count) {
        table.tools[previous].state &= ~kToolChecked;
        InvalidateTool(box, table.tools[previous]);
    }
    SetHeldTool(box, index);
    tool.state |= kToolChecked;
    InvalidateTool(box, tool);
    PostMessageA(GetWindow(box, GW_OWNER), WM_COMMAND, tool.id, 0);
}

}  // namespace

extern "C" GRIPBAR_API HWND WINAPI CreateToolbox(HWND owner, HBITMAP strip, int count, int x, int y, int columns,
                                                 int rows, BOOL visible, const ToolButton* tools)
{
    if (count <= 0 || tools == nullptr || columns < 0 || rows < 0)
        return nullptr;
    const SIZE stripSize = StripSize(strip);
    const int width = stripSize.cx / count;
    const int height = stripSize.cy / kToolboxLooks;

    DWORD style = kToolboxStyle;
    if (visible)
        style |= WS_VISIBLE;
    const SIZE size = ToolboxWindowSize(columns, rows, width, height);
    HWND box = CreateWindowExA(kToolboxExStyle, kToolboxClassName, "", style, x, y, size.cx, size.cy, owner, nullptr,
                               ModuleInstance, nullptr);
    if (box == nullptr)
        return nullptr;
    TrimSystemMenu(box);

    HGLOBAL table = AllocateToolTable(count);
    if (table == nullptr) {
        DestroyWindow(box);
        return nullptr;
    }
    {
        LockedTools copy(table, count);
        if (copy.tools != nullptr)
            LayOutToolbox(copy.tools, tools, count, columns, rows, width, height);
    }
    StoreToolWindowExtra(box, ToolWindowExtra{table, strip, count, width, height, -1});
    // Drawn active from the start, like the palette it is.
    SendMessageA(box, WM_NCACTIVATE, TRUE, 0);
    return box;
}

LRESULT CALLBACK ToolboxWndProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintToolWindow(box, ToolWindowKind::kToolbox);
        return 0;
    case WM_LBUTTONDOWN:
        SelectToolboxTool(box, lParam);
        return 0;
    case WM_CLOSE:
        // Hidden, not destroyed: showing it again is the owner's business.
        ShowWindow(box, SW_HIDE);
        PostMessageA(GetWindow(box, GW_OWNER), kToolboxClosedMessage, reinterpret_cast<WPARAM>(box), 0);
        return 0;
    case WM_DESTROY:
        FreeToolTable(box);
        return 0;
    default:
        return DefWindowProcA(box, message, wParam, lParam);
    }
}
