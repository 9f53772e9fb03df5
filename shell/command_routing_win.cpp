/*
 * Opens the dialogs that belong to commands and answers commands in help mode. DoDialogCommand
 * lets the shared dialog filter see each message first, then looks the command id up in a table of
 * launchers and runs the one it finds. MenuCommandHelp takes its topic from the command table
 * instead. The launcher table and the rows marked as dialogs in the command table describe the
 * same commands and have to be changed together.
 */
#include "shell/command_routing_win.h"

#include "resources/resource_ids.h"
#include "shell/command_routing.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/shell_handles_win.h"
#include "shell/ui_utilities.h"
#include "shell/ui_utilities_win.h"

namespace {

// Rows may stand in any order, as FindDialogLauncher goes through them one by one.
struct DialogCommand {
    int id;
    DialogLauncher launcher;
};

// The commands whose action is a dialog, with their launchers.
constexpr DialogCommand kDialogCommands[] = {
    {IDM_REVERT, RevertBoxDialog},                        {IDM_EXPORT_OPTIONS, ImportExportBoxDialog},
    {IDM_SCRIPT_FUNCTIONS, ShowScriptFunctions},          {IDM_PREFERENCES, OpenPreferences},
    {IDM_SET_PROP_DELAYS, EditDelayBoxDialog},            {IDM_EDIT_BUS_CONNECTION, EditBusWireDialog},
    {IDM_EDIT_BUS_WIRE_NUMBER, EditBusNumberDialog},      {IDM_EDIT_DEVICE_DATA, EditDeviceDataDialog},
    {IDM_EDIT_DIGITAL_PARAMS, OpenDigitalParams},         {IDM_EDIT_TEST_POINT, OpenRunTimeTestPoints},
    {IDM_EDIT_PROM_RAM, EditPromDataDialog},              {IDM_EDIT_PULSER, EditPulserBoxDialog},
    {IDM_EDIT_MULTIMETER, MultimeterSelectionDialog},     {IDM_EDIT_INPUT_OUTPUT, EditPinNameDialog},
    {IDM_EDIT_DATA_SEQUENCER, EditDataSeqDialog},         {IDM_EDIT_SCOPE_NAME, EditScopeNameDialog},
    {IDM_NEW_MACRO, NewMacroDialog},                      {IDM_MACRO_PACKAGE, EditMacroPackageDialog},
    {IDM_MACRO_LOCK, OpenMacroLock},                      {IDM_MACRO_UTILITY, OpenMacroUtility},
    {IDM_MACRO_COPIER, MacroCopierDialog},                {IDM_CIRCUIT_INFO, OpenCircuitInfo},
    {IDM_DIGITAL_OPTIONS, DbRunOptionsDialog},            {IDM_ANALOG_OPTIONS, EditSpiceOptionsDialog},
    {IDM_ANALOG_ANALYSES, LimitedAnalysisDialog},         {IDM_SELECT_COLORS, SelectColorsDialog},
    {IDM_DISPLAY_SCALE, EditCircuitScaleDialog},          {IDM_FIND_AND_SELECT, OpenFindAndSelect},
    {IDM_DEVICE_DISPLAY_DATA, DeviceDisplayDataDialog},   {IDM_CIRCUIT_DISPLAY_DATA, CircuitDisplayDataDialog},
    {IDM_DRAWING_GRID, GridSetupDialog},                  {IDM_TITLE_BOX, TitleInfoBoxDialog},
};
// Counts the rows only, so a new dialog command means raising this number as well as adding its
// kDialog row in the command table.
static_assert(sizeof kDialogCommands / sizeof kDialogCommands[0] == 32, "the 32 dialog commands");

}  // namespace

DialogLauncher FindDialogLauncher(int id)
{
    for (const DialogCommand& command : kDialogCommands)
        if (command.id == id) return command.launcher;
    return nullptr;
}

int DoDialogCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Runs before the message is tested, so the filter also sees messages other than WM_COMMAND.
    // What it puts in result is not passed on.
    if (UtilDialogFilter(window, message, wParam, lParam, 0, &result, 0)) return 1;
    if (message != WM_COMMAND) return 0;
    // The low word is the command id; the high word tells a menu from a hot key, so both reach the
    // same launcher.
    const DialogLauncher launcher = FindDialogLauncher(LOWORD(wParam));
    if (!launcher) return 0;
    // The launcher's own result is dropped: a cancelled dialog counts as handled too.
    launcher(window, message, wParam, lParam);
    return 1;
}

int MenuCommandHelp(HWND window, UINT, int id, LPARAM)
{
    const int topic = MenuCommandHelpTopic(id);
    if (topic) {
        ShowContextHelp(window, kHelpContext, topic);
        return 1;
    }
    // Posted, not sent, so this function returns before the window deals with it.
    PostMessageA(window, ZORHelpMessage, 0, 0);
    return 0;
}
