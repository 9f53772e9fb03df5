// The dialogs of instruments and of devices with one setting: the
// multimeter, the propagation delay, the pulser, the travel limit and the
// probe name. Every field is checked before anything is stored.
#include <windows.h>

#include <cstdio>

#include "analog/analog_state.h"
#include "analog/plot_windows.h"
#include "digital/digital_state.h"
#include "editor/editor_seam.h"
#include "editor/editor_state_win.h"
#include "editor/instrument_settings.h"
#include "editor/multimeter_settings.h"
#include "editor/signal_generator.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/eng_numbers.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// The "Device Data Display" lock of the circuit's fault options.
constexpr long kDeviceDataLocked = 0x100;

// Only the head of the selection counts here. The result is null when nothing is selected, so the
// launchers test it before they open a dialog that uses it.
ObjList* FirstSelected()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}

// Without a text the message is given by its id alone. Afterwards the field's whole content is
// selected, so that the next typing replaces the refused entry.
void Refuse(HWND dialog, int control, int id, const char* text = nullptr)
{
    DialogFieldError(dialog, text, id, control);
    SendDlgItemMessageA(dialog, control, EM_SETSEL, 0, -1);
}

// A whole number in range from a field, or the range's message there.
bool ReadRange(HWND dialog, int control, int low, int high, int messageId, int* value)
{
    char text[16];
    GetDlgItemTrimmed(dialog, control, text, sizeof text);
    long n = 0;
    if (ReadWholeNumber(text, low, high, &n)) {
        *value = static_cast<int>(n);
        return true;
    }
    char format[64] = {}, message[96];
    // The message is built from the same low and high that were tested, low first, so the text
    // shown cannot differ from the rule applied.
    LoadStringText(messageId, format, sizeof format);
    const MessageArg args[2] = {MessageArg(low), MessageArg(high)};
    FormatMessageTextWith(message, sizeof message, format, args, 2);
    Refuse(dialog, control, messageId, message);
    return false;
}

// A scroll bar beside a number field: line up adds one, line down takes
// one, within the range.
void StepField(HWND dialog, int control, WPARAM code, int low, int high)
{
    BOOL read = FALSE;
    int value = static_cast<int>(GetDlgItemInt(dialog, control, &read, FALSE));
    // An empty field or one that is no number starts from low. With low at 1, line up then gives 2
    // and line down gives 1. Other scroll codes write the value back as it was.
    if (!read) value = low;
    if (LOWORD(code) == SB_LINEUP && value < high) ++value;
    else if (LOWORD(code) == SB_LINEDOWN && value > low) --value;
    SetDlgItemInt(dialog, control, static_cast<UINT>(value), FALSE);
}

// During a run only the circuit's modified mark is set; ChangedSinceRun is left alone until the
// simulation is stopped.
void MarkChanged()
{
    if (!SimRunning) ChangedSinceRun = 1;
    SetCircuitModified();
}

// ---- Edit Delay -------------------------------------------------------------

