/*
 * Runs the device selection dialog: four lists that narrow from major to minor to device to model,
 * with a preview, a value field and a hot key. A choice in one list refills the lists below it and
 * passes down through ChooseMajor, ChooseMinor, ChooseDevice and ChooseModel. These write to the
 * shared state Now and to PlaceOrientation, and ShowChanges brings the controls up to date after
 * each handled command. Select turns the final choice into PendingDeviceLine for the placement
 * code, or replaces the symbols of selected devices instead. SelectionMemory carries list
 * positions and tree cursors to the next opening.
 */
#include "shell/device_selection_win.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "analog/model_list_win.h"
#include "editor/device_drawing_win.h"
#include "library/device_menus.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/entry_names.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/palette.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/symbol_bounds.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/device_placement.h"
#include "shell/device_selection.h"
#include "shell/dialog_framework_win.h"
#include "shell/hot_key_dialog_win.h"
#include "shell/menu_state.h"
#include "shell/shell_handles_win.h"
#include "shell/ui_utilities.h"

namespace {

// Help topics of entries without their own.
constexpr int kMacroHelpTopic = 488;
// Indexed by PictureForm, so form 1 opens topic 491 and form 2 topic 490.
constexpr int kPictureHelpTopics[] = {489, 491, 490};
constexpr int kValueMax = 15;
constexpr int kButtonWaitMs = 2000;

// The state of one opening.
struct Opening {
    DeviceMenuNode *major, *minor, *device;           // the current nodes
    // The nodes of the device selected in the circuit. Each is used once, when its list has been
    // filled, and then cleared by TakeRemembered.
    DeviceMenuNode *pendingMajor, *pendingMinor, *pendingDevice;
    char value[kValueMax + 1];
    // valueChanged means the value field still has to be written. takeSelectedValue lets the
    // selected device's own value win over the library's once.
    bool valueChanged, takeSelectedValue, modelsFilled;
    // What the preview last showed, so that ShowChanges can tell whether it has to be painted
    // again.
    const DeviceMenuNode* shownDevice;
    uint32_t shownOrientation;
};
Opening Now;

// In the order of the SelectionList enumerators, which index it.
const int kListIds[kSelectionListCount] = {IDC_DEVSEL_MAJOR, IDC_DEVSEL_MINOR, IDC_DEVSEL_DEVICE, IDC_DEVSEL_MODELS};

LRESULT ListSend(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

// Lists the nodes that pass the filter; each item keeps its node.
void FillNodeList(HWND dialog, int id, DeviceMenuNode* first)
{
    ListSend(dialog, id, LB_RESETCONTENT);
    // A first node without a name leaves the list empty.
    if (first && !first->name[0]) return;
    for (DeviceMenuNode* n = first; n; n = n->next) {
        if (!PassesFilter(n, DeviceFilterMask)) continue;
        const LRESULT at = ListSend(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n->name));
        // Nodes hidden by the filter are skipped, so a row number does not tell the place in the
        // tree; the node pointer kept with the row does.
        if (at >= 0) ListSend(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(n));
    }
}

DeviceMenuNode* SelectedNode(HWND dialog, int id)
{
    const LRESULT at = ListSend(dialog, id, LB_GETCURSEL);
    if (at == LB_ERR) return nullptr;
    const LRESULT data = ListSend(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(at));
    return data == LB_ERR ? nullptr : reinterpret_cast<DeviceMenuNode*>(data);
}

int IndexOfNode(HWND dialog, int id, const DeviceMenuNode* node)
{
    const LRESULT count = ListSend(dialog, id, LB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
        if (ListSend(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(i)) == reinterpret_cast<LRESULT>(node))
            return static_cast<int>(i);
    return -1;
}

// A pending node becomes the remembered position; a remembered position is
// selected and forgotten. True when one was selected.
bool TakeRemembered(HWND dialog, SelectionList list, DeviceMenuNode** pending)
{
    const int id = kListIds[list];
    if (pending && *pending) {
        // A node that is not listed leaves the earlier remembered position in force.
        const int at = IndexOfNode(dialog, id, *pending);
        if (at >= 0) SelectionMemory.positions[list] = at;
        *pending = nullptr;
    }
    int& position = SelectionMemory.positions[list];
    if (position < 0) return false;
    ListSend(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(position));
    // Used up at once, otherwise it would override the user's next click in the same list.
    position = -1;
    return true;
}

ObjList* FirstSelected() { return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr; }

void SetValue(const char* value)
{
    // Only the state changes here; the field is written by the next ShowChanges.
    CopyString(Now.value, value ? value : "");
    Now.valueChanged = true;
}

void RememberCursors()
{
    SetNodeCursor(&SelectionMemory.major, Now.major);
    SetNodeCursor(&SelectionMemory.minor, Now.minor);
    SetNodeCursor(&SelectionMemory.device, Now.device);
}

void ChooseModel(HWND dialog, bool doubleClick);

void ChooseDevice(HWND dialog, bool doubleClick)
{
    // Has to run before the selection is read, because it may move it.
    TakeRemembered(dialog, kDeviceList, &Now.pendingDevice);
    DeviceMenuNode* node = SelectedNode(dialog, IDC_DEVSEL_DEVICE);
    // An empty list or one without a selection falls back to the first passing child, and to null
    // when there is none.
    Now.device = node ? node : (Now.minor ? FirstPassing(Now.minor->child, DeviceFilterMask) : nullptr);
    ListSend(dialog, IDC_DEVSEL_MODELS, LB_RESETCONTENT);
    ObjLib* entry = GetMenuNodeEntry(Now.device);
    Now.modelsFilled = false;
    // Entries with the letter U get no model list unless they are model devices, pictures or
    // macros.
    if (entry && (entry->SpiceLetter != 'U' || entry->Kind == kKindModelDevice || entry->Kind == kKindPicture ||
                  entry->Kind == kKindMacro))
        Now.modelsFilled = FillModelList(dialog, IDC_DEVSEL_MODELS, entry) == 0;
    // The value comes from the first source that applies: once from the selected circuit device,
    // then from the entry's own label when the menu shows another name than the library, else from
    // the node's hot-key value text.
    if (Now.takeSelectedValue && FirstSelected()) {
        Now.takeSelectedValue = false;
        SetValue(GetLabelValue(FirstSelected()));
    } else if (entry && CompareNames(Now.device->name, entry->Name) != 0 && LibEntryText(entry, entry->LabelText)[0]) {
        SetValue(LibEntryText(entry, entry->LabelText));
    } else {
        char value[kValueMax + 1];
        GetHotKeyValueText(Now.device, value, sizeof value);
        SetValue(value);
    }
    if (Now.modelsFilled) {
        // LB_FINDSTRING matches beginnings, so the tab that ends the first column is added: "10"
        // then no longer finds a row that starts with "100".
        std::string wanted = std::string(Now.value) + "\t";
        const LRESULT at = ListSend(dialog, IDC_DEVSEL_MODELS, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(wanted.c_str()));
        // Without a match the first row is selected and the value emptied. ChooseModel below then
        // takes the value from that row.
        ListSend(dialog, IDC_DEVSEL_MODELS, LB_SETCURSEL, at == LB_ERR ? 0 : static_cast<WPARAM>(at));
        if (at == LB_ERR) SetValue("");
    }
    PlaceOrientation = 0;
    ChooseModel(dialog, doubleClick);
}

void ChooseMinor(HWND dialog, bool force, bool doubleClick)
{
    const bool remembered = TakeRemembered(dialog, kMinorList, &Now.pendingMinor);
    DeviceMenuNode* node = SelectedNode(dialog, IDC_DEVSEL_MINOR);
    // Several notifications reach this point without a new choice, and refilling on each would
    // reset value and orientation. A double click passes because it must get down to ChooseModel,
    // which ends the dialog.
    if (!force && !remembered && node == Now.minor && !doubleClick) return;
    Now.minor = node ? node : (Now.major ? FirstPassing(Now.major->child, DeviceFilterMask) : nullptr);
    FillNodeList(dialog, IDC_DEVSEL_DEVICE, Now.minor ? Now.minor->child : nullptr);
    // Selects the first row as a default, which ChooseDevice may move to a pending or remembered
    // one.
    ListSend(dialog, IDC_DEVSEL_DEVICE, LB_SETCURSEL, 0);
    PlaceOrientation = 0;
    SetValue("");
    ChooseDevice(dialog, doubleClick);
}

void ChooseMajor(HWND dialog, bool force)
{
    const bool remembered = TakeRemembered(dialog, kMajorList, &Now.pendingMajor);
    DeviceMenuNode* node = SelectedNode(dialog, IDC_DEVSEL_MAJOR);
    // Without a selected major the lists below are left as they are.
    if (!node || (!force && !remembered && node == Now.major)) return;
    Now.major = node;
    FillNodeList(dialog, IDC_DEVSEL_MINOR, node->child);
    PlaceOrientation = 0;
    ListSend(dialog, IDC_DEVSEL_MINOR, LB_SETCURSEL, 0);
    SetValue("");
    // Forced, because the minor list was just refilled and the device list has to follow even if
    // the node looks unchanged.
    ChooseMinor(dialog, true, false);
}

void WaitForButtonUp()
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The time limit keeps a held button from blocking the dialog for longer than about two
    // seconds.
    const DWORD start = GetTickCount();
    while ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) && GetTickCount() - start < kButtonWaitMs) Sleep(10);
}

