// Window handles of the application shell (window code only).
#pragma once
#include <windows.h>

// The main frame; null until it is created.
extern HWND MainWindow;
extern HINSTANCE ProgramInstance;
