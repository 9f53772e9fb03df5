// Global state of the application shell.
#pragma once
#include <windows.h>

// The main frame; null until it is created.
extern HWND MainWindow;
extern HINSTANCE ProgramInstance;
