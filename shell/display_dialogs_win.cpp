// Device Display Data, Circuit Display Data, the input/output connector's
// name and the two bus dialogs.
#include <windows.h>

#include "editor/device_data.h"
#include "editor/display_settings.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/editor_state_win.h"
#include "editor/signal_generator.h"
#include "editor/wire_drawing.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/field_error.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// Longest connector name the field takes; the name buffers add one for the terminating null.
constexpr int kConnectorNameLimit = 8;

// Entry i stands for kDisplayBits[i]. The dialog fills the boxes and reads them back by this
// shared index, so the two tables must keep the same order.
const int kDisplayBoxes[kDisplayBitCount] = {IDC_DEVDATA_NAME_SHOWN,        IDC_DEVDATA_LABEL_SHOWN,
                                             IDC_DEVDATA_DESIGNATION_SHOWN, IDC_DEVDATA_DESCRIPTION_SHOWN,
                                             IDC_PINDATA_SHOW_NAMES,        IDC_PINDATA_SHOW_NUMBERS};

// OK calls this twice, to erase with the old settings and to draw highlighted with the new ones.
// Selected devices that take no display data are left as they are on the screen.
void RedrawSelectedDevices(int mode)
{
    for (SelectionNode* n = SelectedDevices; n; n = n->Next) {
        ObjList* d = static_cast<ObjList*>(n->Item);
        if (TakesDisplayData(d)) EditorWindow.DrawDevice(d, mode);
    }
}

