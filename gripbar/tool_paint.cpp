#include "gripbar/tool_paint.h"

namespace {

// Look rows of the tool bar's strip.
constexpr int kToolbarNormalRow = 0;
constexpr int kToolbarPressedRow = 1;
constexpr int kToolbarCheckedRow = 2;
constexpr int kToolbarDisabledRow = 3;

// Look rows of the tool box's strip.
constexpr int kToolboxNormalRow = 0;
constexpr int kToolboxCheckedRow = 1;
constexpr int kToolboxDisabledRow = 2;

// The big bar's strip holds the pressed looks of a row's four tools in
// columns 4 to 7.
constexpr int kBigbarColumns = 4;

// Where in the strip a tool's current look is, and how wide it is.
struct StripCell {
    int x;
    int y;
    int width;
};

StripCell ToolbarCell(int index, const ToolButton& tool, const ToolWindowExtra& extra)
{
    // Pressed wins over disabled, disabled over checked.
    int row = kToolbarNormalRow;
    if (tool.state & kToolHeld)
        row = kToolbarPressedRow;
    else if (tool.state & kToolDisabled)
        row = kToolbarDisabledRow;
    else if (tool.state & kToolChecked)
        row = kToolbarCheckedRow;
    const bool last = index == extra.count - 1;
    return StripCell{index * extra.width, row * extra.height, last ? 2 * extra.width : extra.width};
}

StripCell BigbarCell(int index, const ToolButton& tool, const ToolWindowExtra& extra)
{
    int column = index % kBigbarColumns;
    if (tool.state & kToolHeld)
        column += kBigbarColumns;
    return StripCell{column * extra.width, (index / kBigbarColumns) * extra.height, extra.width};
}

StripCell ToolboxCell(int index, const ToolButton& tool, const ToolWindowExtra& extra)
{
    int row = kToolboxNormalRow;
    if (tool.state & kToolDisabled)
        row = kToolboxDisabledRow;
    else if (tool.state & kToolChecked)
        row = kToolboxCheckedRow;
    return StripCell{index * extra.width, row * extra.height, extra.width};
}

StripCell CellOf(ToolWindowKind kind, int index, const ToolButton& tool, const ToolWindowExtra& extra)
{
    switch (kind) {
    case ToolWindowKind::kToolbar:
        return ToolbarCell(index, tool, extra);
    case ToolWindowKind::kBigbar:
        return BigbarCell(index, tool, extra);
    case ToolWindowKind::kToolbox:
    case ToolWindowKind::kNone:
        break;
    }
    return ToolboxCell(index, tool, extra);
}

void LineBetween(HDC dc, HPEN pen, int x1, int y, int x2)
{
    SelectObject(dc, pen);
    MoveToEx(dc, x1, y, nullptr);
    LineTo(dc, x2, y);
}

void CopyToolCells(HDC dc, ToolWindowKind kind, const ToolWindowExtra& extra, const LockedTools& table)
{
    if (extra.strip == nullptr || table.tools == nullptr)
        return;
    HDC stripDc = CreateCompatibleDC(dc);
    if (stripDc == nullptr)
        return;
    HGDIOBJ previous = SelectObject(stripDc, extra.strip);
    if (previous != nullptr && previous != HGDI_ERROR) {
        for (int i = 0; i < table.count; ++i) {
            const ToolButton& tool = table.tools[i];
            const StripCell cell = CellOf(kind, i, tool, extra);
            BitBlt(dc, tool.left, tool.top, cell.width, extra.height, stripDc, cell.x, cell.y, SRCCOPY);
        }
        SelectObject(stripDc, previous);
    }
    DeleteDC(stripDc);
}

}  // namespace

void DrawBarEdges(HDC dc, HWND bar)
{
    RECT rect;
    GetClientRect(bar, &rect);
    rect.bottom -= 1;
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ previous = SelectObject(dc, white);
    LineBetween(dc, white, rect.left, rect.top, rect.right);
    LineBetween(dc, black, rect.left, rect.bottom, rect.right);
    LineBetween(dc, shadow, rect.left, rect.bottom - 1, rect.right);
    SelectObject(dc, previous);
    DeleteObject(white);
    DeleteObject(black);
    DeleteObject(shadow);
}

void PaintToolWindow(HWND window, ToolWindowKind kind)
{
    const ToolWindowExtra extra = ReadToolWindowExtra(window);
    LockedTools table(extra.table, extra.count);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (kind != ToolWindowKind::kToolbox)
        DrawBarEdges(dc, window);
    CopyToolCells(dc, kind, extra, table);
    EndPaint(window, &paint);
}