void Select(HWND dialog, int result);

void ChooseModel(HWND dialog, bool doubleClick)
{
    TakeRemembered(dialog, kModelList, nullptr);
    if (Now.takeSelectedValue && FirstSelected()) {
        Now.takeSelectedValue = false;
        SetValue(GetLabelValue(FirstSelected()));
        return;
    }
    const LRESULT at = ListSend(dialog, IDC_DEVSEL_MODELS, LB_GETCURSEL);
    if (at != LB_ERR) {
        char item[256] = {};
        // LB_GETTEXT takes no buffer size, so the length is checked first. A row of 256 characters
        // or more leaves the item, and with it the value, empty.
        if (ListSend(dialog, IDC_DEVSEL_MODELS, LB_GETTEXTLEN, static_cast<WPARAM>(at)) < LRESULT(sizeof item))
            ListSend(dialog, IDC_DEVSEL_MODELS, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item));
        // Just the first column, up to the tab, is the value.
        item[std::strcspn(item, "\t")] = '\0';
        SetValue(item);
    }
    if (doubleClick) {
        // The second press of the double click is still down here. Waiting lets it end in this
        // dialog instead of reaching the circuit window as a drop.
        WaitForButtonUp();
        Select(dialog, 4);
    }
}

void RememberPositions(HWND dialog)
{
    for (int list = 0; list < kSelectionListCount; ++list) {
        const LRESULT at = ListSend(dialog, kListIds[list], LB_GETCURSEL);
        // List boxes report no selection as LB_ERR, stored as -1 so that TakeRemembered ignores
        // it.
        SelectionMemory.positions[list] = at == LB_ERR ? -1 : static_cast<int>(at);
    }
    RememberCursors();
}

