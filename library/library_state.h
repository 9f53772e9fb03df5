// The window-free globals of the device library subsystem.
#pragma once

struct DeviceMenuNode;

// The device class tree read from DEVICEDB.DAT: the first major class, or
// null while there is no tree. Rebuilt whenever library entries come or go,
// since its device nodes point at them.
extern DeviceMenuNode* DeviceMenuTree;
// Counts every freeing of DeviceMenuTree: a node pointer kept together with
// an older count points into a tree that is gone.
extern unsigned DeviceMenuTreeGeneration;

// The device menu builder's ids: the last id it gave out, and the Help
// popup's "Help Topics" and "About" items (0 until the menus are built).
extern int DeviceMenuNextId, HelpTopicsMenuId, AboutMenuId;
// The device menus' popups (menu handles): 1 Devices, 2 its Macros, then the
// Hotkeys popups; DeviceMenuCount of them are made (0: none yet).
extern void* DeviceMenus[26];
extern int DeviceMenuCount;

// The user's device line of each hot key (null: the string table's text),
// from HOTKEYDB.DAT.
extern char* HotKeyOverrides[62];
// The device line placed next, in hot-key form (key character, name, tab
// fields; empty: none). Hot keys, menus and the selection dialog fill it,
// the placement reads and empties it.
constexpr int kDeviceLineSize = 64;
extern char PendingDeviceLine[kDeviceLineSize];
