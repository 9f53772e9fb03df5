// The Windows half of the user-interface utilities: the first-chance
// message filter every window and dialog runs (help mode, F1, the help
// cursor), the help keys of the message loop, the dock-side layout of the
// frame's children, and the forwarding names the rest of the program calls.
#pragma once
#include <windows.h>

// The key state the help rules read; tests replace it.
extern SHORT (*HelpKeyState)(int virtualKey);

// True when F1 is down, Shift is down exactly when shift asks for it, and
// neither Ctrl nor Alt is down.
int IsHelpKeyImpl(int shift);
// Shift+F1 starts help mode (for a window with a menu); F1 posts a help
// request to the active window. Never consumes the message.
void HelpKeyFilterImpl(const MSG* message);
// Nonzero when the message was handled; result then holds its value.
int DialogFilterImpl(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int topic, LRESULT* result,
                     int isDialog);
int ModelessDialogMessageImpl(MSG* message);

// First step of every dialog's default handler: the dock side answer, then
// the filter with the dialog's topic.
int DialogPreProcess(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int side, int topic,
                     LRESULT* result);
// First step of the program's window procedures.
int WindowHelpHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int topic, LRESULT* result);

// Docking of the frame's children by their answer to "ZORToolbarMessage".
void MeasureDockBarsImpl(HWND parent, int* left, int* top, int* right, int* bottom);
int LayoutDockBarsImpl(HWND parent, UINT message, WPARAM sizeType, int width, int height, int span);
void FocusClientChildImpl(HWND parent);
void FocusDockedChildImpl(HWND parent);

// The public names; each forwards to its implementation.
inline int UtilIsHelpKey(int shift) { return IsHelpKeyImpl(shift); }
inline void UtilHelpKeyFilter(const MSG* message) { HelpKeyFilterImpl(message); }
inline int UtilDialogFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int topic, LRESULT* result,
                            int isDialog)
{
    return DialogFilterImpl(window, message, wParam, lParam, topic, result, isDialog);
}
inline int UtilModelessDialogMessage(MSG* message) { return ModelessDialogMessageImpl(message); }
inline void UtilMeasureDockBars(HWND parent, int* left, int* top, int* right, int* bottom)
{
    MeasureDockBarsImpl(parent, left, top, right, bottom);
}
inline int UtilLayoutDockBars(HWND parent, UINT message, WPARAM sizeType, int width, int height, int span)
{
    return LayoutDockBarsImpl(parent, message, sizeType, width, height, span);
}
inline void UtilFocusClientChild(HWND parent) { FocusClientChildImpl(parent); }
inline void UtilFocusDockedChild(HWND parent) { FocusDockedChildImpl(parent); }
inline HBITMAP UtilLoadBitmap(HINSTANCE module, const char* name) { return LoadBitmapA(module, name); }
inline BOOL UtilMoveTo(HDC dc, int x, int y) { return MoveToEx(dc, x, y, nullptr); }
