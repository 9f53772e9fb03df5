// The Devices and Help popups of the frame's menu bar.
#pragma once

// Makes the Devices popup (Library, Macros, the Hotkeys popups) and the
// Help popup on the frame's menu, replacing those made before; null, or the
// error text ("Maximum library menus exceeded", "Can not create library
// menus") after the frame caption was reset.
const char* BuildDeviceMenus();
// Puts BuildDeviceMenus into the model's notice table.
void InstallDeviceMenus();
