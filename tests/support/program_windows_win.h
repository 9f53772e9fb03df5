// A program a test has started, and finding its windows.
#pragma once
#include <windows.h>

#include <string>

// The first visible top-level window of the class that belongs to the
// process, waiting up to waitMs for it to appear; null when none came.
HWND WaitForWindow(const char* className, DWORD processId, DWORD waitMs = 20000);

// The first visible box of the process (a top-level "#32770" window), or null.
HWND FindDialog(DWORD processId);

// Waits up to waitMs for the process to end, answering No to every box it
// shows meanwhile (the question whether to save a changed circuit); asked
// is set when one came. True when the process ended.
bool WaitForExitAnsweringNo(HANDLE process, DWORD processId, DWORD waitMs, bool* asked = nullptr);

// A program started for one test: made by starting it, ended by closing it.
// Close asks the frame to close and waits for the exit; a program that does
// not end in time is killed, so no test leaves one running, and a program
// still running when the test leaves (an ASSERT on the way) is closed the
// same way.
class StartedProgram {
public:
    // The exit code Close reports for a program it had to kill.
    static constexpr DWORD kKilled = 99;
    // The exit code Close reports when the program did not start.
    static constexpr DWORD kNotStarted = 98;

    // Starts folder/program with the arguments, in the folder; its frame is
    // its top-level window of frameClass.
    StartedProgram(const std::string& folder, const char* program, const std::string& arguments,
                   const char* frameClass = "ZORFERQUILL");
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD ProcessId() const { return processId_; }

    // The program's visible frame window, waiting up to waitMs for it; null
    // when none came (or the program did not start).
    HWND WaitForFrame(DWORD waitMs = 20000);

    // Posts WM_CLOSE to the frame if it shows, waits up to waitMs for the
    // program to end and kills it if it does not. Returns its exit code,
    // and the same again on a later call.
    // A box the program shows meanwhile (the question whether to save a
    // changed circuit) is answered No.
    DWORD Close(DWORD waitMs = 20000);
    // Close met a box and answered it.
    bool Asked() const { return asked_; }

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    const char* frameClass_;
    bool closed_ = false;
    bool asked_ = false;
    DWORD exitCode_ = kNotStarted;
};

// The screen pixel at a client point of a window of any process.
COLORREF ScreenPixel(HWND window, int x, int y);

// The circuit window (class FerQuillEdit) of a started program's frame once
// it shows, waiting a bounded time; null when none came.
HWND WaitForCircuitWindow(HWND frame);
// Fills the name field of the process's file dialog (Open or Save As)
// once it shows and presses OK; false when no dialog came or it stayed.
bool AnswerFileDialog(DWORD processId, const std::string& path);
// The circuit window of the frame whose title holds the text (compared in
// capitals) once it shows, waiting up to waitMs; null when none came.
HWND WaitForCircuitTitled(HWND frame, const char* text, DWORD waitMs = 10000);
// Asks the script that runs the test to photograph the display: writes the
// request file and waits (bounded) until the script took the picture and
// removed it; false when no picture came.
bool RequestPhotograph(const std::string& requestPath);
