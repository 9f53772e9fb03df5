/*
 * Turns a menu item, a string id or a ready text line into a device drawn in the circuit.
 * FrameCharacter stores the line of a typed key in PendingDeviceLine and calls PlaceLibraryDevice,
 * which takes a pending line before it looks at the id. The line or the menu text gives an entry
 * name, and the entry is then dropped at a fixed position or wherever the user drags it, again and
 * again while Repeat is on. Macros and pictures are read as whole circuit bodies, other entries
 * become one new object that may open a dialog first, and both end in FinishDevice. Dialogs are
 * reached through the PlacementDialogs table, which has declining entries until a program fills
 * it.
 */
#include "shell/device_placement.h"

#include <cctype>
#include <cstring>

#include "digital/digital_state.h"
#include "editor/device_placement.h"
#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/label_placement.h"
#include "editor/mouse_dispatch.h"
#include "editor/selection.h"
#include "editor/test_point_names.h"
#include "library/library_state.h"
#include "library/package_parts.h"
#include "model/body_reader.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/entry_names.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "shell/hot_keys.h"
#include "shell/menu_state.h"
#include "shell/shell_state.h"

namespace {

int Cancel() { return kUiIdCancel; }
void NoMode(int) {}
void NoDialog() {}

constexpr int kMenuTextMax = 31;
constexpr int kFirstStringId = IDS_DEVICE_LINE_FIRST;
// The device string ids reach this far.
constexpr int kLastStringId = IDS_DEVICE_LINE_FIRST + 699;

// A text of one character is only its key: no device line.
bool TakeLine(const char* text, char* line, int size)
{
    if (!text || std::strlen(text) <= 1) return false;
    CopyString(line, static_cast<size_t>(size), text);
    return true;
}

// The device line of a device-menu item: its key's text, else empty with
// the name taken from the item. False (-2) for a key that is no letter or
// digit.
bool MenuItemLine(int id, char* line, int size, char* name, int nameSize)
{
    char text[kMenuTextMax + 1] = {};
    EditorWindow.DeviceMenuItemText(id, text, sizeof text);
    char* tab = std::strchr(text, '\t');
    if (tab) *tab = '\0';
    CopyString(name, static_cast<size_t>(nameSize), text);
    // An item without a key has only its name. The line then stays as the caller cleared it, and
    // the name alone selects the entry.
    if (!tab || !tab[1]) return true;
    const int key = static_cast<unsigned char>(tab[1]);
    const int stringId = HotKeyStringId(key);
    if (!stringId) return false;
    // A stored text that holds just its key falls through to the string table here, while
    // DeviceLineOfId returns such a text as it is.
    if (TakeLine(HotKeyOverrides[HotKeySlot(key)], line, size)) return true;
    char table[kDeviceLineSize] = {};
    LoadStringText(stringId, table, sizeof table);
    if (!TakeLine(table, line, size)) line[0] = '\0';
    return true;
}

ObjLib* EntryNamed(const char* name)
{
    // The list is a ring whose head is a sentinel: the walk starts behind it, ends on reaching it
    // again and never compares its name.
    if (!ObjLibHead) return nullptr;
    for (ObjLib* e = ObjLibHead->Next; e != ObjLibHead; e = e->Next)
        if (CompareNames(e->Name, name) == 0) return e;
    return nullptr;
}

// The macro's own device and its inner circuit, read from the user library
// and dropped at the window point; null when the read appended no device.
ObjList* PlaceMacro(ObjLib* entry, int x, int y, uint32_t orientation)
{
    SetFrameCaption(IDS_LOADING_MACRO, MessageArg(entry->Name));
    // The ends of the three lists are noted before the read, because AdoptMacroBody needs them to
    // tell the records just appended from those already in the circuit.
    ObjList* lastDevice = LastDevice();
    WireList* lastWire = LastWire();
    TextList* lastText = LastText();
    void* cursor = Ui.SetCursorShape(kUiCursorWait);
    SetCircuitModified();
    ReadCircuitBody(MainWindowUi, nullptr, &UserLibRecord, 0, 0, x, y, CircuitScrollX, CircuitScrollY, entry->Name,
                    OLHead, WLHead, TLHead);
    ObjList* own = AdoptMacroBody(entry, lastDevice, lastWire, lastText, orientation);
    Ui.RestoreCursor(cursor);
    SetFrameCaption(IDS_PRODUCT_NAME);
    return own;
}

// The dialog some kinds open at once; false when it was cancelled and the
// device is gone again.
bool DialogOfNewDevice(ObjList* device, int id)
{
    // Starts as accepted, so a meter id that just sets a mode, without a dialog, keeps its device.
    int result = 1;
    switch (device->Kind) {
    case kKindMultimeter:
        // The dialogs work on the selected device, so the new one has to be the sole selection
        // before they open.
        ClearSelection();
        SelectDeviceAt(device);
        if (id == IDS_DEVICE_MULTIMETER) result = PlacementDialogs.Multimeter();
        else PlacementDialogs.SetMultimeterMode(id);
        RedrawSelection();
        break;
    case kKindInputConnector:
    case kKindOutputConnector:
        ClearSelection();
        SelectDeviceAt(device);
        result = PlacementDialogs.InputOutput();
        RedrawSelection();
        break;
    case kKindProbe:
    case kKindScope:
        AssignTestPointName(0, device);
        ClearSelection();
        SelectDeviceAt(device);
        result = PlacementDialogs.ScopeName();
        RedrawSelection();
        break;
    default:
        return true;
    }
    if (result != kUiIdCancel) return true;
    // After a cancel the device is gone, and the caller must not use its pointer again.
    RemoveNewDevice(device);
    return false;
}

// Has to name the same kinds as the cases of DialogOfNewDevice. PlaceLibraryDevice leaves the
// line's value and package unapplied for them.
bool TakesDialog(int kind)
{
    return kind == kKindMultimeter || kind == kKindInputConnector || kind == kKindOutputConnector ||
           kind == kKindProbe || kind == kKindScope;
}

void FinishDevice(ObjList* d, const char* value, const char* package, const char* type, int marker, bool applyValue)
{
    if (applyValue && value && *value) {
        if (package && *package) ParsePackageAttribute(d, package, value, 0, type);
        else SetDeviceStrings(d, value, nullptr, nullptr, nullptr, nullptr, nullptr, type, nullptr);
    }
    // The marker bits are added to the status even when the value is held back. Drawing comes
    // last, once texts, package part and labels are settled.
    d->Status |= static_cast<uint32_t>(marker);
    AssignPackagePart(d);
    PlaceDeviceLabels(d);
    EditorWindow.DrawDevice(d, kDrawNormal);
}

}  // namespace

