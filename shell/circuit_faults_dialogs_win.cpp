/*
 * Runs two dialogs about training faults: one edits the circuit's restrictions, default fault
 * values and password, the other lets a user enter that password, ask for a hint or replace the
 * selected device. They meet in global state: the bits the first stores in CircuitRestrictions
 * decide which buttons the second enables, whether it reports a replacement's condition and
 * whether it saves afterwards. Hints and replacements are counted from status bits on the devices,
 * not in counters. Both dialog procedures offer a message to the framework first and handle it
 * themselves only if it was not taken.
 */
#include <string>

#include "analog/fault_lines.h"
#include "analog/fault_settings.h"
#include "editor/selection.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/fault_dialogs_win.h"
#include "shell/menu_state.h"
#include "shell/shell_handles_win.h"

namespace {

// The "Disable Circuit Options" check boxes: box n sets bit n of the
// circuit's restrictions.
constexpr int kRestrictionBoxes[] = {
    IDC_DEFAULTFAULTS_WIRE_TOOL,          IDC_DEFAULTFAULTS_DELETE_TOOL,
    IDC_DEFAULTFAULTS_ROTATE_MIRROR,      IDC_DEFAULTFAULTS_CUT,
    IDC_DEFAULTFAULTS_COPY,               IDC_DEFAULTFAULTS_PASTE,
    IDC_DEFAULTFAULTS_DEVICE_LIBRARIES,   IDC_DEFAULTFAULTS_SCRIPT_FUNCTIONS,
    IDC_DEFAULTFAULTS_DEVICE_DATA,        IDC_DEFAULTFAULTS_DEVICE_REPLACEMENT,
    IDC_DEFAULTFAULTS_DIGITAL_OPTIONS,    IDC_DEFAULTFAULTS_DIGITAL_TRACE,
    IDC_DEFAULTFAULTS_ANALOG_OPTIONS,     IDC_DEFAULTFAULTS_ANALYSES,
    IDC_DEFAULTFAULTS_NODE_NUMBERS,       IDC_DEFAULTFAULTS_SIGNAL_SELECTION,
    IDC_DEFAULTFAULTS_MODEL_SELECTION,    IDC_DEFAULTFAULTS_SUBCIRCUIT_SELECTION,
    IDC_DEFAULTFAULTS_SAVE,               IDC_DEFAULTFAULTS_HINT,
    IDC_DEFAULTFAULTS_REPLACEMENT_STATUS, IDC_DEFAULTFAULTS_AUTO_SAVE,
};
// These values follow from the order of kRestrictionBoxes: Save is entry 18, so 1 << 18 = 0x40000,
// and Auto Save is entry 21, so 0x200000. Moving a box in the table means changing its constant,
// and the mask must cover all 22 boxes.
constexpr long kRestrictSave = 0x40000, kRestrictAutoSave = 0x200000;
constexpr long kRestrictReplace = 0x200, kRestrictHint = 0x80000, kRestrictReplaceStatus = 0x100000;
constexpr long kRestrictionMask = 0x3fffff;

// Ties an edit field to the global it shows. One table serves both filling and reading, so a value
// added to it is handled in both directions.
struct DefaultValue {
    int field;
    float* value;
};
const DefaultValue kDefaults[] = {
    {IDC_FAULTS_HIGH_VALUE, &FaultHighValue},
    {IDC_FAULTS_LOW_VALUE, &FaultLowValue},
    {IDC_FAULTS_OPEN_VALUE, &FaultOpenValue},
    {IDC_FAULTS_SHORT_VALUE, &FaultShortValue},
};

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

bool PasswordTyped(HWND dialog)
{
    char typed[kFaultTextMax] = "";
    GetDlgItemTextA(dialog, IDC_FAULTS_PASSWORD, typed, sizeof typed);
    const bool accepted = FaultPasswordAccepted(typed);
    // Wipes the typed text from the stack; unlike a plain memset, this call is not optimised away.
    SecureZeroMemory(typed, sizeof typed);
    return accepted;
}

void ShowPassword(HWND dialog)
{
    // One less than the buffer leaves room for the terminator. The limit applies to typing, not to
    // text set by the program.
    SendDlgItemMessageA(dialog, IDC_FAULTS_PASSWORD, EM_LIMITTEXT, kFaultPasswordSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_FAULTS_PASSWORD, FaultPassword);
}

void ShowCounts(HWND dialog)
{
    SetDlgItemInt(dialog, IDC_DEFAULTFAULTS_HINTS, static_cast<UINT>(CountDevicesWithStatus(kStatusHintShown)), FALSE);
    SetDlgItemInt(dialog, IDC_DEFAULTFAULTS_REPLACEMENTS, static_cast<UINT>(CountDevicesWithStatus(kStatusReplaced)),
                  FALSE);
}

void ShowCircuitFaults(HWND dialog)
{
    for (size_t bit = 0; bit < sizeof kRestrictionBoxes / sizeof kRestrictionBoxes[0]; ++bit)
        CheckDlgButton(dialog, kRestrictionBoxes[bit], (CircuitRestrictions >> bit) & 1);
    // AcceptCircuitFaults refuses the two boxes together, so a circuit that has both bits stored
    // opens with Auto Save cleared.
    if (CircuitRestrictions & kRestrictSave) CheckDlgButton(dialog, IDC_DEFAULTFAULTS_AUTO_SAVE, BST_UNCHECKED);
    ShowCounts(dialog);
    for (const DefaultValue& d : kDefaults) SetDlgItemTextA(dialog, d.field, FaultValueText(*d.value).c_str());
    ShowPassword(dialog);
}

// Every device whose status has the bit (or, with bit 0, every device with
// a fault text) becomes the selection.
void SelectDevicesWith(unsigned bit)
{
    ClearSelection();
    // The device list is a ring whose head is no device: the walk starts behind it and ends on
    // reaching it again. Deleted devices are still linked, so they must be skipped.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (d->Flags & kFlagDeleted) continue;
        const bool wanted = bit ? (d->Status & bit) != 0 : HasFaultText(d);
        if (wanted) SelectDeviceAt(d);
    }
}

