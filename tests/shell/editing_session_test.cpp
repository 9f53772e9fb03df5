// FERQUILL.EXE edited as a user edits: a hot key and a click place a
// 2-In NAND, a rubber band selects it, Delete removes it and Ctrl+Z brings
// it back. The input is posted to the program's windows (the pointer moved
// first); what the screen shows is checked by its pixels and photographed
// into the build tree at every step (editing_<step>.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ferquill_program_win.h"
#include "tests/support/program_windows_win.h"

namespace {

// Where the gate goes (client units at 100 %, on the grid) and a point of
// the vertical line of its inputs' side, 20 left of its origin.
constexpr int kGateX = 200, kGateY = 150;
constexpr int kLineX = kGateX - 20, kLineY = kGateY - 8;
constexpr int kEmptyX = 400, kEmptyY = 300;

TEST(EditingSession, HotKeyPlacesRubberBandSelectsDeleteRemovesUndoBringsBack)
{
    Program program(FQ_TEST_DIST_DIR, FQ_TEST_PICTURE_DIR, "editing");
    ASSERT_TRUE(program.Start());
    const COLORREF background = program.Pixel(kEmptyX, kEmptyY);
    EXPECT_EQ(background, program.Pixel(kLineX, kLineY)) << "nothing there before";

    // "5" over the frame starts the placement; a click puts the gate down.
    PostMessageA(program.frame, WM_CHAR, '5', 1);
    Sleep(400);
    program.Move(kGateX + 7, kGateY - 4);
    Sleep(300);
    program.Move(kGateX, kGateY);
    Sleep(300);
    program.Press(kGateX, kGateY);
    program.Release(kGateX, kGateY);
    // The outline follows the pointer too; the placed gate also marks the
    // circuit changed in the window's title.
    EXPECT_TRUE(program.WaitForTitleMark()) << "the circuit counts the change";
    const bool placed = program.WaitFor(kLineX, kLineY, [&](COLORREF c) { return c != background; });
    EXPECT_TRUE(placed) << "the gate's input side is drawn";
    EXPECT_TRUE(program.Photograph("1_placed"));
    const COLORREF normal = program.Pixel(kLineX, kLineY);
    EXPECT_EQ(nullptr, FindDialog(program.ProcessId()));

    // A held press on empty space draws a band across the gate.
    program.Move(kGateX - 80, kGateY - 50);
    Sleep(200);
    program.Press(kGateX - 80, kGateY - 50);
    Sleep(900);  // longer than the wait that tells a click from a hold
    program.Move(kGateX + 80, kGateY + 60, MK_LBUTTON);
    Sleep(300);
    program.Release(kGateX + 80, kGateY + 60);
    const bool highlighted =
        program.WaitFor(kLineX, kLineY, [&](COLORREF c) { return c != normal && c != background; });
    EXPECT_TRUE(highlighted) << "the gate shows in the selection colour";
    EXPECT_TRUE(program.Photograph("2_selected"));

    // Delete removes it, Ctrl+Z brings it back.
    program.Key(VK_DELETE);
    EXPECT_TRUE(program.WaitFor(kLineX, kLineY, [&](COLORREF c) { return c == background; })) << "deleted";
    EXPECT_TRUE(program.Photograph("3_deleted"));
    SetForegroundWindow(program.frame);
    INPUT keys[4] = {};
    for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = 'Z';
    keys[2].ki.wVk = 'Z';
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    EXPECT_EQ(4u, SendInput(4, keys, sizeof keys[0]));
    EXPECT_TRUE(program.WaitFor(kLineX, kLineY, [&](COLORREF c) { return c != background; })) << "back";
    EXPECT_TRUE(program.Photograph("4_undone"));
    EXPECT_EQ(nullptr, FindDialog(program.ProcessId()));
    EXPECT_EQ(0u, program.Stop());
    EXPECT_TRUE(program.asked) << "closing a changed circuit asks to save it";
}

}  // namespace
