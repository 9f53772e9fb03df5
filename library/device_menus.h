// The device menus and the hot-key lines behind them, window-free: which
// items the Devices menu holds, under which ids and texts, the label-value
// the selection dialog proposes for a device, and the device line that a
// choice in the selection dialog hands to the placement.
#pragma once
#include <cstddef>

#include "library/library_state.h"

struct DeviceMenuNode;

// Popups of the device menus: 1 Devices, 2 Macros, then the Hotkeys
// popups; the Help popup is not counted among them.
constexpr int kMaxDeviceMenus = 25;
constexpr int kHotKeyItemsPerMenu = 24;
// The hot-key lines offered as menu items: every slot but x and X (X comes
// first, under the id of "Library").
constexpr int kDeviceMenuItemMax = 61;

// Popup and item texts of the device menus.
extern const char kDevicesMenuText[], kLibraryItemText[], kMacrosMenuText[], kSaveAsciiItemText[],
    kConvertAsciiItemText[], kHotkeysMenuFormat[], kHelpMenuText[], kHelpTopicsItemText[], kAboutItemText[];

// One hot-key item: its command id, the Hotkeys popup it goes into (1, 2,
// ...) and its text ("Capacitor 1uF", tab, "c").
struct DeviceMenuItem {
    int id;
    int popup;
    char text[kDeviceLineSize + 4];
};

// The present line of a hot-key slot: the user's, else the string table's.
void HotKeySlotLine(int slot, char* out, size_t size);
// The menu item text of a hot-key line; false for a line that offers no
// item (empty, only a key, or a tab right after the key).
bool HotKeyItemText(const char* line, char* out, size_t size);
// Fills items in menu order with ids counted from 1 and returns their
// count (at most max).
int ListDeviceMenuItems(DeviceMenuItem* items, int max);

// The label-value the selection dialog proposes for a device node: the
// value of the user's first hot-key line that names the device, else the
// entry's own label-value, else "".
void GetHotKeyValueText(const DeviceMenuNode* node, char* out, size_t size);

// What the selection dialog shows when Select builds the device line.
struct PendingLineFields {
    const char* hotKey;     // the hot-key field: a key, or "none"
    const char* value;      // the Label-Value field
    const char* modelItem;  // the selected model list item, or null
};
// PendingDeviceLine for the named device: key, name, value and the model
// item's or the entry's parameter and package fields. A line that would
// pass 63 characters leaves out its package field rather than cut it.
void BuildPendingDeviceLine(const PendingLineFields& fields, const char* name);
