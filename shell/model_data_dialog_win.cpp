// Model/Subcircuit Data (MODELDATA): links a device type of the library to
// models and subcircuits of SPICE library files, each link with its
// description, package and the package pin numbers of every part.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/model_link.h"
#include "analog/model_rewrite.h"
#include "analog/model_selection.h"
#include "analog/model_text.h"
#include "editor/selection.h"
#include "library/device_class_tree.h"
#include "model/file_layer.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/pin_geometry.h"
#include "model/records.h"
#include "model/spice_model_type.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/ui_utilities.h"

namespace {

constexpr int kPathShown = 25;

// The dialog's state while it is open.
struct ModelDataSession {
    ObjLib* entry = nullptr;
    int pins = 0;
    // The part whose pins the table shows, as a letter; part - 'A' is its zero-based index into
    // LinkPinNumbers.
    char part = 'A';
    // Zero-based row that typed digits go to, -1 until a pin is first chosen. It outlives the
    // list's own selection, which is lost at each refill.
    int pinRow = -1;
    // Set once a library from the required folder has been picked. Until then source.path holds
    // only the folder where the search starts, so it must not be listed.
    bool sourceOpened = false;
    FileRecord source{};
    std::string linkPath;
    std::vector<std::string> linkNames;  // the entry names of the linking list's rows
};
ModelDataSession Session;

INT_PTR ModelDataDlgDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogDefault(kDlgModelData, dialog, message, wParam, lParam);
}

void Warn(HWND dialog, int id, const MessageArg& arg = MessageArg())
{
    MessageBoxId(dialog, id, kUiOk | kUiIconExclamation, arg);
}

LRESULT Send(HWND dialog, int control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessageA(dialog, control, message, wParam, lParam);
}