void ShowPendingLine(HWND dialog, const char* name)
{
    char key[8] = {}, value[kValueMax + 1] = {}, item[256] = {};
    // Key and value are read from the controls rather than from Now, because the user may have
    // typed a value that Now does not hold.
    GetDlgItemTextA(dialog, IDC_DEVSEL_HOTKEY, key, sizeof key);
    GetDlgItemTextA(dialog, IDC_DEVSEL_VALUE, value, sizeof value);
    const LRESULT at = ListSend(dialog, IDC_DEVSEL_MODELS, LB_GETCURSEL);
    const bool hasItem = at != LB_ERR &&
                         ListSend(dialog, IDC_DEVSEL_MODELS, LB_GETTEXTLEN, static_cast<WPARAM>(at)) < LRESULT(sizeof item);
    if (hasItem) ListSend(dialog, IDC_DEVSEL_MODELS, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item));
    // The model row goes in whole, with its columns, or as null when no row is selected or it does
    // not fit.
    BuildPendingDeviceLine({key, value, hasItem ? item : nullptr}, name);
}

void Select(HWND dialog, int result)
{
    ObjLib* chosen = GetMenuNodeEntry(Now.device);
    // Without an entry there is nothing to place, so the dialog ends as if cancelled.
    if (!chosen) {
        EndDialog(dialog, 2);
        return;
    }
    // Positions and texts must be read while the dialog still has its controls.
    RememberPositions(dialog);
    ShowPendingLine(dialog, chosen->Name);
    const ObjList* first = FirstSelected();
    // The first selected device decides whether the question is asked, and ReplaceSelectedSymbols
    // then changes just the devices that share its entry.
    if (first && SymbolReplacementOffered(first->Lib, chosen)) {
        const int answer = MessageBoxId(dialog, IDS_REPLACE_SYMBOLS, kUiYesNoCancel | kUiIconQuestion);
        // Yes replaces and Cancel does nothing, and both end with 2 so that no new device is
        // placed. No falls through to placing the chosen device.
        if (answer == kUiIdCancel || answer == kUiIdYes) {
            if (answer == kUiIdYes) ReplaceSelectedSymbols(first->Lib, chosen, PendingDeviceLine);
            // A line left pending would be taken by the next PlaceLibraryDevice call, whatever its
            // id.
            PendingDeviceLine[0] = '\0';
            EndDialog(dialog, 2);
            return;
        }
    }
    EndDialog(dialog, result);
}

