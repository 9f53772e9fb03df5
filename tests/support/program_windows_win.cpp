/*
 * Starts a program, finds its windows by class and process id, and drives them from outside with
 * messages. A StartedProgram holds the process handle from its constructor to its destructor;
 * Close goes from WM_CLOSE through answering boxes to termination when time runs out. The polling
 * loops are bounded, so a window that does not come gives null or false.
 */
#include "tests/support/program_windows_win.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

HWND VisibleWindowOf(const char* className, DWORD processId)
{
    HWND found = nullptr;
    // Handing the last hit back continues the search behind it, so hidden windows and those of
    // other processes with the same class are stepped over.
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
        // The look comes before the time check, so a waitMs of 0 still gives one look.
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
    // On failure process_ stays null: WaitForFrame then returns null at once and Close reports
    // kNotStarted.
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return;
    CloseHandle(pi.hThread);
    // While this handle is open the system cannot give the process id to another process, and the
    // exit code stays readable after the end.
    process_ = pi.hProcess;
    processId_ = pi.dwProcessId;
}

StartedProgram::~StartedProgram()
{
    // Close waits on the handle, so it must run before the handle is closed; if the test has
    // closed the program already, it returns at once.
    Close();
    if (process_) CloseHandle(process_);
}

HWND StartedProgram::WaitForFrame(DWORD waitMs)
{
    if (!process_) return nullptr;
    return WaitForWindow(frameClass_, processId_, waitMs);
}

bool WaitForExitAnsweringNo(HANDLE process, DWORD processId, DWORD waitMs, bool* asked)
{
    const DWORD start = GetTickCount();
    DWORD waited = WAIT_TIMEOUT;
    while (waited != WAIT_OBJECT_0 && GetTickCount() - start < waitMs) {
        // This wait also paces the loop, and it ends early when the process does. A box is looked
        // for only while the process still runs.
        waited = WaitForSingleObject(process, 50);
        if (HWND box = waited == WAIT_OBJECT_0 ? nullptr : FindDialog(processId)) {
            if (asked) *asked = true;
            PostMessageA(box, WM_COMMAND, IDNO, 0);
            // Gives the answered box time to go, or the next pass could find it and answer it
            // again.
            Sleep(200);
        }
    }
    return waited == WAIT_OBJECT_0;
}

DWORD StartedProgram::Close(DWORD waitMs)
{
    // The first call settles the result; later ones return the stored code whatever their waitMs.
    if (closed_ || !process_) return exitCode_;
    closed_ = true;
    if (HWND frame = VisibleWindowOf(frameClass_, processId_)) PostMessageA(frame, WM_CLOSE, 0, 0);
    if (!WaitForExitAnsweringNo(process_, processId_, waitMs, &asked_)) {
        TerminateProcess(process_, kKilled);
        // Termination completes asynchronously, so the end is awaited before the exit code is
        // read.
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

HWND WaitForCircuitWindow(HWND frame)
{
    // A null frame skips the loop; otherwise 200 tries of 50 ms give about ten seconds.
    for (int tries = 0; frame && tries < 200; ++tries) {
        HWND child = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
        if (child && IsWindowVisible(child)) return child;
        Sleep(50);
    }
    return nullptr;
}

bool AnswerFileDialog(DWORD processId, const std::string& path)
{
    // The common dialogs' file-name field: the edit of its combo box, or
    // the plain edit of the older form.
    constexpr int kFileNameCombo = 0x47c, kFileNameEdit = 0x480;
    HWND box = nullptr;
    for (int tries = 0; tries < 100 && !box; ++tries) {
        box = FindDialog(processId);
        if (!box) Sleep(50);
    }
    if (!box) return false;
    Sleep(300);
    HWND field = GetDlgItem(box, kFileNameCombo);
    if (field) {
        // The combo box keeps its text in a child edit; without one, the combo box itself gets the
        // text.
        HWND inner = FindWindowExA(field, nullptr, "Edit", nullptr);
        if (inner) field = inner;
    } else {
        field = GetDlgItem(box, kFileNameEdit);
    }
    if (!field) return false;
    // Sent rather than posted, so the name is in place before OK is pressed, and the system
    // carries the string over to the other process.
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    for (int tries = 0; tries < 100 && IsWindow(box); ++tries) Sleep(50);
    return !IsWindow(box);
}

HWND WaitForCircuitTitled(HWND frame, const char* text, DWORD waitMs)
{
    for (DWORD waited = 0; waited <= waitMs; waited += 50) {
        HWND child = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
        char title[160] = {};
        if (child) GetWindowTextA(child, title, sizeof title);
        // Only the title is put in capitals, so the text must already be given in them.
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (child && IsWindowVisible(child) && std::strstr(title, text)) return child;
        Sleep(50);
    }
    return nullptr;
}

bool RequestPhotograph(const std::string& requestPath)
{
    FILE* out = std::fopen(requestPath.c_str(), "wb");
    if (!out) return false;
    std::fclose(out);
    for (int tries = 0; tries < 200; ++tries) {
        // The request counts as served once the file can no longer be opened.
        FILE* still = std::fopen(requestPath.c_str(), "rb");
        if (!still) return true;
        std::fclose(still);
        Sleep(50);
    }
    return false;
}
