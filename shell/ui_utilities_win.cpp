/*
 * Recognises the help keys, turns commands into help requests while help mode is on, and arranges
 * docked child windows around a client area. Help mode is the shared HelpModeActive flag: a help
 * key sets it, and the next command that reaches DialogFilterImpl clears it and opens help instead
 * of running. Windows and dialogs enter that filter through WindowHelpHook and DialogPreProcess.
 * The docking half stores no layout: it asks each child for its side by ZORToolbarMessage, which
 * DialogPreProcess answers.
 */
#include "shell/ui_utilities_win.h"

#include "shell/command_routing_win.h"
#include "shell/shell_handles_win.h"
#include "shell/ui_utilities.h"

namespace {

constexpr int kDockTop = 1, kDockBottom = 2, kDockLeft = 3, kDockRight = 4, kDockClient = 5;

SHORT SystemKeyState(int virtualKey)
{
    return GetKeyState(virtualKey);
}

bool Down(int virtualKey)
{
    // Only the high bit means down; the low bit is the toggle state and is ignored.
    return (HelpKeyState(virtualKey) & 0x8000) != 0;
}

HCURSOR HelpCursor()
{
    return LoadCursorA(ProgramInstance, "HELP");
}

void StartHelpMode(bool withCursor)
{
    HelpModeActive = 1;
    if (withCursor) SetCursor(HelpCursor());
}

void RestoreClassCursor()
{
    HWND active = GetActiveWindow();
    if (!active) return;
    // A class without a cursor leaves the present one in place.
    if (HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(active, GCLP_HCURSOR))) SetCursor(cursor);
}

// A null window would make the message the thread's; without an active
// window there is nobody to ask.
void PostToActiveWindow(UINT message, WPARAM wParam)
{
    if (HWND active = GetActiveWindow()) PostMessageA(active, message, wParam, 0);
}

bool ActiveWindowHasMenu()
{
    HWND active = GetActiveWindow();
    return active && GetMenu(active);
}

// The child writes its side through the pointer while SendMessageA waits, so a local is enough. A
// child that does not know the message leaves 0, which counts as not docked.
int AskDockSide(HWND child)
{
    int side = 0;
    if (ZORToolbarMessage) SendMessageA(child, ZORToolbarMessage, 0, reinterpret_cast<LPARAM>(&side));
    return side;
}

// The idle message of an open menu or a modal dialog: F1 and Shift+F1 turn
// help mode on there, since the keys never reach the program's loop.
int FilterEnterIdle(WPARAM source, LRESULT* result)
{
    *result = 0;
    if (source == MSGF_MENU && UtilIsHelpKey(0)) {
        // The highlighted menu item then arrives as a command in help mode.
        StartHelpMode(false);
        // Return chooses the highlighted item, and its WM_COMMAND then meets help mode in
        // DialogFilterImpl.
        PostToActiveWindow(WM_KEYDOWN, VK_RETURN);
        return 1;
    }
    // Shift+F1 is used up even when the active window has no menu; help mode then just stays as it
    // was.
    if (UtilIsHelpKey(1)) {
        if (ActiveWindowHasMenu()) StartHelpMode(true);
        return 1;
    }
    // In a dialog plain F1 needs no further click: the active window is asked for its help at
    // once.
    if (source != MSGF_MENU && UtilIsHelpKey(0)) {
        HelpModeActive = 0;
        PostToActiveWindow(ZORHelpMessage, 0);
        return 1;
    }
    // Escape leaves help mode here, because the idle message is where a modal dialog's keys are
    // noticed.
    if (HelpModeActive && source == MSGF_DIALOGBOX && Down(VK_ESCAPE)) {
        HelpModeActive = 0;
        RestoreClassCursor();
        return 1;
    }
    return 0;
}

}  // namespace

// Every key test here goes through this pointer, so replacing it replaces the keyboard for all of
// them.
SHORT (*HelpKeyState)(int virtualKey) = SystemKeyState;

// The Shift state must match exactly, and Ctrl or Alt rules the key out: Shift+F1 gives 1 for
// shift 1 but 0 for shift 0.
int IsHelpKeyImpl(int shift)
{
    return Down(VK_F1) && Down(VK_SHIFT) == (shift != 0) && !Down(VK_CONTROL) && !Down(VK_MENU);
}

void HelpKeyFilterImpl(const MSG* message)
{
    // The message only tells that F1 went down; which modifiers are held comes from the key state.
    if (message->message != WM_KEYDOWN || message->wParam != VK_F1) return;
    if (UtilIsHelpKey(1)) {
        if (ActiveWindowHasMenu()) StartHelpMode(true);
    } else if (UtilIsHelpKey(0)) {
        HelpModeActive = 0;
        PostToActiveWindow(ZORHelpMessage, 0);
    }
}

