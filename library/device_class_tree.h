// The device class tree: every library entry the user may place, sorted
// into major class, minor class and device, as DEVICEDB.DAT lists them.
// The selection dialog browses it and the macro utility edits and saves it.
// Window-free: it reaches the user only through message boxes.
#pragma once
#include <cstdint>

#include "model/ui_seam.h"
#include "library/library_state.h"

struct ObjLib;

// Mode masks: what the devices below a node can do.
constexpr uint8_t kModeSymbolOnly = 1;
constexpr uint8_t kModeDigital = 2;
constexpr uint8_t kModeAnalog = 4;

// Class names keep 23 characters, menu names of linked devices 15.
constexpr int kClassNameLength = 23;
constexpr int kMenuNameLength = 15;

// One node: a major class, a minor class or a device. The name comes first,
// so the node's address is its name's (list boxes show nodes by name).
struct DeviceMenuNode {
    char name[kClassNameLength + 1];
    uint8_t mode;
    ObjLib* entry;          // a device node's library entry; null in classes
    DeviceMenuNode* child;  // minors of a major, devices of a minor
    DeviceMenuNode* next;   // the next node of the same level
};

// The mode mask of a library flag word: 6 analog and digital, 4 analog, 2
// digital, 1 a symbol only.
uint8_t GetDeviceModeMask(uint32_t flags);
// Reads DEVICEDB.DAT over the library list and returns the first major
// class, or null (message IDS_DATA_FILE_OPEN when the file cannot be
// opened). Entries the file does not list come under "User Defined",
// "Macro", except hidden entries (a name ending in '-') and the open macro's.
DeviceMenuNode* LoadDeviceDatabase(UiHandle owner);
// Writes DeviceMenuTree back to DEVICEDB.DAT through a temporary file; 1
// when written, 0 (after message IDS_DATA_FILE_OPEN) when not. The old file
// is kept on any failure.
int SaveDeviceDatabase(UiHandle owner);
// Frees every node of the tree at *root and sets *root to null. Freeing
// DeviceMenuTree counts DeviceMenuTreeGeneration up, so that node pointers
// kept from before know they are stale.
void FreeDeviceMenuTree(DeviceMenuNode** root);
// Frees DeviceMenuTree and reads it again over the present library list:
// every change of the library entries ends here.
void RebuildDeviceMenuTree(UiHandle owner);
// A node pointer kept across messages, valid only while the tree it was
// taken from lives.
struct DeviceNodeCursor {
    DeviceMenuNode* node;
    unsigned generation;
    char name[kClassNameLength + 1];  // to find the node again in a new tree
};
// Points the cursor at the node (null: none) of the present tree.
void SetNodeCursor(DeviceNodeCursor* cursor, DeviceMenuNode* node);
// The cursor's node in the present tree: itself while its tree lives, else
// the node of the same name in the list `level` of the present tree
// (case-insensitive), else that list's first node. The cursor is updated.
DeviceMenuNode* RefindNodeCursor(DeviceNodeCursor* cursor, DeviceMenuNode* level);
// A device node's library entry; null for a null node or a class node.
ObjLib* GetMenuNodeEntry(const DeviceMenuNode* node);
// The first device node of DeviceMenuTree whose entry is the one given,
// with its minor and major: 1 when found; 0 leaves the outputs alone.
int FindDeviceMenuNodes(const ObjLib* entry, DeviceMenuNode** major, DeviceMenuNode** minor,
                        DeviceMenuNode** device);
// 0 when the name may be used for a macro; the message IDS_MACRO_NAME_IN_USE
// when it equals the other name; IDS_MACRO_NAME_IS_ALIAS when it is already
// the menu name of a device whose library name differs.
int CheckClassNameUse(const char* name, const char* otherName);
