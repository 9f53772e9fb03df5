// The PRINTSCALE dialog.
#pragma once
#include <windows.h>

INT_PTR CALLBACK PrintScaleDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs it; IDOK when the options were taken, IDCANCEL (or -1) otherwise.
int PrintScaleDialog(HWND owner);
