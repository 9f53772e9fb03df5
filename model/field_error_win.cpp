/*
 * Reports a bad dialog field by beep or message box, then moves the focus for correction.
 */
#include "model/field_error.h"

#include <windows.h>

#include "model/messages.h"
#include "resources/resource_ids.h"

void DialogFieldError(UiHandle dialog, const char* text, int id, int control)
{
    HWND window = static_cast<HWND>(dialog);
    if (id < 0)
        Ui.PlayBeep(kUiBeepSimple);
    else if (text)
        Ui.ShowMessageBox(dialog, text, nullptr, kUiIconExclamation);
    else
        MessageBoxId(dialog, id, kUiIconExclamation);

    if (HWND edit = GetDlgItem(window, IDC_SYMBOL_EDIT_TEXT)) {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    }
    // GetDlgItem gives null for an id the dialog lacks, and no focus change is then made here.
    if (HWND field = GetDlgItem(window, control)) SetFocus(field);
}
