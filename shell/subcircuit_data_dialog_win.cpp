// Subcircuit Data (SUBCIRCUITDATA): the selected subcircuit as text, saved
// back into its file on OK.
#include <string>

#include "analog/analog_state.h"
#include "analog/model_rewrite.h"
#include "analog/subcircuit_text.h"
#include "model/messages.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// What the editor loaded and the file it came from.
struct SubcircuitSession {
    // Save compares the edited text with loaded and hands both to SaveSubcircuitText, so loaded
    // must stay as Open read it.
    std::string loaded, path;
};
SubcircuitSession Session;

bool Open(HWND dialog)
{
    // The session outlives the dialog, so the text and path of an earlier opening are dropped
    // before loading.
    Session = SubcircuitSession{};
    const int result = LoadSubcircuitText(dialog, &Session.loaded, &Session.path);
    if (result) {
        ShowModelFileMessage(dialog, result);
        return false;
    }
    // The limit holds for what the user types and matches the buffer that Save reads into.
    SendDlgItemMessageA(dialog, IDC_SUBCIRCUITDATA_TEXT, EM_LIMITTEXT, kSubcircuitTextMax, 0);
    SetDlgItemTextA(dialog, IDC_SUBCIRCUITDATA_TEXT, Session.loaded.c_str());
    return true;
}

void Save(HWND dialog)
{
    // One character more than the limit leaves room for the terminator that GetDlgItemTextA
    // writes.
    std::string edited(kSubcircuitTextMax + 1, '\0');
    const int length = GetDlgItemTextA(dialog, IDC_SUBCIRCUITDATA_TEXT, &edited[0], static_cast<int>(edited.size()));
    // Cut to the copied length: the zero characters left in the buffer would make the comparison
    // below fail for unchanged text.
    edited.resize(static_cast<size_t>(length > 0 ? length : 0));
    // The editor runs with the letter X; the family's own letter waits in
    // the polarity's place.
    const char letter = ModelSelection.polarity ? ModelSelection.polarity : ModelSelection.letter;
    // Unchanged text closes as a cancel: no file is written and ModelSelection keeps its letters.
    if (edited == Session.loaded) {
        EndDialog(dialog, IDCANCEL);
        return;
    }
    const int result = SaveSubcircuitText(dialog, edited, Session.loaded, Session.path, letter);
    // A failed save leaves the dialog open with the edited text, and the letters stay for another
    // try.
    if (result) {
        ShowModelFileMessage(dialog, result);
        return;
    }
    ModelSelection.polarity = 0;
    ModelSelection.letter = 0;
    EndDialog(dialog, IDOK);
}

void InitSubcircuitData(HWND dialog)
{
    CentreDialog(dialog);
    if (!Open(dialog)) EndDialog(dialog, IDCANCEL);
}

bool SubcircuitDataCommand(HWND dialog, int id, int) { return OkCancelCommand(dialog, id, Save); }

INT_PTR CALLBACK SubcircuitDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgSubcircuitData, InitSubcircuitData, SubcircuitDataCommand, dialog, message, wParam,
                          lParam);
}

}  // namespace

INT_PTR OpenSubcircuitData(HWND owner)
{
    return RunDialog(owner, kDlgSubcircuitData, nullptr, SubcircuitDataDlgProc);
}
