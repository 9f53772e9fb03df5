// Mouse handling that the tool bar and the big bar share: hover hints,
// press, drag tracking and release.
#pragma once
#include <windows.h>

#include <cstdint>

#include "gripbar/tool_window.h"

// The tool under the pointer is now index (id), or none (-1, 0): posts the
// hover hint to the bar's parent when the id differs from the last one
// posted by any bar.
void NotifyToolbarHover(int index, uint16_t id, HWND bar);

void BarMouseMove(HWND bar, LPARAM lParam);
void BarButtonDown(HWND bar, LPARAM lParam);

// commandOf gives the WM_COMMAND id of a tool that was used.
void BarButtonUp(HWND bar, LPARAM lParam, uint16_t (*commandOf)(int index, uint16_t tableId));

// The capture went to another window while a tool was held: the tool must
// not stay pressed.
void BarCaptureLost(HWND bar, HWND newCapture);

// The window procedure both bars share: they differ only in how they are
// painted and in the command a used tool sends.
LRESULT BarWindowMessage(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, ToolWindowKind kind,
                         uint16_t (*commandOf)(int index, uint16_t tableId));
