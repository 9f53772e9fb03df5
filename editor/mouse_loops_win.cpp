/*
 * Runs short modal message loops that pull input straight from the thread's queue while a drag or
 * placement is under way. Each loop creates a ModalMessages object on its stack, draws messages
 * from it until a move, click or key settles the outcome, and drops the others undispatched.
 * Messages that must outlive the loop are kept in that object and go back to the queue when it is
 * destroyed on return. Positions are tracked in screen coordinates and converted once at the end.
 */
#include "editor/mouse_loops_win.h"

#include "editor/palette_pens_win.h"
#include "resources/resource_ids.h"

namespace {

constexpr DWORD kButtonUpWait = 2000;
constexpr DWORD kIdleWait = 5;
constexpr UINT kDoubleClickCap = 500;
constexpr int kCappedHalfWait = 300;
constexpr uint32_t kAngleMask = 0x1ff;
constexpr uint32_t kMirrorBit = 0x200;
constexpr int kQuarterTurn = 90;
constexpr int kLastAngle = 270;

// Sleeps until a message arrives or a moment has passed.
void IdleBriefly() { MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleWait, QS_ALLINPUT); }

// Falls back to plain client coordinates when no zoom DC can be had.
POINT ScreenToWindowLogical(HWND window, POINT screen)
{
    ScreenToClient(window, &screen);
    HDC dc = nullptr;
    if (GetZoomDC(window, &dc)) {
        DPtoLP(dc, &screen, 1);
        ReleaseDC(window, dc);
    }
    return screen;
}

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

bool MustSurviveLoop(const MSG& msg)
{
    if (msg.message == WM_QUIT) return true;
    if (msg.message != WM_COMMAND) return false;
    const int id = LOWORD(msg.wParam);
    return (id >= IDM_SIM_NO_RESULTS && id <= IDM_SIM_RESULTS) || id == IDM_CONVERT_FAILED || id == IDM_CONVERT_DONE;
}

ModalMessages::ModalMessages() = default;

ModalMessages::~ModalMessages()
{
    // Reposting keeps the order of arrival. WM_QUIT has to go through PostQuitMessage with its
    // exit code, and a message without a window goes back to the thread.
    for (int i = 0; i < count_; ++i) {
        const MSG& m = held_[i];
        if (m.message == WM_QUIT) PostQuitMessage(static_cast<int>(m.wParam));
        else if (m.hwnd) PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
        else PostThreadMessageA(GetCurrentThreadId(), m.message, m.wParam, m.lParam);
    }
}

bool ModalMessages::Take(MSG* msg, UINT first, UINT last)
{
    // WM_QUIT and posted commands are looked at before the filter applies,
    // so a filtered wait cannot miss them.
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE | PM_NOYIELD) ||
           PeekMessageA(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE | PM_NOYIELD)) {
        if (m.message == WM_COMMAND) {
            // The peek left the command in the queue, so an ordinary one stays there for the
            // filtered read below and ends this early look.
            if (!MustSurviveLoop(m)) break;
            PeekMessageA(&m, m.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE | PM_NOYIELD);
        }
        if (count_ < kHeldMax) held_[count_++] = m;
    }
    for (;;) {
        if (!PeekMessageA(msg, nullptr, first, last, PM_REMOVE | PM_NOYIELD)) return false;
        // An unfiltered read can still meet a completion that was queued behind an ordinary
        // command, so the test is repeated here.
        if (!MustSurviveLoop(*msg)) return true;
        if (count_ < kHeldMax) held_[count_++] = *msg;
    }
}

void WaitButtonUp()
{
    ModalMessages messages;
    MSG msg;
    if (messages.Take(&msg, WM_LBUTTONUP, WM_LBUTTONUP)) return;
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps past zero.
    while (GetTickCount() - start < kButtonUpWait) {
        if (messages.Take(&msg, WM_LBUTTONUP, WM_LBUTTONUP)) return;
        IdleBriefly();
    }
}

void DragMouseLoop(HWND window, int* down, int* x, int* y, bool logical)
{
    ModalMessages messages;
    *down = 1;
    POINT start;
    GetCursorPos(&start);
    POINT at = start;
    SetCapture(window);
    MSG msg;
    // A move message that reports the starting point does not end the wait; only a different point
    // or a release does.
    while (*down == 1 && SamePoint(at, start)) {
        if (!messages.Take(&msg)) {
            IdleBriefly();
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            at = msg.pt;
            *down = (msg.wParam & MK_LBUTTON) ? 1 : 0;
        } else if (msg.message == WM_LBUTTONUP) {
            at = msg.pt;
            *down = 0;
        }
    }
    ReleaseCapture();
    if (logical) {
        at = ScreenToWindowLogical(window, at);
    } else {
        ScreenToClient(window, &at);
    }
    *x = at.x, *y = at.y;
}

// Keeps the mirror bit while the angle steps: 0x200 with 270 gives 360, which is above 270, so the
// result is 0x200 with angle 0.
uint32_t TurnedOrientation(uint32_t orientation)
{
    uint32_t angle = (orientation & kAngleMask) + kQuarterTurn;
    if (angle > kLastAngle) angle = 0;
    return (orientation & kMirrorBit) | angle;
}

uint32_t MirroredOrientation(uint32_t orientation)
{
    if (orientation & kMirrorBit) return orientation & kAngleMask;
    return orientation | kMirrorBit;
}

void PlacementMouseLoop(HWND window, int* result, int* x, int* y, uint32_t* orientation)
{
    ModalMessages messages;
    *result = 0;
    POINT start;
    GetCursorPos(&start);
    POINT at = start;
    bool turned = false;
    SetCapture(window);
    MSG msg;
    for (;;) {
        if (!messages.Take(&msg)) {
            IdleBriefly();
            continue;
        }
        switch (msg.message) {
        case WM_LBUTTONDOWN: {
            const UINT doubleClick = GetDoubleClickTime();
            // Waits half the double-click time for a second press, at most 300 ms: a setting of
            // 500 gives 250, one of 900 gives 300.
            DelayMs(doubleClick > kDoubleClickCap ? kCappedHalfWait : static_cast<int>(doubleClick / 2));
            MSG second;
            *result = messages.Take(&second, WM_LBUTTONDOWN, WM_LBUTTONDOWN) ? 2 : 1;
            // The point is that of the first press, even if the mouse moved before the second.
            at = msg.pt;
            break;
        }
        case WM_MOUSEMOVE:
            at = msg.pt;
            if (msg.wParam & MK_LBUTTON) *result = 1;
            break;
        case WM_LBUTTONDBLCLK:
            *result = 2;
            break;
        case WM_KEYDOWN:
        case WM_RBUTTONUP:
            if (msg.wParam == VK_SHIFT) break;
            // Without an orientation word, R, M and the right button fall through to the last
            // branch and end the wait with result 3.
            if (orientation && (msg.message == WM_RBUTTONUP || msg.wParam == 'R')) {
                *orientation = TurnedOrientation(*orientation);
                turned = true;
            } else if (orientation && msg.wParam == 'M') {
                *orientation = MirroredOrientation(*orientation);
                turned = true;
            } else {
                at = msg.pt;
                *result = 3;
            }
            break;
        default:
            break;
        }
        if (turned) {
            at = start;
            *result = 0;
            break;
        }
        // Messages that leave the result at 0 and the mouse at its start keep the loop waiting.
        if (*result != 0 || !SamePoint(msg.pt, start)) break;
    }
    ReleaseCapture();
    at = ScreenToWindowLogical(window, at);
    *x = at.x, *y = at.y;
}
