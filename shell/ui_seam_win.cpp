/*
 * Carries out the user-interface seam with Win32 calls; InstallWin32Seam puts them in the Ui
 * table, through which the window-free code reaches them. Constants pass through unconverted,
 * which the assertions at the top guard at compile time. Starting the simulator, asking whether it
 * runs and pumping messages belong together: a caller can start it, then pump while it is running.
 * SimulatorProcess is the state they share.
 */
#include "shell/ui_seam_win.h"

#include <windows.h>
#include <commdlg.h>

#include "model/ui_seam.h"
#include "shell/shell_handles_win.h"

// Win32MessageBox hands the style to MessageBoxA and its answer back unchanged, so a differing
// value must stop the build.
static_assert(kUiOk == MB_OK && kUiOkCancel == MB_OKCANCEL && kUiYesNoCancel == MB_YESNOCANCEL &&
                  kUiYesNo == MB_YESNO && kUiButtonMask == MB_TYPEMASK,
              "message-box buttons keep their Win32 values");
static_assert(kUiIconHand == MB_ICONHAND && kUiIconQuestion == MB_ICONQUESTION &&
                  kUiIconExclamation == MB_ICONEXCLAMATION && kUiIconAsterisk == MB_ICONASTERISK,
              "message-box icons keep their Win32 values");
static_assert(kUiIdOk == IDOK && kUiIdCancel == IDCANCEL && kUiIdYes == IDYES && kUiIdNo == IDNO,
              "message-box answers keep their Win32 values");

// Win32FileName copies the request's flags straight into OPENFILENAMEA.
static_assert(kOfnOverwritePrompt == OFN_OVERWRITEPROMPT && kOfnHideReadOnly == OFN_HIDEREADONLY &&
                  kOfnPathMustExist == OFN_PATHMUSTEXIST && kOfnFileMustExist == OFN_FILEMUSTEXIST,
              "file-dialog flags keep their Win32 values");

namespace {

int Win32MessageBox(UiHandle owner, const char* text, const char* title, unsigned style)
{
    return MessageBoxA(static_cast<HWND>(owner), text, title, style);
}

void Win32Beep(unsigned kind) { MessageBeep(kind); }

void Win32Caption(const char* text)
{
    // Before the main window exists there is no caption to set, and the text is dropped.
    if (MainWindow) SetWindowTextA(MainWindow, text);
}

// The path buffer works both ways: it must hold a terminated proposal, possibly empty, on entry,
// and receives the chosen file.
int Win32FileName(UiFileDialog* request)
{
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = static_cast<HWND>(request->owner);
    dialog.lpstrFilter = request->filter;
    // Filters count from 1, so the first one is preselected.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = request->path;
    dialog.nMaxFile = static_cast<DWORD>(request->pathSize);
    dialog.lpstrInitialDir = request->initialDir;
    dialog.lpstrTitle = request->title;
    dialog.lpstrDefExt = request->defaultExt;
    dialog.Flags = request->flags;
    const BOOL chosen = request->save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    // Cancelling and a failing dialog both give 0.
    return chosen ? 1 : 0;
}

int Win32Help(UiHandle owner, const char* helpFile, unsigned command, uintptr_t data)
{
    return WinHelpA(static_cast<HWND>(owner), helpFile, command, static_cast<ULONG_PTR>(data)) ? 1 : 0;
}

// Gives back the cursor shown before, which the caller keeps for Win32RestoreCursor.
void* Win32Cursor(int shape)
{
    HCURSOR cursor;
    switch (shape) {
    case kUiCursorArrow: cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); break;  // IDC_ARROW
    case kUiCursorWait: cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)); break;   // IDC_WAIT
    case kUiCursorCross: cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32515)); break;  // IDC_CROSS
    case kUiCursorIBeam: cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32513)); break;  // IDC_IBEAM
    // Any other shape is taken as the id of a cursor resource in the program itself.
    default: cursor = LoadCursorA(ProgramInstance, MAKEINTRESOURCEA(shape)); break;
    }
    return SetCursor(cursor);
}

// A null previous means that no cursor was shown, and SetCursor then hides it again.
void Win32RestoreCursor(void* previous) { SetCursor(static_cast<HCURSOR>(previous)); }

