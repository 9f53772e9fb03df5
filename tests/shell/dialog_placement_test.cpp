// Where dialogs open: centred on the frame, or on the mouse inside the
// circuit window.
#include <gtest/gtest.h>

#include "shell/dialog_framework.h"

namespace {

// Checks the arithmetic that places a dialog, first centred on a frame and then around the mouse
// within a client area, using plain numbers and no windows.
TEST(DialogPlacementTest, CentredOnTheFrameNeverAboveOrLeftOfTheScreen)
{
    // Only the dialog's size matters, not its own position. A width of 70000 wraps to 4464 in 16
    // bits, and (4464 - 200) / 2 gives 2132.
    struct Case {
        DialogRect frame, dialog;
        int x, y;
    } cases[] = {
        {{0, 0, 1000, 750}, {0, 0, 200, 100}, 400, 325},
        {{100, 50, 500, 450}, {300, 300, 500, 400}, 200, 200},
        {{0, 0, 300, 200}, {0, 0, 500, 400}, 0, 0},           // larger than the frame
        {{-20, -10, 180, 90}, {0, 0, 100, 60}, 30, 10},
        {{0, 0, 70000, 750}, {0, 0, 200, 100}, 2132, 325},   // sizes are 16-bit numbers
    };
    for (const Case& c : cases) {
        // Zero is an expected answer, so -1 reveals an output that was not written.
        int x = -1, y = -1;
        CentredDialogOrigin(c.frame, c.dialog, &x, &y);
        EXPECT_EQ(x, c.x) << c.frame.right;
        EXPECT_EQ(y, c.y) << c.frame.right;
    }
}

TEST(DialogPlacementTest, AtTheMouseInsideTheClientArea)
{
    // At 790 the centred left edge is 690, held back to 800 - 200 = 600. For a width of 900 that
    // limit is negative, so the edge at 0 must win.
    struct Case {
        const char* name;
        int mouseX, mouseY, width, height;
        int x, y;
    } cases[] = {
        {"centred on the mouse", 400, 300, 200, 100, 300, 250},
        {"lower right corner moves up and left", 790, 590, 200, 100, 600, 500},
        {"upper left corner stays at the edge", 10, 5, 200, 100, 0, 0},
        {"wider than the window keeps the left edge", 400, 300, 900, 100, 0, 250},
        {"mouse outside on the right", 1000, 300, 200, 100, 600, 250},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        DialogOriginAtMouse(c.mouseX, c.mouseY, c.width, c.height, 800, 600, &x, &y);
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
}

}  // namespace