// Returns an empty string for a negative index, a list box error or an empty row, so callers need
// only test for empty.
std::string RowText(HWND dialog, int list, int index)
{
    const LRESULT length = Send(dialog, list, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (index < 0 || length == LB_ERR || length <= 0) return std::string();
    // LB_GETTEXTLEN leaves out the terminating zero but LB_GETTEXT writes it, hence one byte more
    // here and the resize afterwards.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    Send(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

int Selected(HWND dialog, int list) { return static_cast<int>(Send(dialog, list, LB_GETCURSEL)); }

std::string FieldText(HWND dialog, int control)
{
    char text[512];
    GetDlgItemTrimmed(dialog, control, text, sizeof text);
    return text;
}

// The callers enable Add, or Modify and Delete, or none of them, but not all three: a chosen
// source row can only be added, a chosen link only changed or removed.
void Enable(HWND dialog, bool add, bool change)
{
    EnableWindow(GetDlgItem(dialog, IDC_MODELDATA_ADD), add);
    EnableWindow(GetDlgItem(dialog, IDC_MODELDATA_MODIFY), change);
    EnableWindow(GetDlgItem(dialog, IDC_MODELDATA_DELETE), change);
}

// The row of a pin: its name, or PIN and the entry's own package pin
// number of the pin in the part, with the link's number.
std::string PinRow(int pin, int number)
{
    const PinRecord* record = LibPin(Session.entry, pin);
    char row[128];
    if (record && record->PinName && record->PinName[0]) {
        std::snprintf(row, sizeof row, "%s\t-\t%03d", record->PinName, number);
    } else {
        const int part = Session.part - 'A';
        // PartPins[0] is the number of parts and the pin numbers follow it, so part B (index 1)
        // reads PartPins[2] and needs a count of at least 2. Otherwise the plain pin index is
        // shown.
        const int own = record && record->PartPins && record->PartPins[0] > part ? record->PartPins[1 + part] : pin;
        std::snprintf(row, sizeof row, "PIN%d\t-\t%03d", own, number);
    }
    return row;
}

// Rebuilds the whole table for one part. LB_RESETCONTENT also drops the selection, so a caller
// that wants a row to stay selected must set it again, as TypeDigit does.
void FillModelPinTable(HWND dialog, char part, int pins, const int32_t* numbers)
{
    char label[32];
    char format[32];
    LoadStringText(IDS_LINK_PART, format, sizeof format);
    FormatMessageText(label, sizeof label, format, MessageArg(static_cast<int>(part)));
    SetDlgItemTextA(dialog, IDC_MODELDATA_PART, label);
    Send(dialog, IDC_MODELDATA_PINS, LB_RESETCONTENT);
    for (int pin = 1; pin <= pins; ++pin) {
        // The numbers lie part after part, each part taking pins slots: with 3 pins, pin 2 of part
        // B is slot 1 * 3 + 2 - 1 = 4. A slot past the end of the array is shown as 000 and not
        // read.
        const int slot = (part - 'A') * pins + pin - 1;
        const std::string row = PinRow(pin, slot < kLinkPinSlots ? numbers[slot] : 0);
        Send(dialog, IDC_MODELDATA_PINS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
}

void ShowPins(HWND dialog) { FillModelPinTable(dialog, Session.part, Session.pins, LinkPinNumbers); }

// Lists a library file (no letter) or the linking file (the device's
// letter); 0 rows when it cannot be read, the list then as it was.
int ReadModelFile(HWND dialog, int list, const std::string& path, const std::string& filter, char letter)
{
    std::string bytes;
    if (LoadWholeFile(path.c_str(), &bytes, kFileModeRead) != kFileOk) return 0;
    void* cursor = Ui.SetCursorShape(kUiCursorWait);
    LibraryText text;
    text.path = path;
    ReadLibraryText(bytes, &text);
    LinkListing listing;
    ListLinkEntries(text, filter, letter, &listing);
    Send(dialog, list, LB_RESETCONTENT);
    // The names are cleared together with the rows, because each row's item data is an index into
    // linkNames.
    if (list == IDC_MODELDATA_LINK_LIST) Session.linkNames.clear();
    for (const LinkRow& row : listing.rows) {
        const LRESULT at = Send(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text.c_str()));
        if (list != IDC_MODELDATA_LINK_LIST || at < 0) continue;
        // The row keeps the index of its name as item data instead of relying on its position, so
        // the pairing holds even if the list box puts the rows in another order. A row that could
        // not be added gets no name.
        Send(dialog, list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(Session.linkNames.size()));
        Session.linkNames.push_back(row.entryName);
    }
    Send(dialog, list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(listing.tabStops));
    Ui.RestoreCursor(cursor);
    // Shown only after the rows are in place and the wait cursor is gone; a damaged file still
    // lists what could be read from it.
    if (ModelFileDamaged(text)) ShowModelFileMessage(dialog, IDS_MODEL_FILE_DAMAGED);
    return static_cast<int>(listing.rows.size());
}

void FillLinks(HWND dialog)
{
    ReadModelFile(dialog, IDC_MODELDATA_LINK_LIST, Session.linkPath, "", Session.entry->SpiceLetter);
}

void FillSource(HWND dialog)
{
    char shown[64];
    ShortenPath(shown, sizeof shown, Session.source.path, kPathShown);
    SetDlgItemTextA(dialog, IDC_MODELDATA_SOURCE_PATH, shown);
    std::string filter;
    // The filter is the caption of the radio button itself, which SetModelType has replaced with
    // the device's type, for example SUB3. With the other button checked the filter stays empty.
    if (IsDlgButtonChecked(dialog, IDC_MODELDATA_MODEL_TYPE) == BST_CHECKED) {
        char caption[64];
        GetDlgItemTextA(dialog, IDC_MODELDATA_MODEL_TYPE, caption, sizeof caption);
        filter = caption;
    }
    ReadModelFile(dialog, IDC_MODELDATA_SOURCE_LIST, Session.source.path, filter, 0);
}

// The linking file of the entry: 0, or the message id that stops.
int LinkingFile(std::string* path)
{
    ModelSelectionState selection{};
    char name[256];
    char letter;
    // A nonzero kind is itself the id of the message to show, so it is handed on unchanged. The
    // path is written only when 0 is returned.
    const int kind = GetDeviceModelKind(Session.entry, &selection, name, sizeof name, &letter);
    if (kind) return kind;
    int status = 0;
    const char* file = ModelFileName(name, Session.entry->SpiceLetter, &status);
    if (status) return IDS_MODEL_LIBRARY_UNOPENED;
    *path = file;
    return 0;
}

// Asks first, then writes a file that holds only the heading with the device's name. False means
// the user declined or the file could not be written, and Open then gives up.
bool CreateLinkingFile(HWND dialog)
{
    if (MessageBoxId(dialog, IDS_LINK_FILE_MISSING, kUiYesNo | kUiIconQuestion, Session.linkPath.c_str()) != kUiIdYes)
        return false;
    char format[64], heading[128];
    LoadStringText(IDS_LINK_FILE_HEADING, format, sizeof format);
    FormatMessageText(heading, sizeof heading, format, Session.entry->Name);
    if (RewriteTextFile(Session.linkPath.c_str(), heading) != kFileOk) {
        Warn(dialog, IDS_LINK_FILE_NOT_CREATED, Session.entry->Name);
        return false;
    }
    return true;
}

void SetModelType(HWND dialog)
{
    const char letter = Session.entry->SpiceLetter;
    std::string type;
    if (letter == 'X' || letter == 'x') {
        // Subcircuits are told apart by pin count: letter X with 3 pins gives SUB3. Other letters
        // take their keyword from SpiceModelType; when there is none, the caption and title stay
        // as they were.
        type = "SUB" + std::to_string(Session.pins);
    } else if (const char* keyword = SpiceModelType(letter, nullptr, 1)) {
        type = keyword;
    }
    if (type.empty()) return;
    SetDlgItemTextA(dialog, IDC_MODELDATA_MODEL_TYPE, type.c_str());
    char format[64], title[128];
    LoadStringText(IDS_LINK_MODEL_TYPE_TITLE, format, sizeof format);
    FormatMessageText(title, sizeof title, format, type.c_str());
    SetWindowTextA(dialog, title);
}

// Prepares the dialog in a fixed order: the entry first, since the pin count, the model type and
// the linking file all come from it, then the files, then the controls. False makes the dialog
// procedure close the dialog at once.
bool Open(HWND dialog)
{
    Session = ModelDataSession{};
    Session.entry = ModelDataNode ? GetMenuNodeEntry(ModelDataNode) : nullptr;
    if (!Session.entry) return false;
    ClearSelection();
    Session.pins = PinsWithDirection(Session.entry);
    // LinkPinNumbers is shared and not part of Session, so resetting Session does not clear it;
    // numbers from an earlier use would otherwise appear in the table.
    std::memset(LinkPinNumbers, 0, sizeof LinkPinNumbers);
    SetModelType(dialog);
    if (LinkingFile(&Session.linkPath)) return false;
    if (FileReadable(Session.linkPath.c_str())) FillLinks(dialog);
    else if (!CreateLinkingFile(dialog)) return false;
    char shown[64];
    ShortenPath(shown, sizeof shown, Session.linkPath.c_str(), kPathShown);
    SetDlgItemTextA(dialog, IDC_MODELDATA_LINK_PATH, shown);
    // Starts the source path at the linking file's folder; OpenSource later passes this record to
    // the file dialog.
    DirectoryOf(Session.linkPath.c_str(), Session.source.path);
    int stops[2] = {50, 60};
    Send(dialog, IDC_MODELDATA_PINS, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    ShowPins(dialog);
    CheckRadioButton(dialog, IDC_MODELDATA_ALL, IDC_MODELDATA_MODEL_TYPE, IDC_MODELDATA_ALL);
    Enable(dialog, false, false);
    return true;
}

void SourceChosen(HWND dialog)
{
    if (Selected(dialog, IDC_MODELDATA_SOURCE_LIST) < 0) return;
    Enable(dialog, true, false);
    // Only one of the two lists has a selection at a time, in step with the buttons. LB_SETCURSEL
    // sends no selection notice, so LinkChosen is not called in return.
    Send(dialog, IDC_MODELDATA_LINK_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1));
}

void LinkChosen(HWND dialog)
{
    const int index = Selected(dialog, IDC_MODELDATA_LINK_LIST);
    if (index < 0) return;
    Enable(dialog, false, true);
    Send(dialog, IDC_MODELDATA_SOURCE_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1));
    const std::string row = RowText(dialog, IDC_MODELDATA_LINK_LIST, index);
    if (row.empty()) return;
    LinkRowFields fields;
    ParseLinkRow(row, Session.pins, LinkPinNumbers, &fields);
    // The description is replaced only when the row has at least two tabs; with fewer, the text
    // already in the field stays.
    if (std::count(row.begin(), row.end(), '\t') >= 2) SetDlgItemTextA(dialog, IDC_MODELDATA_DESCRIPTION, fields.description.c_str());
    SetDlgItemTextA(dialog, IDC_MODELDATA_PACKAGE, fields.package.c_str());
    SetDlgItemTextA(dialog, IDC_MODELDATA_BUS_DATA, fields.busData.c_str());
    // Back to the first part, as the part shown before may not exist in the link just chosen.
    Session.part = 'A';
    ShowPins(dialog);
}

void OpenSource(HWND dialog)
{
    if (!GetFileName(dialog, &Session.source, IDS_SELECT_LINK_LIBRARY, 1, 0)) return;
    const char letter = Session.entry->SpiceLetter;
    const bool subcircuit = letter == 'X' || letter == 'x';
    char chosen[kFolderPathSize], required[kFolderPathSize];
    DirectoryOf(Session.source.path, chosen);
    DirectoryOf(subcircuit ? SubcircuitFilePath : ModelFilePath, required);
    // Links are accepted only from the folder of the subcircuit file or the model file, whichever
    // fits the device's letter. The comparison ignores case, and a file from elsewhere is refused
    // with the required folder named.
    if (!SameNameNoCase(chosen, required)) {
        Warn(dialog, subcircuit ? IDS_LINK_SUBCKT_FOLDER : IDS_LINK_MODEL_FOLDER, required);
        return;
    }
    Session.sourceOpened = true;
    FillSource(dialog);
}

// The linking file rewritten with one entry changed; the list read again.
bool Rewrite(HWND dialog, const std::string& name, const char* text)
{
    std::string path;
    const int kind = LinkingFile(&path);
    if (kind) {
        Warn(dialog, kind);
        return false;
    }
    if (!FileReadable(path.c_str())) {
        Warn(dialog, IDS_MODEL_LIBRARY_UNOPENED);
        return false;
    }
    const int result = ReplaceModelInLibrary(dialog, name.c_str(), text, Session.entry->SpiceLetter, path.c_str());
    if (result) {
        ShowModelFileMessage(dialog, result);
        return false;
    }
    FillLinks(dialog);
    return true;
}

bool SameRowName(const std::string& row, const std::string& name)
{
    // The name ends at the first tab. In a row without a tab, find gives npos and substr takes the
    // whole row.
    return SameNameNoCase(row.substr(0, row.find('\t')).c_str(), name.c_str());
}

// Add (from the source list) or Modify (a link's comment line).
void AddOrModify(HWND dialog, bool add)
{
    const int list = add ? IDC_MODELDATA_SOURCE_LIST : IDC_MODELDATA_LINK_LIST;
    const int index = Selected(dialog, list);
    // Add needs an opened source as well as a selected row. Either one missing leaves the row
    // empty and ends in the same warning.
    const std::string row = index >= 0 && (!add || Session.sourceOpened) ? RowText(dialog, list, index) : "";
    if (row.empty()) return Warn(dialog, IDS_NO_LINK_MODEL);
    const std::string description = FieldText(dialog, IDC_MODELDATA_DESCRIPTION);
    const std::string package = FieldText(dialog, IDC_MODELDATA_PACKAGE);
    if (description.empty()) return Warn(dialog, IDS_NO_PART_DESCRIPTION);
    if (package.empty()) return Warn(dialog, IDS_NO_PACKAGE_NAME);
    // Only the first part must be complete: with 3 pins slots 0 to 2 are tested, and zeros in the
    // slots of part B and later do not stop the change.
    for (int pin = 0; pin < Session.pins && pin < kLinkPinSlots; ++pin)
        if (LinkPinNumbers[pin] == 0) return Warn(dialog, IDS_INCOMPLETE_PIN_NUMBERS);
    const size_t tab = row.find('\t');
    const std::string name = row.substr(0, tab);
    const std::string type = tab == std::string::npos ? std::string() : row.substr(tab + 1);
    if (add) {
        const int count = static_cast<int>(Send(dialog, IDC_MODELDATA_LINK_LIST, LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            if (!SameRowName(RowText(dialog, IDC_MODELDATA_LINK_LIST, i), name)) continue;
            // Answering No leaves the file untouched. Yes ends the search, as one question is
            // enough however many rows share the name.
            if (MessageBoxId(dialog, IDS_LINK_EXISTS, kUiYesNo | kUiIconQuestion, name.c_str()) != kUiIdYes) return;
            break;
        }
    }
    const std::string comment = "*" + LinkCommentText(description, package, FieldText(dialog, IDC_MODELDATA_BUS_DATA),
                                                      LinkPinNumbers, Session.pins);
    std::string entryName;
    std::string text = comment;
    if (add) {
        const bool subcircuit = StrNICmp(type.c_str(), "SUB", 3) != 0;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Session.entry->SpiceLetter)));
        entryName = std::string(1, subcircuit ? 'X' : letter) + name;
        text += ".PARAM " + entryName + " File:" + LinkFileName(Session.source.path) + "\n";
    } else {
        // A link keeps the name its file gives it, whatever its letter.
        const LRESULT data = Send(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(index));
        // Item data comes back as LB_ERR (-1) on failure, so the sign is tested before the value
        // is used as an index.
        if (data < 0 || static_cast<size_t>(data) >= Session.linkNames.size()) return Warn(dialog, IDS_NO_LINK_MODEL);
        entryName = Session.linkNames[static_cast<size_t>(data)];
    }
    if (!Rewrite(dialog, entryName, text.c_str())) return;
    if (!add) {
        // The refill dropped the selection; the same row is chosen again so that the enabled
        // Modify and Delete still have a link to work on.
        Send(dialog, IDC_MODELDATA_LINK_LIST, LB_SETCURSEL, static_cast<WPARAM>(index));
        return;
    }
    // Starting at -1 searches from the top of the list. The added link is only scrolled into view
    // and not selected, so Add stays the enabled action.
    const LRESULT at = Send(dialog, IDC_MODELDATA_LINK_LIST, LB_FINDSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(name.c_str()));
    if (at >= 0) Send(dialog, IDC_MODELDATA_LINK_LIST, LB_SETTOPINDEX, static_cast<WPARAM>(at));
}