INT_PTR CALLBACK DeviceDisplayDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgDeviceDisplayData, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        // The state goes to CheckDlgButton unchanged, so DisplayBoxState has to answer in the BST_
        // values; OK hands the same kind of value back to ApplyDisplayBoxes.
        for (int i = 0; i < kDisplayBitCount; ++i)
            CheckDlgButton(dialog, kDisplayBoxes[i], static_cast<UINT>(DisplayBoxState(kDisplayBits[i])));
        PlaceDialogAtCursor(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    int states[kDisplayBitCount];
    switch (LOWORD(wParam)) {
    case IDC_DISPLAY_SHOW_ALL:
    case IDC_DISPLAY_HIDE_ALL:
        // Only the boxes change here, so Cancel still leaves the devices as they were.
        for (int box : kDisplayBoxes)
            CheckDlgButton(dialog, box, LOWORD(wParam) == IDC_DISPLAY_SHOW_ALL ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    case IDOK:
        for (int i = 0; i < kDisplayBitCount; ++i) states[i] = static_cast<int>(IsDlgButtonChecked(dialog, kDisplayBoxes[i]));
        EndDialog(dialog, IDOK);
        // Erasing has to come before ApplyDisplayBoxes, while the devices still have the settings
        // they were drawn with. Done afterwards, it would miss a text that has just been switched
        // off, and the text would stay on the screen.
        RedrawSelectedDevices(kDrawErase);
        // What a device shows is part of the circuit: a change is offered
        // for saving.
        if (ApplyDisplayBoxes(states)) SetCircuitModified();
        // Drawn again even when nothing changed, because the erase above has already removed the
        // devices.
        RedrawSelectedDevices(kDrawHighlight);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// One display item's override for the whole circuit, kept as two flags: show, hide, or neither for
// the default. OK sets both from one radio group, so it does not leave both set.
struct OverrideRow {
    int* show;
    int* hide;
    int defaultButton;
};
const OverrideRow kOverrides[] = {
    {&ShowDeviceNames, &HideDeviceNames, IDC_CIRCUITDISPLAY_NAME_DEFAULT},
    {&ShowDeviceLabels, &HideDeviceLabels, IDC_CIRCUITDISPLAY_LABEL_DEFAULT},
    {&ShowDesignations, &HideDesignations, IDC_CIRCUITDISPLAY_DESIGNATION_DEFAULT},
    {&ShowDescriptions, &HideDescriptions, IDC_CIRCUITDISPLAY_DESCRIPTION_DEFAULT},
    {&ShowPinNames, &HidePinNames, IDC_CIRCUITDISPLAY_PIN_NAMES_DEFAULT},
    {&ShowPinNumbers, &HidePinNumbers, IDC_CIRCUITDISPLAY_PIN_NUMBERS_DEFAULT},
};

// Each row's buttons are default, show, hide in id order.
void CheckRow(HWND dialog, const OverrideRow& row, int offset)
{
    // Offset 0 checks default, 1 show and 2 hide, and the other two buttons of the row are
    // cleared.
    CheckRadioButton(dialog, row.defaultButton, row.defaultButton + 2, row.defaultButton + offset);
}

INT_PTR CALLBACK CircuitDisplayDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgCircuitDisplayData, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        // The show flag is looked at first: flags 1 and 0 give offset 1, flags 0 and 1 give offset
        // 2, and 0 and 0 give the default's 0.
        for (const OverrideRow& row : kOverrides) CheckRow(dialog, row, *row.show ? 1 : *row.hide ? 2 : 0);
        CentreDialog(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    const int control = LOWORD(wParam);
    bool changed = false;
    switch (control) {
    case IDC_CIRCUITDISPLAY_ALL_DEFAULT:
    case IDC_DISPLAY_SHOW_ALL:
    case IDC_DISPLAY_HIDE_ALL:
        for (const OverrideRow& row : kOverrides)
            CheckRow(dialog, row, control == IDC_CIRCUITDISPLAY_ALL_DEFAULT ? 0 : control == IDC_DISPLAY_SHOW_ALL ? 1 : 2);
        return TRUE;
    case IDOK:
        for (const OverrideRow& row : kOverrides) {
            // The default button need not be read: when it is checked, show and hide both come out
            // as 0, which is how the default is stored.
            const int show = IsDlgButtonChecked(dialog, row.defaultButton + 1) == BST_CHECKED;
            const int hide = IsDlgButtonChecked(dialog, row.defaultButton + 2) == BST_CHECKED;
            // The comparison must come before the flags are overwritten. One differing row is
            // enough to mark the circuit as modified, and OK without a change does not mark it.
            if (show != *row.show || hide != *row.hide) changed = true;
            *row.show = show;
            *row.hide = hide;
        }
        EndDialog(dialog, IDOK);
        if (changed) SetCircuitModified();
        // The overrides concern the whole circuit, so the whole window is repainted and not just
        // the selection.
        if (CircuitWindow) InvalidateRect(CircuitWindow, nullptr, TRUE);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// Null with nothing selected. The launchers test this before they start a dialog, so the dialog
// procedures use the result without a test of their own.
ObjList* FirstSelectedDevice()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}
WireList* FirstSelectedWire()
{
    return SelectedWires ? static_cast<WireList*>(SelectedWires->Item) : nullptr;
}

INT_PTR CALLBACK EditPinNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditPinName, dialog, message, wParam, lParam);
    // Looked up anew for each message, which relies on the selection staying the same while the
    // dialog is open.
    ObjList* device = FirstSelectedDevice();
    if (message == WM_INITDIALOG) {
        char name[kConnectorNameLimit + 1];
        ConnectorName(device, name, sizeof name);
        SendDlgItemMessageA(dialog, IDC_PINNAME_NAME, EM_LIMITTEXT, kConnectorNameLimit, 0);
        SetDlgItemTextA(dialog, IDC_PINNAME_NAME, name);
        PlaceDialogAtCursor(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    char name[kConnectorNameLimit + 1];
    switch (LOWORD(wParam)) {
    case IDOK:
        GetDlgItemTextA(dialog, IDC_PINNAME_NAME, name, sizeof name);
        EndDialog(dialog, IDOK);
        // The same order as for the display data: erase with the old name, store the new one, draw
        // again. The last draw is needed even for an unchanged name, as the erase has already
        // taken the connector off the screen.
        EditorWindow.DrawDevice(device, kDrawErase);
        if (StoreConnectorName(device, name)) SetCircuitModified();
        EditorWindow.DrawDevice(device, kDrawHighlight);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// A bus number from its field, or the range's message there.
bool ReadBusNumber(HWND dialog, int control, int* number)
{
    char text[16];
    GetDlgItemTrimmed(dialog, control, text, sizeof text);
    long n = 0;
    // The caller's number is written only on success; a text that is no number or lies outside the
    // range leaves it alone.
    if (ReadWholeNumber(text, kBusNumberLowest, kBusNumberHighest, &n)) {
        *number = static_cast<int>(n);
        return true;
    }
    // The message is named by its string id here, so no ready text is passed.
    DialogFieldError(dialog, nullptr, IDS_BUS_NUMBER_RANGE, control);
    // Selects the whole entry, so that typing replaces it.
    SendDlgItemMessageA(dialog, control, EM_SETSEL, 0, -1);
    return false;
}

// A changed wire: the old one erased, the new one drawn highlighted.
void ShowChangedWire(WireList* wire, const WireList& before)
{
    // The wire already holds its new data on entry, and DrawWire draws from the record it is
    // given. The old record is therefore put back for the erase only: with a line number changed
    // from 3 to 5, the erase sees 3 and the highlighted drawing sees 5.
    const WireList changed = *wire;
    *wire = before;
    DrawWire(wire, kDrawErase);
    *wire = changed;
    DrawWire(wire, kDrawHighlight);
    SetCircuitModified();
}

// Cancel of a bus dialog; the wiring tools hear of it.
INT_PTR CancelBusDialog(HWND dialog)
{
    // OK in either bus dialog sets the flag back to 0, so it tells how the last one to be answered
    // ended.
    BusDialogCancelled = 1;
    EndDialog(dialog, IDCANCEL);
    return TRUE;
}

INT_PTR CALLBACK EditBusWireDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditBusWire, dialog, message, wParam, lParam);
    WireList* wire = FirstSelectedWire();
    if (message == WM_INITDIALOG) {
        char text[64];
        int line = 0;
        DescribeBusConnection(wire, text, sizeof text, &line);
        SetDlgItemTextA(dialog, IDC_BUSWIRE_BUSES, text);
        // Limits typing to five characters; whether the number is in range is checked only on OK.
        SendDlgItemMessageA(dialog, IDC_BUSWIRE_LINE, EM_LIMITTEXT, 5, 0);
        SetDlgItemInt(dialog, IDC_BUSWIRE_LINE, static_cast<UINT>(line), FALSE);
        CheckDlgButton(dialog, IDC_BUSWIRE_SLANT, (wire->Flags & kWireBusEntrySlantOther) ? BST_CHECKED : BST_UNCHECKED);
        PlaceDialogAtCursor(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    int line = 0;
    switch (LOWORD(wParam)) {
    case IDOK: {
        // TRUE means only that the command was handled: the dialog stays open for another try, and
        // the wire and the cancel flag are untouched.
        if (!ReadBusNumber(dialog, IDC_BUSWIRE_LINE, &line)) return TRUE;
        BusDialogCancelled = 0;
        EndDialog(dialog, IDOK);
        // Copied before ApplyBusConnection changes the wire, since ShowChangedWire needs the old
        // record for the erase.
        const WireList before = *wire;
        // The control can still be read here, because EndDialog only marks the dialog to be closed
        // once the procedure has returned.
        const bool slant = IsDlgButtonChecked(dialog, IDC_BUSWIRE_SLANT) == BST_CHECKED;
        if (ApplyBusConnection(wire, line, slant)) ShowChangedWire(wire, before);
        return TRUE;
    }
    case IDCANCEL: return CancelBusDialog(dialog);
    default: return FALSE;
    }
}

INT_PTR CALLBACK EditBusNumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditBusNumber, dialog, message, wParam, lParam);
    WireList* wire = FirstSelectedWire();
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageA(dialog, IDC_BUSNUMBER_NUMBER, EM_LIMITTEXT, 5, 0);
        SetDlgItemInt(dialog, IDC_BUSNUMBER_NUMBER, static_cast<UINT>(BusWireNumber(wire)), FALSE);
        PlaceDialogAtCursor(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    int number = 0;
    WireList before;
    switch (LOWORD(wParam)) {
    case IDOK:
        if (!ReadBusNumber(dialog, IDC_BUSNUMBER_NUMBER, &number)) return TRUE;
        BusDialogCancelled = 0;
        EndDialog(dialog, IDOK);
        before = *wire;
        // When the call reports no change, the wire is not redrawn and the circuit is not marked
        // as modified.
        if (SetBusWireNumber(wire, number)) ShowChangedWire(wire, before);
        return TRUE;
    case IDCANCEL: return CancelBusDialog(dialog);
    default: return FALSE;
    }
}

}  // namespace

INT_PTR DeviceDisplayDataDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    // With no selected device that takes display data there is nothing to edit; the caller gets
    // the same result as after an accepted dialog.
    if (!AnySelectedTakesDisplayData()) return IDOK;
    return RunDialog(owner, kDlgDeviceDisplayData, nullptr, DeviceDisplayDataDlgProc);
}

INT_PTR CircuitDisplayDataDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgCircuitDisplayData, nullptr, CircuitDisplayDataDlgProc);
}

INT_PTR EditPinNameDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    if (!FirstSelectedDevice()) return IDCANCEL;
    return RunDialog(owner, kDlgEditPinName, nullptr, EditPinNameDlgProc);
}

INT_PTR EditBusWireDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    // This way out leaves BusDialogCancelled as it was, since no dialog ran to set it.
    if (!FirstSelectedWire()) return IDCANCEL;
    return RunDialog(owner, kDlgEditBusWire, nullptr, EditBusWireDlgProc);
}

INT_PTR EditBusNumberDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    if (!FirstSelectedWire()) return IDCANCEL;
    return RunDialog(owner, kDlgEditBusNumber, nullptr, EditBusNumberDlgProc);
}
