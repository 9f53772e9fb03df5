// The Windows side of command routing: the frame offers each command to
// DoDialogCommand (the dialog commands, and help mode catching commands),
// then to MainCommand; the circuit window goes to MainCommand directly.
#pragma once
#include <windows.h>

#include "shell/dialog_framework_win.h"

// 1 when the command opened its dialog or help mode took it, else 0.
int DoDialogCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs one command (its handler, or the fall-back for ids outside the
// table) and then updates the menus, except after Exit. Always 1.
int MainCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Help mode: shows the topic of a menu command and gives 1; an id without a
// topic posts ZORHelpMessage to the window instead and gives 0.
int MenuCommandHelp(HWND window, UINT message, int id, LPARAM lParam);
// The launcher of a dialog command, or null.
DialogLauncher FindDialogLauncher(int id);