// Works on the current selection, whichever way it was made, and at once; cancelling the dialog
// does not bring the faults back.
void ReplaceSelectedDevices()
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        // Must be worked out before the bits are cleared. Only a device that had both a training
        // fault bit and a fault text marks the circuit as changed.
        const bool hadFault = (d->Status & kStatusTrainingFaults) && HasFaultText(d);
        d->Status &= ~kStatusTrainingFaults;
        if (hadFault) SetCircuitModified();
    }
}

void ClearCounts(HWND dialog)
{
    // Clearing the bits on the devices is what resets the counts, as ShowCounts derives both
    // numbers from them.
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) d->Status &= ~(kStatusHintShown | kStatusReplaced);
    ShowCounts(dialog);
}

void AcceptCircuitFaults(HWND dialog)
{
    // Tested before anything is stored, so a refusal leaves the circuit untouched and the dialog
    // open.
    if (Checked(dialog, IDC_DEFAULTFAULTS_SAVE) && Checked(dialog, IDC_DEFAULTFAULTS_AUTO_SAVE)) {
        MessageBoxId(dialog, IDS_SAVE_AND_AUTO_SAVE, MB_OK | MB_ICONHAND);
        return;
    }
    if (CircuitWindowOpen) SetCircuitModified();
    // Bits above the 22 boxes are carried over. With 0x400003 stored and only box 1 checked,
    // 0x400000 is kept and bit 1 added, giving 0x400002.
    long restrictions = CircuitRestrictions & ~kRestrictionMask;
    for (size_t bit = 0; bit < sizeof kRestrictionBoxes / sizeof kRestrictionBoxes[0]; ++bit)
        if (Checked(dialog, kRestrictionBoxes[bit])) restrictions |= 1L << bit;
    CircuitRestrictions = restrictions;
    for (const DefaultValue& d : kDefaults) *d.value = static_cast<float>(GetDlgItemEng(dialog, d.field));
    TakeFaultPassword(dialog);
    EndDialog(dialog, IDOK);
    // Comes after the new restrictions are stored, so the menus are updated from the new state.
    UpdateMenus();
}

INT_PTR DefaultFaultValuesDlgDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogDefault(kDlgDefaultFaultValues, dialog, message, wParam, lParam);
}

// Selecting, replacing and clearing leave the dialog open and act immediately; the restrictions,
// values and password wait for OK.
bool OnCircuitFaultsCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK: AcceptCircuitFaults(dialog); return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    case IDC_DEFAULTFAULTS_SELECT_HINTED: SelectDevicesWith(kStatusHintShown); return true;
    case IDC_DEFAULTFAULTS_SELECT_REPLACED: SelectDevicesWith(kStatusReplaced); return true;
    case IDC_DEFAULTFAULTS_SELECT_FAULTY: SelectDevicesWith(0); return true;
    case IDC_DEFAULTFAULTS_REPLACE_SELECTED: ReplaceSelectedDevices(); return true;
    case IDC_DEFAULTFAULTS_CLEAR_COUNTS: ClearCounts(dialog); return true;
    default: return false;
    }
}

INT_PTR AccessFaultsDlgDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogDefault(kDlgAccessFaults, dialog, message, wParam, lParam);
}

// After a hint or a replacement the exercise may save the circuit at once.
void AutoSave()
{
    if (!(CircuitRestrictions & kRestrictAutoSave)) return;
    SetCircuitModified();
    // SendMessageA returns after the command has been handled, so the save has run, or been given
    // up, before the caller goes on.
    if (MainWindow) SendMessageA(MainWindow, WM_COMMAND, IDM_SAVE, 0);
}

