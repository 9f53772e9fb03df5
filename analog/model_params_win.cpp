/*
 * Drives the parameter list box, its value field and the Enter button for a dialog that supplies
 * the ParamList. Selecting a row copies its value into the field; Enter passes the typed text to
 * EditModelParamValue, and after a change the whole box is refilled from the list. Box positions
 * serve directly as indexes into rows, so the box must keep the rows in their order.
 */
#include "analog/model_params_win.h"

#include <string>

#include "model/field_error.h"
#include "model/messages.h"
#include "resources/resource_ids.h"

namespace {

int SelectedRow(HWND dialog)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, IDC_OPTIONS_PARAM_LIST, LB_GETCURSEL, 0, 0));
}

void ShowRowValue(HWND dialog, const ParamList& list, int index)
{
    // The list box answers -1 when nothing is selected.
    if (index < 0 || static_cast<size_t>(index) >= list.rows.size()) return;
    // Rows past the end of reference are kept items without description columns, so they are shown
    // whole.
    const std::string value = static_cast<size_t>(index) < list.reference.size()
                                  ? ParamRowValue(list.rows[static_cast<size_t>(index)])
                                  : list.rows[static_cast<size_t>(index)];
    SetDlgItemTextA(dialog, IDC_OPTIONS_PARAM_VALUE, value.c_str());
    SendDlgItemMessageA(dialog, IDC_OPTIONS_PARAM_VALUE, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(dialog, IDC_OPTIONS_PARAM_VALUE));
}

void EnterRowValue(HWND dialog, ParamList* list, int index)
{
    char typed[64] = "";
    GetDlgItemTextA(dialog, IDC_OPTIONS_PARAM_VALUE, typed, sizeof typed);
    const ParamEdit edit = EditModelParamValue(list, index, typed);
    if (edit.message == IDS_FLAG_YES_OR_NO) {
        DialogFieldError(dialog, nullptr, edit.message, IDC_OPTIONS_PARAM_VALUE);
        return;
    }
    if (edit.message) {
        MessageBoxId(dialog, edit.message, MB_ICONHAND, edit.arg.c_str());
        SetFocus(GetDlgItem(dialog, IDC_OPTIONS_PARAM_VALUE));
        return;
    }
    if (!edit.changed) return;
    ShowParamList(dialog, *list);
    // The row may now hold something other than the typed text, as after "*", so its value is
    // fetched again.
    ShowRowValue(dialog, *list, index);
}

// Return pressed in the value field can raise the button's command while the focus stays in the
// field, so both controls count.
bool EnterHasFocus(HWND dialog)
{
    const HWND focus = GetFocus();
    return focus == GetDlgItem(dialog, IDC_OPTIONS_PARAM_VALUE) || focus == GetDlgItem(dialog, IDC_OPTIONS_PARAM_ENTER);
}

}  // namespace

void ShowParamList(HWND dialog, const ParamList& list)
{
    const HWND box = GetDlgItem(dialog, IDC_OPTIONS_PARAM_LIST);
    // Selection and scroll position are read before LB_RESETCONTENT, which discards both.
    const LRESULT selected = SendMessageA(box, LB_GETCURSEL, 0, 0);
    const LRESULT top = SendMessageA(box, LB_GETTOPINDEX, 0, 0);
    int stops[3] = {list.tabStops[0], list.tabStops[1], list.tabStops[2]};
    SendMessageA(box, WM_SETREDRAW, FALSE, 0);
    SendMessageA(box, LB_RESETCONTENT, 0, 0);
    SendMessageA(box, LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(stops));
    for (const std::string& row : list.rows) SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    SendMessageA(box, LB_SETTOPINDEX, static_cast<WPARAM>(top < 0 ? 0 : top), 0);
    if (selected >= 0) SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageA(box, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on paints nothing by itself.
    InvalidateRect(box, nullptr, TRUE);
}

int EditModelParamField(HWND dialog, int command, int notify, ParamList* list)
{
    switch (command) {
    case IDC_OPTIONS_PARAM_LIST:
        if (notify == LBN_SELCHANGE) ShowRowValue(dialog, *list, SelectedRow(dialog));
        return 1;
    case IDC_OPTIONS_PARAM_ENTER:
        if (notify == BN_SETFOCUS || !EnterHasFocus(dialog)) return 1;
        if (SelectedRow(dialog) >= 0) EnterRowValue(dialog, list, SelectedRow(dialog));
        return 1;
    default: return 0;
    }
}
