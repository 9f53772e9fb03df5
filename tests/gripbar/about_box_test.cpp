/*
 * Opens the real About box once for each way of closing it and checks its place, texts, icon,
 * bevel and return value. AboutGripBar does not return until the box closes, so a timer started
 * beforehand does the work from inside the box's message loop: it finds the dialog, records what
 * it shows and posts the closing input. The callback takes no user data, so the request and the
 * findings both travel through Seen, which must be reset before the timer starts. The checks run
 * on that record afterwards, when the window no longer exists.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "gripbar/gripbar.h"
#include "gripbar/gripbar_resources.h"

namespace {

// How the test closes the box once it has looked at it.
enum class CloseBy { kOkButton, kEnterKey, kEscape };

// What the timer saw of the box while AboutGripBar waited in its loop.
struct Observed {
    CloseBy closeBy = CloseBy::kOkButton;
    HWND dialog = nullptr;
    RECT rect = {};
    std::string product;
    std::string details;
    bool hasIcon = false;
    COLORREF topLeft = 0;
    COLORREF bottomRight = 0;
    int ticks = 0;
};

Observed Seen;

BOOL CALLBACK FindAboutBox(HWND window, LPARAM)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    // #32770 is the system's class for dialog boxes. One that is not visible yet is passed over
    // and found on a later tick; returning FALSE ends the enumeration at the first match.
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        Seen.dialog = window;
        return FALSE;
    }
    return TRUE;
}

std::string ControlText(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

COLORREF ClientPixel(HWND dialog, int x, int y)
{
    HDC dc = GetDC(dialog);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(dialog, dc);
    return colour;
}

void LookAtTheBox(HWND dialog)
{
    GetWindowRect(dialog, &Seen.rect);
    Seen.product = ControlText(dialog, IDC_ABOUT_PRODUCT);
    Seen.details = ControlText(dialog, IDC_ABOUT_DETAILS);
    // 0xFFFF is -1 in 16 bits, the usual id of static controls that nobody addresses. GetDlgItem
    // returns the first child with that id, so the icon has to come before other such controls.
    HWND icon = GetDlgItem(dialog, 0xFFFF);
    Seen.hasIcon = icon != nullptr && SendMessageA(icon, STM_GETICON, 0, 0) != 0;
    // Paints what is still pending, so that the corner pixels read below are already drawn.
    UpdateWindow(dialog);
    RECT client;
    GetClientRect(dialog, &client);
    Seen.topLeft = ClientPixel(dialog, 0, 0);
    Seen.bottomRight = ClientPixel(dialog, client.right - 1, client.bottom - 1);
}

void CloseTheBox(HWND dialog)
{
    // The input is posted, not sent, so this callback returns before the box closes. The keys also
    // have to pass through the modal loop, which turns Enter and Escape into dialog commands; sent
    // straight to the button they would bypass it.
    switch (Seen.closeBy) {
    case CloseBy::kOkButton:
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
    case CloseBy::kEnterKey:
        PostMessageA(GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_RETURN, 0);
        break;
    case CloseBy::kEscape:
        PostMessageA(GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
        break;
    }
}

// Runs inside the box's modal loop.
void CALLBACK WatchForTheBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    ++Seen.ticks;
    if (Seen.dialog == nullptr)
        EnumThreadWindows(GetCurrentThreadId(), FindAboutBox, 0);
    if (Seen.dialog == nullptr)
        return;
    // Stops further ticks, so the box is examined and told to close only once.
    KillTimer(nullptr, timer);
    LookAtTheBox(Seen.dialog);
    CloseTheBox(Seen.dialog);
}

class AboutBoxTest : public ::testing::TestWithParam<CloseBy> {};

TEST_P(AboutBoxTest, ShowsCentredAndClosesWithZero)
{
    // An owner far from the middle: the box still opens centred.
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 20, 600, 200, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    Seen = Observed{};
    Seen.closeBy = GetParam();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, WatchForTheBox);
    ASSERT_NE(timer, 0u);

    EXPECT_EQ(AboutGripBar(owner, 0, "V5.04 32-bit"), 0);

    // Matters when AboutGripBar returned without the callback finding a box: the timer would
    // otherwise keep firing into later tests.
    KillTimer(nullptr, timer);
    ASSERT_NE(Seen.dialog, nullptr) << "the About box never appeared";
    EXPECT_FALSE(IsWindow(Seen.dialog));
    const int width = Seen.rect.right - Seen.rect.left;
    const int height = Seen.rect.bottom - Seen.rect.top;
    // On a screen 1920 wide, a box 400 wide must start at 760, wherever the owner is.
    EXPECT_EQ(Seen.rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(Seen.rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    EXPECT_NE(Seen.product.find("FerrousQuill"), std::string::npos);
    EXPECT_FALSE(Seen.details.empty());
    EXPECT_TRUE(Seen.hasIcon);
    // The raised bevel: light from the top left.
    EXPECT_EQ(Seen.topLeft, RGB(255, 255, 255));
    EXPECT_EQ(Seen.bottomRight, GetSysColor(COLOR_BTNSHADOW));
    DestroyWindow(owner);
}

// These become the last part of the test names, where googletest accepts only unique names of
// letters, digits and underscores.
std::string WayOutName(const ::testing::TestParamInfo<CloseBy>& info)
{
    switch (info.param) {
    case CloseBy::kOkButton:
        return "OkButton";
    case CloseBy::kEnterKey:
        return "EnterKey";
    case CloseBy::kEscape:
        return "Escape";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, AboutBoxTest,
                         ::testing::Values(CloseBy::kOkButton, CloseBy::kEnterKey, CloseBy::kEscape), WayOutName);

}  // namespace
