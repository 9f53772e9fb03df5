#include "tests/support/program_windows_win.h"

namespace {

HWND VisibleWindowOf(const char* className, DWORD processId)
{
    HWND found = nullptr;
    while ((found = FindWindowExA(nullptr, found, className, nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        if (owner == processId && IsWindowVisible(found)) return found;
    }
    return nullptr;
}

}  // namespace

HWND WaitForWindow(const char* className, DWORD processId)
{
    for (int tries = 0; tries < 400; ++tries) {
        if (HWND found = VisibleWindowOf(className, processId)) return found;
        Sleep(50);
    }
    return nullptr;
}

HWND FindDialog(DWORD processId) { return VisibleWindowOf("#32770", processId); }

COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}
