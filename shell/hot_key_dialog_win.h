// CHOOSEHOTKEY and FINDPART, the small dialogs of the device library.
#pragma once
#include <windows.h>

// Assigns the device of PendingDeviceLine to a key: 1 assigned, 2 cancelled
// (also when the dialog could not be made).
int OpenChooseHotKey(HWND owner);
// The part finder; it ends with 2 and places nothing.
int OpenFindPart(HWND owner);
