// The big bar: the device palette, 68 device tools in 4 columns and 17 rows.
#include "gripbar/bar_mouse.h"
#include "gripbar/gripbar.h"
#include "gripbar/gripbar_state.h"
#include "gripbar/tool_window.h"
#include "gripbar/window_classes.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kBigbarColumns = 4;
constexpr int kBigbarRows = 17;
// Normal looks in strip columns 0-3, pressed looks in 4-7.
constexpr int kStripColumns = 2 * kBigbarColumns;
constexpr int kBigbarX = 1;
constexpr int kBigbarY = 28;

// Tools 49 to 53 all place the multimeter; each sends its own measuring
// function instead of the shared table id.
static_assert(kBigbarMeterLastTool - kBigbarMeterFirstTool == IDS_METER_LAST - IDS_METER_FIRST,
              "one measuring function per multimeter tool");
// Tool 51 sends IDS_METER_FIRST + 2. BarButtonUp calls this through BarWindowMessage when a tool
// is released with the pointer still over it.
uint16_t BigbarCommand(int index, uint16_t tableId)
{
    if (index >= kBigbarMeterFirstTool && index <= kBigbarMeterLastTool)
        return static_cast<uint16_t>(IDS_METER_FIRST + (index - kBigbarMeterFirstTool));
    return tableId;
}

// Fills the table row by row. With cells of 30 by 20, tool 49 falls in column 1, row 12 and covers
// x 30 to 60 and y 240 to 260. Only the id comes from the caller's record.
void LayOutBigbar(ToolButton* tools, const ToolButton* callerTools, int width, int height)
{
    for (int i = 0; i < kBigbarToolCount; ++i) {
        const int column = i % kBigbarColumns;
        const int row = i / kBigbarColumns;
        ToolButton& tool = tools[i];
        tool.id = callerTools[i].id;
        tool.left = width * column;
        tool.top = height * row;
        tool.right = tool.left + width;
        tool.bottom = height * (row + 1);
    }
}

}  // namespace

extern "C" GRIPBAR_API HWND WINAPI CreateBigbar(HWND parent, HBITMAP strip, const ToolButton* tools)
{
    ToolHoverIndex = -1;
    if (tools == nullptr)
        return nullptr;
    // The strip sets every size. One of 240 by 340 pixels gives a window 120 wide, as only half
    // the columns show at a time, and cells of 240 / 8 = 30 by 340 / 17 = 20.
    const SIZE stripSize = StripSize(strip);
    HWND bar = CreateWindowExA(0, kBigbarClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kBigbarX, kBigbarY,
                               stripSize.cx / 2, stripSize.cy, parent, nullptr, ModuleInstance, nullptr);
    if (bar == nullptr)
        return nullptr;

    HGLOBAL table = AllocateToolTable(kBigbarToolCount);
    if (table == nullptr) {
        // The window already exists at this point, so it must not be left behind without a table.
        DestroyWindow(bar);
        return nullptr;
    }
    const int width = stripSize.cx / kStripColumns;
    const int height = stripSize.cy / kBigbarRows;
    {
        // The inner block ends the lock object before the table is handed to the window.
        LockedTools copy(table, kBigbarToolCount);
        if (copy.tools != nullptr)
            LayOutBigbar(copy.tools, tools, width, height);
    }
    // From here the table belongs to the window, whose WM_DESTROY handling calls FreeToolTable.
    StoreToolWindowExtra(bar, ToolWindowExtra{table, strip, kBigbarToolCount, width, height, -1});
    return bar;
}

LRESULT CALLBACK BigbarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    return BarWindowMessage(bar, message, wParam, lParam, ToolWindowKind::kBigbar, BigbarCommand);
}
