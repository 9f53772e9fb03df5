/*
 * Runs a helper program while a hidden window of this process answers to the frame's class name,
 * and gathers the WM_COMMAND ids that reach it. The window procedure and the run share the id
 * range and the list of ids as file-level state, so runs must follow one another on the thread
 * that made the window. Posted commands are delivered only while the run pumps messages.
 */
#include "tests/support/frame_stand_in_win.h"

#include <gtest/gtest.h>

namespace {

std::vector<WPARAM> Completions;
WORD FirstId, LastId;

LRESULT CALLBACK StandInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) >= FirstId && LOWORD(wParam) <= LastId) {
        Completions.push_back(LOWORD(wParam));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Made once and never shown.
HWND StandIn()
{
    static HWND frame = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = StandInProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZORFERQUILL";
        RegisterClassA(&wc);
        return CreateWindowExA(0, "ZORFERQUILL", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }();
    return frame;
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

std::vector<WPARAM> RunAndCollectCompletions(const std::string& exe, const std::string& arguments, WORD first,
                                             WORD last, DWORD waitMs, DWORD afterMs)
{
    EXPECT_NE(StandIn(), nullptr);
    // The list outlives a run, so the ids of the previous one must go first.
    Completions.clear();
    FirstId = first;
    LastId = last;
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        ADD_FAILURE() << "did not start: " << exe;
        return {};
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    const DWORD start = GetTickCount();
    DWORD firstCompletion = 0;
    // The waitMs limit covers both phases. With waitMs 5000 and afterMs 500, a first command seen
    // at 1200 ms ends the loop just after 1700 ms, but one seen at 4800 ms leaves only 200 ms for
    // a second.
    while (GetTickCount() - start < waitMs) {
        PumpMessages();
        if (!Completions.empty() && firstCompletion == 0) firstCompletion = GetTickCount();
        if (firstCompletion && GetTickCount() - firstCompletion > afterMs) break;
        Sleep(10);
    }
    return Completions;
}

std::string WindowsPath(std::string path)
{
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}
