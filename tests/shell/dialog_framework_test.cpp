// The dialog framework under Wine: launchers, the default handler with its
// help, and the help-mode filter every window runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/path_helpers.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_routing.h"
#include "shell/command_routing_win.h"
#include "shell/dialog_framework_win.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "shell/ui_utilities.h"
#include "shell/ui_utilities_win.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Drives the dialog launcher, the default dialog handler and the help filter with real windows,
// while message boxes and help calls are only recorded. The recorders and the scripted keyboard
// are plain callbacks without a context argument, so they share the globals here, and SetUp
// empties them before each test. The modal dialog test has to steer itself from inside its own
// procedure, through posted messages, and leaves what it saw in Log for the test to compare. The
// remaining tests call the filter directly and look at its return value, the result it stores and
// the messages it posts.
std::vector<int> HelpTopics;
std::vector<unsigned> HelpCommands;

int RecordingHelp(UiHandle, const char*, unsigned command, uintptr_t data)
{
    // Both lists grow together, so the same index in each describes one help call.
    HelpCommands.push_back(command);
    HelpTopics.push_back(static_cast<int>(data));
    return 1;
}

// Keys the help rules see as held down.
std::vector<int> KeysDown;
SHORT ScriptedKeys(int key)
{
    for (int down : KeysDown)
        if (down == key) return static_cast<SHORT>(0x8000);
    return 0;
}

class DialogFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        Ui.ShowHelp = RecordingHelp;
        HelpTopics.clear();
        HelpCommands.clear();
        KeysDown.clear();
        // Help rules read the keyboard through this pointer, which lets a test hold keys down
        // without real input.
        HelpKeyState = ScriptedKeys;
        HelpModeActive = 0;
        HoverHelpTopic = 0;
        ProgramInstance = GetModuleHandleA(nullptr);
        // Windows gives the same number for the same registered name, so the handlers and the
        // tests agree on these messages.
        ZORHelpMessage = RegisterWindowMessageA("ZORHelpMessage");
        ZORToolbarMessage = RegisterWindowMessageA("ZORToolbarMessage");
        const std::string folder = MakeScratchDir();
        WriteBytes(ScratchPath(folder, "ferquill.hlp"), "help");
        CopyString(ProgramFolder, ScratchPath(folder, "").c_str());
        ResetHelpNotice();
    }
    void TearDown() override
    {
        // The real keyboard is put back for whatever runs next in this process. The lambda adapts
        // GetKeyState's calling convention to the plain function pointer.
        HelpKeyState = [](int key) { return GetKeyState(key); };
        HelpModeActive = 0;
        ProgramFolder[0] = '\0';
    }
    ScriptedSeam* seam = nullptr;
};

// Serves only as a valid argument: without a template no window is created, so nothing calls it.
INT_PTR CALLBACK NeverRunProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

TEST_F(DialogFrameworkTest, TemplateThatCannotBeMadeSaysSoAndGivesMinusOne)
{
    // Without an override the message names the dialog's own template. With one, the override is
    // both what is looked up and what is shown.
    struct Case {
        DialogId dialog;
        const char* override;
        const char* shown;
    } cases[] = {
        {kDlgGridSetup, nullptr, "GRIDSETUP"},
        {kDlgRevertBox, "NOSUCHBOX", "NOSUCHBOX"},
    };
    for (const Case& c : cases) {
        // Each case expects exactly one box, so the calls of the case before must go.
        seam->calls.clear();
        EXPECT_EQ(RunDialog(nullptr, c.dialog, c.override, NeverRunProc), -1);
        const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, std::string("Cannot create dialog box  ") + c.shown);
        EXPECT_EQ(boxes[0].title, "FerrousQuill");
        EXPECT_EQ(boxes[0].style, static_cast<unsigned>(MB_ICONHAND));
    }
    // The depth has to return to zero on the failing path as well, or the program would go on
    // believing that a modal dialog is open.
    EXPECT_EQ(ModalDialogDepth, 0);
}

