// Window handles of the application shell (window code only).
#pragma once
#include <windows.h>

// The main frame; null until it is created.
extern HWND MainWindow;
extern HINSTANCE ProgramInstance;

// The window the tool windows post to and internal commands go to (the
// frame), the menu the frame has now, and the tool windows.
extern HWND CommandTargetWindow;
extern HMENU MainMenu;
extern HWND ToolbarWindow, BigBarWindow;
extern HBITMAP ToolbarBitmap, BigbarBitmap;
extern HACCEL KeyAccelerators, MenuAccelerators;
extern UINT ZORToolbarMessage, ZORHelpMessage;

// The tool bar's client height while it is shown, else 0.
int ToolbarHeight();

// The frame's fallback handling for the windows it holds (help, then the
// docking of children); the plain default until the frame puts its own in.
using ChildWindowFallback = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
extern ChildWindowFallback FrameFallback;