int DialogFilterImpl(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int topic, LRESULT* result,
                     int isDialog)
{
    // Without the first test a message number of 0 would match WM_NULL.
    if (ZORHelpMessage && message == ZORHelpMessage) {
        if (topic) {
            ShowContextHelp(window, kHelpContext, topic);
            *result = 0;
            return 1;
        }
        // A window without a topic passes the request on only when wParam is set. The copy carries
        // 0, so a main window without a topic does not post to itself forever.
        if (wParam && MainWindow) PostMessageA(MainWindow, ZORHelpMessage, 0, 0);
        return 0;
    }
    switch (message) {
    case WM_COMMAND:
        if (!HelpModeActive) return 0;
        // Help mode lasts for one command. The mode ends before help opens, and the 1 returned
        // below keeps the command from being carried out.
        HelpModeActive = 0;
        // With Escape held the command only ends help mode and opens nothing.
        if (!Down(VK_ESCAPE)) {
            // Menu items and accelerators come with lParam 0 and a high word of 0 or 1. Controls
            // send their window handle in lParam, so for them the window's own help is asked for.
            if (lParam == 0 && HIWORD(wParam) <= 1) MenuCommandHelp(window, message, LOWORD(wParam), lParam);
            else PostMessageA(window, ZORHelpMessage, 0, 0);
        }
        RestoreClassCursor();
        *result = 1;
        return 1;
    case WM_ENTERIDLE:
        return FilterEnterIdle(wParam, result);
    case WM_KEYDOWN:
        if (HelpModeActive && wParam == VK_ESCAPE) {
            HelpModeActive = 0;
            RestoreClassCursor();
        }
        return 0;
    case WM_SETCURSOR:
        if (!HelpModeActive) return 0;
        // Windows asks again with mouse movement, so the help cursor has to be set each time or
        // the class cursor would return.
        SetCursor(HelpCursor());
        // A dialog procedure returns its result through DWLP_MSGRESULT; its plain return value
        // only says that the message was handled.
        if (isDialog) SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
        *result = 1;
        return 1;
    case WM_HELP:
        // The system's F1 inside a dialog: the dialog's own topic.
        if (!isDialog || !topic) return 0;
        HelpModeActive = 0;
        ShowContextHelp(window, kHelpContext, topic);
        *result = TRUE;
        return 1;
    case WM_ACTIVATE:
        // Help mode does not survive a change of the active window.
        HelpModeActive = 0;
        return 0;
    case WM_DESTROY:
        // The main window's end tells the help program that it is no longer needed.
        if (window == MainWindow) ShowContextHelp(window, kHelpQuit, 0);
        return 0;
    }
    return 0;
}

int ModelessDialogMessageImpl(MSG*)
{
    // No dialog of the program registers itself as modeless.
    return 0;
}

int DialogPreProcess(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int side, int topic,
                     LRESULT* result)
{
    if (ZORToolbarMessage && message == ZORToolbarMessage) {
        // Answered before the help filter, so a dialog's side is known even while help mode is on.
        if (lParam) *reinterpret_cast<int*>(lParam) = side;
        *result = 1;
        return 1;
    }
    return UtilDialogFilter(dialog, message, wParam, lParam, topic, result, 1);
}

int WindowHelpHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int topic, LRESULT* result)
{
    return UtilDialogFilter(window, message, wParam, lParam, topic, result, 0);
}

// Thickness is taken from the whole window, borders included. A side is expected to hold one bar:
// a second one would replace its measure, not add to it.
void MeasureDockBarsImpl(HWND parent, int* left, int* top, int* right, int* bottom)
{
    *left = *top = *right = *bottom = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        // These are screen coordinates, but only differences are used, so no conversion is needed.
        GetWindowRect(child, &r);
        switch (AskDockSide(child)) {
        case kDockTop: *top = r.bottom - r.top; break;
        case kDockBottom: *bottom = r.bottom - r.top; break;
        case kDockLeft: *left = r.right - r.left; break;
        case kDockRight: *right = r.right - r.left; break;
        }
    }
}

int LayoutDockBarsImpl(HWND parent, UINT, WPARAM sizeType, int width, int height, int span)
{
    // Minimised and other size kinds leave the children where they are.
    if (sizeType != SIZE_RESTORED && sizeType != SIZE_MAXIMIZED) return 1;
    int left, top, right, bottom;
    UtilMeasureDockBars(parent, &left, &top, &right, &bottom);
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int side = AskDockSide(child);
        // With span set, top and bottom bars take the full width and the side bars fit between
        // them; otherwise the side bars take the full height. For 800 by 600 with top 30, bottom
        // 20 and left 50, span puts the left bar at y 30 with height 550; without it, at y 0 with
        // height 600.
        const int barX = span ? 0 : left, barWidth = span ? width : width - left - right;
        const int barY = span ? top : 0, barHeight = span ? height - top - bottom : height;
        switch (side) {
        case kDockTop: MoveWindow(child, barX, 0, barWidth, h, TRUE); break;
        case kDockBottom: MoveWindow(child, barX, height - h, barWidth, h, TRUE); break;
        case kDockLeft: MoveWindow(child, 0, barY, w, barHeight, TRUE); break;
        case kDockRight: MoveWindow(child, width - w, barY, w, barHeight, TRUE); break;
        case kDockClient:
            // The client gets the same rectangle either way, in that example (50, 30) with size
            // 750 by 550. It skips the full repaint below, which the bars need because their
            // length changes.
            MoveWindow(child, left, top, width - left - right, height - top - bottom, TRUE);
            continue;
        default: continue;
        }
        InvalidateRect(child, nullptr, TRUE);
    }
    return 1;
}

// The first client child in window order takes the focus; without one the focus stays.
void FocusClientChildImpl(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (AskDockSide(child) == kDockClient) {
            SetFocus(child);
            return;
        }
    }
}

void FocusDockedChildImpl(HWND parent)
{
    HWND active = GetActiveWindow();
    // While some other window is active, such as a dialog, its focus is left alone.
    if (active != parent && active != MainWindow) return;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int side = AskDockSide(child);
        if (side >= kDockTop && side <= kDockClient) SetFocus(child);
    }
}