// What the procedure of the real dialog saw.
struct DialogLog {
    bool initSeen = false;
    int depthInside = 0;
    int dockSide = 0;
    std::string path;
    HWND window = nullptr;
    double eng = 0;
    // Zero is a valid length here, so -1 marks a step that never ran.
    int charLength = -1, digitLength = -1, trimmedLength = -1;
    std::string trimmed;
};
DialogLog Log;
// Numbers from WM_APP upward are left to applications, so this cannot collide with a system
// message.
constexpr UINT kStepMessage = WM_APP + 1;

// WM_INITDIALOG prepares the dialog and queues the step message, which then exercises the helpers
// once the dialog is running. Messages not handled here, help requests among them, go to
// DialogDefault, whose answers are part of what is checked.
INT_PTR CALLBACK RevertTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        Log.initSeen = true;
        Log.window = window;
        Log.depthInside = ModalDialogDepth;
        CentreDialog(window);
        char shortPath[64];
        // The limit of 20 is met exactly: "C:\...\week3\amp.ckt" has 20 characters, while keeping
        // "labs" as well would take 25.
        ShortenPath(shortPath, sizeof shortPath, "C:\\circuits\\labs\\week3\\amp.ckt", 20);
        SetDlgItemTextA(window, 10052, shortPath);
        // F1 arrives as the help request the help keys post.
        PostMessageA(window, ZORHelpMessage, 0, 0);
        // Posted messages arrive in order, so the help request above is answered before the step
        // begins.
        PostMessageA(window, kStepMessage, 0, 0);
        // A broken step must fail the test, not hang it.
        SetTimer(window, 1, 20000, nullptr);
        return TRUE;
    }
    case kStepMessage: {
        HELPINFO info{};
        info.cbSize = sizeof info;
        SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        // The default handler answers through the pointer in lParam, so dockSide changes from 0
        // only if the message reached it.
        SendMessageA(window, ZORToolbarMessage, 0, reinterpret_cast<LPARAM>(&Log.dockSide));
        // A menu accelerator while the modal dialog runs does nothing.
        SendMessageA(window, WM_COMMAND, IDM_FIND_AND_SELECT, 0);
        char text[64] = "";
        GetDlgItemTextA(window, 10052, text, sizeof text);
        Log.path = text;
        // The field helpers on the same control.
        SetDlgItemTextA(window, 10052, "  4.7k ");
        // Blanks around the number are ignored and the suffix k multiplies by 1000, giving 4700.
        Log.eng = GetDlgItemEng(window, 10052);
        char one[8];
        SetDlgItemTextA(window, 10052, " 7 ");
        Log.digitLength = GetDlgItemChar(window, 10052, one);
        SetDlgItemTextA(window, 10052, "-x");
        Log.charLength = GetDlgItemChar(window, 10052, one);
        SetDlgItemTextA(window, 10052, "   padded name   ");
        // Seven bytes hold six characters and the terminator. The six read are three blanks and
        // "pad", so trimming leaves three: leading blanks use up room in the buffer.
        char name[7];
        Log.trimmedLength = GetDlgItemTrimmed(window, 10052, name, sizeof name);
        Log.trimmed = name;
        // The button's handle is passed because the WM_COMMAND branch below accepts IDOK only with
        // a nonzero lParam.
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
        return TRUE;
    }
    case WM_TIMER:
        // 99 differs from the expected 7, so a timeout shows up as a failed comparison.
        EndDialog(window, 99);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && lParam != 0) {
            EndDialog(window, 7);
            return TRUE;
        }
        break;
    }
    return DialogDefault(kDlgRevertBox, window, message, wParam, lParam);
}

