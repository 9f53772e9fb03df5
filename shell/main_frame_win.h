// The main frame "ZORFERQUILL", its tool bar and big bar, and the circuit
// window inside it.
#pragma once
#include <windows.h>

// The command routing the frame and the circuit window hand commands to.
#include "shell/command_routing_win.h"

int RegisterMainWindowClass(HINSTANCE instance);
HWND CreateMainWindow();
void CreateMainToolbar(HWND frame);
// After the settings file was read: the tool bar hidden when it says so.
void ApplyToolbarSetting();
void CreateBigBar(HWND frame);
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int RegisterEditWindowClass(HINSTANCE instance);
int CreateCircuitWindow(HINSTANCE instance);