// With these answers a new connector, probe or scope is removed at once. A multimeter placed by a
// specific meter id stays, because NoMode returns no result.
PlacementDialogTable PlacementDialogs{Cancel, Cancel, Cancel, NoMode, Cancel, NoDialog, NoDialog, NoDialog};

void InstallHeadlessPlacementDialogs() { PlacementDialogs = PlacementDialogTable{Cancel, Cancel, Cancel, NoMode, Cancel, NoDialog, NoDialog, NoDialog}; }

int HotKeyStringId(int key)
{
    const int slot = HotKeySlot(key);
    return slot < 0 ? 0 : kFirstStringId + slot;
}

bool DeviceLineOfId(int id, char* line, int size)
{
    line[0] = '\0';
    // Done before the slot is computed, so the meter ids share the multimeter's stored text as
    // well as its table text.
    if (id >= IDS_METER_FIRST && id <= IDS_METER_LAST) id = IDS_DEVICE_MULTIMETER;
    const int slot = id - kFirstStringId;
    if (slot >= 0 && slot < kHotKeyCount && HotKeyOverrides[slot]) {
        CopyString(line, static_cast<size_t>(size), HotKeyOverrides[slot]);
        return true;
    }
    return LoadStringText(id, line, static_cast<size_t>(size)) > 0;
}

