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

bool CloseAnsweringNo(HWND frame, DWORD processId)
{
    PostMessageA(frame, WM_CLOSE, 0, 0);
    for (int tries = 0; tries < 60; ++tries) {
        if (HWND box = FindDialog(processId)) {
            PostMessageA(box, WM_COMMAND, IDNO, 0);
            return true;
        }
        if (!IsWindow(frame)) return false;
        Sleep(50);
    }
    return false;
}
