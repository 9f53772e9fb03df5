#include "shell/shell_state.h"

HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = nullptr;