void Delete(HWND dialog)
{
    const int index = Selected(dialog, IDC_MODELDATA_LINK_LIST);
    const LRESULT data = index >= 0 ? Send(dialog, IDC_MODELDATA_LINK_LIST, LB_GETITEMDATA, static_cast<WPARAM>(index)) : -1;
    if (data < 0 || static_cast<size_t>(data) >= Session.linkNames.size()) return Warn(dialog, IDS_NO_LINK_MODEL);
    // The refilled list has no selection, so the buttons go off until a row is chosen again. After
    // a failed rewrite they stay as they were.
    if (Rewrite(dialog, Session.linkNames[static_cast<size_t>(data)], nullptr)) Enable(dialog, false, false);
}

void TypeDigit(HWND dialog, int key)
{
    // The key is a virtual key code, which for the digits of the main keyboard equals the
    // character: '7' minus '0' gives 7. Keys of the numeric pad have other codes and are ignored.
    if (Session.pinRow < 0 || key < '0' || key > '9') return;
    // Uses the part now shown and the remembered row: row 1 of part B with 3 pins is slot 3 + 1 =
    // 4. Typing therefore goes on at the same pin after a change of part.
    const int slot = (Session.part - 'A') * Session.pins + Session.pinRow;
    if (slot < 0 || slot >= kLinkPinSlots) return;
    LinkPinNumbers[slot] = TypeLinkDigit(LinkPinNumbers[slot], key - '0');
    ShowPins(dialog);
    Send(dialog, IDC_MODELDATA_PINS, LB_SETCURSEL, static_cast<WPARAM>(Session.pinRow));
}

