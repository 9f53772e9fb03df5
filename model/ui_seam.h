// The one way from the program to the user: message boxes, beeps, the frame
// caption, file dialogs, help, cursors and program starts all go through
// this table. The Windows program fills it with the real calls at start-up;
// tests fill it with scripted answers, so no modal window ever blocks them.
#pragma once
#include <cstddef>
#include <cstdint>

// An opaque window handle (an HWND in the Windows program).
using UiHandle = void*;

// Message-box styles and answers, with the values of their Win32 names.
constexpr unsigned kUiOk = 0x0;
constexpr unsigned kUiOkCancel = 0x1;
constexpr unsigned kUiYesNoCancel = 0x3;
constexpr unsigned kUiYesNo = 0x4;
constexpr unsigned kUiButtonMask = 0xF;
constexpr unsigned kUiIconHand = 0x10;
constexpr unsigned kUiIconQuestion = 0x20;
constexpr unsigned kUiIconExclamation = 0x30;
constexpr unsigned kUiIconAsterisk = 0x40;
constexpr int kUiIdOk = 1;
constexpr int kUiIdCancel = 2;
constexpr int kUiIdYes = 6;
constexpr int kUiIdNo = 7;

// Beeps: the default sound of a message box, and the simple beep.
constexpr unsigned kUiBeepDefault = 0x0;
constexpr unsigned kUiBeepSimple = 0xFFFFFFFFu;

// Cursor shapes: negative values are the system's, positive ones the
// program's own cursor resources by id.
constexpr int kUiCursorArrow = -1;
constexpr int kUiCursorWait = -2;
constexpr int kUiCursorCross = -3;
constexpr int kUiCursorIBeam = -4;

// OFN_ flags of the file dialogs, with their Win32 values: the Open dialog
// takes only a file that exists, the Save dialog asks before it replaces one.
constexpr unsigned kOfnOverwritePrompt = 0x2, kOfnHideReadOnly = 0x4, kOfnPathMustExist = 0x800,
                   kOfnFileMustExist = 0x1000;
constexpr unsigned kOfnOpenFlags = kOfnFileMustExist | kOfnPathMustExist | kOfnHideReadOnly;
constexpr unsigned kOfnSaveFlags = kOfnOverwritePrompt | kOfnHideReadOnly;

// One file dialog: the caller fills everything but the path's answer.
struct UiFileDialog {
    UiHandle owner;
    bool save;               // the Save dialog, else the Open dialog
    const char* title;
    const char* filter;      // pairs of "text\0pattern\0", ended by a second NUL
    const char* defaultExt;  // without the dot, or null
    const char* initialDir;  // or null
    unsigned flags;          // OFN_ flags of the Win32 dialog
    char* path;              // in: the proposed name; out: the chosen path
    size_t pathSize;
};

struct UiSeam {
    int (*ShowMessageBox)(UiHandle owner, const char* text, const char* title, unsigned style);
    void (*PlayBeep)(unsigned kind);
    void (*SetFrameCaptionText)(const char* text);
    // Returns 1 when the user chose a file, 0 when the dialog was cancelled.
    int (*AskFileName)(UiFileDialog* request);
    // The WinHelp call: returns 0 when help could not be shown.
    int (*ShowHelp)(UiHandle owner, const char* helpFile, unsigned command, uintptr_t data);
    // Returns the cursor shown before, to give back to RestoreCursor.
    void* (*SetCursorShape)(int shape);
    void (*RestoreCursor)(void* previous);
    // The WinExec call: 32 or more when the program started.
    unsigned (*StartProgram)(const char* commandLine, int show);
    // Whether a Shift key is held down right now (GetKeyState).
    bool (*IsShiftDown)();
    // Starts the analog simulator as StartProgram starts a program, with
    // the run's tag and the frame that is to hear of its end in its
    // environment; the same answers.
    unsigned (*StartSimulator)(const char* commandLine, int show, long runTag, UiHandle frame);
    // Whether the simulator started last is still running.
    bool (*SimulatorRunning)();
    // Takes one waiting message, translated and dispatched: kUiPumped; after
    // a short wait with none there: kUiPumpIdle; the quit message (posted
    // again for the loop that owns it): kUiPumpQuit.
    int (*PumpMessage)();
};
constexpr int kUiPumped = 1;
constexpr int kUiPumpIdle = 0;
constexpr int kUiPumpQuit = -1;

extern UiSeam Ui;

// The answers of a program without a user: every question is declined
// (Cancel, else No, else OK), no file is chosen and nothing starts.
void InstallHeadlessSeam();
