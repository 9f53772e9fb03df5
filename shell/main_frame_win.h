// The main frame "ZORFERQUILL", its tool bar and big bar, and the circuit
// window inside it.
#pragma once
#include <windows.h>

int RegisterMainWindowClass(HINSTANCE instance);
HWND CreateMainWindow();
void CreateMainToolbar(HWND frame);
void CreateBigBar(HWND frame);
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int RegisterEditWindowClass(HINSTANCE instance);
int CreateCircuitWindow(HINSTANCE instance);

// Commands that open dialogs and the command routing; both come with the
// routing of menu commands and answer 0 (not handled) until then.
int DoDialogCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void MainCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
