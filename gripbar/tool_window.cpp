#include "gripbar/tool_window.h"

#include "gripbar/gripbar_state.h"

ToolWindowKind KindOfToolWindow(HWND window)
{
    if (window == nullptr || !IsWindow(window))
        return ToolWindowKind::kNone;
    // Another program's tool window has the same class, but its table
    // handle means nothing here.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return ToolWindowKind::kNone;
    const ATOM atom = static_cast<ATOM>(GetClassLongPtrA(window, GCW_ATOM));
    if (atom == 0)
        return ToolWindowKind::kNone;
    if (atom == ToolbarClassAtom)
        return ToolWindowKind::kToolbar;
    if (atom == ToolboxClassAtom)
        return ToolWindowKind::kToolbox;
    if (atom == BigbarClassAtom)
        return ToolWindowKind::kBigbar;
    return ToolWindowKind::kNone;
}

ToolWindowExtra ReadToolWindowExtra(HWND window)
{
    ToolWindowExtra extra;
    extra.table = reinterpret_cast<HGLOBAL>(GetWindowLongPtrA(window, kExtraTable));
    extra.strip = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, kExtraStrip));
    extra.count = GetWindowLongA(window, kExtraCount);
    extra.width = GetWindowLongA(window, kExtraWidth);
    extra.height = GetWindowLongA(window, kExtraHeight);
    extra.held = GetWindowLongA(window, kExtraHeld);
    return extra;
}

void StoreToolWindowExtra(HWND window, const ToolWindowExtra& extra)
{
    SetWindowLongPtrA(window, kExtraTable, reinterpret_cast<LONG_PTR>(extra.table));
    SetWindowLongPtrA(window, kExtraStrip, reinterpret_cast<LONG_PTR>(extra.strip));
    SetWindowLongA(window, kExtraCount, extra.count);
    SetWindowLongA(window, kExtraWidth, extra.width);
    SetWindowLongA(window, kExtraHeight, extra.height);
    SetWindowLongA(window, kExtraHeld, extra.held);
}

int HeldTool(HWND window)
{
    return GetWindowLongA(window, kExtraHeld);
}

void SetHeldTool(HWND window, int index)
{
    SetWindowLongA(window, kExtraHeld, index);
}

HGLOBAL AllocateToolTable(int count)
{
    if (count <= 0)
        return nullptr;
    return GlobalAlloc(GHND, static_cast<SIZE_T>(count) * sizeof(ToolButton));
}

void FreeToolTable(HWND window)
{
    HGLOBAL table = reinterpret_cast<HGLOBAL>(GetWindowLongPtrA(window, kExtraTable));
    SetWindowLongPtrA(window, kExtraTable, 0);
    SetWindowLongA(window, kExtraCount, 0);
    if (table != nullptr)
        GlobalFree(table);
}

LockedTools::LockedTools(HWND window)
    : LockedTools(reinterpret_cast<HGLOBAL>(GetWindowLongPtrA(window, kExtraTable)),
                  GetWindowLongA(window, kExtraCount))
{
}

LockedTools::LockedTools(HGLOBAL table, int toolCount)
{
    if (table == nullptr || toolCount <= 0)
        return;
    tools = static_cast<ToolButton*>(GlobalLock(table));
    if (tools == nullptr)
        return;
    table_ = table;
    count = toolCount;
}

LockedTools::~LockedTools()
{
    if (table_ != nullptr)
        GlobalUnlock(table_);
}

SIZE StripSize(HBITMAP strip)
{
    BITMAP bitmap = {};
    if (strip == nullptr || GetObjectA(strip, sizeof(bitmap), &bitmap) != static_cast<int>(sizeof(bitmap)))
        return SIZE{0, 0};
    // Cell sizes are 16-bit values.
    return SIZE{static_cast<LONG>(bitmap.bmWidth & 0xFFFF), static_cast<LONG>(bitmap.bmHeight & 0xFFFF)};
}

bool ToolHolds(const ToolButton& tool, POINT point)
{
    return point.x >= tool.left && point.x < tool.right && point.y >= tool.top && point.y < tool.bottom;
}

int ToolAtPoint(const LockedTools& table, POINT point)
{
    for (int i = 0; i < table.count; ++i) {
        if (ToolHolds(table.tools[i], point))
            return i;
    }
    return -1;
}

int PressedEnabledTool(const LockedTools& table, LPARAM lParam)
{
    const int index = ToolAtPoint(table, PointFromLParam(lParam));
    if (index >= 0 && (table.tools[index].state & kToolDisabled)) {
        MessageBeep(0);
        return -1;
    }
    return index;
}

int ToolWithId(const LockedTools& table, int id)
{
    const uint16_t wanted = static_cast<uint16_t>(id);
    for (int i = 0; i < table.count; ++i) {
        if (table.tools[i].id == wanted)
            return i;
    }
    return -1;
}

void InvalidateTool(HWND window, const ToolButton& tool)
{
    const RECT rect = {tool.left, tool.top, tool.right, tool.bottom};
    InvalidateRect(window, &rect, FALSE);
}

POINT PointFromLParam(LPARAM lParam)
{
    const auto bits = static_cast<uint32_t>(lParam);
    return POINT{static_cast<LONG>(bits & 0xFFFF), static_cast<LONG>(bits >> 16)};
}

void CentreWindow(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    MoveWindow(window, x, y, width, height, FALSE);
}
