// Placing one device of the library, or a series while Repeat is on: by a
// device-menu item, a hot-key or big-bar string id, or the pending device
// line that the keyboard, the device selection and the scripts fill.
#pragma once

struct ObjList;
struct ObjLib;

// Results of PlaceLibraryDevice.
constexpr int kPlaceDone = 1;
constexpr int kPlaceDialogCancelled = 0;
constexpr int kPlaceSelectionRequested = -1;
constexpr int kPlaceBadKey = -2;
constexpr int kPlaceMacroOpen = -3;
constexpr int kPlaceNoEntry = -4;
constexpr int kPlaceNoMemory = -5;

// The dialogs a new device opens at once, each answering 1 (OK) or 2
// (Cancel) for the selected device; the Windows program fills them with its
// launchers, a program without a window declines them.
struct PlacementDialogTable {
    int (*Multimeter)();
    int (*InputOutput)();
    int (*ScopeName)();
    // Sets the measuring function of the selected multimeter for a big-bar
    // meter id.
    void (*SetMultimeterMode)(int id);
    // The device selection: 1 place the pending device line, 4 place it and
    // ask again, anything else ends.
    int (*DeviceSelection)();
    // The part finder and the new-macro dialog.
    void (*FindPart)();
    void (*NewMacro)();
    // Makes an empty circuit window when none is open.
    void (*EnsureCircuitWindow)();
};
extern PlacementDialogTable PlacementDialogs;
void InstallHeadlessPlacementDialogs();

// id 0: the pending device line; 1: the device selection; 2 to
// DeviceMenuNextId - 3: a device-menu item; 5300 to 5999: a string id. With
// a position (window-logical x, y) the device is placed there once; else
// the user drags its outline. The device placed last goes to *placed.
int PlaceLibraryDevice(int id, ObjList** placed, const int* position);
// The string id of a hot-key character ('0' 5300, 'a' 5310, 'A' 5311 ...
// 'Z' 5361), or 0 for any other character.
int HotKeyStringId(int key);
// The device line of a string id: the user's hot-key text when one is set,
// else the string table's (the meter ids take the multimeter's); false when
// there is none.
bool DeviceLineOfId(int id, char* line, int size);
// A character typed over the frame: to the active key device, else a hot
// key places its device (X opens the device selection).
void FrameCharacter(int c);