void ShowHotKey(HWND dialog)
{
    char value[kValueMax + 1] = {}, key[8];
    // The key depends on the value as well as the entry, so it is looked up again from the field's
    // current text, also while the user types.
    GetDlgItemTextA(dialog, IDC_DEVSEL_VALUE, value, sizeof value);
    FindDeviceHotKey(GetMenuNodeEntry(Now.device), value, key, sizeof key);
    SetDlgItemTextA(dialog, IDC_DEVSEL_HOTKEY, key);
    const LRESULT models = ListSend(dialog, IDC_DEVSEL_MODELS, LB_GETCOUNT);
    char count[16] = {};
    // With no rows the count stays an empty text, not "(0)".
    if (models > 0) std::snprintf(count, sizeof count, "(%d)", static_cast<int>(models));
    SetDlgItemTextA(dialog, IDC_DEVSEL_MODEL_COUNT, count);
}

// What a message changed shows: the preview, the buttons, the category,
// the value and the device's key.
void ShowChanges(HWND dialog)
{
    // Compared with what was last shown, so that commands which change neither node nor
    // orientation do not repaint the preview.
    if (Now.shownDevice != Now.device || Now.shownOrientation != PlaceOrientation) {
        Now.shownDevice = Now.device;
        Now.shownOrientation = PlaceOrientation;
        InvalidateRect(GetDlgItem(dialog, IDC_DEVSEL_PREVIEW), nullptr, TRUE);
        const ObjLib* entry = GetMenuNodeEntry(Now.device);
        // Pictures cannot be turned or mirrored, so both buttons are disabled for them.
        const bool turns = entry && entry->Kind != kKindPicture;
        EnableWindow(GetDlgItem(dialog, IDC_DEVSEL_ROTATE), turns);
        EnableWindow(GetDlgItem(dialog, IDC_DEVSEL_MIRROR), turns);
        ShowDeviceModeText(dialog, entry);
        RememberCursors();
    }
    if (!Now.valueChanged) return;
    // Cleared before the text is set, because setting it can send EN_CHANGE, which leads back into
    // ShowChanges. With the flag still up, that would repeat without end.
    Now.valueChanged = false;
    SetDlgItemTextA(dialog, IDC_DEVSEL_VALUE, Now.value);
    ShowHotKey(dialog);
}

void Filter(HWND dialog, int clicked)
{
    const uint8_t mask = FilterFromBoxes(IsDlgButtonChecked(dialog, IDC_DEVSEL_ANALOG) == BST_CHECKED,
                                         IsDlgButtonChecked(dialog, IDC_DEVSEL_DIGITAL) == BST_CHECKED,
                                         IsDlgButtonChecked(dialog, IDC_DEVSEL_SYMBOL) == BST_CHECKED);
    // An empty filter would hide all nodes that have a mode, so the box just cleared is checked
    // again and the old filter stays.
    if (!mask) {
        CheckDlgButton(dialog, clicked, BST_CHECKED);
        return;
    }
    DeviceFilterMask = mask;
    FillNodeList(dialog, IDC_DEVSEL_MAJOR, DeviceMenuTree);
    // The old nodes may be hidden by the new filter, so the choice starts over from the first
    // major.
    Now.major = Now.minor = Now.device = nullptr;
    ListSend(dialog, IDC_DEVSEL_MAJOR, LB_SETCURSEL, 0);
    ChooseMajor(dialog, true);
}

