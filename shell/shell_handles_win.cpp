#include "shell/shell_handles_win.h"

HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = nullptr;
HWND CommandTargetWindow = nullptr;
HMENU MainMenu = nullptr;
HWND ToolbarWindow = nullptr, BigBarWindow = nullptr;
HBITMAP ToolbarBitmap = nullptr, BigbarBitmap = nullptr;
HACCEL KeyAccelerators = nullptr, MenuAccelerators = nullptr;
UINT ZORToolbarMessage = 0, ZORHelpMessage = 0;
