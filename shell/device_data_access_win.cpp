// The fault password in front of the dialogs that edit device data, where
// the circuit's fault options protect it.
#include <windows.h>

#include "model/circuit_settings.h"
#include "shell/dialog_launchers_win.h"
#include "shell/menu_state.h"

bool DeviceDataAccess(HWND owner)
{
    if (!(CircuitRestrictions & kLockDeviceDataDisplay)) return true;
    return OpenAccessFaults(owner) == IDOK;
}
