// FERQUILL.EXE browsing its library as a user does: x opens the device
// selection on an empty circuit, keys typed into its lists reach Digital,
// Gates, 2-In NAND (with its value and hot key), and Select and a click
// place the gate; a second x opens where the first left and places
// another. The display is photographed into the build tree
// (library_<step>.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "resources/resource_ids.h"
#include "tests/support/program_windows_win.h"

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;
const char kPictures[] = FQ_TEST_PICTURE_DIR;
const char kEmptyCircuit[] = FQ_TEST_EMPTY_CIRCUIT;

constexpr int kFirstX = 200, kSecondX = 320, kGateY = 150;

HWND WaitForDialog(DWORD process, const char* caption)
{
    for (int tries = 0; tries < 200; ++tries) {
        HWND dialog = FindDialog(process);
        char text[64] = {};
        if (dialog) GetWindowTextA(dialog, text, sizeof text);
        if (dialog && std::string(text) == caption) return dialog;
        Sleep(50);
    }
    return nullptr;
}

bool WaitGone(HWND window)
{
    for (int tries = 0; tries < 200 && IsWindow(window) && IsWindowVisible(window); ++tries) Sleep(50);
    return !IsWindow(window) || !IsWindowVisible(window);
}

// A control's text, asked of the control itself (an edit field keeps its
// text out of the window's caption).
std::string Text(HWND dialog, int id)
{
    wchar_t wide[64] = {};
    SendMessageW(GetDlgItem(dialog, id), WM_GETTEXT, sizeof wide / sizeof wide[0], reinterpret_cast<LPARAM>(wide));
    char text[64] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// The texts of a box's controls, to say what a box that should not be
// there says.
std::string BoxTexts(HWND box)
{
    std::string texts;
    for (HWND c = box ? GetWindow(box, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
        char text[256] = {};
        GetWindowTextA(c, text, sizeof text);
        texts += std::string(texts.empty() ? "" : " | ") + text;
    }
    return texts;
}

std::string Selected(HWND dialog, int id)
{
    HWND list = GetDlgItem(dialog, id);
    const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // Across processes Wine hands the item back in UTF-16 whatever was asked.
    wchar_t wide[64] = {};
    if (at != LB_ERR && SendMessageW(list, LB_GETTEXTLEN, at, 0) < LRESULT(sizeof wide / sizeof wide[0]))
        SendMessageW(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(wide));
    char text[64] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// A key typed into a list: it selects the next item beginning with it.
void Type(HWND dialog, int id, char key)
{
    PostMessageA(GetDlgItem(dialog, id), WM_CHAR, static_cast<WPARAM>(key), 1);
    Sleep(300);
}

class Session {
public:
    explicit Session(const std::string& circuit) : started_(kDist, "FERQUILL.EXE", "\"" + circuit + "\"") {}
    bool Start()
    {
        frame = started_.WaitForFrame();
        circuit = WaitForCircuitWindow(frame);
        Sleep(800);  // the start-up paints before the input begins
        return circuit != nullptr;
    }
    DWORD Stop() { return started_.Close(); }
    DWORD Process() const { return started_.ProcessId(); }
    void Click(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(circuit, &p);
        SetCursorPos(p.x - 9, p.y - 5);
        PostMessageA(circuit, WM_MOUSEMOVE, 0, MAKELPARAM(x - 9, y - 5));
        Sleep(300);
        SetCursorPos(p.x, p.y);
        PostMessageA(circuit, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Sleep(300);
        PostMessageA(circuit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(circuit, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Sleep(500);
    }
    COLORREF Pixel(int x, int y) const { return ScreenPixel(circuit, x, y); }
    bool Photograph(const char* step) const
    {
        return RequestPhotograph(std::string(kPictures) + "/library_" + step + ".request");
    }
    HWND frame = nullptr, circuit = nullptr;

private:
    StartedProgram started_;
};

TEST(LibrarySession, BrowseToTwoNandGatesThatShareAPackage)
{
    const std::string circuit = std::string(kPictures) + "/library_session.CKT";
    ASSERT_TRUE(CopyFileA(kEmptyCircuit, circuit.c_str(), FALSE));
    std::string windowsPath = circuit;
    for (char& c : windowsPath)
        if (c == '/') c = '\\';
    Session program(windowsPath);
    ASSERT_TRUE(program.Start());
    // A point of the vertical line of a gate's inputs, 20 left of its origin.
    const COLORREF background = program.Pixel(kFirstX - 20, kGateY - 8);

    PostMessageA(program.frame, WM_CHAR, 'x', 1);
    HWND dialog = WaitForDialog(program.Process(), "Device Selection");
    ASSERT_NE(nullptr, dialog);
    Sleep(300);
    Type(dialog, IDC_DEVSEL_MAJOR, 'D');
    EXPECT_EQ("Digital", Selected(dialog, IDC_DEVSEL_MAJOR));
    Type(dialog, IDC_DEVSEL_MINOR, 'G');
    EXPECT_EQ("Gates", Selected(dialog, IDC_DEVSEL_MINOR));
    // The list opens on its first item, 2-In AND; a key goes to the next
    // item it begins.
    EXPECT_EQ("2-In AND", Selected(dialog, IDC_DEVSEL_DEVICE));
    Type(dialog, IDC_DEVSEL_DEVICE, '2');
    ASSERT_EQ("2-In NAND", Selected(dialog, IDC_DEVSEL_DEVICE));
    EXPECT_EQ("74LS00", Text(dialog, IDC_DEVSEL_VALUE));
    EXPECT_EQ("5", Text(dialog, IDC_DEVSEL_HOTKEY));
    // The gate carries a code-model template, so it takes part in the
    // analog run too.
    EXPECT_EQ("Analog/Digital Device", Text(dialog, IDC_DEVSEL_CATEGORY));
    EXPECT_TRUE(program.Photograph("1_selection"));
    // Change opens the hot-key rows; Cancel keeps the key.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DEVSEL_CHANGE, BN_CLICKED), 0);
    HWND keys = WaitForDialog(program.Process(), "Device Hot Key Assignments");
    ASSERT_NE(nullptr, keys);
    Sleep(300);
    EXPECT_EQ(61, SendMessageA(GetDlgItem(keys, IDC_CHOOSEHOTKEY_LIST), LB_GETCOUNT, 0, 0));
    // The device carries its package, which key 5's line does not: no row
    // holds exactly this device.
    EXPECT_EQ("", Selected(keys, IDC_CHOOSEHOTKEY_LIST));
    EXPECT_EQ("2-In NAND 74LS00 pkg:DIP14 1,2,3,4,5,6,9,10,8,12,13,11", Text(keys, IDC_CHOOSEHOTKEY_DEVICE));
    PostMessageA(keys, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(WaitGone(keys));
    dialog = WaitForDialog(program.Process(), "Device Selection");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("5", Text(dialog, IDC_DEVSEL_HOTKEY));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitGone(dialog));
    Sleep(300);
    program.Click(kFirstX, kGateY);

    // The dialog opens again where it was left.
    PostMessageA(program.frame, WM_CHAR, 'x', 1);
    dialog = WaitForDialog(program.Process(), "Device Selection");
    ASSERT_NE(nullptr, dialog);
    Sleep(300);
    EXPECT_EQ("2-In NAND", Selected(dialog, IDC_DEVSEL_DEVICE));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitGone(dialog));
    Sleep(1000);
    program.Click(kSecondX, kGateY);

    Sleep(500);
    EXPECT_NE(background, program.Pixel(kFirstX - 20, kGateY - 8)) << "the first gate is drawn";
    EXPECT_NE(background, program.Pixel(kSecondX - 20, kGateY - 8)) << "the second gate is drawn";
    EXPECT_TRUE(program.Photograph("2_placed"));
    HWND box = FindDialog(program.Process());
    EXPECT_EQ(nullptr, box) << BoxTexts(box);
    EXPECT_EQ(0u, program.Stop());
}

}  // namespace
