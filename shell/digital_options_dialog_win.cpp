/*
 * Runs the modal dialog that edits the digital run options. When the dialog opens the current
 * values go into its controls, arrow clicks arrive as WM_VSCROLL and rewrite one number field, and
 * OK reads the controls back, checks them and stores them only if the check passes. The controls
 * themselves hold the working copy, so Cancel has nothing to undo.
 */
#include "shell/digital_options_dialog_win.h"

#include "digital/digital_options.h"
#include "model/circuit_settings.h"
#include "model/field_error.h"
#include "model/model_state.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

INT_PTR DbRunOptionsDlgDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogDefault(kDlgDbRunOptions, dialog, message, wParam, lParam);
}

struct ArrowField {
    int arrows, field;
    DigitalOptionField option;
};

// Each row serves both ways: from a pair of arrows to the field they step, and from an option that
// failed its check back to the field to point at.
constexpr ArrowField kArrowFields[] = {
    {IDC_DB_RUNOPTIONS_SPEED_ARROWS, IDC_DB_RUNOPTIONS_SPEED, kOptionSpeed},
    {IDC_DB_RUNOPTIONS_STEP_ARROWS, IDC_DB_RUNOPTIONS_STEP_SIZE, kOptionStepSize},
    {IDC_DB_RUNOPTIONS_MAGNIFICATION_ARROWS, IDC_DB_RUNOPTIONS_MAGNIFICATION, kOptionMagnification},
};

// An option without a row gives 0, so the error message is then tied to no number field.
int ControlOf(DigitalOptionField option)
{
    for (const ArrowField& a : kArrowFields)
        if (a.option == option) return a.field;
    return 0;
}

// An empty field, or text that is no unsigned number, reads as 0 and is then stepped or checked
// like a typed 0.
long FieldNumber(HWND dialog, int field)
{
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dialog, field, &ok, FALSE);
    return ok ? static_cast<long>(value) : 0;
}

void ShowOptions(HWND dialog, const DigitalOptionValues& v)
{
    CheckRadioButton(dialog, IDC_DB_RUNOPTIONS_AND, IDC_DB_RUNOPTIONS_OR,
                     v.andCondition ? IDC_DB_RUNOPTIONS_AND : IDC_DB_RUNOPTIONS_OR);
    CheckRadioButton(dialog, IDC_DB_RUNOPTIONS_LEVEL, IDC_DB_RUNOPTIONS_EDGE,
                     v.levelMode ? IDC_DB_RUNOPTIONS_LEVEL : IDC_DB_RUNOPTIONS_EDGE);
    CheckRadioButton(dialog, IDC_DB_RUNOPTIONS_CYCLES, IDC_DB_RUNOPTIONS_TICKS,
                     v.stepInCycles ? IDC_DB_RUNOPTIONS_CYCLES : IDC_DB_RUNOPTIONS_TICKS);
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_SPEED, static_cast<UINT>(v.speed), FALSE);
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_MAGNIFICATION, static_cast<UINT>(v.magnification), FALSE);
    SetDlgItemInt(dialog, IDC_DB_RUNOPTIONS_STEP_SIZE, static_cast<UINT>(v.stepSize), FALSE);
}

// The message brings only the window handle of the arrows, so their control id picks the row; an
// id without a row changes nothing.
void ArrowClicked(HWND dialog, HWND arrows, int code)
{
    const int id = GetDlgCtrlID(arrows);
    for (const ArrowField& a : kArrowFields) {
        if (a.arrows != id) continue;
        const long value = FieldNumber(dialog, a.field);
        const long next = SpinDigitalOption(a.option, value, code);
        // A step without effect leaves the text alone: an empty field reads as 0, and if the step
        // gives 0 too, it stays empty.
        if (next != value) SetDlgItemInt(dialog, a.field, static_cast<UINT>(next), FALSE);
        return;
    }
}

void Accept(HWND dialog)
{
    DigitalOptionValues v{};
    v.stepSize = FieldNumber(dialog, IDC_DB_RUNOPTIONS_STEP_SIZE);
    v.magnification = FieldNumber(dialog, IDC_DB_RUNOPTIONS_MAGNIFICATION);
    v.speed = FieldNumber(dialog, IDC_DB_RUNOPTIONS_SPEED);
    // Only the first button of each pair is read, as its being unchecked means that the other one
    // holds.
    v.andCondition = IsDlgButtonChecked(dialog, IDC_DB_RUNOPTIONS_AND) == BST_CHECKED;
    v.levelMode = IsDlgButtonChecked(dialog, IDC_DB_RUNOPTIONS_LEVEL) == BST_CHECKED;
    v.stepInCycles = IsDlgButtonChecked(dialog, IDC_DB_RUNOPTIONS_CYCLES) == BST_CHECKED;
    char text[128];
    const DigitalOptionField fault = CheckDigitalOptions(v, text, sizeof text);
    if (fault != kOptionNone) {
        DialogFieldError(dialog, text, 0, ControlOf(fault));
        return;
    }
    // The waveform window is drawn again at a new scale.
    HWND wave = static_cast<HWND>(WaveWindowHandle);
    // The store comes first in the condition so that it happens with or without a waveform window;
    // the tests after it decide only about the repaint.
    if (StoreDigitalOptions(v) && WaveWindowOpen && wave && IsWindowVisible(wave)) InvalidateRect(wave, nullptr, TRUE);
    EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK DbRunOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const INT_PTR result = DbRunOptionsDlgDefault(dialog, message, wParam, lParam);
        ShowOptions(dialog, CurrentDigitalOptions());
        CentreDialog(dialog);
        return result;
    }
    case WM_VSCROLL:
        ArrowClicked(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        break;
    case WM_COMMAND:
        // OK and Cancel are reached only when the default handler has not taken the command.
        if (DbRunOptionsDlgDefault(dialog, message, wParam, lParam)) return TRUE;
        if (LOWORD(wParam) == IDOK) {
            Accept(dialog);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: break;
    }
    return DbRunOptionsDlgDefault(dialog, message, wParam, lParam);
}

INT_PTR DbRunOptionsDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgDbRunOptions, nullptr, DbRunOptionsDlgProc);
}