INT_PTR CALLBACK EditDelayBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The shared handling runs first, and a command it has handled is not treated again below.
    // Initialising and scrolling are tested before that result, because they need their own work
    // in either case.
    const INT_PTR handled = DialogDefault(kDlgEditDelayBox, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        // Limits typing to two digits. EM_LIMITTEXT does not hold back text set by the program, so
        // the range is still checked on OK.
        SendDlgItemMessageA(dialog, IDC_DELAY_VALUE, EM_LIMITTEXT, 2, 0);
        SetDlgItemInt(dialog, IDC_DELAY_VALUE, static_cast<UINT>(SelectedDelay()), FALSE);
        CentreDialog(dialog);
        return handled;
    }
    if (message == WM_VSCROLL) {
        StepField(dialog, IDC_DELAY_VALUE, wParam, kDelayLowest, kDelayHighest);
        return TRUE;
    }
    if (handled || message != WM_COMMAND) return handled;
    int ticks = 0;
    switch (LOWORD(wParam)) {
    case IDOK:
        if (!ReadRange(dialog, IDC_DELAY_VALUE, kDelayLowest, kDelayHighest, IDS_DELAY_RANGE, &ticks)) return TRUE;
        // EndDialog only marks the dialog for closing; the rest of this case still runs, so the
        // delay is applied after it. A refused field returns above and leaves the dialog open.
        EndDialog(dialog, IDOK);
        if (ApplyDelay(ticks)) MarkChanged();
        // The whole selection is drawn again, not just its first device, and also when ApplyDelay
        // reports false.
        for (SelectionNode* n = SelectedDevices; n; n = n->Next)
            EditorWindow.DrawDevice(static_cast<ObjList*>(n->Item), kDrawHighlight);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// ---- Edit Pulser --------------------------------------------------------------

INT_PTR CALLBACK EditPulserBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditPulserBox, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        const PulserSettings s = SelectedPulserSettings();
        for (int control : {IDC_PULSER_HIGH, IDC_PULSER_LOW}) SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, 3, 0);
        SetDlgItemInt(dialog, IDC_PULSER_HIGH, static_cast<UINT>(s.high), FALSE);
        SetDlgItemInt(dialog, IDC_PULSER_LOW, static_cast<UINT>(s.low), FALSE);
        // A format other than zero stands for the inverted pulse; OK reads it back from the same
        // button as 1 or 0.
        CheckRadioButton(dialog, IDC_PULSER_NORMAL, IDC_PULSER_INVERT, s.format ? IDC_PULSER_INVERT : IDC_PULSER_NORMAL);
        CheckDlgButton(dialog, IDC_PULSER_TRIGGER, s.trigger ? BST_CHECKED : BST_UNCHECKED);
        PlaceDialogAtCursor(dialog);
        return handled;
    }
    if (message == WM_VSCROLL) {
        // Two scroll bars share this message, and lParam carries the handle of the one that sent
        // it. A bar other than the high one steps the low field.
        const int scroll = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        StepField(dialog, scroll == IDC_PULSER_HIGH_SCROLL ? IDC_PULSER_HIGH : IDC_PULSER_LOW, wParam, kPulserLowest,
                  kPulserHighest);
        return TRUE;
    }
    if (handled || message != WM_COMMAND) return handled;
    PulserSettings s{};
    switch (LOWORD(wParam)) {
    case IDOK:
        // High is checked before low, and the second check is skipped when the first fails, so one
        // message shows at a time. Nothing is applied until both have passed.
        if (!ReadRange(dialog, IDC_PULSER_HIGH, kPulserLowest, kPulserHighest, IDS_PULSER_RANGE, &s.high) ||
            !ReadRange(dialog, IDC_PULSER_LOW, kPulserLowest, kPulserHighest, IDS_PULSER_RANGE, &s.low))
            return TRUE;
        s.format = IsDlgButtonChecked(dialog, IDC_PULSER_INVERT) == BST_CHECKED;
        s.trigger = IsDlgButtonChecked(dialog, IDC_PULSER_TRIGGER) == BST_CHECKED;
        ApplyPulserSettings(s);
        // OK marks the circuit as modified even when the settings are the same as before; there is
        // no comparison here as there is for the travel distance.
        SetCircuitModified();
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// ---- Edit Travel Distance ------------------------------------------------------

INT_PTR CALLBACK EditTravelDistanceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditTravelDistance, dialog, message, wParam, lParam);
    // The device is looked up again at each message instead of being kept.
    // EditTravelDistanceDialog opens this only with a hoist or a travel cart at the head of the
    // selection, which is why null is not tested below.
    ObjList* device = FirstSelected();
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageA(dialog, IDC_TRAVEL_DISTANCE, EM_LIMITTEXT, 4, 0);
        SetDlgItemInt(dialog, IDC_TRAVEL_DISTANCE, static_cast<UINT>(TravelDistance(device)), FALSE);
        PlaceDialogAtCursor(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    int distance = 0;
    switch (LOWORD(wParam)) {
    case IDOK:
        if (!ReadRange(dialog, IDC_TRAVEL_DISTANCE, kTravelLowest, kTravelHighest, IDS_TRAVEL_RANGE, &distance))
            return TRUE;
        // Pressing OK on an unchanged distance must not make the circuit look modified, so the old
        // value is compared first.
        if (distance != TravelDistance(device)) {
            SetTravelDistance(device, distance);
            MarkChanged();
        }
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// ---- Edit Scope/Probe Name --------------------------------------------------------

INT_PTR CALLBACK EditScopeNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditScopeName, dialog, message, wParam, lParam);
    ObjList* device = FirstSelected();
    if (message == WM_INITDIALOG) {
        // The limit depends on the device, and OK reads the field back with the same limit.
        // EditScopeNameDialog has already made sure that the device is a probe or a scope.
        SendDlgItemMessageA(dialog, IDC_SCOPE_NAME, EM_LIMITTEXT, static_cast<WPARAM>(ProbeNameLimit(device)), 0);
        SetDlgItemTextA(dialog, IDC_SCOPE_NAME, GetLabelValue(device));
        PlaceDialogAtCursor(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    char name[16];
    switch (LOWORD(wParam)) {
    case IDOK:
        // The extra one is for the terminator. As name holds 16 bytes, ProbeNameLimit has to stay
        // at 15 or below.
        GetDlgItemTrimmed(dialog, IDC_SCOPE_NAME, name, ProbeNameLimit(device) + 1);
        // Zero means that the name is accepted; any other value is the id of the message that says
        // why not.
        if (const int id = CheckProbeName(device, name)) {
            Refuse(dialog, IDC_SCOPE_NAME, id);
            return TRUE;
        }
        EndDialog(dialog, IDOK);
        // The modified mark depends on StoreProbeName's answer, while the device is drawn again in
        // both cases.
        if (StoreProbeName(device, name)) SetCircuitModified();
        EditorWindow.DrawDevice(device, kDrawHighlight);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// ---- Multimeter ---------------------------------------------------------------

const struct {
    // Pairs an averaging button's id with the mode stored for it. One table serves both for
    // enabling the buttons and for reading them back. Ohms is left out, because averaging is
    // disabled for it.
    int control;
    int mode;
} kAveraging[] = {{IDC_METER_DC, kMeterDc}, {IDC_METER_DC_AVERAGE, kMeterDcAverage}, {IDC_METER_AC_RMS, kMeterAcRms}};

void EnableAveraging(HWND dialog, bool enable)
{
    for (const auto& a : kAveraging) EnableWindow(GetDlgItem(dialog, a.control), enable);
}

// The function radio clicked: its label, its default value.
void ShowFunction(HWND dialog, int control)
{
    const bool ohms = control == IDC_METER_OHMS;
    SetDlgItemTextA(dialog, IDC_METER_VALUE_LABEL, ohms ? "Current:" : "Resistance:");
    EnableAveraging(dialog, !ohms);
    // The number typed so far is replaced by a default, because its meaning changes with the
    // function: a current for ohms, a resistance for voltage and current.
    SetDlgItemEng(dialog, IDC_METER_VALUE, MultimeterDefaultValue(control == IDC_METER_VOLTAGE ? 'R' : 'I'), 1);
    // Text selected and focus set, so the user can type over the default at once.
    SendDlgItemMessageA(dialog, IDC_METER_VALUE, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(dialog, IDC_METER_VALUE));
}

// While results are shown only the averaging may change, to one whose
// analysis the results hold.
int LimitToResults(HWND dialog, int mode)
{
    // With no run, or no plot window to show its results, nothing is limited and the stored mode
    // stands.
    if (!SimRunning || CurrentPlotWindow < 0) return mode;
    for (int control : {IDC_METER_OHMS, IDC_METER_VOLTAGE, IDC_METER_CURRENT, IDC_METER_VALUE})
        EnableWindow(GetDlgItem(dialog, control), FALSE);
    // Ohms needs no look at the plots; OpenMultimeter disables the averaging buttons for it.
    if (mode == kMeterOhms) return mode;
    // DC readings need the value window, while the DC average and AC RMS need a transient plot. A
    // button whose source is absent is disabled.
    const bool values = FindPlotByFlag(kPlotValueWindow) >= 0, transient = FindPlotByFlag(kPlotTransient) >= 0;
    if (!values) EnableWindow(GetDlgItem(dialog, IDC_METER_DC), FALSE);
    if (!transient) {
        EnableWindow(GetDlgItem(dialog, IDC_METER_DC_AVERAGE), FALSE);
        EnableWindow(GetDlgItem(dialog, IDC_METER_AC_RMS), FALSE);
    }
    // A mode without its plot moves to one that has it. A stored DC with just a transient plot
    // opens as DC average, and a stored AC RMS with just a value window opens as DC. When both
    // plots are absent the mode stays as it was.
    if (mode == kMeterDc && !values && transient) return kMeterDcAverage;
    if (mode != kMeterDc && !transient && values) return kMeterDc;
    return mode;
}

void OpenMultimeter(HWND dialog, const ObjList* meter)
{
    // The mode shown may differ from the stored one after the limiting. The meter itself is not
    // changed here; AcceptMultimeter stores what the buttons say on OK.
    const int mode = LimitToResults(dialog, StateWord(meter, kMeterWord));
    int function = IDC_METER_VOLTAGE;
    if (mode == kMeterOhms) function = IDC_METER_OHMS;
    else if (meter->SpiceLetter == 'V') function = IDC_METER_CURRENT;
    CheckRadioButton(dialog, IDC_METER_OHMS, IDC_METER_CURRENT, function);
    SetDlgItemTextA(dialog, IDC_METER_VALUE_LABEL, mode == kMeterOhms ? "Current:" : "Resistance:");
    if (mode == kMeterOhms) EnableAveraging(dialog, false);
    const int averaging = mode == kMeterDcAverage ? IDC_METER_DC_AVERAGE : mode == kMeterAcRms ? IDC_METER_AC_RMS : IDC_METER_DC;
    // CheckRadioButton clears the buttons whose ids lie between its two limits, so the ids of the
    // three averaging buttons must run together, with AC RMS lowest and DC highest.
    CheckRadioButton(dialog, IDC_METER_AC_RMS, IDC_METER_DC, averaging);
    const char* label = GetLabelValue(meter);
    // A meter with an empty label has no value yet and gets the default of its function.
    const double value = label[0] ? ParseEngValue(label) : MultimeterDefaultValue(function == IDC_METER_VOLTAGE ? 'R' : 'I');
    // Fifteen characters and the terminator fill the 16-byte buffer in AcceptMultimeter exactly.
    SendDlgItemMessageA(dialog, IDC_METER_VALUE, EM_LIMITTEXT, 15, 0);
    SetDlgItemEng(dialog, IDC_METER_VALUE, value, 1);
    PlaceDialogAtCursor(dialog);
}

void AcceptMultimeter(HWND dialog, ObjList* meter)
{
    char text[16];
    GetDlgItemTrimmed(dialog, IDC_METER_VALUE, text, sizeof text);
    float value = 0;
    // Zero and negative values are refused, and the negated comparison also catches a value that
    // is not a number.
    if (!ReadEngField(text, &value) || !(value > 0)) {
        Refuse(dialog, IDC_METER_VALUE, IDS_METER_VALUE_ABOVE_ZERO);
        return;
    }
    EndDialog(dialog, IDOK);
    MarkChanged();
    // These two starting values are the ohms setting. Voltage is stored with the letter 'R' and
    // current with 'V', which is how OpenMultimeter tells them apart later. The buttons can still
    // be read after EndDialog, since the window lives until this procedure has returned.
    char letter = 'I';
    int mode = kMeterOhms;
    if (IsDlgButtonChecked(dialog, IDC_METER_OHMS) != BST_CHECKED) {
        letter = IsDlgButtonChecked(dialog, IDC_METER_VOLTAGE) == BST_CHECKED ? 'R' : 'V';
        // DC stands when none of the averaging buttons is checked.
        mode = kMeterDc;
        for (const auto& a : kAveraging)
            if (IsDlgButtonChecked(dialog, a.control) == BST_CHECKED) mode = a.mode;
    }
    StoreMultimeterSetting(meter, letter, mode, value);
}

// A circuit whose device data is locked needs the fault access password.
bool DeviceDataLocked(HWND owner)
{
    // The password dialog opens only when the lock bit is set, since the second test is skipped
    // otherwise. True means that the data stays locked: the bit was set and the dialog ended with
    // something other than OK.
    return (CircuitRestrictions & kDeviceDataLocked) && OpenAccessFaults(owner) != IDOK;
}

}  // namespace

INT_PTR CALLBACK MultimeterSelectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgMultimeterSelection, dialog, message, wParam, lParam);
    ObjList* meter = FirstSelected();
    if (message == WM_INITDIALOG) {
        // The lock is tested before the selection, so a locked circuit asks for its password
        // first. Ending the dialog during WM_INITDIALOG closes it before it is shown.
        if (DeviceDataLocked(dialog)) EndDialog(dialog, IDCANCEL);
        else if (!meter || meter->Kind != kKindMultimeter) {
            MessageBoxId(dialog, IDS_NO_MULTIMETER_SELECTED, MB_OK);
            EndDialog(dialog, IDCANCEL);
        } else {
            OpenMultimeter(dialog, meter);
        }
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDC_METER_OHMS:
    case IDC_METER_VOLTAGE:
    case IDC_METER_CURRENT:
        // Other notifications of these buttons, such as a change of focus, must not reset the
        // value, so only a click goes on to ShowFunction.
        if (HIWORD(wParam) == BN_CLICKED) ShowFunction(dialog, LOWORD(wParam));
        return TRUE;
    case IDOK: AcceptMultimeter(dialog, meter); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

INT_PTR EditDelayBoxDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgEditDelayBox, nullptr, EditDelayBoxDlgProc);
}

INT_PTR EditPulserBoxDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    // A circuit that stays locked looks like a cancelled dialog to the caller.
    if (DeviceDataLocked(owner)) return IDCANCEL;
    return RunDialog(owner, kDlgEditPulserBox, nullptr, EditPulserBoxDlgProc);
}

INT_PTR EditTravelDistanceDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    const ObjList* d = FirstSelected();
    // With the wrong device selected this ends without a message, unlike the name dialog below,
    // which tells the user.
    if (!d || (d->Kind != kKindHoist && d->Kind != kKindTravelCart)) return IDCANCEL;
    return RunDialog(owner, kDlgEditTravelDistance, nullptr, EditTravelDistanceDlgProc);
}

INT_PTR EditScopeNameDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    const ObjList* d = FirstSelected();
    if (!d || (d->Kind != kKindProbe && d->Kind != kKindScope)) {
        MessageBoxId(owner, IDS_PROBE_NOT_SELECTED, MB_OK);
        return IDCANCEL;
    }
    return RunDialog(owner, kDlgEditScopeName, nullptr, EditScopeNameDlgProc);
}