TEST_F(DialogFrameworkTest, RealDialogOpensAnswersHelpAndClosesWithItsResult)
{
    // Log is global and would otherwise keep the values of an earlier run.
    Log = DialogLog();
    EXPECT_EQ(RunDialog(nullptr, kDlgRevertBox, nullptr, RevertTestProc), 7);
    EXPECT_TRUE(Log.initSeen);
    EXPECT_EQ(Log.depthInside, 1);
    EXPECT_EQ(Log.dockSide, 6);
    EXPECT_EQ(Log.path, "C:\\...\\week3\\amp.ckt");
    EXPECT_NEAR(Log.eng, 4700.0, 0.01);
    EXPECT_EQ(Log.digitLength, 1);
    EXPECT_EQ(Log.charLength, 0);
    EXPECT_EQ(Log.trimmedLength, 3);  // six characters read, then trimmed
    EXPECT_EQ(Log.trimmed, "pad");
    // Both help requests opened the dialog's own topic, nothing else.
    EXPECT_EQ(HelpTopics, (std::vector<int>{92, 92}));
    EXPECT_EQ(HelpCommands, (std::vector<unsigned>{kHelpContext, kHelpContext}));
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    EXPECT_EQ(ModalDialogDepth, 0);
    EXPECT_EQ(FindDialogByTemplate("revertbox"), kDlgRevertBox);
    EXPECT_STREQ(GetDialogSpec(kDlgRevertBox).caption, "Revert");
}

