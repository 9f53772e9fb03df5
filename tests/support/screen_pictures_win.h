// Pictures of the X display and the Linux programs that take them, for
// Wine tests that photograph what a program shows into the build tree.
#pragma once
#include <windows.h>

#include <string>

// A path made absolute.
std::string FullPath(const std::string& path);
// Starts a Linux program from Wine; it runs on its own (Wine gives no
// handle to wait on).
bool StartLinux(const std::string& commandLine);
// Moves the pointer to a screen point (through a point beside it, so that
// the synced move waits for a real move), then xdotool does the buttons
// ("click 1", "click --repeat 2 --delay 60 1").
bool ClickScreenAt(POINT p, const std::string& buttons);
// Waits up to the seconds for a file to exist.
bool WaitForFile(const std::string& windowsPath, int seconds);
// The whole X display as folder/name (a PNG; the folder a Linux path).
bool Photograph(const std::string& folder, const std::string& name);
// The screen as Wine draws it, boxes included (the X display shows boxes
// without a window manager as black rectangles), as folder/name.
bool PhotographAsWineSees(const std::string& folder, const std::string& name);
