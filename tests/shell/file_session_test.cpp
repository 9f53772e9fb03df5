// FERQUILL.EXE's file commands and copy buffer as a user meets them: New,
// two gates by hot key, Save As through the Save dialog, New, Open through
// the Open dialog (the gates are back), a free text typed with the Text
// tool, everything rubber-banded, Ctrl+C, Ctrl+V and a click (the copy
// appears), Save: the file holds four gates and two texts. Photographed
// into the build tree at every step (file_<step>.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "resources/resource_ids.h"
#include "tests/support/ferquill_program_win.h"
#include "tests/support/frame_stand_in_win.h"
#include "tests/support/program_windows_win.h"

namespace {

// Both gates and the text lie inside the band drawn later from (100, 60) to (440, 310); the paste
// point lies outside it, so the copies land clear of the originals.
constexpr int kFirstX = 200, kFirstY = 150, kSecondX = 200, kSecondY = 260;
constexpr int kTextX = 330, kTextY = 120;
constexpr int kPasteX = 480, kPasteY = 330;
std::string CircuitPath() { return WindowsPath(std::string(FQ_TEST_PICTURE_DIR) + "/file_session.CKT"); }

// Compares whole lines, with the carriage return of a CR LF ending taken off first. A file that
// cannot be opened gives 0. The lines looked for carry their text's length in front: "2-In NAND"
// has 9 characters, "Hello" has 5.
int CountLines(const std::string& path, const std::string& line)
{
    std::string text;
    int n = 0;
    std::ifstream file(path, std::ios::binary);
    while (std::getline(file, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        n += text == line;
    }
    return n;
}

// Posted rather than sent, because a command that opens a modal dialog would hold a sender until
// the dialog closes, and the test itself has to answer it.
void Command(const Program& program, int id) { PostMessageA(program.frame, WM_COMMAND, id, 0); }

// The pointer stops a little off the target first, for the first gate at (207, 146) before (200,
// 150), so that the second move is a real change of place. The pauses give the program time to
// take each step.
void PlaceGate(const Program& program, int x, int y)
{
    PostMessageA(program.frame, WM_CHAR, '5', 1);
    Sleep(400);
    program.Move(x + 7, y - 4);
    Sleep(300);
    program.Move(x, y);
    Sleep(300);
    program.Press(x, y);
    program.Release(x, y);
    Sleep(400);
}

// Uses real keyboard input, since a posted key message does not change the Ctrl state that a
// program reads. Such input goes to the foreground window, so the frame is brought there first.
void CtrlKey(const Program& program, WORD key)
{
    SetForegroundWindow(program.frame);
    INPUT keys[4] = {};
    for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = key;
    keys[2].ki.wVk = key;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof keys[0]);
}

TEST(FileSession, SaveOpenTypeCopyPasteAndSaveAgain)
{
    const std::string path = CircuitPath();
    // The file stays in the build tree between runs; one left from an earlier run could otherwise
    // satisfy the line counts.
    DeleteFileA(path.c_str());
    Program program(FQ_TEST_DIST_DIR, FQ_TEST_PICTURE_DIR, "file");
    ASSERT_TRUE(program.Start());
    Command(program, IDM_NEW);
    Sleep(500);
    ASSERT_TRUE(program.FindCircuit());
    // Taken while the sheet is still empty; the later pixel checks compare with this colour.
    const COLORREF background = program.Pixel(kPasteX + 60, kPasteY + 60);

    PlaceGate(program, kFirstX, kFirstY);
    PlaceGate(program, kSecondX, kSecondY);
    EXPECT_TRUE(program.WaitForTitleMark());
    EXPECT_TRUE(program.Photograph("1_two_gates"));

    Command(program, IDM_SAVE_AS);
    ASSERT_TRUE(AnswerFileDialog(program.ProcessId(), path)) << "the Save dialog took the name";
    Sleep(500);
    EXPECT_EQ(2, CountLines(path, "9 2-In NAND"));

    Command(program, IDM_NEW);
    Sleep(600);
    ASSERT_TRUE(program.FindCircuit());
    EXPECT_EQ(nullptr, FindDialog(program.ProcessId())) << "a saved circuit closes without a question";
    // The point (180, 142) is on the input side of the first gate, so background there means that
    // New cleared the sheet.
    EXPECT_EQ(background, program.Pixel(kFirstX - 20, kFirstY - 8));
    Command(program, IDM_OPEN);
    ASSERT_TRUE(AnswerFileDialog(program.ProcessId(), path)) << "the Open dialog took the name";
    HWND opened = WaitForCircuitTitled(program.frame, "FILE_SESSION");
    // Pixel checks and mouse input go through program.circuit, so it has to hold the window that
    // shows the opened file.
    if (opened) program.circuit = opened;
    const bool read = opened != nullptr;
    // The picture is taken before the assertion, which would leave the test at once.
    if (!read) program.Photograph("2_not_read");
    ASSERT_TRUE(read) << "the circuit read carries its name";
    Sleep(500);
    EXPECT_TRUE(program.WaitFor(kFirstX - 20, kFirstY - 8, [&](COLORREF c) { return c != background; }))
        << "the gates are back";
    EXPECT_TRUE(program.Photograph("2_opened"));

    // The Text tool, a click, "Hello", and the Arrow tool commits it.
    Command(program, IDM_TOOL_TEXT);
    Sleep(300);
    program.Move(kTextX, kTextY);
    program.Press(kTextX, kTextY);
    program.Release(kTextX, kTextY);
    HWND edit = nullptr;
    for (int tries = 0; tries < 60 && !edit; ++tries) {
        edit = FindWindowExA(program.circuit, nullptr, "Edit", nullptr);
        if (!edit) Sleep(50);
    }
    ASSERT_NE(nullptr, edit) << "the text editor opened";
    // Posted straight to the edit control, so the typing does not depend on which window has the
    // focus.
    for (char c : std::string("Hello")) PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    Sleep(300);
    EXPECT_TRUE(program.Photograph("3_typing"));
    Command(program, IDM_TOOL_ARROW);
    Sleep(400);
    EXPECT_FALSE(IsWindow(edit)) << "the Arrow tool committed the text";

    // Everything in a rubber band, copied and pasted lower right.
    program.Move(100, 60);
    Sleep(200);
    program.Press(100, 60);
    // The press must be held long enough to count as the start of a band and not as a click.
    Sleep(900);
    program.Move(440, 310, MK_LBUTTON);
    Sleep(300);
    program.Release(440, 310);
    Sleep(400);
    EXPECT_TRUE(program.Photograph("4_selected"));
    CtrlKey(program, 'C');
    Sleep(400);
    CtrlKey(program, 'V');
    Sleep(500);
    // The paste is put down by the click below; the pointer is moved in two steps first, as for a
    // gate.
    program.Move(kPasteX + 5, kPasteY + 5);
    Sleep(300);
    program.Move(kPasteX, kPasteY);
    Sleep(300);
    program.Press(kPasteX, kPasteY);
    program.Release(kPasteX, kPasteY);
    Sleep(600);
    EXPECT_TRUE(program.Photograph("5_pasted"));

    Command(program, IDM_SAVE);
    Sleep(800);
    EXPECT_EQ(nullptr, FindDialog(program.ProcessId())) << "a named circuit saves without a dialog";
    // Two gates and one text were copied once, which makes 2 + 2 = 4 gates and 1 + 1 = 2 texts.
    EXPECT_EQ(4, CountLines(path, "9 2-In NAND"));
    EXPECT_EQ(2, CountLines(path, "5 Hello"));
    EXPECT_EQ(0u, program.Stop());
    // Read after Stop, because the question would come up only while the program closes.
    EXPECT_FALSE(program.asked) << "the saved circuit closes without a question";
}

}  // namespace
