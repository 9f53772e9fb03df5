// Finding the windows of a program a test has started.
#pragma once
#include <windows.h>

// The first visible top-level window of the class that belongs to the
// process, waiting up to 20 s for it to appear; null when none came.
HWND WaitForWindow(const char* className, DWORD processId);

// The first visible box of the process (a top-level "#32770" window), or null.
HWND FindDialog(DWORD processId);

// Closes the frame; a save question that comes is answered No. True when
// the question came.
bool CloseAnsweringNo(HWND frame, DWORD processId);
