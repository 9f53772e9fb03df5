// Edit Model Data (EDITMODELDATA): the parameter rows of the selected
// model, its name and description; OK writes the model into its file.
#include <windows.h>

#include <string>

#include "analog/analog_state.h"
#include "analog/model_editor.h"
#include "analog/model_params_win.h"
#include "analog/model_rewrite.h"
#include "analog/model_selection.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// The form while the dialog is open, the files it read and the path of the
// model's file, which OK rewrites.
ModelEditorForm EditedModel;
// Points at the cache that lives in EditModelDataDialog, so it is valid only while that function
// runs the dialog and null otherwise.
LibraryCache* EditedModelFiles = nullptr;
std::string EditedModelPath;

std::string FieldText(HWND w, int id)
{
    // Starts empty so that a failed read gives an empty string; longer text is cut at 511
    // characters.
    char text[512] = "";
    GetDlgItemTextA(w, id, text, sizeof text);
    return text;
}

void InitModelEditor(HWND w)
{
    char name[256] = "";
    const LibraryFile file = OpenDeviceModelFile(*EditedModelFiles, w, name, sizeof name);
    // Left empty when no file could be opened, so a path from an earlier use is not kept.
    EditedModelPath = file.IsOpen() ? file.text->path : std::string();
    const int result = OpenModelEditor(&EditedModel, *EditedModelFiles, file, w);
    // Not reported here: the code becomes the dialog's result, so the caller can tell this case
    // from a cancel (2).
    if (result == kModelHasNoTable) {
        EndDialog(w, kModelHasNoTable);
        return;
    }
    if (result) {
        MessageBoxId(w, result, MB_ICONHAND);
        EndDialog(w, 2);
        return;
    }
    SetWindowTextA(w, EditedModel.title.c_str());
    // Limits typing to 12 characters. It does not shorten a longer name that is set by the next
    // line.
    SendDlgItemMessageA(w, IDC_MODEL_EDIT_NAME, EM_LIMITTEXT, 12, 0);
    SetDlgItemTextA(w, IDC_MODEL_EDIT_NAME, EditedModel.name.c_str());
    SetDlgItemTextA(w, IDC_MODEL_EDIT_DESCRIPTION, EditedModel.description.c_str());
    ShowParamList(w, EditedModel.list);
    CentreDialog(w);
}

// Takes the form over in three steps: check the fields, rewrite the file, then commit. A failure
// in the first two leaves the dialog open with the user's input; when there is nothing to write it
// closes with 1 at once.
void AcceptModel(HWND w)
{
    const ModelEditorSave save = AcceptModelEditor(&EditedModel, FieldText(w, IDC_MODEL_EDIT_NAME).c_str(),
                                                   FieldText(w, IDC_MODEL_EDIT_DESCRIPTION).c_str());
    if (save.message) {
        DialogFieldError(w, nullptr, save.message, IDC_MODEL_EDIT_NAME);
        return;
    }
    if (save.write) {
        const int fault = ReplaceModelInLibrary(w, save.entry.c_str(), save.text.c_str(), ModelSelection.letter,
                                                EditedModelPath.c_str());
        if (fault == IDS_MODEL_FILE_DAMAGED) {
            ShowModelFileMessage(w, fault);
            SetFocus(GetDlgItem(w, IDC_MODEL_EDIT_NAME));
            return;
        }
        if (fault) {
            DialogFieldError(w, nullptr, fault, IDC_MODEL_EDIT_NAME);
            return;
        }
        // Committed only after the file was written, so a failed rewrite does not leave the
        // program with data the file lacks.
        CommitModelEditorSave(save);
    }
    EndDialog(w, 1);
}

INT_PTR CALLBACK EditModelDataDlgProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditModelData, w, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        InitModelEditor(w);
        return handled;
    }
    if (message != WM_COMMAND || handled) return handled;
    const int id = LOWORD(wParam);
    // Commands go to the parameter list first, and only those it does not use reach OK and Cancel.
    if (EditModelParamField(w, id, HIWORD(wParam), &EditedModel.list)) return TRUE;
    switch (id) {
    case IDOK: AcceptModel(w); return TRUE;
    case IDCANCEL: EndDialog(w, 2); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

// Returns 1 when the model was accepted, 2 on cancel or when it could not be opened, and
// kModelHasNoTable for a model without a table. The file cache lives on the stack here and ends
// with the dialog.
INT_PTR EditModelDataDialog(HWND owner)
{
    LibraryCache files;
    EditedModelFiles = &files;
    const INT_PTR result = RunDialog(owner, kDlgEditModelData, nullptr, EditModelDataDlgProc);
    EditedModelFiles = nullptr;
    return result;
}
