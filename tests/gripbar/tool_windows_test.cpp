/*
 * Sends mouse messages straight to a tool bar and a big bar, then checks what they post to the
 * recording parent, how they answer state calls by tool id and which strip cell they paint. The
 * fixture makes both bars over strips whose cells each have a colour of their own, so one pixel
 * tells which look of which tool was drawn. Recorded messages and the last hover id outlive a
 * single step, so the tests empty the record with TakePosted as they go and the fixture resets the
 * hover first. Tests without the fixture cover refused arguments, an empty bar and what the loaded
 * DLL registers and exports.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gripbar/gripbar.h"
#include "tests/gripbar/tool_test_windows.h"

namespace {

using Posted = std::vector<PostedMessage>;

// The shipped strips: 24 x 22 tool-bar cells, 31 x 30 big-bar cells.
constexpr int kToolbarCellWidth = 24;
constexpr int kToolbarCellHeight = 22;
constexpr int kBigbarCellWidth = 31;
constexpr int kBigbarCellHeight = 30;
// Counts tools, not strip columns: the last tool is two cells wide, so the strip needs one column
// more, 22.
constexpr int kToolbarCount = 21;

// Where the main program's 21 tools land with their groups and the wide
// Run tool apart at the right.
constexpr int kToolbarLefts[kToolbarCount] = {10,  34,  58,  82,  116, 140, 164, 188, 212, 246, 270,
                                              294, 328, 352, 386, 410, 434, 468, 492, 526, 750};
// Tools cover y from 2 up to but not including 24 (2 + 22), so 23 still hits a tool and both 1 and
// 24 miss.
constexpr int kToolbarTop = 2;
constexpr int kToolbarBottom = 24;
constexpr int kToolY = 12;
// A point of the tool bar that no tool covers.
constexpr int kGapX = 600;

// tests/gripbar/screenshot.sh sets GRIPBAR_HOLD_MS to keep the windows on
// the screen, still answering their messages, while it takes its picture.
void HoldForScreenshot()
{
    char text[16] = {};
    // The call answers 0 when the variable is not set, so an ordinary run goes on without waiting.
    if (GetEnvironmentVariableA("GRIPBAR_HOLD_MS", text, sizeof(text)) == 0)
        return;
    const DWORD until = GetTickCount() + static_cast<DWORD>(atoi(text));
    // The signed difference stays right when the tick count wraps: with until at 0x10 and the
    // clock at 0xFFFFFFF0 it is 32, so the wait goes on, where comparing the two values directly
    // would end it at once.
    while (static_cast<int>(until - GetTickCount()) > 0) {
        // Dispatching the queue is what lets the windows repaint during the wait; the messages it
        // returns are dropped.
        TakePosted();
        Sleep(20);
    }
}

// The right edge is exclusive. Tool 0 ends at 10 + 24 = 34, where tool 1 begins; the last one, two
// cells wide, ends at 750 + 48 = 798.
int ToolbarRight(int index)
{
    return kToolbarLefts[index] + (index == kToolbarCount - 1 ? 2 : 1) * kToolbarCellWidth;
}

// The big bar fills row by row, four tools to a row. Index 6 is column 2, row 1, so its centre is
// (31 * 2 + 15, 30 * 1 + 15) = (77, 45).
POINT BigbarCentre(int index)
{
    return POINT{kBigbarCellWidth * (index % 4) + 15, kBigbarCellHeight * (index / 4) + 15};
}

// Gives each test a fresh pair of bars on the shared parent, with nothing recorded and the hover
// on no tool.
class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = RecordingParent();
        ASSERT_NE(parent, nullptr);
        // The four rows are the looks of a tool: 0 normal, 1 pressed, 2 checked, 3 disabled.
        toolbarStrip = MakeStrip(kToolbarCount + 1, 4, kToolbarCellWidth, kToolbarCellHeight);
        // The left four columns hold the normal looks and the right four the pressed ones; 17 rows
        // of four make the 68 devices.
        bigbarStrip = MakeStrip(8, 17, kBigbarCellWidth, kBigbarCellHeight);
        // Both tables are gone when SetUp returns, so the bars can only work from copies of them.
        const std::vector<ToolButton> toolbarTools = MainToolbarButtons();
        const std::vector<ToolButton> bigbarTools = MainBigbarButtons();
        toolbar = CreateToolbar(parent, toolbarStrip, kToolbarCount, TRUE, toolbarTools.data(), 0, "V5.04 32-bit");
        bigbar = CreateBigbar(parent, bigbarStrip, bigbarTools.data());
        ASSERT_NE(toolbar, nullptr);
        ASSERT_NE(bigbar, nullptr);
        // Must come after both bars exist, since it moves the mouse over the tool bar.
        ForgetHover();
    }

    void TearDown() override
    {
        // Has to run before the windows are destroyed, so that the picture shows them as the test
        // left them.
        HoldForScreenshot();
        // The bars go before their strips, so no bar is left to paint from a deleted bitmap.
        DestroyWindow(toolbar);
        DestroyWindow(bigbar);
        TakePosted();
        DeleteObject(toolbarStrip);
        DeleteObject(bigbarStrip);
    }

    // The last hover id is shared by every bar of the process: start each
    // test from "over no tool".
    void ForgetHover()
    {
        // Whatever id an earlier test left behind, going onto a tool and then to the gap ends on
        // id 0. The Hover messages this may post are thrown away below.
        MouseMove(toolbar, kToolbarLefts[0] + 5, kToolY);
        MouseMove(toolbar, kGapX, kToolY);
        TakePosted();
    }

    // The handles start as null because TearDown also runs when an ASSERT in SetUp stops it
    // halfway; destroying or deleting a null handle just fails.
    HWND parent = nullptr;
    HBITMAP toolbarStrip = nullptr;
    HBITMAP bigbarStrip = nullptr;
    HWND toolbar = nullptr;
    HWND bigbar = nullptr;
};

TEST_F(ToolWindowTest, BarsSitAcrossTheTopAndAtTheirCorner)
{
    RECT rect;
    GetWindowRect(toolbar, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
    // 22 + 6 = 28, which is also the top of the big bar below, so the two bars meet without
    // overlapping.
    EXPECT_EQ(rect.bottom - rect.top, kToolbarCellHeight + 6);
    EXPECT_EQ(GetParent(toolbar), parent);

    GetWindowRect(bigbar, &rect);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 28);
    // Exactly the cells and no frame: 4 * 31 = 124 wide and 17 * 30 = 510 high.
    EXPECT_EQ(rect.right - rect.left, 124);
    EXPECT_EQ(rect.bottom - rect.top, 510);
    EXPECT_TRUE(IsWindowVisible(bigbar));
}

// A tool's outermost pixel at either side does not count for the hover. Tool 0 covers x from 10 to
// 33: the test finds it at 11, still at 32, and no longer at 33.
TEST_F(ToolWindowTest, HoverFindsEachToolInsideItsOnePixelMargins)
{
    const std::vector<ToolButton> tools = MainToolbarButtons();
    for (int i = 0; i < kToolbarCount; ++i) {
        SCOPED_TRACE(i);
        MouseMove(toolbar, kToolbarLefts[i] + 1, kToolY);
        EXPECT_EQ(TakePosted(), Posted{Hover(tools[i].id)});
        // Also tries the lowest row of the tool, y = 23. The id has not changed, so nothing may be
        // posted.
        MouseMove(toolbar, ToolbarRight(i) - 2, kToolbarBottom - 1);
        EXPECT_EQ(TakePosted(), Posted{});
        MouseMove(toolbar, ToolbarRight(i) - 1, kToolY);
        // Leaving the tool also puts the hover back to 0, so the first move of the next round is a
        // change again.
        EXPECT_EQ(TakePosted(), Posted{Hover(0)});
    }
}

TEST_F(ToolWindowTest, HoverPostsOnlyWhenTheIdChanges)
{
    struct Step {
        int x;
        int y;
        Posted posted;
    };
    // The steps form one path and must stay in this order: what a step posts depends on the id the
    // step before it left.
    const Step steps[] = {
        {kToolbarLefts[1] + 5, kToolY, {Hover(4001)}},
        {kToolbarLefts[1] + 9, kToolY + 4, {}},           // same tool
        {kToolbarLefts[2] + 5, kToolY, {Hover(4005)}},
        {kToolbarLefts[2] + 5, kToolbarTop - 1, {Hover(0)}},  // above the tools
        {kToolbarLefts[2] + 5, kToolbarBottom, {}},       // still on no tool
        {kToolbarLefts[20] + 40, kToolY, {Hover(4076)}},  // second cell of Run
        {kGapX, kToolY, {Hover(0)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        MouseMove(toolbar, step.x, step.y);
        EXPECT_EQ(TakePosted(), step.posted);
    }
}

TEST_F(ToolWindowTest, HoverIsSharedByTheBars)
{
    const std::vector<ToolButton> tools = MainToolbarButtons();
    // Made from the same table, so the same x gives the same id on both bars.
    HWND second = CreateToolbar(parent, toolbarStrip, kToolbarCount, FALSE, tools.data(), 0, nullptr);
    ASSERT_NE(second, nullptr);
    ForgetHover();
    MouseMove(toolbar, kToolbarLefts[3] + 5, kToolY);
    EXPECT_EQ(TakePosted(), Posted{Hover(4011)});
    // Another bar under the same id: nothing new to say.
    MouseMove(second, kToolbarLefts[3] + 5, kToolY);
    EXPECT_EQ(TakePosted(), Posted{});
    const POINT resistor = BigbarCentre(6);
    // Going from one bar to another posts the new id alone, with no Hover(0) between, because the
    // shared id changes directly from 4011 to 5344.
    MouseMove(bigbar, resistor.x, resistor.y);
    EXPECT_EQ(TakePosted(), Posted{Hover(5344)});
    // The fixture only destroys its own two bars, so this one has to go here.
    DestroyWindow(second);
}

TEST_F(ToolWindowTest, ClickPostsTheToolsCommand)
{
    struct Case {
        int index;
        int x;
    };
    const std::vector<ToolButton> tools = MainToolbarButtons();
    // The margin pixel that the hover skips still takes a press.
    const Case cases[] = {{0, kToolbarLefts[0] + 5},  {4, kToolbarLefts[4]},           {11, ToolbarRight(11) - 1},
                          {19, kToolbarLefts[19] + 12}, {20, kToolbarLefts[20] + 40}};
    // The edge presses are tool 4 at its first pixel, 116, and tool 11 at its last, 318 - 1 = 317.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const WPARAM id = tools[c.index].id;
        MouseDown(toolbar, c.x, kToolY);
        EXPECT_EQ(TakePosted(), Posted{Press(id)});
        // The bar holds the mouse from press to release, so it also hears of a release outside its
        // window.
        EXPECT_EQ(GetCapture(), toolbar);
        MouseUp(toolbar, c.x, kToolY);
        // The order is part of the contract: the parent hears that the tool was let go before it
        // gets the command.
        EXPECT_EQ(TakePosted(), (Posted{Press(0), Command(id)}));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(ToolWindowTest, PressReleasedOffTheToolPostsNoCommand)
{
    const int x = kToolbarLefts[5] + 5;
    // Released somewhere else without moving there first.
    MouseDown(toolbar, x, kToolY);
    // The point of the release decides, not the last move. It lies on tool 6, so neither tool 5
    // nor tool 6 sends a command.
    MouseUp(toolbar, kToolbarLefts[6] + 5, kToolY);
    EXPECT_EQ(TakePosted(), (Posted{Press(4066), Press(0)}));

    // Dragged off and released off.
    MouseDown(toolbar, x, kToolY);
    MouseMove(toolbar, kGapX, kToolY);
    MouseUp(toolbar, kGapX, kToolY);
    // Press(0) comes twice, once when the mouse leaves the held tool and once on release. No Hover
    // appears, since pressing does not set the hover id and the gap is id 0 already.
    EXPECT_EQ(TakePosted(), (Posted{Press(4066), Press(0), Press(0)}));

    // A release without a press of this bar does nothing at all.
    MouseUp(toolbar, x, kToolY);
    EXPECT_EQ(TakePosted(), Posted{});
}

TEST_F(ToolWindowTest, DragOffAndBackStillUsesTheTool)
{
    const int x = kToolbarLefts[8] + 5;
    MouseDown(toolbar, x, kToolY);
    EXPECT_EQ(TakePosted(), Posted{Press(4070)});
    MouseMove(toolbar, kGapX, kToolY);
    EXPECT_EQ(TakePosted(), Posted{Press(0)});
    MouseMove(toolbar, x + 3, kToolY);
    // The hover is handled before the held tool. Hover(4070) is new here because the press at the
    // start posted no hover.
    EXPECT_EQ(TakePosted(), (Posted{Hover(4070), Press(4070)}));
    MouseMove(toolbar, x + 4, kToolY);
    // Moving within the held tool must not post its Press again.
    EXPECT_EQ(TakePosted(), Posted{});
    MouseUp(toolbar, x + 4, kToolY);
    EXPECT_EQ(TakePosted(), (Posted{Press(0), Command(4070)}));
}

TEST_F(ToolWindowTest, LostCaptureLetsGoOfTheHeldTool)
{
    MouseDown(toolbar, kToolbarLefts[2] + 5, kToolY);
    EXPECT_EQ(TakePosted(), Posted{Press(4005)});
    // Windows tells the bar with WM_CAPTURECHANGED that it has lost the mouse; the bar has to drop
    // the press then, as no release may ever reach it.
    SetCapture(parent);
    EXPECT_EQ(TakePosted(), Posted{Press(0)});
    ReleaseCapture();
    // Row 0 shows that the tool is painted in its normal look again, not left pressed.
    EXPECT_EQ(PixelAt(toolbar, kToolbarLefts[2] + 12, 13), CellColour(2, 0));
    MouseUp(toolbar, kToolbarLefts[2] + 5, kToolY);
    // The press ended with the capture, so the late release is ignored and sends no command.
    EXPECT_EQ(TakePosted(), Posted{});
}

TEST_F(ToolWindowTest, BigbarSendsItsDevicesAndTheMeterFunctions)
{
    const std::vector<ToolButton> tools = MainBigbarButtons();
    for (int i = 0; i < kBigbarToolCount; ++i) {
        SCOPED_TRACE(i);
        const WPARAM tableId = tools[i].id;
        // Tools 49 to 53 send a command of their own, 5826 to 5830, while their Press still
        // carries the id from the table. Tool 51, for one, sends 5826 + 2 = 5828.
        const WPARAM command = (i >= 49 && i <= 53) ? 5826 + (i - 49) : tableId;
        const POINT centre = BigbarCentre(i);
        Click(bigbar, centre.x, centre.y);
        EXPECT_EQ(TakePosted(), (Posted{Press(tableId), Press(0), Command(command)}));
    }
}

TEST_F(ToolWindowTest, BigbarTracksHoverAndDrag)
{
    const POINT lamp = BigbarCentre(43);
    MouseMove(bigbar, lamp.x, lamp.y);
    EXPECT_EQ(TakePosted(), Posted{Hover(5333)});
    MouseDown(bigbar, lamp.x, lamp.y);
    MouseMove(bigbar, lamp.x - kBigbarCellWidth, lamp.y);
    MouseUp(bigbar, lamp.x - kBigbarCellWidth, lamp.y);
    // The drag ends on the tool to the left, which gets a Hover but no Press, for only the tool
    // first pressed can be held. Released off that tool, the press gives no command.
    EXPECT_EQ(TakePosted(), (Posted{Press(5333), Hover(5309), Press(0), Press(0)}));
}

TEST_F(ToolWindowTest, DisabledToolPostsNothingUntilEnabled)
{
    EXPECT_EQ(EnableTool(toolbar, 4001, FALSE), 1);
    Click(toolbar, kToolbarLefts[1] + 5, kToolY);
    EXPECT_EQ(TakePosted(), Posted{});
    // A press on a disabled tool must not take the capture, or the bar would hold the mouse with
    // no tool pressed.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(EnableTool(toolbar, 4001, TRUE), 1);
    Click(toolbar, kToolbarLefts[1] + 5, kToolY);
    EXPECT_EQ(TakePosted(), (Posted{Press(4001), Press(0), Command(4001)}));
}

TEST_F(ToolWindowTest, DisablingADuplicateIdTouchesOnlyTheFirstTool)
{
    // Tools 48 and 49 both have id 5337. The call stops at the first match in the table, so only
    // tool 48 is disabled.
    EnableTool(bigbar, 5337, FALSE);
    const POINT meter = BigbarCentre(48);
    Click(bigbar, meter.x, meter.y);
    EXPECT_EQ(TakePosted(), Posted{});
    const POINT volts = BigbarCentre(49);
    Click(bigbar, volts.x, volts.y);
    EXPECT_EQ(TakePosted(), (Posted{Press(5337), Press(0), Command(5826)}));
}

TEST_F(ToolWindowTest, StateCallsByIdIncludingIdsTheBarLacks)
{
    CheckTool(toolbar, 4077, TRUE);
    // Checks 4065 and unchecks the other tools with ids from 4065 to 4072. The range goes by id,
    // not by place on the bar.
    ToggleTools(toolbar, 4065, 4072, 4065);
    struct Case {
        int id;
        int selected;
    };
    // Tells an unchecked tool, 0, from an id the bar does not have, kToolNotFound. The last row is
    // cut to 16 bits: 0x10000 + 4065 becomes 4065 again.
    const Case afterArrow[] = {
        {4065, 1}, {4066, 0}, {4067, 0}, {4068, 0}, {4070, 0}, {4071, 0}, {4072, 0}, {4069, 0},
        {4077, 1},  // outside the range: kept
        {4000, 0}, {4075, kToolNotFound}, {3902, kToolNotFound}, {0, kToolNotFound}, {5337, kToolNotFound},
        {0x10000 + 4065, 1},  // ids are 16-bit
    };
    for (const Case& c : afterArrow) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsToolSelected(toolbar, c.id), c.selected);
    }

    ToggleTools(toolbar, 4065, 4072, 4072);
    EXPECT_EQ(IsToolSelected(toolbar, 4065), 0);
    EXPECT_EQ(IsToolSelected(toolbar, 4072), 1);

    // An id outside the range leaves no tool of the range checked.
    EXPECT_EQ(ToggleTools(toolbar, 4065, 4072, 4000), 0);
    EXPECT_EQ(IsToolSelected(toolbar, 4072), 0);
    // The id to check lies outside the range here, so it is left alone although the bar has such a
    // tool.
    EXPECT_EQ(IsToolSelected(toolbar, 4000), 0);
    EXPECT_EQ(IsToolSelected(toolbar, 4077), 1);

    // Ids the bar does not have change nothing.
    EXPECT_EQ(EnableTool(toolbar, 3902, FALSE), 0);
    EXPECT_EQ(CheckTool(toolbar, 4075, TRUE), 0);
    EXPECT_EQ(IsToolSelected(toolbar, 4075), kToolNotFound);
    // Takes back the check made at the start, so the loop below can expect every tool unchecked
    // and would show a stray change by the calls above.
    CheckTool(toolbar, 4077, FALSE);
    EXPECT_EQ(IsToolSelected(toolbar, 4077), 0);
    for (const ToolButton& tool : MainToolbarButtons()) {
        SCOPED_TRACE(tool.id);
        EXPECT_EQ(IsToolSelected(toolbar, tool.id), 0);
    }
    // Checked tools are pressed like any other.
    CheckTool(toolbar, 4000 + 0x10000, TRUE);
    EXPECT_EQ(IsToolSelected(toolbar, 4000), 1);
    Click(toolbar, kToolbarLefts[0] + 5, kToolY);
    EXPECT_EQ(TakePosted(), (Posted{Press(4000), Press(0), Command(4000)}));
}

// Tries the three kinds of wrong handle: null, a live window that is no tool window, and a tool
// bar already destroyed.
TEST_F(ToolWindowTest, StateCallsOnOtherWindowsDoNothing)
{
    // No tools and no table is a valid bar, unlike a null table with a count above 0.
    HWND destroyed = CreateToolbar(parent, toolbarStrip, 0, FALSE, nullptr, 0, nullptr);
    ASSERT_NE(destroyed, nullptr);
    DestroyWindow(destroyed);
    for (HWND window : {static_cast<HWND>(nullptr), parent, destroyed}) {
        EXPECT_EQ(EnableTool(window, 4000, FALSE), 0);
        EXPECT_EQ(CheckTool(window, 4000, TRUE), 0);
        EXPECT_EQ(ToggleTools(window, 4000, 4100, 4000), 0);
        EXPECT_EQ(IsToolSelected(window, 4000), kToolNotFound);
    }
}

TEST_F(ToolWindowTest, BarKeepsItsOwnCopyOfTheTable)
{
    std::vector<ToolButton> tools = MainToolbarButtons();
    HWND copy = CreateToolbar(parent, toolbarStrip, kToolbarCount, TRUE, tools.data(), 0, nullptr);
    ASSERT_NE(copy, nullptr);
    // Spoils the fields of the caller's table while the bar is alive. A bar that still read it
    // would find tool 4 disabled, moved to x = 500 and renumbered from 4065 to 4066.
    for (ToolButton& tool : tools) {
        tool.id = static_cast<uint16_t>(tool.id + 1);
        tool.flags = 0;
        tool.state = kToolDisabled;
        tool.left = 500;
        tool.right = 501;
    }
    Click(copy, kToolbarLefts[4] + 5, kToolY);
    EXPECT_EQ(TakePosted(), (Posted{Press(4065), Press(0), Command(4065)}));
    tools.assign(kToolbarCount, ToolButton{});
    tools.shrink_to_fit();
    Click(copy, kToolbarLefts[20] + 5, kToolY);
    EXPECT_EQ(TakePosted(), (Posted{Press(4076), Press(0), Command(4076)}));
    EXPECT_EQ(IsToolSelected(copy, 4001), 0);
    // 4002 is what 4001 became in the caller's table, so finding it would mean the bar shares that
    // table.
    EXPECT_EQ(IsToolSelected(copy, 4002), kToolNotFound);
    DestroyWindow(copy);
}

TEST_F(ToolWindowTest, ToolbarDrawsEachLookFromItsStripRow)
{
    struct Case {
        int index;
        uint16_t state;  // what the test sets up
        int row;         // look row expected
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, kToolChecked, 2},
        {2, kToolDisabled, 3},
        {3, kToolDisabled | kToolChecked, 3},  // disabled wins over checked
        {4, kToolHeld | kToolChecked, 1},      // pressed wins over checked
    };
    const std::vector<ToolButton> tools = MainToolbarButtons();
    // The pressed look needs a real press, and one mouse can hold one tool only, so the table has
    // a single held case and its index is kept for later.
    int pressedIndex = -1;
    for (const Case& c : cases) {
        if (c.state & kToolChecked)
            CheckTool(toolbar, tools[c.index].id, TRUE);
        if (c.state & kToolDisabled)
            EnableTool(toolbar, tools[c.index].id, FALSE);
        if (c.state & kToolHeld)
            pressedIndex = c.index;
    }
    ASSERT_GE(pressedIndex, 0);
    // The tool stays held while all the looks are read; releasing it first would lose row 1.
    MouseDown(toolbar, kToolbarLefts[pressedIndex] + 5, kToolY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The strip paints its colour in the middle of a cell, so the probe is the tool's left +
        // 12 and its top + 11, which is y = 13.
        EXPECT_EQ(PixelAt(toolbar, kToolbarLefts[c.index] + 12, 13), CellColour(c.index, c.row));
    }
    MouseUp(toolbar, kGapX, kToolY);
    // Letting go brings back the checked look, row 2: the press covered the check but did not
    // clear it.
    EXPECT_EQ(PixelAt(toolbar, kToolbarLefts[pressedIndex] + 12, 13), CellColour(pressedIndex, 2));
    // The Run tool spans two cells of the strip.
    EXPECT_EQ(PixelAt(toolbar, kToolbarLefts[20] + 12, 13), CellColour(20, 0));
    // 36 = 24 + 12 is the middle of the second cell, which comes from the extra column 21.
    EXPECT_EQ(PixelAt(toolbar, kToolbarLefts[20] + 36, 13), CellColour(21, 0));
}

TEST_F(ToolWindowTest, BarsDrawTheirEdges)
{
    RECT client;
    GetClientRect(toolbar, &client);
    const int bottom = client.bottom - 1;
    // Read at an x without tools, so the lines seen belong to the bar itself: white on top, a grey
    // face, then shadow and black at the bottom.
    EXPECT_EQ(PixelAt(toolbar, kGapX, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(toolbar, kGapX, kToolY), RGB(192, 192, 192));
    EXPECT_EQ(PixelAt(toolbar, kGapX, bottom - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(toolbar, kGapX, bottom), RGB(0, 0, 0));
}

TEST_F(ToolWindowTest, BigbarDrawsThePressedLookFromTheRightHalf)
{
    const POINT zener = BigbarCentre(14);
    CheckTool(bigbar, 5317, TRUE);
    // The big bar has no look for checked or disabled: tool 14 keeps its normal cell, column 14 %
    // 4 = 2 and row 14 / 4 = 3, through both changes.
    EXPECT_EQ(PixelAt(bigbar, zener.x, zener.y), CellColour(2, 3));
    EnableTool(bigbar, 5317, FALSE);
    EXPECT_EQ(PixelAt(bigbar, zener.x, zener.y), CellColour(2, 3));
    const POINT led = BigbarCentre(15);
    MouseDown(bigbar, led.x, led.y);
    // Tool 15 is in column 3; its pressed look is four columns to the right, 3 + 4 = 7, in the
    // same row.
    EXPECT_EQ(PixelAt(bigbar, led.x, led.y), CellColour(7, 3));
    MouseUp(bigbar, led.x, led.y);
    EXPECT_EQ(PixelAt(bigbar, led.x, led.y), CellColour(3, 3));
    const POINT motor = BigbarCentre(67);
    EXPECT_EQ(PixelAt(bigbar, motor.x, motor.y), CellColour(3, 16));
}

TEST(ToolWindowCreation, FailuresAnswerNull)
{
    const std::vector<ToolButton> tools = MainBigbarButtons();
    HBITMAP strip = MakeStrip(8, 17, kBigbarCellWidth, kBigbarCellHeight);
    EXPECT_EQ(CreateToolbar(nullptr, strip, 3, TRUE, tools.data(), 0, nullptr), nullptr);
    EXPECT_EQ(CreateBigbar(nullptr, strip, tools.data()), nullptr);
    HWND parent = RecordingParent();
    // A negative count is refused, while 0 is allowed for a tool bar. The tool box further down
    // refuses 0 as well.
    EXPECT_EQ(CreateToolbar(parent, strip, -1, TRUE, tools.data(), 0, nullptr), nullptr);
    EXPECT_EQ(CreateToolbar(parent, strip, 3, TRUE, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(CreateBigbar(parent, strip, nullptr), nullptr);
    EXPECT_EQ(CreateToolbox(parent, strip, 0, 10, 10, 1, 1, TRUE, tools.data()), nullptr);
    EXPECT_EQ(CreateToolbox(parent, strip, 4, 10, 10, 1, 1, TRUE, nullptr), nullptr);
    DeleteObject(strip);
}

TEST(ToolWindowCreation, EmptyToolbarPaintsOnlyItsEdges)
{
    HWND parent = RecordingParent();
    HBITMAP strip = MakeStrip(1, 4, kToolbarCellWidth, kToolbarCellHeight);
    HWND bar = CreateToolbar(parent, strip, 0, TRUE, nullptr, 0, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(PixelAt(bar, 12, 13), RGB(192, 192, 192));
    EXPECT_EQ(PixelAt(bar, 12, 0), RGB(255, 255, 255));
    // With no tools there is nothing to hit, so the click posts neither a Press nor a command.
    Click(bar, 12, 13);
    EXPECT_EQ(TakePosted(), Posted{});
    DestroyWindow(bar);
    DeleteObject(strip);
}

TEST(ToolWindowLibrary, ClassesAreRegisteredWhenTheLibraryLoads)
{
    // GetModuleHandleA does not load anything, so this fails unless the DLL came in with the test
    // program.
    HMODULE library = GetModuleHandleA("GRIPBAR.DLL");
    ASSERT_NE(library, nullptr);
    for (const char* name : {"ToolBarxxx", "ToolBox", "ToolBigxxx"}) {
        SCOPED_TRACE(name);
        WNDCLASSA windowClass = {};
        // The classes are looked up under the DLL's own module handle, the instance they must be
        // registered with.
        ASSERT_TRUE(GetClassInfoA(library, name, &windowClass));
        EXPECT_GE(windowClass.cbWndExtra, 24);
        EXPECT_NE(windowClass.hCursor, nullptr);
        EXPECT_EQ(windowClass.style & (CS_HREDRAW | CS_VREDRAW), static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    }
    for (const char* name : {"CreateToolbar", "CreateBigbar", "CreateToolbox", "EnableTool", "CheckTool",
                             "ToggleTools", "IsToolSelected", "AboutGripBar"}) {
        SCOPED_TRACE(name);
        // GetProcAddress compares the exact spelling, so an export with a decorated name would
        // fail here.
        EXPECT_NE(GetProcAddress(library, name), nullptr);
    }
}

}  // namespace