HWND MakeWindow()
{
    // STATIC is a system class, so nothing needs registering. The window is never shown, and the
    // caller destroys it.
    return CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

bool TakePosted(HWND window, UINT message, WPARAM* wParam = nullptr)
{
    MSG msg;
    // The message is removed as it is found, so a later check cannot count it again. Nothing
    // waiting gives false at once instead of blocking.
    if (!PeekMessageA(&msg, window, message, message, PM_REMOVE)) return false;
    if (wParam) *wParam = msg.wParam;
    return true;
}

TEST_F(DialogFrameworkTest, HelpModeAnswersACommandWithItsTopicInsteadOfRunningIt)
{
    HWND window = MakeWindow();
    struct Case {
        const char* name;
        // In WM_COMMAND the high word is 0 for a menu and 1 for an accelerator, while a control is
        // recognised by its nonzero lParam.
        WPARAM wParam;
        LPARAM lParam;
        bool escape;
        std::vector<int> topics;
        bool posted;
    } cases[] = {
        {"Edit > Cut from the menu", MAKEWPARAM(4017, 0), 0, false, {116}, false},
        {"Cut by its accelerator", MAKEWPARAM(4017, 1), 0, false, {116}, false},
        {"New has no topic", MAKEWPARAM(4000, 0), 0, false, {}, true},
        {"a control's command", MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(window), false, {}, true},
        {"Esc held cancels the request", MAKEWPARAM(4017, 0), 0, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpTopics.clear();
        KeysDown.clear();
        if (c.escape) KeysDown.push_back(VK_ESCAPE);
        // Every command ends help mode, even one without a topic, so it is switched on again for
        // each case.
        HelpModeActive = 1;
        LRESULT result = 0;
        EXPECT_EQ(DialogFilterImpl(window, WM_COMMAND, c.wParam, c.lParam, 0, &result, 0), 1);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(HelpModeActive, 0);
        EXPECT_EQ(HelpTopics, c.topics);
        // A command without a topic turns into a posted help request, whereas Esc drops the
        // request with neither a topic nor a message.
        EXPECT_EQ(TakePosted(window, ZORHelpMessage), c.posted);
    }
    // Outside help mode commands pass through untouched.
    LRESULT result = 0;
    EXPECT_EQ(DialogFilterImpl(window, WM_COMMAND, IDM_CUT, 0, 0, &result, 0), 0);
    DestroyWindow(window);
}

TEST_F(DialogFrameworkTest, DialogCommandsOpenNothingWhileHelpModeCatchesThem)
{
    HWND window = MakeWindow();
    HelpModeActive = 1;
    // This call also ends help mode, and the two calls further down depend on that, since nothing
    // between them resets it.
    EXPECT_EQ(DoDialogCommand(window, WM_COMMAND, 4094, 0), 1);
    EXPECT_EQ(HelpTopics, std::vector<int>{184});
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    // Not in help mode: a dialog command is taken, anything else is left.
    EXPECT_EQ(DoDialogCommand(window, WM_COMMAND, IDM_SAVE, 0), 0);
    EXPECT_EQ(DoDialogCommand(window, WM_COMMAND, IDM_DRAWING_GRID, 0), 1);
    DestroyWindow(window);
}

TEST_F(DialogFrameworkTest, EveryDialogCommandHasALauncherAndNoOtherDoes)
{
    // The comparison works both ways: an id with a launcher that is not a dialog command fails
    // just like a command without a launcher.
    for (int id = 3900; id <= 4102; ++id) EXPECT_EQ(FindDialogLauncher(id) != nullptr, IsDialogCommand(id)) << id;
}

TEST_F(DialogFrameworkTest, HelpRequestsWithoutATopicGoToTheFrame)
{
    HWND frame = MakeWindow(), window = MakeWindow();
    MainWindow = frame;
    LRESULT result = 0;
    // The fifth argument is the window's own topic. With none, a wParam of 1 passes the request on
    // to the frame and 0 does not.
    EXPECT_EQ(DialogFilterImpl(window, ZORHelpMessage, 1, 0, 0, &result, 0), 0);
    EXPECT_TRUE(TakePosted(frame, ZORHelpMessage));
    EXPECT_EQ(DialogFilterImpl(window, ZORHelpMessage, 0, 0, 0, &result, 0), 0);
    EXPECT_FALSE(TakePosted(frame, ZORHelpMessage));
    EXPECT_EQ(DialogFilterImpl(window, ZORHelpMessage, 0, 0, 156, &result, 0), 1);
    EXPECT_EQ(HelpTopics, std::vector<int>{156});
    // The frame's end closes the help window.
    DialogFilterImpl(frame, WM_DESTROY, 0, 0, 0, &result, 0);
    EXPECT_EQ(HelpCommands.back(), kHelpQuit);
    // Cleared before the frame goes, so no later test posts to a dead handle.
    MainWindow = nullptr;
    DestroyWindow(window);
    DestroyWindow(frame);
}

TEST_F(DialogFrameworkTest, HelpKeysAndTheStatesThatEndHelpMode)
{
    HWND window = MakeWindow();
    // Starting from 7 shows that the filter really writes the 0 expected below.
    LRESULT result = 7;
    // F1 inside an open menu: help mode, and Enter picks the highlighted item.
    KeysDown = {VK_F1};
    // The argument chooses the key: 0 asks for F1 alone, 1 for F1 with Shift.
    EXPECT_TRUE(IsHelpKeyImpl(0));
    EXPECT_FALSE(IsHelpKeyImpl(1));
    EXPECT_EQ(DialogFilterImpl(window, WM_ENTERIDLE, MSGF_MENU, 0, 0, &result, 0), 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(HelpModeActive, 1);

    // The help cursor while help mode lasts.
    EXPECT_EQ(DialogFilterImpl(window, WM_SETCURSOR, 0, 0, 0, &result, 0), 1);
    EXPECT_EQ(result, 1);

    // Esc, an activation and an F1 request each end it.
    KeysDown.clear();
    // No key is scripted as held here, so the key message alone has to end help mode.
    DialogFilterImpl(window, WM_KEYDOWN, VK_ESCAPE, 0, 0, &result, 0);
    EXPECT_EQ(HelpModeActive, 0);
    HelpModeActive = 1;
    // Activation ends help mode but returns 0, so the window still handles the message itself.
    EXPECT_EQ(DialogFilterImpl(window, WM_ACTIVATE, WA_ACTIVE, 0, 0, &result, 0), 0);
    EXPECT_EQ(HelpModeActive, 0);
    HelpModeActive = 1;
    KeysDown = {VK_F1};
    EXPECT_EQ(DialogFilterImpl(window, WM_ENTERIDLE, MSGF_DIALOGBOX, 0, 0, &result, 0), 1);
    EXPECT_EQ(HelpModeActive, 0);

    // Ctrl or Alt with F1 is no help key.
    KeysDown = {VK_F1, VK_CONTROL};
    EXPECT_FALSE(IsHelpKeyImpl(0));
    KeysDown = {VK_F1, VK_SHIFT, VK_MENU};
    EXPECT_FALSE(IsHelpKeyImpl(1));
    KeysDown = {VK_F1, VK_SHIFT};
    EXPECT_TRUE(IsHelpKeyImpl(1));
    DestroyWindow(window);
}

}  // namespace
