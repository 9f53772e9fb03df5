/*
 * Edits the training faults of the first selected device: a value and a pin list for each of four
 * fault kinds, a label, a hint, the enabling boxes and the password. Opening fills the controls
 * from the device's fault entries. The kind buttons move pins selected in the list into that
 * kind's field, working on the control texts alone. OK builds one fault text from the controls and
 * stores it with the boxes, so the pin fields must be filled before the list that is derived from
 * them.
 */
#include <string>
#include <vector>

#include "analog/fault_lines.h"
#include "analog/fault_settings.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/messages.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/fault_dialogs_win.h"
#include "shell/menu_state.h"

namespace {

constexpr const char* kPinSeparators = ",";

// A fault pin list and the value beside it, in fault text order.
struct FaultKind {
    // The button that assigns the selected pins, then the two edit fields that take the pins and
    // the value.
    int button, pins, value;
    // The prefixes under which GetFaultEntry finds the two texts in the device's fault data.
    const char *pinKey, *valueKey;
    // A pointer, so ShowDevice reads the setting as it stands when the dialog opens, not as it was
    // when this table was built.
    float* fallback;
    // The fewest pins the button accepts: a short needs two pins to join, the other kinds one.
    int minimum;
};

const FaultKind kKinds[] = {
    {IDC_DEVICEFAULTS_HIGH, IDC_DEVICEFAULTS_HIGH_PINS, IDC_FAULTS_HIGH_VALUE, "5=", "1=", &FaultHighValue, 1},
    {IDC_DEVICEFAULTS_LOW, IDC_DEVICEFAULTS_LOW_PINS, IDC_FAULTS_LOW_VALUE, "6=", "2=", &FaultLowValue, 1},
    {IDC_DEVICEFAULTS_OPEN, IDC_DEVICEFAULTS_OPEN_PINS, IDC_FAULTS_OPEN_VALUE, "7=", "3=", &FaultOpenValue, 1},
    {IDC_DEVICEFAULTS_SHORT, IDC_DEVICEFAULTS_SHORT_PINS, IDC_FAULTS_SHORT_VALUE, "8=", "4=", &FaultShortValue, 2},
};

// Whether Enable was checked when the dialog opened: entering fault data
// without it asks whether to enable.
bool EnabledAtOpening = false;

std::string FieldText(HWND dialog, int id, int size)
{
    // One byte more than size for the null: a 16 character field gets a 17 byte buffer. Returning
    // through data() ends the string at the first null, dropping the unused tail.
    std::vector<char> text(static_cast<size_t>(size) + 1, '\0');
    GetDlgItemTrimmed(dialog, id, text.data(), size + 1);
    return text.data();
}

std::string Entry(const ObjList* device, const char* key)
{
    char value[kFaultTextMax + 1];
    GetFaultEntry(device, key, value, sizeof value);
    return value;
}

void ShowDevice(HWND dialog, ObjList* device)
{
    for (const FaultKind& k : kKinds) {
        const std::string value = Entry(device, k.valueKey);
        // With no value stored, the field shows the circuit's setting for this kind, which OK then
        // reads like a typed value.
        SetDlgItemTextA(dialog, k.value, value.empty() ? FaultValueText(*k.fallback).c_str() : value.c_str());
        SendDlgItemMessageA(dialog, k.value, EM_LIMITTEXT, 16, 0);
        SetDlgItemTextA(dialog, k.pins, Entry(device, k.pinKey).c_str());
    }
    std::string label;
    // The call without a buffer only asks whether the entry exists. A label stored as empty thus
    // stays empty, and the device's own label is offered only when there is no entry.
    if (!GetFaultEntry(device, "0=", nullptr, 0)) label = GetLabelValue(device) ? GetLabelValue(device) : "";
    else label = Entry(device, "0=");
    SendDlgItemMessageA(dialog, IDC_DEVICEFAULTS_LABEL, EM_LIMITTEXT, 16, 0);
    SetDlgItemTextA(dialog, IDC_DEVICEFAULTS_LABEL, label.c_str());
    SendDlgItemMessageA(dialog, IDC_DEVICEFAULTS_HINT, EM_LIMITTEXT, 128, 0);
    SetDlgItemTextA(dialog, IDC_DEVICEFAULTS_HINT, Entry(device, "9=").c_str());
    // Has to follow the loop above, because it reads the pin fields back from the dialog.
    FillFaultPinList(dialog, device, kPinSeparators);
    // A device with nothing to make it faulty is not faulty.
    if (HasFaultData(device)) CheckDlgButton(dialog, IDC_DEVICEFAULTS_ENABLE, (device->Status & kStatusTrainingFaults) != 0);
    else device->Status &= ~kStatusTrainingFaults;
    CheckDlgButton(dialog, IDC_DEVICEFAULTS_INTERNAL_HIGH, (device->Status & kStatusInternalHigh) != 0);
    CheckDlgButton(dialog, IDC_DEVICEFAULTS_INTERNAL_LOW, (device->Status & kStatusInternalLow) != 0);
    // Taken after the box has its final opening state; Accept compares against it.
    EnabledAtOpening = IsDlgButtonChecked(dialog, IDC_DEVICEFAULTS_ENABLE) == BST_CHECKED;
    SendDlgItemMessageA(dialog, IDC_FAULTS_PASSWORD, EM_LIMITTEXT, kFaultPasswordSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_FAULTS_PASSWORD, FaultPassword);
}

// The sizes for label, values and hint repeat the typing limits set in ShowDevice; change them
// together, or typed text is cut off here.
DeviceFaultFields ReadFields(HWND dialog)
{
    DeviceFaultFields f;
    f.label = FieldText(dialog, IDC_DEVICEFAULTS_LABEL, 16);
    f.high = FieldText(dialog, IDC_FAULTS_HIGH_VALUE, 16);
    f.low = FieldText(dialog, IDC_FAULTS_LOW_VALUE, 16);
    f.open = FieldText(dialog, IDC_FAULTS_OPEN_VALUE, 16);
    f.shorted = FieldText(dialog, IDC_FAULTS_SHORT_VALUE, 16);
    f.highPins = FieldText(dialog, IDC_DEVICEFAULTS_HIGH_PINS, kFaultPinListRoom);
    f.lowPins = FieldText(dialog, IDC_DEVICEFAULTS_LOW_PINS, kFaultPinListRoom);
    f.openPins = FieldText(dialog, IDC_DEVICEFAULTS_OPEN_PINS, kFaultPinListRoom);
    f.shortPins = FieldText(dialog, IDC_DEVICEFAULTS_SHORT_PINS, kFaultPinListRoom);
    f.hint = FieldText(dialog, IDC_DEVICEFAULTS_HINT, 128);
    return f;
}

void Accept(HWND dialog, ObjList* device)
{
    std::string text;
    const char* field = nullptr;
    // On failure field names the offending entry. It goes into the message, and its first letter
    // decides the focus: 'l' for the label, anything else for the hint.
    if (!BuildFaultText(ReadFields(dialog), device, &text, &field)) {
        MessageBoxId(dialog, IDS_BAR_IN_FAULT_FIELD, MB_OK | MB_ICONEXCLAMATION, field);
        SetFocus(GetDlgItem(dialog, field[0] == 'l' ? IDC_DEVICEFAULTS_LABEL : IDC_DEVICEFAULTS_HINT));
        return;
    }
    SetCircuitModified();
    // Asks only when there is fault data and Enable was clear both at opening and now. Someone who
    // opened with it checked and cleared it meant to, so no question follows.
    if (!text.empty() && !EnabledAtOpening && IsDlgButtonChecked(dialog, IDC_DEVICEFAULTS_ENABLE) != BST_CHECKED &&
        MessageBoxId(dialog, IDS_ENABLE_DEVICE_FAULTS, MB_YESNO | MB_ICONQUESTION) == IDYES)
        CheckDlgButton(dialog, IDC_DEVICEFAULTS_ENABLE, BST_CHECKED);
    // Reads Enable again, so a Yes to the question above is included.
    StoreDeviceFaults(device, text, IsDlgButtonChecked(dialog, IDC_DEVICEFAULTS_ENABLE) == BST_CHECKED,
                      IsDlgButtonChecked(dialog, IDC_DEVICEFAULTS_INTERNAL_HIGH) == BST_CHECKED,
                      IsDlgButtonChecked(dialog, IDC_DEVICEFAULTS_INTERNAL_LOW) == BST_CHECKED);
    TakeFaultPassword(dialog);
    EndDialog(dialog, IDOK);
}

INT_PTR DeviceFaultsDlgDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogDefault(kDlgDeviceFaults, dialog, message, wParam, lParam);
}

