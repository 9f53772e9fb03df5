// FERQUILL.EXE's frame as a user meets it: the hint of the tool under the
// mouse in the frame's caption (and the product name once the mouse left
// the tools), Page Up and Page Down zooming the circuit, and the tool bar
// switched off and on again with the circuit window following it.
// Photographed into the build tree at every step (frame_<step>.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "resources/resource_ids.h"
#include "tests/support/ferquill_program_win.h"
#include "tests/support/program_windows_win.h"

namespace {

// What the tool bar sends while the mouse moves over its tools.
constexpr UINT kToolHover = WM_USER + 101;

std::string Title(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Polls until the window's title is the text (bounded).
bool WaitForTitle(HWND window, const std::string& text)
{
    for (int tries = 0; tries < 100; ++tries) {
        if (Title(window) == text) return true;
        Sleep(50);
    }
    return false;
}

// The zoom the circuit window's title shows ("UNTITLED.CKT 200%(1)"); a
// title without one is at 100 %.
int TitleZoom(HWND circuit)
{
    const std::string title = Title(circuit);
    const size_t percent = title.rfind('%');
    if (percent == std::string::npos) return 100;
    size_t start = percent;
    while (start > 0 && title[start - 1] >= '0' && title[start - 1] <= '9') --start;
    return std::atoi(title.substr(start, percent - start).c_str());
}

// Polls until the title's zoom differs from the one given.
int WaitForZoomOtherThan(HWND circuit, int zoom)
{
    for (int tries = 0; tries < 100; ++tries) {
        const int now = TitleZoom(circuit);
        if (now != zoom) return now;
        Sleep(50);
    }
    return zoom;
}

int WindowTop(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r.top;
}

TEST(FrameSession, ToolHintsZoomKeysAndTheToolBarSwitch)
{
    Program program(FQ_TEST_DIST_DIR, FQ_TEST_PICTURE_DIR, "frame");
    ASSERT_TRUE(program.Start());

    PostMessageA(program.frame, kToolHover, IDM_TOOL_WIRE, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, "Wire Tool: Use to draw wires between device pins and wires"))
        << Title(program.frame);
    EXPECT_TRUE(program.Photograph("1_wire_hint"));
    PostMessageA(program.frame, kToolHover, IDM_NEW, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, "New: Create a new circuit")) << Title(program.frame);
    PostMessageA(program.frame, kToolHover, 0, 0);
    EXPECT_TRUE(WaitForTitle(program.frame, "FerrousQuill")) << Title(program.frame);

    // The zoom keys zoom about the mouse pointer.
    program.Move(300, 200);
    const int start = TitleZoom(program.circuit);
    ASSERT_EQ(start, 100) << Title(program.circuit);
    program.Key(VK_PRIOR);
    const int zoomedIn = WaitForZoomOtherThan(program.circuit, start);
    EXPECT_GT(zoomedIn, start) << Title(program.circuit);
    EXPECT_TRUE(program.Photograph("2_page_up"));
    program.Key(VK_NEXT);
    EXPECT_EQ(WaitForZoomOtherThan(program.circuit, zoomedIn), start) << Title(program.circuit);

    HWND toolbar = FindWindowExA(program.frame, nullptr, "ToolBarxxx", nullptr);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(IsWindowVisible(toolbar));
    const int below = WindowTop(program.circuit);
    PostMessageA(program.frame, WM_COMMAND, IDM_DISPLAY_TOOLBAR, 0);
    for (int tries = 0; tries < 100 && IsWindowVisible(toolbar); ++tries) Sleep(50);
    EXPECT_FALSE(IsWindowVisible(toolbar));
    Sleep(300);
    EXPECT_LT(WindowTop(program.circuit), below) << "the circuit window takes the tool bar's place";
    EXPECT_TRUE(program.Photograph("3_no_tool_bar"));
    PostMessageA(program.frame, WM_COMMAND, IDM_DISPLAY_TOOLBAR, 0);
    for (int tries = 0; tries < 100 && !IsWindowVisible(toolbar); ++tries) Sleep(50);
    EXPECT_TRUE(IsWindowVisible(toolbar));
    Sleep(300);
    EXPECT_EQ(WindowTop(program.circuit), below);

    EXPECT_EQ(nullptr, FindDialog(program.ProcessId()));
    EXPECT_EQ(0u, program.Stop());
}

}  // namespace
