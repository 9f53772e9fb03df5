// The dialogs that placing a device and clicking a test point open, by
// their launchers.
#include "shell/placement_dialogs_win.h"

#include "editor/editor_seam.h"
#include "editor/multimeter_settings.h"
#include "resources/resource_ids.h"
#include "shell/device_placement.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/main_frame_win.h"
#include "editor/editor_state_win.h"
#include "shell/shell_handles_win.h"

namespace {

// Calls a launcher with the same arguments a menu command would bring, using the frame's command
// target as owner, and narrows the result to int.
int Launch(DialogLauncher launcher, int id)
{
    return static_cast<int>(launcher(CommandTargetWindow, WM_COMMAND, static_cast<WPARAM>(id), 0));
}

int Multimeter() { return Launch(MultimeterSelectionDialog, IDM_EDIT_MULTIMETER); }
void MeterMode(int id)
{
    // The mode is set only when DeviceDataAccess allows it.
    if (DeviceDataAccess(CommandTargetWindow)) SetMultimeterMode(CommandTargetWindow, id);
}
int InputOutput() { return Launch(EditPinNameDialog, IDM_EDIT_INPUT_OUTPUT); }
int ScopeName() { return Launch(EditScopeNameDialog, IDM_EDIT_SCOPE_NAME); }
int TestPoint() { return Launch(OpenRunTimeTestPoints, IDM_EDIT_TEST_POINT); }
void NewMacro() { Launch(NewMacroDialog, IDM_NEW_MACRO); }
void CircuitWindowIfNone()
{
    // An existing circuit window is left alone, so repeated calls do not make a second one.
    if (!CircuitWindow) CreateCircuitWindow(ProgramInstance);
}

}  // namespace

// Fills the slots through which placement code and the editor reach these dialogs, so it must run
// before either opens one. The test point slot belongs to EditorWindow, the others to
// PlacementDialogs.
void InstallPlacementDialogs()
{
    PlacementDialogs.Multimeter = Multimeter;
    PlacementDialogs.SetMultimeterMode = MeterMode;
    PlacementDialogs.InputOutput = InputOutput;
    PlacementDialogs.ScopeName = ScopeName;
    PlacementDialogs.NewMacro = NewMacro;
    PlacementDialogs.EnsureCircuitWindow = CircuitWindowIfNone;
    EditorWindow.OpenTestPointDialog = TestPoint;
}
