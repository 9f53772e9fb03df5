/*
 * Runs two modal dialogs of the device library and turns their end codes into plain results for
 * the caller. The key chooser fills its list from the hot-key rows and shows the waiting device
 * from PendingDeviceLine. On OK it hands the chosen row to AssignHotKeyRow, whose answer decides
 * whether the dialog closes. The part finder does nothing of its own beyond centring itself and
 * taking Cancel.
 */
#include "shell/hot_key_dialog_win.h"

#include <string>

#include "library/hot_key_choice.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"

namespace {

// The list's columns: key, device name, label-value or model, package.
constexpr int kHotKeyTabStops[] = {30, 110, 158};

void FillRows(HWND dialog)
{
    static HotKeyRows rows;
    FillHotKeyRows(&rows);
    HWND list = GetDlgItem(dialog, IDC_CHOOSEHOTKEY_LIST);
    // List box tab stops are in dialog units, so the columns follow the dialog's font and not the
    // screen's pixels.
    SendMessageA(list, LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(kHotKeyTabStops));
    for (int i = 0; i < rows.count; ++i) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows.rows[i]));
    // A negative index means that no row matches the waiting device; the list then opens with
    // nothing selected.
    const int pending = FindPendingHotKeyRow(&rows);
    if (pending >= 0) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(pending), 0);
}

// The device without its key, its fields apart by blanks.
void ShowDevice(HWND dialog)
{
    // The first character is the key and is skipped; an empty line has no key to skip and is shown
    // as empty.
    std::string shown = PendingDeviceLine[0] ? PendingDeviceLine + 1 : "";
    for (char& c : shown)
        if (c == '\t') c = ' ';
    // Blanks at both ends go as well: "a\tNPN\tBC " first becomes " NPN BC " and is then shown as
    // "NPN BC".
    const size_t first = shown.find_first_not_of(' ');
    shown = first == std::string::npos ? "" : shown.substr(first, shown.find_last_not_of(' ') - first + 1);
    SetDlgItemTextA(dialog, IDC_CHOOSEHOTKEY_DEVICE, shown.c_str());
}

void Assign(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_CHOOSEHOTKEY_LIST);
    const LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
    char row[kDeviceLineSize + 2] = {};
    // LB_GETTEXT takes no buffer size, so the length is asked for first. A row that would not fit
    // with its terminator is not read; row stays empty and AssignHotKeyRow gets null, as it does
    // when nothing is selected.
    if (chosen != LB_ERR && SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(chosen), 0) < LRESULT(sizeof row))
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(row));
    // When AssignHotKeyRow returns zero the dialog stays open, so the user can choose another key.
    if (AssignHotKeyRow(dialog, row[0] ? row : nullptr)) EndDialog(dialog, 1);
}

INT_PTR CALLBACK ChooseHotKeyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        DialogDefault(kDlgChooseHotKey, dialog, message, wParam, lParam);
        FillRows(dialog);
        ShowDevice(dialog);
        CentreDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            Assign(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 2);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return DialogDefault(kDlgChooseHotKey, dialog, message, wParam, lParam);
}

INT_PTR CALLBACK FindPartProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        DialogDefault(kDlgFindPart, dialog, message, wParam, lParam);
        CentreDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 2);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DialogDefault(kDlgFindPart, dialog, message, wParam, lParam);
}

}  // namespace

int OpenChooseHotKey(HWND owner)
{
    const INT_PTR result = RunDialog(owner, kDlgChooseHotKey, nullptr, ChooseHotKeyProc);
    return result == 1 ? 1 : 2;
}

int OpenFindPart(HWND owner)
{
    RunDialog(owner, kDlgFindPart, nullptr, FindPartProc);
    return 2;
}
