// The commands of editing that act on the selection, the cursor tools and
// the placement commands of the tool bar; and the shell's side of the
// editor's window seam (menus, help, the Undo item).
#include "shell/edit_commands.h"

#include "digital/digital_state.h"
#include "editor/delete_items.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "library/device_class_tree.h"
#include "library/library_state.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/device_placement.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"
#include "shell/ui_utilities.h"

namespace {

// The eight cursor tools by command: the tool and its cursor.
struct ToolChoice {
    int command;
    int tool;
    int cursor;
};
constexpr ToolChoice kTools[] = {
    {IDM_TOOL_ARROW, kToolArrow, kUiCursorArrow}, {IDM_TOOL_WIRE, kToolWire, kUiCursorCross},
    {IDM_TOOL_TEXT, kToolText, kUiCursorIBeam},   {IDM_TOOL_DELETE, kToolDelete, 3},
    {IDM_TOOL_HELP, kToolHelp, 14},               {IDM_TOOL_NAME_ITEM, kToolNameItem, 11},
    {IDM_TOOL_ZOOM, kToolZoom, 8},                {IDM_TOOL_PROBE, kToolProbe, 4},
};

// These two fit the editor's seam slots and add what the editor does not pass: the menu item and
// the main window.
void ShowUndoText(const char* text) { MenuUi.SetItemText(IDM_UNDO, text); }
void HelpOnTopic(int topic) { ShowContextHelp(MainWindowUi, kHelpContext, topic); }

}  // namespace

void CheckMenuRadio(int first, int last, int id)
{
    // The early return relies on at most one item of the range being checked: once id is found
    // checked, the items after it are not looked at. Otherwise each checked item met is cleared
    // and id is checked at the end.
    for (int item = first; item <= last; ++item) {
        if (!MenuUi.IsItemChecked(item)) continue;
        if (item == id) return;
        MenuUi.CheckItem(item, false);
    }
    MenuUi.CheckItem(id, true);
}

void SelectCursorTool(int command, int tool, int cursor)
{
    // An open text edit is ended first, while the tool it was begun with is still current.
    ModelNotices.EndTextEdit();
    CursorTool = tool;
    CheckMenuRadio(IDM_CURSOR_TOOL_FIRST, IDM_CURSOR_TOOL_LAST, command);
    MenuUi.SelectToolInRange(IDM_CURSOR_TOOL_FIRST, IDM_CURSOR_TOOL_LAST, command);
    MenuUi.SetToolCursor(cursor);
}

void SelectToolByCommand(int command)
{
    // A command that is not in the table leaves the current tool as it is.
    for (const ToolChoice& t : kTools)
        if (t.command == command) SelectCursorTool(t.command, t.tool, t.cursor);
}

void CursorToolCommand(UiHandle, int id) { SelectToolByCommand(id); }

void UndoCommand(UiHandle, int) { DoUndo(); }
void DeleteItemsCommand(UiHandle, int) { DeleteSelection(); }
void SelectAllCommand(UiHandle, int) { SelectAllItems(); }

void PartsToolCommand(UiHandle, int)
{
    HoverHelpTopic = 0;
    if (!DeviceMenuTree) return;
    CircuitPainted = 0;
    // Result 1 places one device and ends, 4 places one and opens the selection again, and
    // anything else ends without placing. The results 4, 4, 1 thus lead to three placements.
    for (;;) {
        const int result = PlacementDialogs.DeviceSelection();
        if (result != 1 && result != 4) break;
        // A failed placement only beeps; after result 4 the selection still opens again.
        if (PlaceLibraryDevice(0, nullptr, nullptr) < 0) Ui.PlayBeep(kUiBeepSimple);
        if (result != 4) break;
    }
    // Reset once, after the loop, so this function does not touch the orientation between the
    // devices of one run.
    PlaceOrientation = 0;
}

void MacroToolCommand(UiHandle window, int)
{
    HoverHelpTopic = 0;
    const ObjList* first = FirstSelectedDevice();
    // Only the first selected device counts: a macro or picture there is expanded, and with
    // anything else, or nothing selected, a new macro is begun.
    if (first && (first->Kind == kKindMacro || first->Kind == kKindPicture)) {
        ExpandMacroCommand(window, IDM_EXPAND_MACRO);
        return;
    }
    // A new macro needs a circuit window. If none is open, one is provided after the same two
    // resets that CloseCircuit makes.
    if (!CircuitWindowOpen) {
        ReadFileVersion = 5.0f;
        ProbeTraceBuffer = nullptr;
        PlacementDialogs.EnsureCircuitWindow();
        UpdateMenuChecks();
    }
    PlacementDialogs.NewMacro();
}

void FindPartCommand(UiHandle, int)
{
    if (DeviceMenuTree) PlacementDialogs.FindPart();
}

void InstallShellIntoEditor()
{
    // Has to run before the editor first uses these slots.
    EditorWindow.SetUndoMenuText = ShowUndoText;
    EditorWindow.UpdateMenus = UpdateMenus;
    EditorWindow.ShowHelpTopic = HelpOnTopic;
}