INT_PTR OnInit(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR result = DeviceFaultsDlgDefault(dialog, WM_INITDIALOG, wParam, lParam);
    ObjList* device = FirstSelectedDevice();
    if (!device) {
        MessageBoxId(dialog, IDS_NO_DEVICE_FOR_FAULTS, MB_OK);
        EndDialog(dialog, IDCANCEL);
        return result;
    }
    ShowDevice(dialog, device);
    CentreDialog(dialog);
    return result;
}

bool OnCommand(HWND dialog, int id)
{
    // May be null; OK then ends as a cancel, and the kind buttons are left unhandled.
    ObjList* device = FirstSelectedDevice();
    switch (id) {
    case IDOK:
        if (device) Accept(dialog, device);
        else EndDialog(dialog, IDCANCEL);
        return true;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return true;
    default:
        for (const FaultKind& k : kKinds)
            if (k.button == id && device) {
                // The result is not needed: a refusal has already shown its message, and the
                // button counts as handled either way.
                ReadFaultPinSelection(dialog, device, kPinSeparators, k.pins, k.minimum);
                return true;
            }
        return false;
    }
}

}  // namespace

void FillFaultPinList(HWND dialog, const ObjList* device, const char* separators)
{
    std::vector<std::string> texts;
    // Reads the texts from the controls, not the device, so pins assigned or typed since opening
    // count before OK stores them.
    for (const FaultKind& k : kKinds) texts.push_back(FieldText(dialog, k.pins, kFaultPinListRoom));
    SendDlgItemMessageA(dialog, IDC_DEVICEFAULTS_PINS, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : FaultPinChoices(device, texts, separators))
        SendDlgItemMessageA(dialog, IDC_DEVICEFAULTS_PINS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

bool ReadFaultPinSelection(HWND dialog, const ObjList* device, const char* separators, int field, int minimum)
{
    HWND list = GetDlgItem(dialog, IDC_DEVICEFAULTS_PINS);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    std::vector<std::string> selected;
    for (int i = 0; i < count; ++i) {
        // LB_GETSEL gives a positive number for a selected row, 0 for an unselected one and a
        // negative LB_ERR on failure; both of the latter are skipped.
        if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) continue;
        // LB_GETTEXT also writes a null, which LB_GETTEXTLEN does not count. An item of 2
        // characters gets 3 bytes, and the resize then drops the null.
        std::string item(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item[0]));
        item.resize(static_cast<size_t>(length));
        selected.push_back(item);
    }
    std::string pins = FieldText(dialog, field, kFaultPinListRoom);
    // Works on the local copy of the field's text, so a selection below the minimum leaves both
    // field and list as they were.
    if (!TakeFaultPinSelection(&pins, selected, minimum)) {
        MessageBoxId(dialog, IDS_TOO_FEW_FAULT_PINS, MB_OK | MB_ICONHAND, minimum);
        return false;
    }
    SetDlgItemTextA(dialog, field, pins.c_str());
    // The choices depend on the pin fields, one of which has just changed. Refilling also clears
    // the selection.
    FillFaultPinList(dialog, device, separators);
    return true;
}

INT_PTR CALLBACK DeviceFaultsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInit(dialog, wParam, lParam);
    case WM_COMMAND:
        // A command the shared default handles never reaches OnCommand.
        if (DeviceFaultsDlgDefault(dialog, message, wParam, lParam)) return TRUE;
        return OnCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default:
        return DeviceFaultsDlgDefault(dialog, message, wParam, lParam);
    }
}

INT_PTR OpenDeviceFaults(HWND owner)
{
    return RunDialog(owner, kDlgDeviceFaults, nullptr, DeviceFaultsDlgProc);
}
