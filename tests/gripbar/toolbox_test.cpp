/*
 * Clicks the cells of a floating tool box and checks that it works as a set of radio buttons: a
 * newly chosen tool posts one command and takes the selection from the one before. The fixture
 * makes a full box of two columns by three rows and drops what its creation posted, so the tests
 * see only their own input. Further tests cover the frame and system menu, closing, which hides
 * the box but keeps it alive, and a box with more cells than tools.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gripbar/gripbar.h"
#include "tests/gripbar/tool_test_windows.h"

namespace {

using Posted = std::vector<PostedMessage>;

constexpr int kCell = 20;
constexpr int kCount = 6;
constexpr int kColumns = 2;
constexpr int kRows = 3;

// Sets only the ids, 4200 upwards. The rest stays 0, so the box must work out by itself where each
// tool goes.
std::vector<ToolButton> BoxTools(int count)
{
    std::vector<ToolButton> tools;
    for (int i = 0; i < count; ++i)
        tools.push_back(ToolButton{static_cast<uint16_t>(4200 + i), 0, 0, 0, 0, 0, 0});
    return tools;
}

// The middle of the cell at (column, row) of the tool box.
POINT CellCentre(int column, int row)
{
    // Cell (1, 2), for instance, has its middle at (30, 50).
    return POINT{kCell * column + kCell / 2, kCell * row + kCell / 2};
}

// Holds one box with as many cells as tools, 2 * 3 = 6, so every cell answers a click.
class ToolboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = RecordingParent();
        ASSERT_NE(owner, nullptr);
        // The three rows are the looks of a box tool: 0 normal, 1 selected, 2 disabled. A tool
        // bar's strip has a fourth, for pressed.
        strip = MakeStrip(kCount, 3, kCell, kCell);
        const std::vector<ToolButton> tools = BoxTools(kCount);
        box = CreateToolbox(owner, strip, kCount, 500, 100, kColumns, kRows, TRUE, tools.data());
        ASSERT_NE(box, nullptr);
        TakePosted();
    }
    void TearDown() override
    {
        // The window goes before its strip, so it cannot paint from a deleted bitmap.
        DestroyWindow(box);
        TakePosted();
        DeleteObject(strip);
    }

    void ClickCell(int column, int row)
    {
        const POINT point = CellCentre(column, row);
        Click(box, point.x, point.y);
    }

    HWND owner = nullptr;
    HBITMAP strip = nullptr;
    HWND box = nullptr;
};

TEST_F(ToolboxTest, FloatsAtItsPlaceWithRoomForEveryCell)
{
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_TRUE(IsWindowVisible(box));
    RECT client;
    GetClientRect(box, &client);
    // The size asked for is that of the client area, 40 x 60, while the position below is that of
    // the outer frame.
    EXPECT_EQ(client.right, kColumns * kCell);
    EXPECT_EQ(client.bottom, kRows * kCell);
    POINT origin = {0, 0};
    ClientToScreen(box, &origin);
    RECT frame;
    GetWindowRect(box, &frame);
    EXPECT_EQ(frame.left, 500);
    EXPECT_EQ(frame.top, 100);
    EXPECT_GT(origin.y, frame.top);  // under its caption
}

TEST_F(ToolboxTest, SystemMenuKeepsOnlyMoveAndClose)
{
    // FALSE asks for the box's own copy of the menu, the one its changes went into; TRUE would
    // reset it.
    HMENU menu = GetSystemMenu(box, FALSE);
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    // Wine adds an item of its own at the end; compare what is left of the
    // standard menu.
    const std::vector<UINT> standard(ids.begin(), std::find(ids.begin(), ids.end(), 0xF141u));
    // A separator left behind would be in the list as id 0, so this also shows that none remains.
    EXPECT_EQ(standard, (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
}

TEST_F(ToolboxTest, ToolsFillColumnByColumn)
{
    struct Case {
        int column;
        int row;
        WPARAM id;
    };
    // A tool's index is column * 3 + row, so cell (1, 0) holds index 3, id 4203. Each click also
    // shows that a box posts the command alone, without the Press messages of a bar.
    const Case cases[] = {{0, 0, 4200}, {0, 1, 4201}, {0, 2, 4202}, {1, 0, 4203}, {1, 1, 4204}, {1, 2, 4205}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ClickCell(c.column, c.row);
        EXPECT_EQ(TakePosted(), Posted{Command(c.id)});
    }
}

TEST_F(ToolboxTest, ClickSelectsLikeARadioButton)
{
    ClickCell(1, 0);
    EXPECT_EQ(TakePosted(), Posted{Command(4203)});
    EXPECT_EQ(IsToolSelected(box, 4203), 1);
    // The selected tool again: nothing.
    ClickCell(1, 0);
    EXPECT_EQ(TakePosted(), Posted{});
    ClickCell(0, 2);
    EXPECT_EQ(TakePosted(), Posted{Command(4202)});
    EXPECT_EQ(IsToolSelected(box, 4203), 0);
    EXPECT_EQ(IsToolSelected(box, 4202), 1);
    // Tool 2 now shows its selected look, row 1, and tool 3 is painted normal again, so both the
    // old and the new cell were redrawn.
    EXPECT_EQ(PixelAt(box, CellCentre(0, 2).x, CellCentre(0, 2).y), CellColour(2, 1));
    EXPECT_EQ(PixelAt(box, CellCentre(1, 0).x, CellCentre(1, 0).y), CellColour(3, 0));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ToolboxTest, DisabledToolIsNotSelectedAndLooksDisabled)
{
    EXPECT_EQ(EnableTool(box, 4204, FALSE), 1);
    ClickCell(1, 1);
    EXPECT_EQ(TakePosted(), Posted{});
    EXPECT_EQ(IsToolSelected(box, 4204), 0);
    // Checks the disabled tool by call, since a click cannot; the disabled look, row 2, must win
    // over the selected one.
    CheckTool(box, 4204, TRUE);
    EXPECT_EQ(PixelAt(box, CellCentre(1, 1).x, CellCentre(1, 1).y), CellColour(4, 2));
}

TEST_F(ToolboxTest, ToggleToolsMovesTheSelection)
{
    // The box remembers which tool is selected in order to clear it on the next click. This call
    // has to update that memory too, or 4201 and 4205 would both end up selected.
    ToggleTools(box, 4200, 4205, 4201);
    EXPECT_EQ(IsToolSelected(box, 4201), 1);
    // The selection moved with it: a click elsewhere clears 4201.
    ClickCell(1, 2);
    EXPECT_EQ(TakePosted(), Posted{Command(4205)});
    EXPECT_EQ(IsToolSelected(box, 4201), 0);
}

TEST_F(ToolboxTest, CloseHidesAndTellsTheOwner)
{
    // By default WM_CLOSE destroys a window. The box has to survive it, because its owner may show
    // it again with its tools as they were.
    SendMessageA(box, WM_CLOSE, 0, 0);
    EXPECT_EQ(TakePosted(), Posted{ToolboxClosed(box)});
    EXPECT_TRUE(IsWindow(box));
    EXPECT_FALSE(IsWindowVisible(box));
    // Closing from the system menu takes the same path, and the owner is told again although the
    // box is already hidden.
    SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(TakePosted(), Posted{ToolboxClosed(box)});
    EXPECT_TRUE(IsWindow(box));
}

TEST(ToolboxLayout, MoreCellsThanToolsStayEmpty)
{
    HWND owner = RecordingParent();
    HBITMAP strip = MakeStrip(4, 3, kCell, kCell);
    const std::vector<ToolButton> tools = BoxTools(4);
    // Four tools in six cells: the first column takes 4200 to 4202 and the second only 4203, which
    // leaves cells (1, 1) and (1, 2) empty.
    HWND box = CreateToolbox(owner, strip, 4, 300, 300, 2, 3, TRUE, tools.data());
    ASSERT_NE(box, nullptr);
    TakePosted();
    POINT point = CellCentre(1, 0);
    Click(box, point.x, point.y);
    EXPECT_EQ(TakePosted(), Posted{Command(4203)});
    point = CellCentre(1, 1);
    Click(box, point.x, point.y);
    // Cell (1, 1) would be index 4, past the last tool, so the click must select and post nothing.
    EXPECT_EQ(TakePosted(), Posted{});
    DestroyWindow(box);
    TakePosted();
    DeleteObject(strip);
}

}  // namespace
