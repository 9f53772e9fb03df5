#include "shell/shell_handles.h"

HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = nullptr;
