// The dialogs of the window-free menu handlers, by their launchers: the
// print options owned by the frame, the device and macro dialogs by the
// circuit window.
#include "shell/menu_dialogs_win.h"

#include "editor/editor_state_win.h"
#include "model/model_state.h"
#include "shell/dialog_launchers_win.h"
#include "shell/menu_dialogs.h"
#include "shell/print_scale_win.h"
#include "shell/shell_handles_win.h"

namespace {

int PrintOptions() { return PrintScaleDialog(MainWindow) == IDOK ? 1 : 0; }
void SelectModel() { SelectModelDialog(CircuitWindow, 0, 0, 0); }
void MacroUtility() { OpenMacroUtility(CircuitWindow, 0, 0, 0); }
void Expand(ObjList* device) { ExpandMacro(CircuitWindow, UserLibRecord, "", device); }

}  // namespace

void InstallMenuDialogs()
{
    MenuDialogs.PrintScale = PrintOptions;
    MenuDialogs.SelectModel = SelectModel;
    MenuDialogs.SignalGenerator = EditSignalGenerator;
    MenuDialogs.MacroUtility = MacroUtility;
    MenuDialogs.ExpandMacro = Expand;
}
