// FERQUILL.EXE started as a user starts it: from its program folder, with
// no modal box in the way, showing the frame, its bars and the circuit window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

const char kDist[] = FQ_TEST_DIST_DIR;

HWND WaitForWindow(const char* className, DWORD processId)
{
    for (int tries = 0; tries < 400; ++tries) {
        HWND found = nullptr;
        while ((found = FindWindowExA(nullptr, found, className, nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == processId && IsWindowVisible(found)) return found;
        }
        Sleep(50);
    }
    return nullptr;
}

// A modal box of the program is a visible top-level "#32770" window.
bool HasDialog(DWORD processId)
{
    HWND found = nullptr;
    while ((found = FindWindowExA(nullptr, found, "#32770", nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        if (owner == processId && IsWindowVisible(found)) return true;
    }
    return false;
}

bool VisibleChild(HWND parent, const char* className)
{
    HWND child = FindWindowExA(parent, nullptr, className, nullptr);
    return child && IsWindowVisible(child);
}

TEST(FerquillStart, FrameBarsAndCircuitWindowThenCloseEndsWithZero)
{
    std::string exe = std::string(kDist) + "/FERQUILL.EXE";
    std::string line = "\"" + exe + "\" NoMaximize";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, kDist, &si, &pi));

    HWND frame = WaitForWindow("ZORFERQUILL", pi.dwProcessId);
    EXPECT_NE(frame, nullptr);
    if (frame) {
        Sleep(500);  // let the start-up finish painting before looking
        EXPECT_FALSE(HasDialog(pi.dwProcessId));
        HWND circuit = FindWindowExA(frame, nullptr, "FerQuillEdit", nullptr);
        ASSERT_NE(circuit, nullptr);
        char title[64] = {};
        GetWindowTextA(circuit, title, sizeof title);
        EXPECT_EQ(std::string(title).rfind("UNTITLED.CKT", 0), 0u) << title;
        EXPECT_TRUE(IsWindowVisible(circuit));
        EXPECT_TRUE(VisibleChild(frame, "ToolBarxxx"));
        EXPECT_TRUE(VisibleChild(frame, "ToolBigxxx"));
        PostMessageA(frame, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    DWORD code = 12345;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
