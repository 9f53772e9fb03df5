// The window-free globals of the device library subsystem.
#pragma once

struct DeviceMenuNode;

// The device class tree read from DEVICEDB.DAT: the first major class, or
// null while there is no tree. Rebuilt whenever library entries come or go,
// since its device nodes point at them.
extern DeviceMenuNode* DeviceMenuTree;

// The device menu builder's ids: the last id it gave out, and the Help
// popup's "Help Topics" and "About" items (0 until the menus are built).
extern int DeviceMenuNextId, HelpTopicsMenuId, AboutMenuId;
