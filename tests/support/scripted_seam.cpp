/*
 * Replaces the entries of Ui with functions that answer from what a test has set in a
 * ScriptedSeam. They take no seam as a parameter and reach it through Current, so
 * InstallScriptedSeam must run before any of them is called. Message and file answers are queues
 * used up from the front, while the start, shift and simulator answers are plain values read at
 * each call. The shift, running and pump functions leave no record.
 */
#include "tests/support/scripted_seam.h"

#include <cstring>

#include "model/text_helpers.h"

namespace {

ScriptedSeam* Current = nullptr;

// The entry is appended first and then filled in through the reference; a caller that took a copy
// would leave the recorded call blank.
SeamCall& Record(SeamCall::Kind kind)
{
    SeamCall call;
    call.kind = kind;
    Current->calls.push_back(call);
    return Current->calls.back();
}

int ScriptedMessageBox(UiHandle owner, const char* text, const char* title, unsigned style)
{
    SeamCall& call = Record(SeamCall::kMessageBox);
    call.owner = owner;
    call.text = text ? text : "";
    call.title = title ? title : "";
    // The recorded title is empty for both a null and an empty one; this tells them apart.
    call.titleWasNull = title == nullptr;
    call.style = style;
    // With two answers queued, a third box gets kUiIdOk.
    if (Current->messageAnswers.empty()) return kUiIdOk;
    const int answer = Current->messageAnswers.front();
    Current->messageAnswers.pop_front();
    return answer;
}

void ScriptedBeep(unsigned kind) { Record(SeamCall::kBeep).style = kind; }

void ScriptedCaption(const char* text) { Record(SeamCall::kCaption).text = text ? text : ""; }

int ScriptedFileName(UiFileDialog* request)
{
    SeamCall& call = Record(SeamCall::kFileDialog);
    call.owner = request->owner;
    call.text = request->title ? request->title : "";
    call.style = request->save ? 1u : 0u;
    call.fileFlags = request->flags;
    call.defaultExt = request->defaultExt ? request->defaultExt : "";
    // The filter is a run of zero-ended strings closed by an empty one: "Circuits", "*.cir" and
    // the empty string are recorded as "Circuits|*.cir|".
    for (const char* part = request->filter; part && *part; part += std::strlen(part) + 1)
        call.filter += std::string(part) + "|";
    call.initialDir = request->initialDir ? request->initialDir : "";
    // Must be read before the answer is copied, which overwrites the same buffer.
    call.proposed = request->path ? request->path : "";
    if (Current->fileAnswers.empty()) return 0;
    const std::string answer = Current->fileAnswers.front();
    Current->fileAnswers.pop_front();
    // An empty answer is used up and returns 0 like an empty queue, with the path left alone, so a
    // refusal can be scripted between two file names.
    if (answer.empty()) return 0;
    CopyString(request->path, request->pathSize, answer.c_str());
    return 1;
}

int ScriptedHelp(UiHandle owner, const char* helpFile, unsigned command, uintptr_t)
{
    SeamCall& call = Record(SeamCall::kHelp);
    call.owner = owner;
    call.text = helpFile ? helpFile : "";
    call.style = command;
    return Current->helpResult;
}

void* ScriptedCursor(int shape)
{
    Record(SeamCall::kCursor).shape = shape;
    return nullptr;
}

void ScriptedRestoreCursor(void*) { Record(SeamCall::kRestoreCursor); }

unsigned ScriptedStart(const char* commandLine, int show)
{
    SeamCall& call = Record(SeamCall::kStart);
    call.text = commandLine ? commandLine : "";
    call.style = static_cast<unsigned>(show);
    return Current->startResult;
}

bool ScriptedShift() { return Current->shiftDown; }

unsigned ScriptedSimulator(const char* commandLine, int show, long runTag, UiHandle frame)
{
    SeamCall& call = Record(SeamCall::kStartSimulator);
    call.text = commandLine ? commandLine : "";
    call.style = static_cast<unsigned>(show);
    call.owner = frame;
    // These two hold only the latest run, and a second start overwrites them; the frame is also
    // kept in each recorded call.
    Current->lastRunTag = runTag;
    Current->lastRunFrame = frame;
    return Current->startResult;
}

bool ScriptedRunning() { return Current->simulatorRunning; }

// Without a pump set by the test, each call reports kUiPumpIdle.
int ScriptedPump() { return Current->pump ? Current->pump() : kUiPumpIdle; }

}  // namespace

std::vector<SeamCall> ScriptedSeam::CallsOf(SeamCall::Kind kind) const
{
    std::vector<SeamCall> matching;
    for (const SeamCall& call : calls)
        if (call.kind == kind) matching.push_back(call);
    return matching;
}

ScriptedSeam& InstallScriptedSeam()
{
    static ScriptedSeam seam;
    // The same object serves each installation: assigning a fresh one drops earlier calls and
    // answers, and a reference kept from before sees the reset state. Answers must therefore be
    // set after installing.
    seam = ScriptedSeam();
    Current = &seam;
    Ui.ShowMessageBox = ScriptedMessageBox;
    Ui.PlayBeep = ScriptedBeep;
    Ui.SetFrameCaptionText = ScriptedCaption;
    Ui.AskFileName = ScriptedFileName;
    Ui.ShowHelp = ScriptedHelp;
    Ui.SetCursorShape = ScriptedCursor;
    Ui.RestoreCursor = ScriptedRestoreCursor;
    Ui.StartProgram = ScriptedStart;
    Ui.IsShiftDown = ScriptedShift;
    Ui.StartSimulator = ScriptedSimulator;
    Ui.SimulatorRunning = ScriptedRunning;
    Ui.PumpMessage = ScriptedPump;
    return seam;
}