int PlaceLibraryDevice(int id, ObjList** placed, const int* position)
{
    char line[kDeviceLineSize] = {};
    char name[kNameSize + 1] = {};
    // Cleared as soon as it is copied, so one pending line serves one call even if that call fails
    // further down.
    if (PendingDeviceLine[0]) {
        CopyString(line, PendingDeviceLine);
        PendingDeviceLine[0] = '\0';
    } else if (id == 1) {
        EditorWindow.SendCommandToTarget(IDM_PARTS);
        return kPlaceSelectionRequested;
    } else if (id >= 2 && id <= DeviceMenuNextId - 3) {
        if (!MenuItemLine(id, line, sizeof line, name, sizeof name)) return kPlaceBadKey;
    } else if (id >= kFirstStringId && id <= kLastStringId) {
        // Reads the string table directly, without the stored hot-key texts. The id itself is left
        // alone because DialogOfNewDevice later picks the meter mode by it.
        const int textId = id >= IDS_METER_FIRST && id <= IDS_METER_LAST ? IDS_DEVICE_MULTIMETER : id;
        LoadStringText(textId, line, sizeof line);
    }
    char *value = nullptr, *package = nullptr, *type = nullptr;
    int marker = 0;
    // Without a line the name stays what the menu item gave, and value, package and type stay
    // null.
    if (line[0]) marker = SplitDeviceSelection(line, name, sizeof name, &value, &package, &type);
    if (OpenMacro && CompareNames(OpenMacro->Name, name) == 0) {
        MessageBoxId(MainWindowUi, IDS_MACRO_IS_EXPANDED, kUiOk | kUiIconExclamation);
        return kPlaceMacroOpen;
    }
    ObjLib* entry = EntryNamed(name);
    if (!entry) return kPlaceNoEntry;
    PrepareEntryForPlacement(entry);
    EditorWindow.PointerIntoCircuit();
    // Lives outside the loop, so an orientation changed during one drag carries over to the next
    // device of a series. PlaceOrientation itself is not written here.
    uint32_t orientation = PlaceOrientation;
    ObjList* last = nullptr;
    for (;;) {
        int x = 0, y = 0;
        EditorWindow.CursorLogical(&x, &y);
        EditorWindow.HidePointer();
        int result = 1;
        // A given position skips the drag, so the result stays 1 and the loop ends after one
        // device.
        if (position) {
            x = position[0], y = position[1];
        } else {
            EditorWindow.DragPlacement(entry, &result, &x, &y, &orientation);
            // In a series the press that dropped this device has to end first, or it could drop
            // the next one too.
            if (result == 1 && RepeatOn) EditorWindow.WaitButtonUp();
        }
        EditorWindow.ShowToolPointer();
        // Ending the drag also ends a series. The call still returns kPlaceDone, but *placed
        // becomes null even if earlier passes placed devices.
        if (result != 1) {
            last = nullptr;
            break;
        }
        ObjList* device = nullptr;
        bool applyValue = true;
        if (entry->Kind == kKindMacro || entry->Kind == kKindPicture) {
            device = PlaceMacro(entry, x, y, orientation);
            if (!device) {
                last = nullptr;
                break;
            }
        } else {
            // NewObject is given circuit coordinates: window x 100 with a scroll of 40 becomes
            // 140. PlaceMacro instead hands the point and the scroll to the reader separately.
            device = NewObject(entry, x + CircuitScrollX, y + CircuitScrollY, orientation);
            if (!device) return kPlaceNoMemory;
            if (!DialogOfNewDevice(device, id)) {
                if (placed) *placed = nullptr;
                if (entry->Kind == kKindProbe) EditorWindow.RefreshWaveWindow();
                return kPlaceDialogCancelled;
            }
            applyValue = !TakesDialog(entry->Kind);
            SetCircuitModified();
        }
        FinishDevice(device, value, package, type, marker, applyValue);
        last = device;
        if (position || !RepeatOn) break;
    }
    if (entry->Kind == kKindProbe) EditorWindow.RefreshWaveWindow();
    EditorWindow.UpdateMenus();
    if (placed) *placed = last;
    return kPlaceDone;
}

void FrameCharacter(int c)
{
    if (!CircuitWindowOpen) return;
    // An active keypad takes the character before the simulation and lock checks, so typing into
    // it also works while the simulation runs.
    if (ActiveKeypad) {
        TypeIntoKeypad(ActiveKeypad, c);
        return;
    }
    // The range test must come before isalnum, whose behaviour is undefined for values outside
    // unsigned char other than EOF.
    if (SimRunning || c < 0 || c > 255 || !std::isalnum(c) || (CircuitRestrictions & kLockDeviceLibraries)) return;
    if (c == 'x' || c == 'X') {
        EditorWindow.SendCommandToTarget(IDM_PARTS);
        return;
    }
    char text[kDeviceLineSize + 1] = {};
    if (!DeviceLineOfId(HotKeyStringId(c), text, sizeof text)) return;
    if (std::strlen(text) <= 1) {
        PendingDeviceLine[0] = '\0';
        return;
    }
    CopyString(PendingDeviceLine, text);
    // Negative results beep; a cancelled dialog returns 0 and stays silent.
    if (PlaceLibraryDevice(0, nullptr, nullptr) < 0) Ui.PlayBeep(kUiBeepSimple);
}
