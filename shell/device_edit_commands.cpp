/*
 * Sends the signal generator command through a replaceable function pointer that starts at
 * NoDialog.
 */
#include "shell/device_edit_commands.h"

#include "shell/command_handlers.h"

namespace {

void NoDialog() {}

}  // namespace

DeviceEditDialogTable DeviceEditDialogs{NoDialog};

void EditSignalGeneratorCommand(UiHandle, int) { DeviceEditDialogs.SignalGenerator(); }