void ScrollPart(HWND dialog, int code)
{
    // The upper arrow moves on to the next part if CanShowNextLinkPart allows it, the lower one
    // goes back and stops at A. Other scroll codes leave the table alone.
    if (code == SB_LINEUP && CanShowNextLinkPart(Session.part - 'A', LinkPinNumbers, Session.pins)) ++Session.part;
    else if (code == SB_LINEDOWN && Session.part > 'A') --Session.part;
    else return;
    ShowPins(dialog);
}

bool Command(HWND dialog, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDC_MODELDATA_SOURCE_LIST: SourceChosen(dialog); return true;
    case IDC_MODELDATA_LINK_LIST: LinkChosen(dialog); return true;
    case IDC_MODELDATA_PINS:
        // A notice that comes without a selection keeps the last row, so pinRow does not fall back
        // to -1.
        if (Selected(dialog, IDC_MODELDATA_PINS) >= 0) Session.pinRow = Selected(dialog, IDC_MODELDATA_PINS);
        return true;
    case IDC_MODELDATA_ALL:
    case IDC_MODELDATA_MODEL_TYPE:
        if (HIWORD(wParam) == BN_CLICKED && Session.sourceOpened) FillSource(dialog);
        return true;
    case IDC_MODELDATA_OPEN: OpenSource(dialog); return true;
    case IDC_MODELDATA_ADD: AddOrModify(dialog, true); return true;
    case IDC_MODELDATA_MODIFY: AddOrModify(dialog, false); return true;
    case IDC_MODELDATA_DELETE: Delete(dialog); return true;
    case IDC_MODELDATA_CLEAR_PINS:
        std::memset(LinkPinNumbers, 0, sizeof LinkPinNumbers);
        Session.part = 'A';
        ShowPins(dialog);
        return true;
    // Nothing is saved or undone on closing: Add, Modify and Delete have each written the linking
    // file at once, so Cancel does not take them back.
    case IDOK: EndDialog(dialog, IDOK); return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    default: return false;
    }
}

INT_PTR CALLBACK ModelDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const INT_PTR result = ModelDataDlgDefault(dialog, message, wParam, lParam);
        CentreDialog(dialog);
        // Ending the dialog while it is being initialised closes it before it is shown.
        if (!Open(dialog)) EndDialog(dialog, IDOK);
        return result;
    }
    case WM_VKEYTOITEM:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_MODELDATA_PINS)) TypeDigit(dialog, LOWORD(wParam));
        // -1 tells the list box to carry out its own action for the key as well, so the arrow keys
        // still move the selection.
        return -1;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_MODELDATA_PART_SCROLL)) ScrollPart(dialog, LOWORD(wParam));
        return TRUE;
    case WM_COMMAND:
        // The common handler goes first; Command sees only what it did not take.
        if (ModelDataDlgDefault(dialog, message, wParam, lParam)) return TRUE;
        return Command(dialog, wParam) ? TRUE : FALSE;
    default: break;
    }
    return ModelDataDlgDefault(dialog, message, wParam, lParam);
}

}  // namespace

INT_PTR OpenModelData(HWND owner)
{
    return RunDialog(owner, kDlgModelData, nullptr, ModelDataDlgProc);
}
