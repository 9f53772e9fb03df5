// The three window classes of the tool windows, registered once when the
// library is loaded and kept for the life of the process.
#pragma once
#include <windows.h>

constexpr const char* kToolbarClassName = "ToolBarxxx";
constexpr const char* kToolboxClassName = "ToolBox";
constexpr const char* kBigbarClassName = "ToolBigxxx";

LRESULT CALLBACK ToolbarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ToolboxWndProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BigbarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);

// Each answers false when the class could not be registered.
bool RegisterToolbarClass();
bool RegisterToolboxClass();
bool RegisterBigbarClass();
