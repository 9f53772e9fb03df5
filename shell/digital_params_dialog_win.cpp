// Digital Model Parameters: the minimum, typical or maximum figures and the
// level values of every selected digital device, in one dialog.
#include <windows.h>

#include <cstring>

#include "editor/digital_params.h"
#include "model/circuit_changes.h"
#include "model/messages.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// The first radio of each group, in the order of the group keywords.
constexpr int kGroupRadios[kDigitalGroupCount] = {IDC_DIGPARAMS_TP, IDC_DIGPARAMS_TT, IDC_DIGPARAMS_LD,
                                                  IDC_DIGPARAMS_DRV, IDC_DIGPARAMS_I, IDC_DIGPARAMS_USER};
// The field of each value, in the order of the value keywords.
constexpr int kValueFields[kDigitalValueCount] = {IDC_DIGPARAMS_GND, IDC_DIGPARAMS_PWR, IDC_DIGPARAMS_VOL,
                                                  IDC_DIGPARAMS_VOH, IDC_DIGPARAMS_VIL, IDC_DIGPARAMS_VIH,
                                                  IDC_DIGPARAMS_WARN};
// Characters a value field accepts; ReadChoice adds one for the terminating null.
constexpr int kValueFieldLimit = 14;

// The buttons of a group have consecutive ids in the order of the kSelect values, so base +
// selection is the button of that choice in each group.
void CheckColumn(HWND dialog, int selection)
{
    for (int base : kGroupRadios) CheckRadioButton(dialog, base, base + kSelectMax, base + selection);
}

// The choice is changed on the way: the WARN text is cut at its decimal point, so "1.000" is shown
// as "1".
void ShowChoice(HWND dialog, DigitalParamsChoice* choice)
{
    for (int g = 0; g < kDigitalGroupCount; ++g)
        CheckRadioButton(dialog, kGroupRadios[g], kGroupRadios[g] + kSelectMax, kGroupRadios[g] + choice->groups[g]);
    // The WARN flag is a whole number.
    if (char* dot = std::strchr(choice->values[kDigitalWarnValue], '.')) *dot = '\0';
    for (int v = 0; v < kDigitalValueCount; ++v) {
        SendDlgItemMessageA(dialog, kValueFields[v], EM_LIMITTEXT, kValueFieldLimit, 0);
        SetDlgItemTextA(dialog, kValueFields[v], choice->values[v]);
    }
}

// The reverse of ShowChoice, by the same id arithmetic. A group with no button checked keeps the 0
// from the initialiser.
DigitalParamsChoice ReadChoice(HWND dialog)
{
    DigitalParamsChoice choice{};
    for (int g = 0; g < kDigitalGroupCount; ++g)
        for (int s = kSelectDefault; s <= kSelectMax; ++s)
            if (IsDlgButtonChecked(dialog, kGroupRadios[g] + s) == BST_CHECKED) choice.groups[g] = s;
    for (int v = 0; v < kDigitalValueCount; ++v)
        GetDlgItemTrimmed(dialog, kValueFields[v], choice.values[v], kValueFieldLimit + 1);
    return choice;
}

void Accept(HWND dialog)
{
    char kept[32];
    // Only a positive result marks the circuit as modified. The array is not initialised here, so
    // the call has to leave a terminated text in it, empty when there is nothing to report.
    if (ApplyDigitalParams(ReadChoice(dialog), kept, sizeof kept) > 0) SetCircuitModified();
    // Shown before EndDialog, while the dialog can still own the message box.
    if (kept[0]) MessageBoxId(dialog, IDS_DIGITAL_PARAMS_KEPT, MB_OK, MessageArg(kept));
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DigitalParamsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default handler sees each message first, and a command it takes goes no further.
    const INT_PTR handled = DialogDefault(kDlgDigitalParams, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        DigitalParamsChoice choice{};
        // Without a digital device to read, the user is told and the dialog ends during its
        // initialisation, before it appears. The early return keeps ShowChoice from filling the
        // fields out of an unread choice.
        if (!ReadDigitalParams(&choice)) {
            MessageBoxId(dialog, IDS_NO_DIGITAL_DEVICE, MB_OK);
            EndDialog(dialog, IDCANCEL);
            return handled;
        }
        ShowChoice(dialog, &choice);
        CentreDialog(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    // The four column buttons only move the radio buttons; the devices are untouched until OK.
    case IDC_DIGPARAMS_ALL_DEFAULT: CheckColumn(dialog, kSelectDefault); return TRUE;
    case IDC_DIGPARAMS_ALL_MIN: CheckColumn(dialog, kSelectMin); return TRUE;
    case IDC_DIGPARAMS_ALL_TYP: CheckColumn(dialog, kSelectTyp); return TRUE;
    case IDC_DIGPARAMS_ALL_MAX: CheckColumn(dialog, kSelectMax); return TRUE;
    case IDOK: Accept(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR OpenDigitalParams(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgDigitalParams, nullptr, DigitalParamsDlgProc);
}
