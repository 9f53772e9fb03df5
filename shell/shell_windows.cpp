/*
 * Fills the window table with functions that need no window: they only keep CircuitWindowOpen up
 * to date and report a zero client size.
 */
#include "shell/shell_windows.h"

#include "model/model_state.h"

namespace {

void NoWindowGoes() { CircuitWindowOpen = 0; }
bool NoWindowComes()
{
    CircuitWindowOpen = 1;
    return true;
}
void NoFrame() {}
bool NoClient(int* width, int* height)
{
    *width = *height = 0;
    return false;
}

}  // namespace

ShellWindowTable ShellWindows{NoWindowGoes, NoWindowComes, NoFrame, NoClient, NoFrame, NoFrame};

void InstallHeadlessShellWindows() { ShellWindows = ShellWindowTable{NoWindowGoes, NoWindowComes, NoFrame, NoClient, NoFrame, NoFrame}; }