void Help(HWND dialog)
{
    const ObjLib* entry = GetMenuNodeEntry(Now.device);
    int topic = entry ? entry->HelpTopic : 0;
    if (!topic && entry && entry->Kind == kKindMacro) topic = kMacroHelpTopic;
    // The form is checked against the table's range before it is used as an index.
    if (!topic && entry && entry->Kind == kKindPicture && entry->PictureForm >= 0 && entry->PictureForm <= 2)
        topic = kPictureHelpTopics[entry->PictureForm];
    if (topic) ShowContextHelp(dialog, kHelpContext, topic);
    else MessageBeep(MB_OK);
}

void ChangeHotKey(HWND dialog)
{
    const ObjLib* entry = GetMenuNodeEntry(Now.device);
    if (!entry) return;
    char name[kNameSize + 1];
    // The hot-key line gets the name without its tilde, unlike the line that Select builds.
    CopyNameNoTilde(name, sizeof name, entry->Name);
    ShowPendingLine(dialog, name);
    if (OpenChooseHotKey(dialog) == 1) {
        // After OK the line's first character is the chosen key, and an empty line means there is
        // none.
        const char key[2] = {PendingDeviceLine[0], '\0'};
        SetDlgItemTextA(dialog, IDC_DEVSEL_HOTKEY, PendingDeviceLine[0] ? key : "none");
    }
    // The line was pending just for the hot-key dialog; cleared, it cannot place a device later.
    PendingDeviceLine[0] = '\0';
}

void Open(HWND dialog)
{
    PendingDeviceLine[0] = '\0';
    Now = Opening{};
    FillNodeList(dialog, IDC_DEVSEL_MAJOR, DeviceMenuTree);
    if (const ObjList* first = FirstSelected()) {
        // The row remembered from the last opening belongs to another choice; here the selected
        // device's value is to find the row.
        SelectionMemory.positions[kModelList] = -1;
        Now.takeSelectedValue = GetLabelValue(first)[0] != '\0';
        // If the filter hides the entry, the pending nodes stay null and the remembered positions
        // apply.
        FindPassingNodes(first->Lib, DeviceFilterMask, &Now.pendingMajor, &Now.pendingMinor, &Now.pendingDevice);
    }
    // Cursors of a tree that a reload freed are found again by name.
    DeviceMenuNode* major = RefindNodeCursor(&SelectionMemory.major, DeviceMenuTree);
    DeviceMenuNode* minor = RefindNodeCursor(&SelectionMemory.minor, major ? major->child : nullptr);
    RefindNodeCursor(&SelectionMemory.device, minor ? minor->child : nullptr);
    // On a first opening nothing is remembered, so the top major is taken.
    if (!Now.pendingMajor && SelectionMemory.positions[kMajorList] < 0) SelectionMemory.positions[kMajorList] = 0;
    ListSend(dialog, IDC_DEVSEL_MAJOR, LB_SETCURSEL, 0);
    CheckDlgButton(dialog, IDC_DEVSEL_ANALOG, DeviceFilterMask & kModeAnalog ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_DEVSEL_DIGITAL, DeviceFilterMask & kModeDigital ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_DEVSEL_SYMBOL, DeviceFilterMask & kModeSymbolOnly ? BST_CHECKED : BST_UNCHECKED);
    CentreDialog(dialog);
    // No real orientation equals this value, so the first ShowChanges paints the preview and sets
    // the buttons even without a device.
    Now.shownOrientation = ~0u;
    ChooseMajor(dialog, true);
}

