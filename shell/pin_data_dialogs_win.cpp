// Edit Device Pin Data and Edit Pin Number: the package pin numbers of the
// first selected device, part by part. The whole number row is backed up
// on opening; Cancel puts it back.
#include <windows.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "editor/device_data.h"
#include "editor/editor_seam.h"
#include "editor/pin_numbers.h"
#include "model/circuit_changes.h"
#include "model/drawing_seam.h"
#include "model/entry_names.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// The most characters the pin number field accepts; buffers for it add one for the terminator.
constexpr int kPinNumberLimit = 5;

// Set by EditDevicePinDataDialog before the dialog runs and null again afterwards. The dialog's
// helpers use it without a check.
ObjList* PinDevice = nullptr;
// Copy of the device's whole PinTable, covering all parts, taken before the dialog opens.
std::vector<int32_t> PinBackup;
// The part, counted from 1, whose rows the list box holds. Edits there belong to this part until
// StorePinList writes them to the device.
int ShownPart = 1;

ObjList* FirstSelected()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}

std::vector<std::string> ListRows(HWND dialog)
{
    std::vector<std::string> rows;
    const LRESULT count = SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char row[kDialogTextSize] = {};
        // LB_GETTEXT takes no buffer size, so the length is tested first. A row that would not fit
        // comes back as an empty string, which keeps the later rows at their own indexes.
        if (SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < kDialogTextSize)
            SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
        rows.push_back(row);
    }
    return rows;
}

void ShowRows(HWND dialog, const std::vector<std::string>& rows)
{
    SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_RESETCONTENT, 0, 0);
    for (const std::string& row : rows)
        SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void ShowPart(HWND dialog, int part)
{
    ShownPart = part;
    char text[16];
    // Parts are shown as letters: part 1 is "PART A", part 3 is "PART C".
    std::snprintf(text, sizeof text, "PART %c", static_cast<char>('A' + part - 1));
    SetDlgItemTextA(dialog, IDC_PINDATA_PART, text);
    ShowRows(dialog, FillPinList(PinDevice, part));
}

void OpenPinData(HWND dialog)
{
    char name[kNameSize];
    CopyNameNoTilde(name, sizeof name, PinDevice->Lib->Name);
    SetDlgItemTextA(dialog, IDC_DEVDATA_NAME, name);
    CheckDlgButton(dialog, IDC_PINDATA_SHOW_NAMES, (PinDevice->Flags & kFlagPinNamesShown) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_PINDATA_SHOW_NUMBERS,
                   (PinDevice->Flags & kFlagPinNumbersShown) ? BST_CHECKED : BST_UNCHECKED);
    char parts[48] = "1";
    // Four parts in package 2 read "4      Group# : 2"; a single part is just "1".
    if (PinDevice->PartsPerPackage > 1)
        std::snprintf(parts, sizeof parts, "%d      Group# : %d", PinDevice->PartsPerPackage, PinDevice->PackageNumber);
    SetDlgItemTextA(dialog, IDC_PINDATA_PARTS, parts);
    const int tabStop = 75;
    SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    // Starts at the device's own part, but at part 1 while a macro is open or when the part number
    // is below 1.
    ShowPart(dialog, !OpenMacro && PinDevice->PartNumber >= 1 ? PinDevice->PartNumber : 1);
    CentreDialog(dialog);
}

// The scroll arrows: up shows the next part, down the one before.
void StepPart(HWND dialog, WPARAM code)
{
    // A package count of 0 or 1 means a single part, so the arrows then do nothing.
    const int last = PinDevice->PartsPerPackage > 1 ? PinDevice->PartsPerPackage : 1;
    int part = ShownPart;
    if (LOWORD(code) == SB_LINEUP && part < last) ++part;
    else if (LOWORD(code) == SB_LINEDOWN && part > 1) --part;
    // Reached at either end of the range and for other scroll codes, such as the one sent when the
    // button is let go.
    if (part == ShownPart) return;
    // The list is about to be refilled, so the rows of the part being left are stored first. They
    // would be lost otherwise.
    StorePinList(PinDevice, ShownPart, ListRows(dialog));
    ShowPart(dialog, part);
}

// Passes the selected row to the pin number dialog through DialogTextParam. That dialog rewrites
// the buffer in place on OK.
void EditRow(HWND dialog)
{
    const LRESULT at = SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) return;
    char row[kDialogTextSize] = {};
    const std::vector<std::string> rows = ListRows(dialog);
    if (at >= static_cast<LRESULT>(rows.size())) return;
    CopyString(row, rows[static_cast<size_t>(at)].c_str());
    DialogTextParam = row;
    const INT_PTR result = OpenDevicePin(dialog, WM_COMMAND, 0, 0);
    // The pointer refers to a local buffer, so it must not outlive this call.
    DialogTextParam = nullptr;
    if (result != IDOK) return;
    // The new text goes in at the old index, which pushes the old row down to at + 1, where it is
    // deleted. The pin thus keeps its place in the list.
    SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(row));
    SendDlgItemMessageA(dialog, IDC_PINDATA_LIST, LB_DELETESTRING, static_cast<WPARAM>(at + 1), 0);
}

// Compares the whole table with the backup, so edits to parts left earlier with the arrows count
// as well as those of the shown part.
bool RowChanged()
{
    for (int i = 0; i < PinDevice->PinTableCount && i < static_cast<int>(PinBackup.size()); ++i)
        if (PinDevice->PinTable[i] != PinBackup[static_cast<size_t>(i)]) return true;
    return false;
}

