// PRINTSCALE: the print options asked for after the printer setup.
#include "shell/print_scale_win.h"

#include <cstdio>

#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/print_scale.h"
#include "shell/settings_record.h"
#include "shell/shell_state.h"

namespace {

struct LedChoice {
    int control;
    int state;
};
// Pairs each LED radio button with its stored state, for both showing and reading the choice.
constexpr LedChoice kLedChoices[] = {
    {IDC_PRINTSCALE_LED_ON, kLedStateOn},
    {IDC_PRINTSCALE_LED_OFF, kLedStateOff},
    {IDC_PRINTSCALE_LED_SIMULATION, kLedStateSimulation},
};

void ShowOptions(HWND window)
{
    CentreDialog(window);
    SetDlgItemInt(window, IDC_PRINTSCALE_PERCENT, static_cast<UINT>(PrintScalePercent()), FALSE);
    char range[48];
    std::snprintf(range, sizeof range, "Enter from %d to %d.", kPrintScaleMinPercent, kPrintScaleMaxPercent);
    SetDlgItemTextA(window, IDC_PRINTSCALE_RANGE, range);
    CheckRadioButton(window, IDC_PRINTSCALE_BW, IDC_PRINTSCALE_COLOR,
                     PrintColor ? IDC_PRINTSCALE_COLOR : IDC_PRINTSCALE_BW);
    // The stored state selects its button by lookup. A state missing from the table checks none.
    for (const LedChoice& c : kLedChoices)
        if (c.state == PrintLedState)
            CheckRadioButton(window, IDC_PRINTSCALE_LED_ON, IDC_PRINTSCALE_LED_SIMULATION, c.control);
}

// OK: a percentage outside the range beeps and selects the field.
void TakeOptions(HWND window)
{
    BOOL number = FALSE;
    // Read as signed, so that "-5" arrives as a negative number and fails the range test. Text
    // that is not a number leaves number FALSE.
    const int percent = static_cast<int>(GetDlgItemInt(window, IDC_PRINTSCALE_PERCENT, &number, TRUE));
    // Starts from the current state, which is kept when no LED button is checked.
    int led = PrintLedState;
    for (const LedChoice& c : kLedChoices)
        if (IsDlgButtonChecked(window, c.control) == BST_CHECKED) led = c.state;
    const int color = IsDlgButtonChecked(window, IDC_PRINTSCALE_COLOR) == BST_CHECKED;
    // number is tested first, so TakePrintScale never sees a failed reading. When it refuses, the
    // colour and LED choices are not stored either.
    if (!number || !TakePrintScale(percent, color, led)) {
        MessageBeep(0);
        HWND field = GetDlgItem(window, IDC_PRINTSCALE_PERCENT);
        SendMessageA(field, EM_SETSEL, 0, -1);
        SetFocus(field);
        return;
    }
    EndDialog(window, IDOK);
}

}  // namespace

INT_PTR CALLBACK PrintScaleDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // DialogDefault sees every message first, including WM_INITDIALOG, whose own handling follows
    // in the switch.
    const INT_PTR handled = DialogDefault(kDlgPrintScale, window, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        ShowOptions(window);
        // TRUE lets Windows give the focus to the first control.
        return TRUE;
    case WM_COMMAND:
        // A command already handled by DialogDefault must not be acted on twice.
        if (handled) return handled;
        if (LOWORD(wParam) == IDOK) TakeOptions(window);
        else if (LOWORD(wParam) == IDCANCEL) EndDialog(window, IDCANCEL);
        else return FALSE;
        return TRUE;
    }
    return handled;
}

int PrintScaleDialog(HWND owner)
{
    // Returns IDOK once the options are stored, or IDCANCEL when they are left unchanged.
    return static_cast<int>(RunDialog(owner, kDlgPrintScale, nullptr, PrintScaleDlgProc));
}
