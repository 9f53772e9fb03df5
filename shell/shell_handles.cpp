/*
 * Gives the shell's shared handles and message numbers their storage. All start null or zero,
 * ToolCursors through static initialisation, until other code sets them.
 */
#include "shell/shell_handles.h"

HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = nullptr;
HWND CommandTargetWindow = nullptr;
HMENU MainMenu = nullptr;
HWND ToolbarWindow = nullptr, BigBarWindow = nullptr, CircuitWindow = nullptr;
HBITMAP ToolbarBitmap = nullptr, BigbarBitmap = nullptr;
HACCEL KeyAccelerators = nullptr, MenuAccelerators = nullptr;
UINT ZORToolbarMessage = 0, ZORHelpMessage = 0;
HCURSOR CurrentCursor = nullptr;
HCURSOR ToolCursors[kToolCursorCount];
