// DEVICESELECTION, the device browser, and the preview of a library entry
// that it and the macro utility draw.
#pragma once
#include <windows.h>

struct ObjLib;
struct DeviceMenuNode;

// 1: place PendingDeviceLine; 4: place it and open the dialog again; 2:
// nothing to place.
int OpenDeviceSelection(HWND owner);
// Shows the entry's category in the dialog's category text.
void ShowDeviceModeText(HWND dialog, const ObjLib* entry);
// Draws the entry centred on (x, y) in a drawing mode (0 normal, 22
// erase), under the node's menu name when the entry shows its name.
void DrawDevicePreview(HDC dc, ObjLib* entry, int x, int y, int mode, const DeviceMenuNode* node);
// Puts OpenDeviceSelection and the part finder into the placement dialogs.
void InstallDeviceSelection();