void ShowHint(HWND dialog, ObjList* device)
{
    const std::string hint = DisplayFaultHint(device);
    if (hint.empty()) MessageBoxId(dialog, IDS_NO_FAULT_HINT, MB_OK | MB_ICONEXCLAMATION);
    else Ui.ShowMessageBox(dialog, hint.c_str(), "HINT MESSAGE", MB_OK);
    // Ends with IDCANCEL although the hint was given, because IDOK is reserved for an accepted
    // password. ReplaceDevice does the same.
    EndDialog(dialog, IDCANCEL);
    AutoSave();
}

void ReplaceDevice(HWND dialog, ObjList* device)
{
    // Read before the replacement so that the message tells the condition the device was in. The
    // restriction hides just this message; the device is replaced either way.
    const bool faulty = (device->Status & kStatusTrainingFaults) != 0;
    if (!(CircuitRestrictions & kRestrictReplaceStatus))
        MessageBoxId(dialog, faulty ? IDS_FAULTY_DEVICE_REPLACED : IDS_GOOD_DEVICE_REPLACED,
                     MB_OK | MB_ICONEXCLAMATION);
    SetCircuitModified();
    ReplaceFaultyDevice(device);
    EndDialog(dialog, IDCANCEL);
    AutoSave();
}

// Without a selected device both buttons are disabled and the password field is open. With one,
// the field is open only if a password is set, and each button only if its restriction bit is
// clear.
void ShowAccess(HWND dialog)
{
    const ObjList* device = FirstSelectedDevice();
    EnableWindow(GetDlgItem(dialog, IDC_ACCESSFAULTS_REPLACE), device && !(CircuitRestrictions & kRestrictReplace));
    EnableWindow(GetDlgItem(dialog, IDC_ACCESSFAULTS_HINT), device && !(CircuitRestrictions & kRestrictHint));
    EnableWindow(GetDlgItem(dialog, IDC_FAULTS_PASSWORD), !device || FaultPassword[0]);
    SendDlgItemMessageA(dialog, IDC_FAULTS_PASSWORD, EM_LIMITTEXT, kFaultPasswordSize - 1, 0);
}

bool OnAccessCommand(HWND dialog, int id)
{
    ObjList* device = FirstSelectedDevice();
    switch (id) {
    case IDOK:
        // A wrong password reports the error on its field and keeps the dialog open for another
        // try.
        if (PasswordTyped(dialog)) EndDialog(dialog, IDOK);
        else DialogFieldError(dialog, nullptr, IDS_INCORRECT_PASSWORD, IDC_FAULTS_PASSWORD);
        return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    case IDC_ACCESSFAULTS_HINT:
        if (device) ShowHint(dialog, device);
        return true;
    case IDC_ACCESSFAULTS_REPLACE:
        if (device) ReplaceDevice(dialog, device);
        return true;
    default: return false;
    }
}

}  // namespace

// Reads the field by its control id, so it works for any dialog with that password field. An empty
// field is passed on as an empty password.
void TakeFaultPassword(HWND dialog)
{
    char typed[kFaultTextMax] = "";
    GetDlgItemTextA(dialog, IDC_FAULTS_PASSWORD, typed, sizeof typed);
    SetFaultPassword(typed);
    SecureZeroMemory(typed, sizeof typed);
}

INT_PTR CALLBACK DefaultFaultValuesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The framework initialises first and its result is what Windows receives; filling and
        // centring follow.
        const INT_PTR result = DefaultFaultValuesDlgDefault(dialog, message, wParam, lParam);
        ShowCircuitFaults(dialog);
        CentreDialog(dialog);
        return result;
    }
    case WM_COMMAND:
        // A command the framework has handled must not reach OnCircuitFaultsCommand as well.
        if (DefaultFaultValuesDlgDefault(dialog, message, wParam, lParam)) return TRUE;
        return OnCircuitFaultsCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default:
        return DefaultFaultValuesDlgDefault(dialog, message, wParam, lParam);
    }
}

INT_PTR CALLBACK AccessFaultsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const INT_PTR result = AccessFaultsDlgDefault(dialog, message, wParam, lParam);
        ShowAccess(dialog);
        CentreDialog(dialog);
        return result;
    }
    case WM_COMMAND:
        if (AccessFaultsDlgDefault(dialog, message, wParam, lParam)) return TRUE;
        return OnAccessCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default:
        return AccessFaultsDlgDefault(dialog, message, wParam, lParam);
    }
}

INT_PTR OpenDefaultFaultValues(HWND owner)
{
    return RunDialog(owner, kDlgDefaultFaultValues, nullptr, DefaultFaultValuesDlgProc);
}

// IDOK means that the password was accepted. IDCANCEL covers a plain cancel as well as a hint or a
// replacement that was carried out.
INT_PTR OpenAccessFaults(HWND owner)
{
    return RunDialog(owner, kDlgAccessFaults, nullptr, AccessFaultsDlgProc);
}
