// Edit Device Data: the netlist and display data of the first selected
// device. The form is checked whole before anything is stored, so a refused
// field or Cancel leaves the device as it was.
#include <windows.h>

#include <cstddef>

#include "editor/device_data.h"
#include "editor/editor_seam.h"
#include "editor/editor_state_win.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/menu_state.h"

namespace {

// Each edit field with its text in the form; the limit keeps what the
// user types to what the device stores.
struct FieldSpec {
    // Also the control Windows addresses in ShowForm and ReadForm, so one row drives both
    // directions.
    int control;
    // Byte distance of the text from the start of DeviceDataForm; FieldText turns it back into a
    // pointer.
    size_t offset;
    // Characters without the terminating null. The form's array must hold at least limit + 1
    // bytes, because ReadForm passes that size to Windows: 15 for the label means up to 16 bytes
    // written.
    int limit;
};

#define FORM_FIELD(control, member, limit) {control, offsetof(DeviceDataForm, member), limit}
const FieldSpec kFields[] = {
    FORM_FIELD(IDC_DEVDATA_LABEL, label, 15),
    FORM_FIELD(IDC_DEVDATA_DESIGNATION, designation, 7),
    FORM_FIELD(IDC_DEVDATA_PACKAGE, package, 15),
    FORM_FIELD(IDC_DEVDATA_AUTO_PREFIX, autoPrefix, 7),
    FORM_FIELD(IDC_DEVDATA_SPICE_PREFIX, spicePrefix, 7),
    FORM_FIELD(IDC_DEVDATA_BUS_DATA, busData, 254),
    FORM_FIELD(IDC_DEVDATA_PARAMETERS, parameters, 255),
    FORM_FIELD(IDC_DEVDATA_SPICE_DATA, spiceData, 255),
    FORM_FIELD(IDC_DEVDATA_DESCRIPTION, description, 255),
};
#undef FORM_FIELD

struct BoxSpec {
    int control;
    // The int holds the button state as Windows numbers it (0 unchecked, 1 checked, 2
    // indeterminate), so ShowForm and ReadForm pass it through without conversion.
    int DeviceDataForm::*state;
};
const BoxSpec kBoxes[] = {
    {IDC_DEVDATA_NAME_SHOWN, &DeviceDataForm::nameBox},
    {IDC_DEVDATA_LABEL_SHOWN, &DeviceDataForm::labelBox},
    {IDC_DEVDATA_DESIGNATION_SHOWN, &DeviceDataForm::designationBox},
    {IDC_DEVDATA_DESCRIPTION_SHOWN, &DeviceDataForm::descriptionBox},
    {IDC_DEVDATA_ANALOG, &DeviceDataForm::analogBox},
    {IDC_DEVDATA_DIGITAL, &DeviceDataForm::digitalBox},
    {IDC_DEVDATA_EXCLUDE_PCB, &DeviceDataForm::excludePcbBox},
    {IDC_DEVDATA_EXCLUDE_PARTS, &DeviceDataForm::excludePartsBox},
};

char* FieldText(DeviceDataForm& form, const FieldSpec& f)
{
    // The offset counts bytes, so the form's address becomes a char pointer before the addition.
    // This works only for members that are character arrays inside the form, not pointers to text.
    return reinterpret_cast<char*>(&form) + f.offset;
}

void ShowForm(HWND dialog, DeviceDataForm& form)
{
    SetDlgItemTextA(dialog, IDC_DEVDATA_NAME, form.name);
    for (const FieldSpec& f : kFields) {
        // EM_LIMITTEXT restricts typing and pasting only; text set by the program may be longer.
        // ReadForm therefore applies the limit again when it reads.
        SendDlgItemMessageA(dialog, f.control, EM_LIMITTEXT, static_cast<WPARAM>(f.limit), 0);
        SetDlgItemTextA(dialog, f.control, FieldText(form, f));
    }
    for (const BoxSpec& b : kBoxes) CheckDlgButton(dialog, b.control, static_cast<UINT>(form.*b.state));
    // Only the box is disabled here; its check state was set above and ReadForm still reads it.
    if (form.nameHidden) EnableWindow(GetDlgItem(dialog, IDC_DEVDATA_NAME_SHOWN), FALSE);
}

void ReadForm(HWND dialog, const ObjList* device, DeviceDataForm* form)
{
    // Starting from the device's own data gives a value to the members that no table row covers,
    // such as name and nameHidden. The controls then overwrite the rest.
    FillDeviceDataForm(device, form);
    for (const FieldSpec& f : kFields) GetDlgItemTextA(dialog, f.control, FieldText(*form, f), f.limit + 1);
    for (const BoxSpec& b : kBoxes) form->*b.state = static_cast<int>(IsDlgButtonChecked(dialog, b.control));
}

// The field's message in a box without a title.
void Refuse(HWND dialog, const DeviceDataProblem& problem)
{
    char text[kMessageTextSize];
    CopyString(text, problem.text);
    // The problem's own text wins; the string table is used only when that text is empty.
    if (!text[0]) LoadStringText(problem.messageId, text, sizeof text);
    DialogFieldError(dialog, text, problem.messageId, problem.control);
    // Selects the whole refused entry, so that typing replaces it.
    SendDlgItemMessageA(dialog, problem.control, EM_SETSEL, 0, -1);
}

// OK and Save...: checks every field, then stores them all.
void Accept(HWND dialog, bool toLibrary)
{
    // The selection is looked up afresh instead of being kept from WM_INITDIALOG; with nothing
    // selected the dialog ends as if cancelled.
    ObjList* device = FirstSelectedDevice();
    if (!device) {
        EndDialog(dialog, IDCANCEL);
        return;
    }
    DeviceDataForm form;
    ReadForm(dialog, device, &form);
    DeviceDataProblem problem{};
    // A refusal returns with the dialog still open and the device untouched, since everything that
    // changes state comes after this check.
    if (!CheckDeviceDataForm(&form, device, &problem)) {
        Refuse(dialog, problem);
        return;
    }
    ChangedSinceRun = 1;
    SetCircuitModified();
    // EndDialog only marks the dialog for closing, so the redraw and the store below still run.
    EndDialog(dialog, IDOK);
    // The erase comes before the store, while the device still holds the data it was drawn with.
    // Storing first would erase by the new texts and could leave parts of the old ones on screen.
    EditorWindow.DrawDevice(device, kDrawErase);
    StoreDeviceDataForm(device, form);
    // Copies after the store, so the library entry receives the new data; a device without an
    // entry is skipped.
    if (toLibrary && device->Lib) CopyDeviceToLibEntry(device->Lib, device);
    EditorWindow.DrawDevice(device, kDrawHighlight);
}

INT_PTR CALLBACK EditDeviceDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The shared default sees every message first. Its result is also what WM_INITDIALOG returns,
    // on both paths.
    const INT_PTR handled = DialogDefault(kDlgEditDeviceData, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        ObjList* device = FirstSelectedDevice();
        if (!device) {
            EndDialog(dialog, IDCANCEL);
            return handled;
        }
        DeviceDataForm form;
        FillDeviceDataForm(device, &form);
        ShowForm(dialog, form);
        CentreDialog(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDOK:
        Accept(dialog, false);
        return TRUE;
    case IDC_DEVDATA_SAVE:
        // Any answer but Yes stores nothing and leaves the dialog open with its entries.
        if (MessageBoxId(dialog, IDS_LIBRARY_DATA_WARNING, kUiYesNo | kUiIconQuestion) == kUiIdYes)
            Accept(dialog, true);
        return TRUE;
    // The conditions short-circuit: an empty FaultPassword opens the faults at once, and the
    // prompt in OpenAccessFaults appears only when neither earlier condition holds.
    case IDC_DEVDATA_FAULTS:
        // With the device data locked the password was asked on opening.
        if (!FaultPassword[0] || (CircuitRestrictions & kLockDeviceDataDisplay) || OpenAccessFaults(dialog) == IDOK)
            OpenDeviceFaults(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR EditDeviceDataDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    if (!DeviceDataAccess(owner)) return IDCANCEL;
    // Keeps the dialog from opening without a device; the password question has already been
    // answered by then.
    if (!FirstSelectedDevice()) return IDCANCEL;
    return RunDialog(owner, kDlgEditDeviceData, nullptr, EditDeviceDataDlgProc);
}