void PaintPreview(const DRAWITEMSTRUCT* item)
{
    FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    const int x = (item->rcItem.left + item->rcItem.right) / 2, y = (item->rcItem.top + item->rcItem.bottom) / 2;
    // Saved and restored because the clip region set next must not remain in the system's device
    // context.
    const int saved = SaveDC(item->hDC);
    // Clips one pixel inside the frame, so a large symbol cannot draw over the border.
    IntersectClipRect(item->hDC, item->rcItem.left + 1, item->rcItem.top + 1, item->rcItem.right - 1,
                      item->rcItem.bottom - 1);
    DrawDevicePreview(item->hDC, GetMenuNodeEntry(Now.device), x, y, kDrawNormal, Now.device);
    RestoreDC(item->hDC, saved);
}

bool Command(HWND dialog, int id, int code)
{
    const bool doubleClick = code == LBN_DBLCLK;
    switch (id) {
    case IDC_DEVSEL_MAJOR:
        // Losing the focus is not a choice. Other codes may pass, since ChooseMajor itself stops
        // when the node has not changed.
        if (code != LBN_KILLFOCUS) ChooseMajor(dialog, false);
        return true;
    case IDC_DEVSEL_MINOR:
        if (code != LBN_KILLFOCUS) ChooseMinor(dialog, false, doubleClick);
        return true;
    case IDC_DEVSEL_DEVICE:
        // ChooseDevice has no test for an unchanged node and resets value and orientation, so just
        // real changes and double clicks may reach it.
        if (code == LBN_SELCHANGE || doubleClick) ChooseDevice(dialog, doubleClick);
        return true;
    case IDC_DEVSEL_MODELS:
        if (code != LBN_KILLFOCUS) ChooseModel(dialog, doubleClick);
        return true;
    case IDC_DEVSEL_ANALOG:
    case IDC_DEVSEL_DIGITAL:
    case IDC_DEVSEL_SYMBOL:
        Filter(dialog, id);
        return true;
    case IDC_DEVSEL_ROTATE:
        // No repaint is needed here: ShowChanges sees the new orientation after the command.
        PlaceOrientation = RotatedPlaceOrientation(PlaceOrientation);
        return true;
    case IDC_DEVSEL_MIRROR:
        PlaceOrientation = MirroredPlaceOrientation(PlaceOrientation);
        return true;
    case IDC_DEVSEL_VALUE:
        if (code == EN_CHANGE) ShowHotKey(dialog);
        return true;
    case IDC_DEVSEL_HELP:
        Help(dialog);
        return true;
    case IDC_DEVSEL_CHANGE:
        ChangeHotKey(dialog);
        return true;
    case IDOK:
        Select(dialog, 1);
        return true;
    case IDCANCEL:
        // A cancelled dialog also reopens where the user left it.
        RememberPositions(dialog);
        EndDialog(dialog, 2);
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK DeviceSelectionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        DialogDefault(kDlgDeviceSelection, dialog, message, wParam, lParam);
        Open(dialog);
        ShowChanges(dialog);
        SetFocus(GetDlgItem(dialog, IDC_DEVSEL_MAJOR));
        // FALSE tells the dialog manager that the focus was already set; TRUE would let it move
        // the focus to its own default.
        return FALSE;
    case WM_DRAWITEM:
        if (wParam == IDC_DEVSEL_PREVIEW) {
            PaintPreview(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (Command(dialog, LOWORD(wParam), HIWORD(wParam))) {
            // Also runs after EndDialog, which is fine because the dialog is destroyed only after
            // its procedure has returned.
            ShowChanges(dialog);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DialogDefault(kDlgDeviceSelection, dialog, message, wParam, lParam);
}

int DeviceSelection() { return OpenDeviceSelection(CommandTargetWindow); }
void FindPart() { OpenFindPart(CommandTargetWindow); }

// The menu name shown in place of the library name: cut so that it and a
// kept '~' fit the entry's name field.
void SubstituteName(ObjLib* entry, const DeviceMenuNode* node)
{
    const size_t length = std::strlen(entry->Name);
    // A tilde at the end of the library name is carried over to the substitute, and one character
    // of room is held back for it.
    const bool tilde = length && entry->Name[length - 1] == '~';
    char name[kNameSize] = {};
    CopyString(name, sizeof name - (tilde ? 1 : 0), node->name);
    if (tilde) AppendString(name, "~");
    CopyString(entry->Name, name);
}

// The extent of a picture in pixels of the device context; false for a
// symbol, which is measured by its bounds.
bool PictureExtent(HDC dc, const ObjLib* entry, int* width, int* height)
{
    if (entry->Kind != kKindPicture) return false;
    // This form stores its extent in hundredths of a millimetre, 2540 to the inch: an extent of
    // 2540 at 96 dots per inch gives 96 pixels.
    if (entry->PictureForm == 1) {
        *width = MulDiv(entry->PictureExtX, GetDeviceCaps(dc, LOGPIXELSX), 2540);
        *height = MulDiv(entry->PictureExtY, GetDeviceCaps(dc, LOGPIXELSY), 2540);
        return true;
    }
    BITMAPINFOHEADER header{};
    // Bits too short for a header cannot be measured here, so the caller falls back to the symbol
    // bounds.
    if (!entry->PictureBits || entry->PictureSize < int(sizeof header)) return false;
    // Copied out, so the bits need no alignment. A negative height marks a bitmap stored from the
    // top down, and its magnitude is used: -32 gives 32.
    std::memcpy(&header, entry->PictureBits, sizeof header);
    *width = header.biWidth;
    *height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    return true;
}

}  // namespace

int OpenDeviceSelection(HWND owner)
{
    const INT_PTR result = RunDialog(owner, kDlgDeviceSelection, nullptr, DeviceSelectionProc);
    // Anything but 1 and 4, including a dialog that failed to open, counts as the end of the
    // selection.
    return result == 1 || result == 4 ? static_cast<int>(result) : 2;
}

void ShowDeviceModeText(HWND dialog, const ObjLib* entry)
{
    char text[64] = {};
    // A null entry clears the text instead of showing the category DeviceCategoryTextId has for
    // null.
    if (entry) LoadStringText(DeviceCategoryTextId(entry), text, sizeof text);
    SetDlgItemTextA(dialog, IDC_DEVSEL_CATEGORY, text);
}

void DrawDevicePreview(HDC dc, ObjLib* entry, int x, int y, int mode, const DeviceMenuNode* node)
{
    if (!entry) return;
    // DrawObject works from globals and from the entry itself, so pin settings, background colour
    // and name are changed for one drawing and put back below. A return in between would leave
    // them changed for the whole program.
    const int pinNames = ShowPinNames, pinNumbers = ShowPinNumbers;
    ShowPinNames = ShowPinNumbers = 0;
    char libraryName[kNameSize];
    CopyString(libraryName, entry->Name);
    // The mask drops the bits below kFlagNameShown, so the name is replaced when that flag or a
    // higher one is set.
    if (node && (entry->Flags & ~uint32_t(kFlagNameShown - 1))) SubstituteName(entry, node);
    int width = 0, height = 0, left = 0, top = 0;
    if (PictureExtent(dc, entry, &width, &height)) {
        left = x - width / 2, top = y - height / 2;
    } else {
        Rect32 bounds{};
        GetSymbolBounds(nullptr, entry, 0, 0, &bounds, 0, 0, 0, 1);
        // Bounds are taken around the origin and then shifted to the centre: from -10 to 30 the
        // middle is 10, so with x 100 the origin goes to 90 and the symbol spans 80 to 120.
        left = x - (bounds.left + bounds.right) / 2, top = y - (bounds.top + bounds.bottom) / 2;
    }
    const int background = ElementColors[kElemCircuitBkgnd];
    // Parts drawn in the circuit's background colour have to match the white that PaintPreview
    // fills in.
    ElementColors[kElemCircuitBkgnd] = kPaletteWhite;
    DrawObject(dc, entry, nullptr, left, top, mode);
    ElementColors[kElemCircuitBkgnd] = background;
    CopyString(entry->Name, libraryName);
    ShowPinNames = pinNames, ShowPinNumbers = pinNumbers;
}

void InstallDeviceSelection()
{
    // Sets just these two entries, so it has to run after anything that assigns the whole table,
    // such as InstallHeadlessPlacementDialogs.
    PlacementDialogs.DeviceSelection = DeviceSelection;
    PlacementDialogs.FindPart = FindPart;
}
