// A user-interface seam for tests: every call is recorded, and questions
// get the answers a test queued (OK when nothing is queued).
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/ui_seam.h"

struct SeamCall {
    enum Kind { kMessageBox, kBeep, kCaption, kFileDialog, kHelp, kCursor, kRestoreCursor, kStart, kStartSimulator };
    Kind kind;
    UiHandle owner = nullptr;
    std::string text;   // message body, caption, help file, dialog title, command line
    std::string title;  // message title
    unsigned style = 0; // message style, beep kind, help command, show mode
    int shape = 0;      // cursor shape
    bool titleWasNull = false;
    // A file dialog's request: its OFN_ flags, default extension, filter
    // (the zeros between its parts shown as '|'), folder and proposed name.
    unsigned fileFlags = 0;
    std::string defaultExt, filter, initialDir, proposed;
};

struct ScriptedSeam {
    std::vector<SeamCall> calls;
    std::deque<int> messageAnswers;         // IDOK, IDYES...; empty: IDOK
    std::deque<std::string> fileAnswers;    // chosen paths; an empty string cancels
    unsigned startResult = 33;              // what StartProgram answers
    int helpResult = 1;
    bool shiftDown = false;                 // what IsShiftDown answers
    bool simulatorRunning = false;          // what SimulatorRunning answers
    long lastRunTag = 0;                    // the tag of the last simulator start
    UiHandle lastRunFrame = nullptr;
    // Stands for a message the loop takes (a completion arriving); none:
    // the queue stays empty.
    std::function<int()> pump;

    std::vector<SeamCall> CallsOf(SeamCall::Kind kind) const;
};

// Installs a fresh scripted seam and returns it; lives until the next call.
ScriptedSeam& InstallScriptedSeam();
