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

#include "tests/support/program_windows_win.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;
const char kPictures[] = FQ_TEST_PICTURE_DIR;

// Where the gate goes (client units at 100 %, on the grid) and a point of
// the vertical line of its inputs' side, 20 left of its origin.
constexpr int kGateX = 200, kGateY = 150;
constexpr int kLineX = kGateX - 20, kLineY = kGateY - 8;
constexpr int kEmptyX = 400, kEmptyY = 300;

class Program {
public:
    Program() : started_(kDist, "FERQUILL.EXE", "NoMaximize") {}

    bool Start()
    {
        frame = started_.WaitForFrame();
        for (int tries = 0; frame && tries < 200 && !circuit; ++tries) {
            HWND child = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
            if (child && IsWindowVisible(child)) circuit = child;
            else Sleep(50);
        }
        Sleep(800);  // the start-up paints before the input begins
        return circuit != nullptr;
    }
    DWORD Stop() { return started_.Close(); }
    DWORD ProcessId() const { return started_.ProcessId(); }

    POINT Screen(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(circuit, &p);
        return p;
    }
    COLORREF Pixel(int x, int y) const
    {
        const POINT p = Screen(x, y);
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return colour;
    }
    // The pointer goes there first, as a real mouse would take it.
    void Move(int x, int y, WPARAM keys = 0) const
    {
        const POINT p = Screen(x, y);
        SetCursorPos(p.x, p.y);
        PostMessageA(circuit, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    }
    void Press(int x, int y) const { PostMessageA(circuit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Release(int x, int y) const { PostMessageA(circuit, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Key(WPARAM key) const
    {
        PostMessageA(frame, WM_KEYDOWN, key, 1);
        PostMessageA(frame, WM_KEYUP, key, 0xC0000001);
    }
    // Polls until the circuit window's title carries the changed mark.
    bool WaitForTitleMark() const
    {
        for (int tries = 0; tries < 100; ++tries) {
            char title[128] = {};
            GetWindowTextA(circuit, title, sizeof title);
            if (std::string(title).find('*') != std::string::npos) return true;
            Sleep(50);
        }
        return false;
    }
    // Polls until the pixel at x, y satisfies the test (bounded).
    template <typename Test>
    bool WaitFor(int x, int y, Test test) const
    {
        for (int tries = 0; tries < 100; ++tries) {
            if (test(Pixel(x, y))) return true;
            Sleep(50);
        }
        return false;
    }
    // Asks the script that runs this test to photograph the display (it
    // takes the picture and removes the request file); false when no
    // picture came within a bounded wait.
    bool Photograph(const char* step) const
    {
        const std::string request = std::string(kPictures) + "/editing_" + step + ".request";
        FILE* out = std::fopen(request.c_str(), "wb");
        if (!out) return false;
        std::fclose(out);
        for (int tries = 0; tries < 200; ++tries) {
            FILE* still = std::fopen(request.c_str(), "rb");
            if (!still) return true;
            std::fclose(still);
            Sleep(50);
        }
        return false;
    }

    HWND frame = nullptr;
    HWND circuit = nullptr;

private:
    StartedProgram started_;
};

TEST(EditingSession, HotKeyPlacesRubberBandSelectsDeleteRemovesUndoBringsBack)
{
    Program program;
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
}

}  // namespace
