/*
 * Carries out the commands that create, open, merge, save, export and print the circuit in the
 * work area. Opening a file asks about unsaved changes, clears the work area, makes a new circuit
 * window and reads the file, after which AfterCircuitRead stops the simulation and refreshes menus
 * and view. Both save commands go through SaveCircuitCommand, which also keeps the result files in
 * step with the circuit. The path in CircuitFileRecord and the counts ModifiedCount and
 * ResultsModifiedCount are the state that ties these steps together.
 */
#include "shell/file_commands.h"

#include <cstring>
#include <string>

#include "analog/analog_state.h"
#include "analog/plot_windows.h"
#include "digital/digital_state.h"
#include "digital/run_control.h"
#include "digital/sim_host.h"
#include "editor/copy_buffer.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/undo.h"
#include "model/circuit_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_writer.h"
#include "model/file_layer.h"
#include "model/load_repairs.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/save_query.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/menu_dialogs.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"
#include "shell/waveforms_command.h"
#include "shell/shell_windows.h"
#include "shell/ui_utilities.h"

namespace {

// The bit of CircuitRestrictions that forbids saving.
constexpr long kSaveLocked = 0x40000;
// The default transient analysis of a new circuit.
constexpr int32_t kDefaultAnalyses = 0x800;
// Put into ResultsModifiedCount when the results no longer belong to the circuit, so it has to be
// a value ModifiedCount does not take.
constexpr int kResultsStale = -999;
constexpr uint32_t kEntryFlagsTaken = kFlagDigital | kFlagAnalog | kFlagExcludeFromPcb | kFlagExcludeFromParts;

// The one added to the length brings the terminating nulls into the comparison. A nonzero result
// counts as a match here, unlike with the C library's comparison functions.
bool SameFileName(const char* a, const char* b)
{
    const size_t length = std::strlen(a);
    return length == std::strlen(b) && StrNICmp(a, b, static_cast<int>(length) + 1);
}

std::string WithExtension(const char* path, const char* extension)
{
    char out[sizeof CircuitFileRecord.path];
    ChangeExtension(path, out, extension);
    return out;
}

// The new circuit gets the untitled name, which makes its first save ask for a file name.
void NewCircuitWindow()
{
    TilePlotsPending = 1;
    ChangedSinceRun = 0;
    ShellWindows.CreateCircuitWindow();
    CopyString(CircuitFileRecord.path, kUntitledCircuitName);
    UpdateMenuChecks();
    AnalysisSettings.Analyses = kDefaultAnalyses;
}

// Analog results shown on the screen go: the probe tool leaves with them.
void LeaveShownResults()
{
    CursorTool = kToolArrow;
    SimHost.CheckTool(IDM_TOOL_ARROW, 1);
    SimHost.CheckTool(IDM_TOOL_PROBE, 0);
    MenuUi.SetToolCursor(kUiCursorArrow);
    PlotWindowsShown = 0;
    SimRunning = 0;
}

// The result files follow the saved circuit: copied to a new name while
// they are shown and still belong to it, deleted when they are stale.
void KeepResultFiles(bool saveAs, bool stale, int modified, const std::string& oldRaw)
{
    // Only stale results in analog mode are barred from copying; outside analog mode even stale
    // ones are copied while SimRunning is set.
    bool copyShown = !(stale && AnalogMode);
    if (stale) {
        DestroyPlotWindows();
        if (AnalogMode && SimRunning) LeaveShownResults();
    }
    if (copyShown && SimRunning && saveAs) {
        const std::string newRaw = WithExtension(CircuitFileRecord.path, ".RAW");
        // The .ERR file follows only when the .RAW copy gave 0, which it also does when both names
        // are the same and nothing needed copying.
        if (CopyFileByName(oldRaw.c_str(), newRaw.c_str()) == 0)
            CopyFileByName(WithExtension(oldRaw.c_str(), ".ERR").c_str(),
                           WithExtension(CircuitFileRecord.path, ".ERR").c_str());
        // Unsaved changes went only into the new file, so the circuit under the old name lacks
        // them and its result files go. The name test protects the files when the circuit was
        // saved under its own name again.
        if (modified && !SameFileName(oldRaw.c_str(), newRaw.c_str()))
            ModelNotices.DeleteRawAndErrFiles(oldRaw.c_str());
    } else if (saveAs || stale) {
        // Reached when nothing was copied. A plain save with results that are not stale comes to
        // neither branch and leaves the files alone.
        ModelNotices.DeleteRawAndErrFiles(oldRaw.c_str());
    }
    // ModifiedCount is read afresh here, after the save, so that the next save compares with the
    // count as it now stands.
    ResultsModifiedCount = stale ? kResultsStale : ModifiedCount;
}

}  // namespace