void AcceptPinData(HWND dialog)
{
    // Erased while the device still has its old flags and pin numbers, so that the erasing matches
    // what is on the screen.
    EditorWindow.DrawDevice(PinDevice, kDrawErase);
    const uint32_t before = PinDevice->Flags;
    const int partBefore = PinDevice->PartNumber;
    uint32_t flags = PinDevice->Flags;
    auto box = [dialog](int control) { return static_cast<int>(IsDlgButtonChecked(dialog, control)); };
    SetFlagBit(box(IDC_PINDATA_SHOW_NAMES), 1, &flags, kFlagPinNamesShown);
    SetFlagBit(box(IDC_PINDATA_SHOW_NUMBERS), 1, &flags, kFlagPinNumbersShown);
    PinDevice->Flags = flags;
    PinDevice->PartNumber = ShownPart;
    // The list is stored before UsePartPins picks the part's pins and before RowChanged compares;
    // both need the final numbers in the table.
    StorePinList(PinDevice, ShownPart, ListRows(dialog));
    UsePartPins(PinDevice, ShownPart);
    // Leaving with another part shown is a change in itself, since OK makes the shown part the
    // device's own.
    if (RowChanged() || flags != before || PinDevice->PartNumber != partBefore) SetCircuitModified();
    EditorWindow.DrawDevice(PinDevice, kDrawHighlight);
    EndDialog(dialog, IDOK);
}

// Undoes what StorePinList wrote while stepping between parts. Running it twice does no harm: it
// copies the same values again.
void RestoreRow()
{
    for (int i = 0; i < PinDevice->PinTableCount && i < static_cast<int>(PinBackup.size()); ++i)
        PinDevice->PinTable[i] = PinBackup[static_cast<size_t>(i)];
}

INT_PTR CALLBACK EditDevicePinDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditDevicePinData, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        OpenPinData(dialog);
        return handled;
    }
    if (message == WM_VSCROLL) {
        StepPart(dialog, wParam);
        return TRUE;
    }
    // Commands that DialogDefault has already dealt with stop here.
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDC_PINDATA_LIST:
        if (HIWORD(wParam) == LBN_DBLCLK) EditRow(dialog);
        return TRUE;
    // Refills the list with the default rows; they are stored with the others on a part change or
    // on OK.
    case IDC_PINDATA_DEFAULTS: ShowRows(dialog, DefaultPinList(PinDevice)); return TRUE;
    case IDOK: AcceptPinData(dialog); return TRUE;
    case IDCANCEL:
        RestoreRow();
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default: return FALSE;
    }
}

void OpenDevicePinRow(HWND dialog)
{
    std::string name, number;
    SendDlgItemMessageA(dialog, IDC_DEVICEPIN_NUMBER, EM_LIMITTEXT, kPinNumberLimit, 0);
    // With no row passed in, or one that does not split into name and number, the prompt and field
    // keep what the dialog template gives them.
    if (DialogTextParam && SplitPinRow(DialogTextParam, &name, &number)) {
        const std::string prompt = "Pin '" + name + "' #:";
        SetDlgItemTextA(dialog, IDC_DEVICEPIN_PROMPT, prompt.c_str());
        SetDlgItemTextA(dialog, IDC_DEVICEPIN_NUMBER, number.c_str());
    }
    PlaceDialogAtCursor(dialog);
}

void AcceptDevicePinRow(HWND dialog)
{
    char text[kPinNumberLimit + 1];
    GetDlgItemTrimmed(dialog, IDC_DEVICEPIN_NUMBER, text, sizeof text);
    int number = 0;
    // A refused number leaves the dialog open with the whole field selected, ready to be typed
    // over.
    if (!ReadPinNumber(text, &number)) {
        char message[kMessageTextSize] = {};
        LoadStringText(IDS_BUS_PIN_NUMBER, message, sizeof message);
        DialogFieldError(dialog, message, IDS_BUS_PIN_NUMBER, IDC_DEVICEPIN_NUMBER);
        SendDlgItemMessageA(dialog, IDC_DEVICEPIN_NUMBER, EM_SETSEL, 0, -1);
        return;
    }
    // The caller's buffer must hold kDialogTextSize characters, as the one in EditRow does.
    if (DialogTextParam) CopyString(DialogTextParam, kDialogTextSize, WithPinNumber(DialogTextParam, text).c_str());
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DevicePinDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgDevicePin, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        OpenDevicePinRow(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDOK: AcceptDevicePinRow(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR OpenDevicePin(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgDevicePin, nullptr, DevicePinDlgProc);
}

INT_PTR EditDevicePinDataDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    PinDevice = FirstSelected();
    // The helpers read the library entry and the pin table freely, so a device lacking either
    // never reaches the dialog.
    if (!PinDevice || !PinDevice->Lib || !PinDevice->PinTable) return IDCANCEL;
    try {
        // The dialog opens only once the backup exists, because Cancel depends on it.
        PinBackup.assign(PinDevice->PinTable, PinDevice->PinTable + PinDevice->PinTableCount);
    } catch (const std::bad_alloc&) {
        MessageBoxId(owner, IDS_NO_MEMORY_OPERATION, MB_OK);
        return IDCANCEL;
    }
    const INT_PTR result = RunDialog(owner, kDlgEditDevicePinData, nullptr, EditDevicePinDataDlgProc);
    // Covers every ending but OK, including a dialog that could not be shown. This must come
    // before the backup and PinDevice are cleared.
    if (result != IDOK) RestoreRow();
    PinBackup.clear();
    PinBackup.shrink_to_fit();
    PinDevice = nullptr;
    return result;
}
