// A plot window's Settings: the x axis vector, what part of complex values
// each axis shows, the grids and display options, and the stored
// waveforms: Store -> writes one trace's values to a file, Recall brings
// one back as an extra trace under a label, Remove -> takes a recalled one
// out again. The rules are window-free (analog/plot_settings_form.h).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/log_scale_checks.h"
#include "analog/plot_cursors.h"
#include "analog/plot_host.h"
#include "analog/plot_scales.h"
#include "analog/plot_settings_form.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "analog/trace_editing.h"
#include "analog/waveform_files.h"
#include "model/circuit_settings.h"
#include "model/field_error.h"
#include "model/file_question.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/plot_dialogs_win.h"
#include "shell/shell_state.h"

namespace {

// Room for 63 characters and the terminator. An x axis name or a list entry that would not fit
// counts as no choice, while a typed label is cut to that length.
constexpr int kEntrySize = 64;

// Null when no plot window is current. The handlers below dereference the result untested, because
// AnalogSettingsDialog refuses to open without a current window; a new caller from elsewhere has
// to test it, as AcceptLabel does.
PlotWindow* Current()
{
    if (CurrentPlotWindow < 0 || CurrentPlotWindow >= kPlotSlotCount) return nullptr;
    return &PlotWindows[CurrentPlotWindow];
}

// Judged by the scale vector, so a window without a plot or without a scale counts as real.
bool ComplexPlot(const PlotWindow& w) { return w.plot && w.plot->scale && (w.plot->scale->flags & kVectorComplex); }

bool Checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Enable(HWND d, int id, bool on) { EnableWindow(GetDlgItem(d, id), on ? TRUE : FALSE); }

// Replaces the whole content of the list. With no entries nothing is selected, so SelectedEntry
// then gets LB_ERR and returns an empty name.
void FillList(HWND d, int id, const std::vector<std::string>& entries, int selected)
{
    SendDlgItemMessageA(d, id, LB_RESETCONTENT, 0, 0);
    for (const std::string& e : entries) SendDlgItemMessageA(d, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
    if (!entries.empty()) SendDlgItemMessageA(d, id, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The Remove list, and the Store list when asked, from the window's traces.
void FillWaveformControls(HWND d, bool storeList)
{
    const PlotWindow& w = *Current();
    int selected = 0;
    const std::vector<std::string> removable = WaveformListEntries(w, true, !DisplayVariableNames, &selected);
    FillList(d, IDC_PLOTSET_REMOVE_LIST, removable, selected);
    Enable(d, IDC_PLOTSET_REMOVE, !removable.empty());
    // RefreshAfterWaveforms passes false, so the Store list and its selection stay as InitSettings
    // filled them while the Remove list is rebuilt.
    if (!storeList) return;
    const std::vector<std::string> storable = WaveformListEntries(w, false, !DisplayVariableNames, &selected);
    FillList(d, IDC_PLOTSET_STORE_LIST, storable, selected);
    Enable(d, IDC_PLOTSET_STORE, !storable.empty());
}

void FillXAxisList(HWND d, const PlotWindow& w)
{
    // index counts the names really added, not the vectors walked, so that chosen is a position in
    // the combo box. With vectors "*a", "v1" and "time", and "time" as the scale, "*a" is skipped
    // and chosen becomes 1.
    int index = 0, chosen = 0;
    for (const ResultVector* v = w.plot ? w.plot->vectors : nullptr; v; v = v->next) {
        if (!v->name || v->name[0] == '*') continue;
        SendDlgItemMessageA(d, IDC_PLOTSET_X_VECTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v->name));
        if (v == w.plot->scale) chosen = index;
        ++index;
    }
    if (index) SendDlgItemMessageA(d, IDC_PLOTSET_X_VECTOR, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// A grid whose axis cannot go logarithmic stays linear.
void ShowGrid(HWND d, const PlotWindow& w, uint32_t noLog, uint32_t log, int linearId, int logId)
{
    // The noLog bit outranks a stored log bit: the log button is disabled and linear is checked,
    // even if the window's flags still ask for a log grid.
    const bool allowed = !(w.displayFlags & noLog);
    Enable(d, logId, allowed);
    CheckRadioButton(d, linearId, logId, allowed && (w.displayFlags & log) ? logId : linearId);
}

void InitSettings(HWND d)
{
    const PlotWindow& w = *Current();
    FillXAxisList(d, w);
    FillWaveformControls(d, true);
    const bool complex = ComplexPlot(w);
    char count[16];
    std::snprintf(count, sizeof count, "%d", w.plot ? LinearPointCount(w.plot) : 0);
    SetDlgItemTextA(d, IDC_PLOTSET_POINTS, count);
    // Real data has no parts to choose between, so on the y axis just the first entry of
    // kYAxisButtons stays enabled.
    if (!complex) {
        for (int id : {IDC_PLOTSET_X_DECIBELS, IDC_PLOTSET_X_DEGREES, IDC_PLOTSET_X_RADIANS}) Enable(d, id, false);
        for (int i = 1; i < kAxisChoiceCount; ++i) Enable(d, kYAxisButtons[i].control, false);
    }
    // The real and imaginary parts are disabled on the x axis for complex plots too, unlike on the
    // y axis.
    Enable(d, IDC_PLOTSET_X_REAL, false);
    Enable(d, IDC_PLOTSET_X_IMAGINARY, false);
    CheckRadioButton(d, IDC_PLOTSET_X_MAGNITUDE, IDC_PLOTSET_X_RADIANS, XAxisButton(w.flags, complex));
    CheckRadioButton(d, IDC_PLOTSET_Y_MAGNITUDE, IDC_PLOTSET_Y_RADIANS, YAxisButton(w.flags, complex));
    ShowGrid(d, w, kDisplayNoLogX, kDisplayLogX, IDC_PLOTSET_X_LINEAR, IDC_PLOTSET_X_LOG);
    ShowGrid(d, w, kDisplayNoLogY, kDisplayLogY, IDC_PLOTSET_Y_LINEAR, IDC_PLOTSET_Y_LOG);
    // The two log buttons are left out because ShowGrid has already set them. Checking them from
    // displayFlags here would bring back a log grid on an axis that was just refused one.
    for (const SettingsControl& c : kDisplayChecks)
        if (c.control != IDC_PLOTSET_X_LOG && c.control != IDC_PLOTSET_Y_LOG)
            CheckDlgButton(d, c.control, (w.displayFlags & c.bits) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(d, IDC_PLOTSET_MARK_POINTS, (w.flags & kPlotMarkPoints) ? BST_CHECKED : BST_UNCHECKED);
    CentreDialog(d);
}

// Gives the control id of the first checked button, or the table's first entry when none is
// checked, so callers get a usable id either way. The table must hold kAxisChoiceCount entries.
int CheckedAxisButton(HWND d, const SettingsControl* buttons)
{
    for (int i = 0; i < kAxisChoiceCount; ++i)
        if (Checked(d, buttons[i].control)) return buttons[i].control;
    return buttons[0].control;
}

// Turns the controls back into window state: mode flags, display flags, then the x axis vector.
// LayoutPlot runs last so that it sees all three.
void AcceptSettings(HWND d)
{
    PlotWindow& w = *Current();
    std::vector<int> checked;
    for (const SettingsControl& c : kDisplayChecks)
        if (Checked(d, c.control)) checked.push_back(c.control);
    // Kept because CarryCursorsIntoOutput needs the mode before and after the change, and the next
    // statement overwrites it.
    const uint32_t oldFlags = w.flags;
    w.flags = ModeFlagsOf(w.flags, CheckedAxisButton(d, kXAxisButtons), CheckedAxisButton(d, kYAxisButtons),
                          Checked(d, IDC_PLOTSET_MARK_POINTS));
    w.displayFlags = DisplayFlagsOf(w.displayFlags, checked);
    CarryCursorsIntoOutput(w, oldFlags, w.flags);
    PlotHost.Invalidate(w.window, 1);
    const LRESULT index = SendDlgItemMessageA(d, IDC_PLOTSET_X_VECTOR, CB_GETCURSEL, 0, 0);
    char name[kEntrySize] = "";
    // CB_GETLBTEXT takes no buffer size, so the length is asked first. A name of 64 characters or
    // more, or no selection, leaves the scale as it was.
    if (index != CB_ERR && SendDlgItemMessageA(d, IDC_PLOTSET_X_VECTOR, CB_GETLBTEXTLEN, index, 0) < kEntrySize) {
        SendDlgItemMessageA(d, IDC_PLOTSET_X_VECTOR, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(name));
        for (ResultVector* v = w.plot ? w.plot->vectors : nullptr; v; v = v->next)
            if (v->name && !std::strcmp(v->name, name)) w.plot->scale = v;
    }
    EndDialog(d, IDOK);
    LayoutPlot(CurrentPlotWindow);
}

// The trace name of the list's selected entry, empty without one.
std::string SelectedEntry(HWND d, int id)
{
    // LB_GETTEXT takes no buffer size either, hence the length test before the copy. Callers take
    // an empty result as nothing selected and do nothing.
    const LRESULT index = SendDlgItemMessageA(d, id, LB_GETCURSEL, 0, 0);
    char entry[kEntrySize] = "";
    if (index == LB_ERR || SendDlgItemMessageA(d, id, LB_GETTEXTLEN, index, 0) >= kEntrySize) return "";
    SendDlgItemMessageA(d, id, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry));
    return EntryTraceName(entry);
}

// Checks the count before it looks at the selection, so a bad count is reported even with no trace
// chosen. The y axis button is read from the dialog, not from the window's flags, so the file
// follows the choice shown now even if OK has not been pressed.
void StoreSelected(HWND d)
{
    BOOL read = FALSE;
    // Read as signed, so "-5" arrives as -5 and CheckWavePointCount judges it. Text that is no
    // number leaves read FALSE and gets the range message directly. A problem of 0 means the count
    // is accepted.
    const int count = static_cast<int>(GetDlgItemInt(d, IDC_PLOTSET_POINTS, &read, TRUE));
    if (const int problem = read ? CheckWavePointCount(count) : IDS_WAVE_POINT_RANGE) {
        DialogFieldError(d, nullptr, problem, IDC_PLOTSET_POINTS);
        return;
    }
    const std::string name = SelectedEntry(d, IDC_PLOTSET_STORE_LIST);
    if (name.empty()) return;
    WriteWaveformFile(d, CurrentPlotWindow, name.c_str(), nullptr, OutputModeOfYButton(CheckedAxisButton(d, kYAxisButtons)),
                      count);
}

// Brings dialog and plot into line after a trace was added or removed. The cursors are clamped
// once the new layout is in place, and the repaint is asked for last. These changes take effect at
// once; Cancel does not undo them.
void RefreshAfterWaveforms(HWND d)
{
    FillWaveformControls(d, false);
    PlotWindow& w = *Current();
    PlotHost.Relayout(w.window);
    LayoutPlot(CurrentPlotWindow);
    ClampCursors(CurrentPlotWindow);
    PlotHost.Invalidate(w.window, 1);
}

void RemoveSelected(HWND d)
{
    const std::string name = SelectedEntry(d, IDC_PLOTSET_REMOVE_LIST);
    PlotWindow& w = *Current();
    PlotTrace* trace = name.empty() ? nullptr : TraceNamed(w, name.c_str());
    // The lists and the plot are refreshed only if the trace was found and really removed.
    if (trace && RemoveTrace(w, trace)) RefreshAfterWaveforms(d);
}

// Recall: the file, its label, then the trace.
void RecallWaveform(HWND d)
{
    PlotWindow& w = *Current();
    if (!w.plot) return;
    // folder is as large as the path it is cut from, so any directory part fits.
    char folder[sizeof CircuitFileRecord.path] = "", extension[8] = "", path[sizeof CircuitFileRecord.path] = "";
    DirectoryOf(CircuitFileRecord.path, folder);
    const int dialogText = WaveFileExtension(w.plot->name ? w.plot->name : "", extension, sizeof extension, false);
    // path goes in as the file pattern and comes back as the chosen file. An extension of ".x"
    // makes the pattern "*.x".
    std::snprintf(path, sizeof path, "*%s", extension);
    if (!AskFileFromString(d, dialogText, false, path, sizeof path, folder[0] ? folder : nullptr)) return;
    // The kind of file to read follows the plot's first vector, not its scale as in ComplexPlot. A
    // plot without vectors reads a real waveform.
    const int kind = w.plot->vectors && (w.plot->vectors->flags & kVectorComplex) ? kWaveComplex : kWaveReal;
    int error = 0;
    // The vector belongs to this function until AttachWaveform gets it, so each exit before that
    // call must free it. A null vector without an error ends the recall silently.
    ResultVector* v = ReadWaveformFile(path, nullptr, kind, CountSweeps(w.plot), &error);
    if (error) {
        FreeVector(v);
        MessageBoxId(d, error, kUiOk | kUiIconExclamation);
        return;
    }
    if (!v) return;
    // WaveLabel carries data both ways: the name and point count into the label dialog, the
    // accepted label back out.
    CopyString(WaveLabel, WaveLabelWithCount(v->name, v->length).c_str());
    if (OpenWaveformLabel(d) != IDOK) {
        FreeVector(v);
        return;
    }
    if (std::strcmp(WaveLabel, v->name) != 0) {
        // The copy is made before the old name is freed, so a failed allocation leaves the vector
        // with a valid name for FreeVector. DuplicateText must allocate in a way std::free can
        // release, since the name is freed that way here.
        char* renamed = DuplicateText(WaveLabel);
        if (!renamed) {
            FreeVector(v);
            return;
        }
        std::free(v->name);
        v->name = renamed;
    }
    // The Points field takes the recalled length, so a following Store uses that count unless it
    // is edited.
    SetDlgItemInt(d, IDC_PLOTSET_POINTS, static_cast<UINT>(v->length), FALSE);
    if (AttachWaveform(CurrentPlotWindow, v, true)) RefreshAfterWaveforms(d);
}

bool SettingsCommand(HWND d, int id, int code)
{
    // The notifications of the edit, list and combo boxes carry other codes and are turned away
    // here. Enter and Esc arrive as IDOK and IDCANCEL with code 0, which equals BN_CLICKED.
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IDOK: AcceptSettings(d); return true;
    case IDCANCEL: EndDialog(d, IDCANCEL); return true;
    case IDC_PLOTSET_STORE: StoreSelected(d); return true;
    case IDC_PLOTSET_REMOVE: RemoveSelected(d); return true;
    case IDC_PLOTSET_RECALL: RecallWaveform(d); return true;
    }
    return false;
}

INT_PTR CALLBACK AnalogSettingsDlgProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgAnalogSettings, InitSettings, SettingsCommand, d, message, wParam, lParam);
}

// ---- The label of a recalled waveform ---------------------------------------

void InitLabel(HWND d)
{
    std::string label;
    int count = 0;
    // Takes apart what RecallWaveform put together: the name goes into the editable field and the
    // count into its own.
    SplitWaveLabel(WaveLabel, &label, &count);
    SetDlgItemTextA(d, IDC_WAVELABEL_TEXT, label.c_str());
    SetDlgItemInt(d, IDC_WAVELABEL_POINTS, static_cast<UINT>(count), FALSE);
    // Starts from the choice accepted last time, since AcceptLabel stores it in a global.
    CheckDlgButton(d, IDC_WAVELABEL_PERSISTENT, PersistentWaveform ? BST_CHECKED : BST_UNCHECKED);
    CentreDialog(d);
}

void AcceptLabel(HWND d)
{
    char typed[kEntrySize] = "";
    GetDlgItemTextA(d, IDC_WAVELABEL_TEXT, typed, sizeof typed);
    const bool persistent = Checked(d, IDC_WAVELABEL_PERSISTENT);
    std::string label = WaveformLabelText(typed, persistent);
    // An emptied field keeps the name the file gave.
    if (label.empty() || label == "*") {
        // WaveLabel still holds the text the dialog opened with, because it is overwritten only
        // once a label is accepted. The proposed name passes through WaveformLabelText as a typed
        // one does, so the persistent choice applies to it too.
        std::string proposed;
        int count = 0;
        SplitWaveLabel(WaveLabel, &proposed, &count);
        label = WaveformLabelText(proposed.c_str(), persistent);
    }
    const PlotWindow* w = Current();
    // A vector of the plot's own by that name would be found first by the
    // recalled trace, which would then show the plot's data.
    if (w && (TraceNamed(*w, label.c_str()) || FindVector(label.c_str(), CurrentPlotWindow))) {
        // The dialog stays open for another name, with WaveLabel and PersistentWaveform unchanged.
        MessageBoxId(d, IDS_WAVE_LABEL_USED, kUiOk | kUiIconExclamation, MessageArg(label.c_str()));
        return;
    }
    CopyString(WaveLabel, label.c_str());
    PersistentWaveform = persistent ? 1 : 0;
    EndDialog(d, IDOK);
}

bool LabelCommand(HWND d, int id, int) { return OkCancelCommand(d, id, AcceptLabel); }

INT_PTR CALLBACK WaveformLabelDlgProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgWaveformLabel, InitLabel, LabelCommand, d, message, wParam, lParam);
}

}  // namespace

INT_PTR AnalogSettingsDialog(HWND owner)
{
    // -1 differs from both IDOK and IDCANCEL, so a caller can tell that no dialog was shown.
    if (!Current()) return -1;
    // Which axes may go logarithmic follows the traces shown now.
    UpdateLogScaleFlags(CurrentPlotWindow);
    return RunDialog(owner, kDlgAnalogSettings, nullptr, AnalogSettingsDlgProc);
}

// The caller fills WaveLabel first. After IDOK, WaveLabel and PersistentWaveform hold the accepted
// values; after a cancel both are as before.
INT_PTR OpenWaveformLabel(HWND owner) { return RunDialog(owner, kDlgWaveformLabel, nullptr, WaveformLabelDlgProc); }