void AfterCircuitRead()
{
    StopSimulation();
    SimTickCount = 0;
    WaveWindowAfterRead();
    UpdateMenus();
    ShellWindows.ShowCircuitView();
}

// Gives 0 when copied or when both names are the same, 1 when the source cannot be read and 2 when
// the target cannot be written. The name test comes first, so a file is not rewritten from itself.
int CopyFileByName(const char* source, const char* target)
{
    if (SameFileName(source, target)) return 0;
    std::string bytes;
    if (LoadWholeFile(source, &bytes, kFileModeRead) != kFileOk) return 1;
    return RewriteFile(target, bytes.data(), bytes.size()) == kFileOk ? 0 : 2;
}

// Gives 0 only when the user cancels; otherwise 1, with a new untitled circuit in place, even if
// no circuit window was open before.
int CloseCircuit(UiHandle window)
{
    ReadFileVersion = 5.0f;
    ProbeTraceBuffer = nullptr;
    if (CircuitWindowOpen) {
        // A null window skips the question, and the circuit is then dropped unasked.
        if (window && !IsCircuitEmpty() && AskSaveChanges(window) == kUiIdCancel) return 0;
        ModelNotices.ClearWorkArea();
        ShellWindows.DestroyCircuitWindow();
    }
    NewCircuitWindow();
    return 1;
}

bool MayDiscardCircuit(UiHandle window)
{
    return IsCircuitEmpty() || AskSaveChanges(window) != kUiIdCancel;
}

bool SaveCircuitCommand(UiHandle window, bool saveAs)
{
    if (IsUntitledPath(CircuitFileRecord.path)) saveAs = true;
    if (CircuitRestrictions & kSaveLocked) {
        MessageBoxId(window, IDS_SAVE_DISABLED_BY_FAULTS, kUiIconExclamation);
        return false;
    }
    // Kept from before the save, as KeepResultFiles has to know whether there were unsaved
    // changes.
    const int modified = ModifiedCount;
    // Results stay valid while their count equals that of the circuit: with ResultsModifiedCount
    // at 3, a ModifiedCount of 3 keeps them and 4 makes them stale. A count of 0 leaves the mark
    // as it was.
    if (modified && modified != ResultsModifiedCount) ResultsModifiedCount = kResultsStale;
    const bool stale = ResultsModifiedCount == kResultsStale;
    // The old names are taken before GetFileName, which is handed the circuit's own record to
    // fill.
    const std::string oldRaw = WithExtension(CircuitFileRecord.path, ".RAW");
    const std::string oldPath = CircuitFileRecord.path;
    if (saveAs && !GetFileName(window, &CircuitFileRecord, IDS_SAVE_CIRCUIT, 0, 1)) return false;
    // A null result means success; otherwise it is the text of the error.
    if (const char* error = SaveCircuit(window)) {
        // The circuit keeps the name it is known by on disk.
        if (saveAs) CopyString(CircuitFileRecord.path, oldPath.c_str());
        if (Ui.ShowMessageBox) Ui.ShowMessageBox(window, error, "", kUiOk | kUiIconExclamation);
        return false;
    }
    KeepResultFiles(saveAs, stale, modified, oldRaw);
    return true;
}

void NewCommand(UiHandle window, int) { CloseCircuit(window); }
void CloseCommand(UiHandle window, int) { CloseCircuit(window); }

