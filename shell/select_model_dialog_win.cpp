// Edit/Select Model (SELECTMODEL): the models or subcircuits of the first
// selected device's model file; Select gives the device the chosen one,
// Delete removes it from the file, Edit... opens its editor.
#include <string>

#include "analog/analog_state.h"
#include "analog/model_list.h"
#include "analog/model_list_win.h"
#include "analog/model_param_tables.h"
#include "analog/model_rewrite.h"
#include "analog/model_text.h"
#include "editor/mouse_dispatch.h"
#include "library/packages.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/drawing_seam.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/menu_state.h"
#include "shell/ui_utilities_win.h"

namespace {

constexpr int kSubcircuitHelpTopic = 329;
constexpr int kNotDocked = 6;

// The family the dialog was opened for; Edit... may change the shared
// selection's letter while an editor runs.
struct SelectModelSession {
    char letter, polarity;
};
// A single copy for the dialog procedure and its helpers, set by Open. The shared ModelSelection
// is restored from it after an editor returns.
SelectModelSession Session;

// For subcircuits DialogPreProcess sees the message first, with the subcircuit help topic, and a
// message it handles goes no further. The rest goes to the common default handling.
INT_PTR SelectModelDlgDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Session.letter == 'X') {
        LRESULT result = 0;
        if (DialogPreProcess(dialog, message, wParam, lParam, kNotDocked, kSubcircuitHelpTopic, &result))
            return result;
    }
    return DialogDefault(kDlgSelectModel, dialog, message, wParam, lParam);
}

// Looked up anew on each call instead of being kept, and null when nothing is selected, so callers
// test it.
ObjList* Device() { return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr; }

LRESULT ListSend(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessageA(dialog, IDC_SELECTMODEL_LIST, message, wParam, lParam);
}

