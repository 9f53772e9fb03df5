// The Value Window's dialog: whether the Value Window and the meters show
// the operating point, or the DC average or AC RMS over the transient.
#include <windows.h>

#include "analog/analysis_forms.h"
#include "analog/analysis_lines.h"
#include "analog/plot_windows.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/plot_dialogs_win.h"

namespace {

// The position in this array is the choice number: 0 is DC, 1 the average, 2 RMS. InitValueWindow
// turns a number into a button and ChosenReading turns it back, so reordering the entries changes
// what is stored.
const int kChoiceButtons[] = {IDC_ANALYSES_METER_DC, IDC_ANALYSES_METER_AVG, IDC_ANALYSES_METER_RMS};

void InitValueWindow(HWND w)
{
    const int choice = ValueWindowOpeningChoice(AnalysisSettings.Analyses, AnalysisSettings.MeterMode);
    // The two range arguments are ids, not choices: a button is cleared only when its id lies from
    // AVG to DC.
    CheckRadioButton(w, IDC_ANALYSES_METER_AVG, IDC_ANALYSES_METER_DC, kChoiceButtons[choice]);
    // Average and RMS are readings over a transient, so they can be picked only when that analysis
    // is on.
    const BOOL averages = (AnalysisSettings.Analyses & kAnalysisTran) ? TRUE : FALSE;
    EnableWindow(GetDlgItem(w, IDC_ANALYSES_METER_AVG), averages);
    EnableWindow(GetDlgItem(w, IDC_ANALYSES_METER_RMS), averages);
    PlaceDialogAtCursor(w);
}

int ChosenReading(HWND w)
{
    for (int choice = 0; choice < 3; ++choice)
        if (IsDlgButtonChecked(w, kChoiceButtons[choice]) == BST_CHECKED) return choice;
    // With no button checked the reading falls back to DC.
    return 0;
}

// The new reading is kept with the circuit and shown at once.
void AcceptValueWindow(HWND w)
{
    const int mode = MeterModeWith(AnalysisSettings.MeterMode, ChosenReading(w));
    if (mode != AnalysisSettings.MeterMode) {
        AnalysisSettings.MeterMode = mode;
        SetCircuitModified();
    }
    const int slot = FindPlotByFlag(kPlotValueWindow);
    // The repaint is asked for even when the mode is unchanged.
    if (slot >= 0 && PlotWindows[slot].window) InvalidateRect(static_cast<HWND>(PlotWindows[slot].window), nullptr, TRUE);
    EndDialog(w, IDOK);
}

bool ValueWindowCommand(HWND w, int id, int) { return OkCancelCommand(w, id, AcceptValueWindow); }

INT_PTR CALLBACK ValueWindowDlgProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgValueWindow, InitValueWindow, ValueWindowCommand, w, message, wParam, lParam);
}

}  // namespace

INT_PTR ValueWindowDialog(HWND owner) { return RunDialog(owner, kDlgValueWindow, nullptr, ValueWindowDlgProc); }