void OpenCommand(UiHandle window, int)
{
    // The user chooses into a copy, so cancelling leaves the record of the open circuit unchanged.
    FileRecord chosen = CircuitFileRecord;
    DirectoryOf(CircuitFileRecord.path, chosen.path);
    ProbeTraceBuffer = nullptr;
    if (!GetFileName(window, &chosen, IDS_OPEN_CIRCUIT, 1, 0)) return;
    // Asked once a file has been chosen and before anything is cleared, so Cancel at either point
    // keeps the circuit.
    if (!MayDiscardCircuit(window)) return;
    ModelNotices.ClearWorkArea();
    ShellWindows.DestroyCircuitWindow();
    ChangedSinceRun = 0;
    ShellWindows.CreateCircuitWindow();
    // Assigned only now, so that a save made from the question above still went to the old
    // circuit's path.
    CircuitFileRecord = chosen;
    ReadCircuit(window, 0);
    AfterCircuitRead();
}

void MergeCommand(UiHandle window, int)
{
    // A merge keeps the present circuit, so there is no question about changes and no clearing;
    // only the undo state is dropped before the file is read in.
    SetUndoState(kUndoNone);
    ReadCircuit(window, 3);
    AfterCircuitRead();
}

void SaveCommand(UiHandle window, int) { SaveCircuitCommand(window, false); }
void SaveAsCommand(UiHandle window, int) { SaveCircuitCommand(window, true); }

void ExitCommand(UiHandle window, int)
{
    if (NoExitSwitch) return;
    if (!MayDiscardCircuit(window)) return;
    ChangedSinceRun = 0;
    // Cleared once the user has agreed, so the count reports no unsaved changes when the posted
    // close arrives.
    ModifiedCount = 0;
    ShellWindows.PostFrameClose();
}

void ConverterFailedCommand(UiHandle window, int)
{
    if (Ui.ShowMessageBox) Ui.ShowMessageBox(window, "File not converted", nullptr, kUiOk);
}

void ConverterDoneCommand(UiHandle window, int)
{
    if (!ConvertedFileName[0]) return;
    CopyString(CircuitFileRecord.path, ConvertedFileName);
    ReadCircuit(window, 0);
    // OLHead is the ring's head and no device: the walk ends on coming back to it, and an empty
    // list makes no pass. Flags are only added, so one the device already has stays even if its
    // library entry lacks it.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next)
        if (d->Lib) d->Flags |= d->Lib->Flags & kEntryFlagsTaken;
    RefreshPlacedFromLibrary();
    AfterCircuitRead();
    SaveCircuitCommand(window, false);
}

void ExportCircuitCommand(UiHandle, int)
{
    ModelNotices.EndTextEdit();
    EditorWindow.ExportPicture(ExportFormat, 0);
}

// The waveform window's picture, else the current plot window's in analog
// mode; without either there is nothing to export.
void ExportWaveformsCommand(UiHandle window, int)
{
    // Without a waveform window, analog mode with a plot window number of 0 or more is enough; a
    // negative number means that there is none.
    if (!WaveWindowOpen && !(AnalogMode && CurrentPlotWindow >= 0)) {
        MessageBoxId(window, IDS_OPEN_WAVE_WINDOW_FIRST, kUiOk | kUiIconHand);
        return;
    }
    ModelNotices.EndTextEdit();
    EditorWindow.ExportPicture(ExportFormat, 1);
}

// A chosen printer is followed by the print options.
void PrintSetupCommand(UiHandle, int)
{
    // A result of 0 or less ends the command before the print options are shown.
    if (EditorWindow.PrintSetup() <= 0) return;
    MenuDialogs.PrintScale();
    if (CircuitWindowOpen) EditorWindow.RepaintCircuit();
}

void PrintCircuitCommand(UiHandle, int) { EditorWindow.PrintCircuit(0); }
void PrintWaveformsCommand(UiHandle, int) { EditorWindow.PrintCircuit(1); }
