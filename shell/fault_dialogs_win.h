// The fault dialogs of a troubleshooting exercise: Device Faults (the
// first selected device's faults), Circuit Faults (the restrictions, the
// counters, the default values and the password) and Access Faults (the
// password gate). Their launchers are declared with the others in
// shell/dialog_launchers_win.h.
#pragma once
#include <windows.h>

struct ObjList;

INT_PTR CALLBACK DeviceFaultsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DefaultFaultValuesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AccessFaultsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The password field's text becomes the circuit's fault password; the
// scratch copy is cleared.
void TakeFaultPassword(HWND dialog);

// Fills the Device Pins list with the device's pins that no pin text of the
// dialog names yet.
void FillFaultPinList(HWND dialog, const ObjList* device, const char* separators);
// Moves the selected items of the Device Pins list into the pin text field:
// with the text empty and fewer than minimum items chosen, the user is told
// (nothing changes) and the result is false.
bool ReadFaultPinSelection(HWND dialog, const ObjList* device, const char* separators, int field, int minimum);