unsigned Win32Start(const char* commandLine, int show) { return WinExec(commandLine, static_cast<UINT>(show)); }

// The high bit of the key state means down, which makes the SHORT negative.
bool Win32ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// The simulator started last; its end also ends a wait for its completion.
HANDLE SimulatorProcess = nullptr;

// The reasons CreateProcess gives, as the codes WinExec answers with (a
// code above 21 has no text of its own).
unsigned StartCodeOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return 2;
    case ERROR_PATH_NOT_FOUND: return 3;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return 5;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return 8;
    case ERROR_BAD_FORMAT:
    case ERROR_BAD_EXE_FORMAT: return 11;
    // Still below 32, so callers read it as a failure.
    default: return 31;
    }
}

// The environment carries the run's tag and the frame: the command line
// stays what older callers of ZEPHRAN give it.
unsigned Win32StartSimulator(const char* commandLine, int show, long runTag, UiHandle frame)
{
    char tag[24], window[24];
    wsprintfA(tag, "%ld", runTag);
    // Window handles have only 32 significant bits, so the cast to unsigned long loses nothing in
    // a 64-bit build.
    wsprintfA(window, "%lu", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(frame)));
    // The child inherits these because CreateProcessA gets no environment of its own.
    SetEnvironmentVariableA("FERQUILL_RUN_TAG", tag);
    SetEnvironmentVariableA("FERQUILL_FRAME", window);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process = {};
    const size_t length = lstrlenA(commandLine);
    // CreateProcessA asks for a writable command line, so the constant text is copied first.
    char* line = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, length + 1));
    // The answer when the copy cannot be allocated: 8, out of memory. A start that works gives 33,
    // just above the failure range.
    unsigned code = 8;
    if (line) {
        lstrcpyA(line, commandLine);
        code = CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)
                   ? 33
                   : StartCodeOf(GetLastError());
        HeapFree(GetProcessHeap(), 0, line);
    }
    // Removed whether or not the start worked, so programs started later do not inherit this run's
    // tag and frame.
    SetEnvironmentVariableA("FERQUILL_RUN_TAG", nullptr);
    SetEnvironmentVariableA("FERQUILL_FRAME", nullptr);
    // After a failed start the handle of the earlier simulator is kept.
    if (code < 32) return code;
    if (process.hThread) CloseHandle(process.hThread);
    // Closing the handle does not end an earlier simulator; it is just no longer watched.
    if (SimulatorProcess) CloseHandle(SimulatorProcess);
    SimulatorProcess = process.hProcess;
    return code;
}

bool Win32SimulatorRunning()
{
    // A wait of 0 ms only asks: a process handle is signalled once the process has ended, so a
    // timeout means it still runs.
    return SimulatorProcess && WaitForSingleObject(SimulatorProcess, 0) == WAIT_TIMEOUT;
}

constexpr DWORD kPumpWaitMs = 50;

int Win32PumpMessage()
{
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // With nothing queued, sleep until input arrives or 50 ms pass. A caller that loops on the
        // idle answer thus uses little processor time and still notices the simulator's end soon.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPumpWaitMs, QS_ALLINPUT);
        return kUiPumpIdle;
    }
    if (message.message == WM_QUIT) {
        // The quit message has been taken from the queue here; posting it again lets the outer
        // message loop end as well.
        PostQuitMessage(static_cast<int>(message.wParam));
        return kUiPumpQuit;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return kUiPumped;
}

}  // namespace

void InstallWin32Seam()
{
    Ui.ShowMessageBox = Win32MessageBox;
    Ui.PlayBeep = Win32Beep;
    Ui.SetFrameCaptionText = Win32Caption;
    Ui.AskFileName = Win32FileName;
    Ui.ShowHelp = Win32Help;
    Ui.SetCursorShape = Win32Cursor;
    Ui.RestoreCursor = Win32RestoreCursor;
    Ui.StartProgram = Win32Start;
    Ui.IsShiftDown = Win32ShiftDown;
    Ui.StartSimulator = Win32StartSimulator;
    Ui.SimulatorRunning = Win32SimulatorRunning;
    Ui.PumpMessage = Win32PumpMessage;
}
