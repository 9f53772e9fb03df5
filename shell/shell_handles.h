// Window handles of the application shell (window code only).
#pragma once
#include <windows.h>

// The main frame; null until it is created.
extern HWND MainWindow;
extern HINSTANCE ProgramInstance;

// The window the tool windows post to and internal commands go to (the
// frame), the menu the frame has now, and the frame's children.
extern HWND CommandTargetWindow;
extern HMENU MainMenu;
extern HWND ToolbarWindow, BigBarWindow, CircuitWindow;
extern HBITMAP ToolbarBitmap, BigbarBitmap;
extern HACCEL KeyAccelerators, MenuAccelerators;
extern UINT ZORToolbarMessage, ZORHelpMessage;
// The circuit window's cursor for the current tool, and cursors 3 to 14.
extern HCURSOR CurrentCursor;
constexpr int kFirstToolCursor = 3, kToolCursorCount = 12;
extern HCURSOR ToolCursors[kToolCursorCount];
