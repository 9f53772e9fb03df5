#include "shell/command_routing_win.h"

#include "shell/command_routing.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/shell_handles_win.h"
#include "shell/ui_utilities.h"
#include "shell/ui_utilities_win.h"

namespace {

struct DialogCommand {
    int id;
    DialogLauncher launcher;
};

// The commands whose action is a dialog, with their launchers.
constexpr DialogCommand kDialogCommands[] = {
    {4003, RevertBoxDialog},          {4007, ImportExportBoxDialog},   {4013, ShowScriptFunctions},
    {4014, OpenPreferences},          {4031, EditDelayBoxDialog},      {4033, EditBusWireDialog},
    {4034, EditBusNumberDialog},      {4035, EditDeviceDataDialog},    {4036, OpenDigitalParams},
    {4037, OpenRunTimeTestPoints},    {4039, EditPromDataDialog},      {4040, EditPulserBoxDialog},
    {4041, MultimeterSelectionDialog}, {4042, EditPinNameDialog},      {4043, EditDataSeqDialog},
    {4045, EditScopeNameDialog},      {4048, NewMacroDialog},          {4049, EditMacroPackageDialog},
    {4052, OpenMacroLock},            {4053, OpenMacroUtility},        {4054, MacroCopierDialog},
    {4057, OpenCircuitInfo},          {4079, DbRunOptionsDialog},      {4080, EditSpiceOptionsDialog},
    {4081, LimitedAnalysisDialog},    {4082, SelectColorsDialog},      {4083, EditCircuitScaleDialog},
    {4086, OpenFindAndSelect},        {4092, DeviceDisplayDataDialog}, {4093, CircuitDisplayDataDialog},
    {4094, GridSetupDialog},          {4095, TitleInfoBoxDialog},
};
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
    if (UtilDialogFilter(window, message, wParam, lParam, 0, &result, 0)) return 1;
    if (message != WM_COMMAND) return 0;
    const DialogLauncher launcher = FindDialogLauncher(LOWORD(wParam));
    if (!launcher) return 0;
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
    PostMessageA(window, ZORHelpMessage, 0, 0);
    return 0;
}
