// Internal Variables: the current plot's vectors a device probe asks for,
// one of which the user picks; the request and the answer pass through
// InternalVariablesText.
#include <windows.h>

#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/internal_variables.h"
#include "analog/plot_windows.h"
#include "model/messages.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/plot_dialogs_win.h"

namespace {

void InitVariables(HWND d)
{
    // The request has to be copied first, because the next line clears the buffer that also
    // carries the answer. From then on the text stays empty unless a name is accepted.
    const std::string request = InternalVariablesText;
    InternalVariablesText[0] = '\0';
    const ResultPlot* plot =
        CurrentPlotWindow >= 0 && CurrentPlotWindow < kPlotSlotCount ? PlotWindows[CurrentPlotWindow].plot : nullptr;
    const std::vector<std::string> names = InternalVariableNames(plot, request.c_str());
    // With no names to offer, the dialog ends before it is shown, and the answer is left empty.
    if (names.empty()) {
        EndDialog(d, IDCANCEL);
        return;
    }
    for (const std::string& name : names)
        SendDlgItemMessageA(d, IDC_INTERNAL_VARIABLES_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    PlaceDialogAtCursor(d);
}

void AcceptVariable(HWND d)
{
    const LRESULT index = SendDlgItemMessageA(d, IDC_INTERNAL_VARIABLES_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETTEXT takes no size, and the reported length leaves out the terminator. A name must
    // therefore be shorter than the buffer; a longer one gets the same message as no selection,
    // and the dialog stays open.
    if (index == LB_ERR ||
        SendDlgItemMessageA(d, IDC_INTERNAL_VARIABLES_LIST, LB_GETTEXTLEN, index, 0) >=
            static_cast<LRESULT>(sizeof InternalVariablesText)) {
        MessageBoxId(d, IDS_NO_PLOT_VARIABLE, kUiOk | kUiIconExclamation);
        return;
    }
    SendDlgItemMessageA(d, IDC_INTERNAL_VARIABLES_LIST, LB_GETTEXT, index, reinterpret_cast<LPARAM>(InternalVariablesText));
    EndDialog(d, IDOK);
}

bool VariablesCommand(HWND d, int id, int code)
{
    // A double click on a name counts as OK. Other notifications of the list are passed back as
    // not handled.
    if (id == IDOK || (id == IDC_INTERNAL_VARIABLES_LIST && code == LBN_DBLCLK)) {
        AcceptVariable(d);
        return true;
    }
    if (id != IDCANCEL) return false;
    // Clears the text again, so that a cancelled dialog cannot be taken for an answer.
    InternalVariablesText[0] = '\0';
    EndDialog(d, IDCANCEL);
    return true;
}

INT_PTR CALLBACK InternalVariablesDlgProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgInternalVariables, InitVariables, VariablesCommand, d, message, wParam, lParam);
}

}  // namespace

INT_PTR OpenInternalVariables(HWND owner)
{
    return RunDialog(owner, kDlgInternalVariables, nullptr, InternalVariablesDlgProc);
}
