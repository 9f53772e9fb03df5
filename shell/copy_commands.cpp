// Cut, Copy, Paste, Move and Duplicate: the copy buffer's commands, each
// first asking before the open macro's own device would be copied; the
// clipboard pictures, the text font and the automatic designations.
#include "analog/netlist_writer.h"
#include "editor/copy_buffer.h"
#include "editor/editor_seam.h"
#include "editor/selection.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"

namespace {

// The open macro's device leaves the selection when the user agrees; false
// ends the command.
bool OpenMacroLeavesSelection(UiHandle window)
{
    if (!OpenMacro) return true;
    bool selected = false;
    for (SelectionNode* n = SelectedDevices; n && !selected; n = n->Next) selected = n->Item == OpenMacro;
    if (!selected) return true;
    if (MessageBoxId(window, IDS_MACRO_PACKAGE_NOT_COPIED, kUiYesNo | kUiIconExclamation) != kUiIdYes) return false;
    UnselectDevice(OpenMacro);
    return true;
}

}  // namespace

void CutCommand(UiHandle window, int)
{
    if (!OpenMacroLeavesSelection(window)) return;
    if (CutSelection()) EditorWindow.RepaintCircuit();
}

void CopyCommand(UiHandle window, int)
{
    if (OpenMacroLeavesSelection(window)) CopySelection();
}

void PasteCommand(UiHandle, int) { PlaceCopyBuffer(); }

void MoveCommand(UiHandle window, int)
{
    if (OpenMacroLeavesSelection(window) && CutSelection()) PlaceCopyBuffer();
}

void DuplicateCommand(UiHandle window, int)
{
    if (OpenMacroLeavesSelection(window) && CopySelection()) PlaceCopyBuffer();
}

void CopyCircuitCommand(UiHandle, int) { EditorWindow.CopyToClipboard(1, 0, 0); }
void CopyWaveformsCommand(UiHandle, int) { EditorWindow.CopyToClipboard(2, 1, 0); }
// With the editor open the dialog changes the font of the text being typed.
void SelectFontCommand(UiHandle, int) { EditorWindow.ChooseTextFont(); }

void SetAutoDesignationCommand(UiHandle window, int)
{
    if (MessageBoxId(window, IDS_AUTO_DESIGNATION_WARNING, kUiYesNo | kUiIconExclamation) != kUiIdYes) return;
    const int show = MessageBoxId(window, IDS_SHOW_DESIGNATIONS, kUiYesNo | kUiIconQuestion) == kUiIdYes;
    AutoDesignate(1, show ? 1 : 0);
}
