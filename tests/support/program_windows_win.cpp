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

HWND WaitForWindow(const char* className, DWORD processId, DWORD waitMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND found = VisibleWindowOf(className, processId)) return found;
        if (GetTickCount() - start >= waitMs) return nullptr;
        Sleep(50);
    }
}

HWND FindDialog(DWORD processId) { return VisibleWindowOf("#32770", processId); }

StartedProgram::StartedProgram(const std::string& folder, const char* program, const std::string& arguments,
                               const char* frameClass)
    : frameClass_(frameClass)
{
    const std::string exe = folder + "/" + program;
    std::string line = "\"" + exe + "\" " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    processId_ = pi.dwProcessId;
}

StartedProgram::~StartedProgram()
{
    Close();
    if (process_) CloseHandle(process_);
}

HWND StartedProgram::WaitForFrame(DWORD waitMs)
{
    if (!process_) return nullptr;
    return WaitForWindow(frameClass_, processId_, waitMs);
}

DWORD StartedProgram::Close(DWORD waitMs)
{
    if (closed_ || !process_) return exitCode_;
    closed_ = true;
    if (HWND frame = VisibleWindowOf(frameClass_, processId_)) PostMessageA(frame, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_, waitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_, kKilled);
        WaitForSingleObject(process_, 5000);
    }
    if (!GetExitCodeProcess(process_, &exitCode_)) exitCode_ = kKilled;
    return exitCode_;
}

COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}