// The list box reports the length without the terminator but writes one, so a row of 6 characters
// needs a buffer of 7, cut back to 6 afterwards. An index that is not in the list gives an empty
// string.
std::string RowText(HWND dialog, int index)
{
    const LRESULT length = ListSend(dialog, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR || length < 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ListSend(dialog, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

// LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected; the callers' tests for a
// negative index rely on this.
int SelectedIndex(HWND dialog) { return static_cast<int>(ListSend(dialog, LB_GETCURSEL)); }

// Select and Edit are switched together. Delete has its own flag because the default model can be
// chosen but not removed.
void EnableChoices(HWND dialog, bool choose, bool remove)
{
    EnableWindow(GetDlgItem(dialog, IDC_SELECTMODEL_SELECT), choose);
    EnableWindow(GetDlgItem(dialog, IDC_SELECTMODEL_EDIT), choose);
    EnableWindow(GetDlgItem(dialog, IDC_SELECTMODEL_DELETE), remove);
}

// The row becomes the selected model.
void TakeRow(HWND dialog, int index)
{
    // The row text is the only source for both globals. ModelAliasSelected later decides the entry
    // letter in SelectedEntryName, and the name has to be copied before the buttons are set,
    // because the Delete test compares it with the default model.
    const std::string row = RowText(dialog, index);
    ModelAliasSelected = row.find("alias:") != std::string::npos;
    CopyString(ModelSelection.SelectedModelName, ModelRowName(row).c_str());
    EnableChoices(dialog, true, !SameNameNoCase(ModelSelection.SelectedModelName, DefaultModelName.c_str()));
}

void ChooseRow(HWND dialog, int index)
{
    // LB_SETCURSEL sends no LBN_SELCHANGE to the dialog, so the row has to be taken explicitly.
    ListSend(dialog, LB_SETCURSEL, static_cast<WPARAM>(index));
    TakeRow(dialog, index);
}

// The first row named as the device's label-value is selected.
void Preselect(HWND dialog)
{
    // With no device or no matching name the list stays unselected and the buttons stay disabled,
    // as Open left them.
    const ObjList* device = Device();
    if (!device) return;
    const char* value = GetLabelValue(device);
    const int count = static_cast<int>(ListSend(dialog, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        if (!SameNameNoCase(ModelRowName(RowText(dialog, i)).c_str(), value)) continue;
        // Records the row the device already uses; Select compares against it to see whether the
        // choice changed.
        ModelListIndex = i;
        ChooseRow(dialog, i);
        return;
    }
}

// The caption is the family's text followed by the common ending. The text for polarity P is
// stored one id before the family's first, so a first of 200 would load 199 for P and 200
// otherwise. A first of 0 means no family text, and only the ending is shown.
void SetTitle(HWND dialog)
{
    int first, last;
    ModelParamRange(Session.letter, &first, &last);
    char title[256] = "";
    if (first) LoadStringText(Session.polarity == 'P' ? first - 1 : first, title, sizeof title);
    char selections[64];
    LoadStringText(IDS_MODEL_SELECTIONS, selections, sizeof selections);
    AppendString(title, selections);
    SetWindowTextA(dialog, title);
}

// False tells the dialog procedure to close at once. Session is copied after FillModelList, so it
// holds the family as that call leaves it, and before the lock test and the title, which both read
// it.
bool Open(HWND dialog)
{
    ModelAliasSelected = 0;
    ModelListIndex = 0;
    const int filled = FillModelList(dialog, IDC_SELECTMODEL_LIST, nullptr);
    Session = {ModelSelection.letter, ModelSelection.polarity};
    // Without a model file there is nothing to list, so the device data dialog is opened in its
    // place and this one closes.
    if (filled == IDS_MODEL_LIBRARY_UNOPENED) {
        EditDeviceDataDialog(dialog, 0, 0, 0);
        return false;
    }
    if (filled) {
        ShowModelFileMessage(dialog, filled);
        return false;
    }
    // Subcircuits and models are locked by separate restriction bits. When the matching bit is
    // set, OpenAccessFaults must return 1 for the dialog to go on.
    const long lock = Session.letter == 'X' ? kLockSubcircuitSelection : kLockModelSelection;
    if ((CircuitRestrictions & lock) && OpenAccessFaults(dialog) != 1) return false;
    SetTitle(dialog);
    // Disabled before Preselect, which enables the buttons again if it finds the device's row.
    EnableChoices(dialog, false, false);
    Preselect(dialog);
    return true;
}

void Select(HWND dialog)
{
    const int index = SelectedIndex(dialog);
    ObjList* device = Device();
    if (index < 0 || !ModelSelection.SelectedModelName[0] || !device) {
        MessageBoxId(dialog, IDS_NO_MODEL_SELECTED, kUiOk | kUiIconExclamation);
        return;
    }
    ChangedSinceRun = 1;
    SetCircuitModified();
    // The device is erased while it still has its old attributes; after the change the drawing
    // would no longer match what is on the screen. It is drawn again, highlighted, at the end.
    DrawDeviceInCircuit(device, kDrawErase);
    const std::string row = RowText(dialog, index);
    const std::string clause = ModelRowClause(row);
    ParsePackageAttribute(device, row.c_str(), ModelSelection.SelectedModelName, device->PartNumber, clause.c_str());
    // Pressing Select twice on the same row assigns the package part only once, because the first
    // press moves ModelListIndex to that row.
    if (index != ModelListIndex) {
        AssignPackagePart(device);
        ModelListIndex = index;
    }
    DrawDeviceInCircuit(device, kDrawHighlight);
}

// The entry name of the selected row: alias rows are A entries, rows of
// subcircuits X entries.
std::string SelectedEntryName(HWND dialog)
{
    // The family letter goes in front and is then replaced if need be: with letter Q the model ABC
    // gives QABC, as an alias AABC, and on a row marked x XABC. The alias test comes first and
    // wins over the marker.
    std::string name = std::string(1, Session.letter) + ModelSelection.SelectedModelName;
    if (ModelAliasSelected) name[0] = 'A';
    else if (ModelRowMarker(RowText(dialog, SelectedIndex(dialog))) == 'x') name[0] = 'X';
    return name;
}

void Delete(HWND dialog)
{
    const int index = SelectedIndex(dialog);
    if (index < 0) return;
    if (MessageBoxId(dialog, IDS_DELETE_MODEL_WARNING, kUiYesNo | kUiIconExclamation) != kUiIdYes) return;
    // A null replacement removes the entry. A non-zero result is the id of a message, and the row
    // then stays, so the list changes only once the file has.
    const int result = ReplaceModelInLibrary(dialog, SelectedEntryName(dialog).c_str(), nullptr, Session.letter, nullptr);
    if (result) {
        ShowModelFileMessage(dialog, result);
        return;
    }
    ListSend(dialog, LB_DELETESTRING, static_cast<WPARAM>(index));
    EnableChoices(dialog, false, false);
}

// The list read again after an editor saved, with the same name selected
// (at its old place or after it); false when the file cannot be listed.
bool Reload(HWND dialog, int oldIndex, const std::string& name)
{
    // The family is put back after FillModelList, before anything reads the shared selection
    // again. An unopened library closes the dialog silently, while other failures show their
    // message first.
    SetCircuitModified();
    ListSend(dialog, LB_RESETCONTENT);
    const int filled = FillModelList(dialog, IDC_SELECTMODEL_LIST, nullptr);
    ModelSelection.letter = Session.letter;
    ModelSelection.polarity = Session.polarity;
    if (filled) {
        if (filled != IDS_MODEL_LIBRARY_UNOPENED) ShowModelFileMessage(dialog, filled);
        return false;
    }
    EnableChoices(dialog, false, false);
    const int count = static_cast<int>(ListSend(dialog, LB_GETCOUNT));
    // The same name can stand on several rows, so the search starts at the old place: from row 4
    // of 10 it tries 4 to 9, then 0 to 9. When the name is gone the result is still true, with
    // nothing selected and the buttons disabled.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass ? 0 : (oldIndex > 0 ? oldIndex : 0); i < count; ++i) {
            if (!SameNameNoCase(ModelRowName(RowText(dialog, i)).c_str(), name.c_str())) continue;
            ChooseRow(dialog, i);
            return true;
        }
    }
    return true;
}

// Relies on ModelClauseText, which Edit sets just before. A digital clause in family A goes to the
// digital parameters, and a subcircuit without a clause straight to its own editor. Everything
// else, including a subcircuit with a clause, goes to the model editor, whose result 3 passes
// control on to the subcircuit editor.
void RunEditor(HWND dialog, const std::string& row)
{
    const bool subcircuit = Session.letter == 'X' || ModelRowMarker(row) == 'x';
    if (Session.letter == 'A' && ModelClauseText.find("digital") != std::string::npos) {
        OpenDigitalParams(dialog, 0, 0, 0);
    } else if (ModelClauseText.empty() && subcircuit) {
        // While the subcircuit editor runs, the shared polarity carries the original family letter
        // and the letter is X. Edit or Reload restores both from Session.
        ModelSelection.polarity = Session.letter;
        ModelSelection.letter = 'X';
        OpenSubcircuitData(dialog);
    } else if (EditModelDataDialog(dialog) == 3) {
        OpenSubcircuitData(dialog);
    }
}

// Returns false when the dialog is to close.
bool Edit(HWND dialog)
{
    const int index = SelectedIndex(dialog);
    if (index < 0) return true;
    const std::string row = RowText(dialog, index);
    // Copied because the editors work on the shared selection, and Reload needs the name as it was
    // before.
    const std::string name = ModelSelection.SelectedModelName;
    ModelClauseText = ModelRowClause(row);
    RunEditor(dialog, row);
    ModelClauseText.clear();
    // A letter of 0 after the editor is the signal that the list must be read again. Any other
    // value leaves the list as it is, and only the family is restored.
    if (ModelSelection.letter != 0) {
        ModelSelection.letter = Session.letter;
        ModelSelection.polarity = Session.polarity;
        return true;
    }
    return Reload(dialog, index, name);
}

// Returns whether the command was handled. Each EndDialog in this dialog passes IDCANCEL, so the
// dialog's result does not tell whether a model was taken; the change is already in the device.
bool Command(HWND dialog, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDC_SELECTMODEL_LIST:
        if (HIWORD(wParam) == LBN_SELCHANGE && SelectedIndex(dialog) >= 0) TakeRow(dialog, SelectedIndex(dialog));
        // A double click selects and closes, whereas the Select button leaves the dialog open for
        // another choice.
        if (HIWORD(wParam) == LBN_DBLCLK && SelectedIndex(dialog) >= 0) {
            TakeRow(dialog, SelectedIndex(dialog));
            Select(dialog);
            EndDialog(dialog, IDCANCEL);
        }
        return true;
    case IDC_SELECTMODEL_SELECT: Select(dialog); return true;
    case IDC_SELECTMODEL_DELETE: Delete(dialog); return true;
    case IDC_SELECTMODEL_EDIT:
        if (!Edit(dialog)) EndDialog(dialog, IDCANCEL);
        return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    default: return false;
    }
}

INT_PTR CALLBACK SelectModelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const INT_PTR result = SelectModelDlgDefault(dialog, message, wParam, lParam);
        CentreDialog(dialog);
        // EndDialog may be called during WM_INITDIALOG; the dialog then closes without being
        // shown.
        if (!Open(dialog)) EndDialog(dialog, IDCANCEL);
        return result;
    }
    case WM_COMMAND:
        // The common handling gets each command first, and only what it declines reaches Command.
        if (SelectModelDlgDefault(dialog, message, wParam, lParam)) return TRUE;
        return Command(dialog, wParam) ? TRUE : FALSE;
    default: break;
    }
    return SelectModelDlgDefault(dialog, message, wParam, lParam);
}

}  // namespace

INT_PTR SelectModelDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgSelectModel, nullptr, SelectModelDlgProc);
}
