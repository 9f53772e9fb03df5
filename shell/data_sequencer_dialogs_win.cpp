// The byte data dialogs: the data sequencer with its settings and levels,
// the pattern editor it opens, and the PROM/RAM contents. The list rows
// show one address each; typing on a row shifts the typed digit in.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "editor/data_sequencer.h"
#include "editor/signal_generator.h"
#include "model/circuit_changes.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"
#include "shell/data_sequencer_dialogs_win.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// The forms and the pattern settings last while the program runs.
bool SeqHexForm = true;
// Apart from SeqHexForm, so each of the two dialogs comes back in the form it was last used in.
bool PromHexForm = true;
// Replaced only by settings that passed the check and whose resize worked; OpenPattern fits them
// to the current line count before showing them.
PatternSettings RememberedPattern{};
// The row typed on, -1 until one is selected; the bytes kept aside while
// the sequencer dialog edits its copy.
int RememberedRow = -1;
// Filled when the sequencer dialog opens and settled by OK or Cancel. Bytes still held at
// WM_DESTROY mean that neither has happened, and they are given back.
SeqBackup SeqKept{};

// In the order of kSeqLevels, because one index picks both the field and its specification.
constexpr int kLevelFields[kSeqLevelCount] = {IDC_SEQ_LOW, IDC_SEQ_HIGH, IDC_SEQ_STEP_TIME, IDC_SEQ_VTH};
// The buffer that reads a level field back is one longer, for the terminating null; the two must
// change together.
constexpr int kLevelFieldLimit = 31;

// Null when nothing is selected. The dialog procedures ask again at every message, so the
// selection has to stay as it is while a dialog is open.
ObjList* FirstSelected()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}

// Shows the message, then selects the whole field (0 to -1), so that the next key replaces the
// refused value.
void Refuse(HWND dialog, int control, int id)
{
    DialogFieldError(dialog, nullptr, id, control);
    SendDlgItemMessageA(dialog, control, EM_SETSEL, 0, -1);
}

// A whole number from a field; a field that holds none reads as 0, which
// every range below refuses. A number beyond the longest pattern reads as
// the nearest value past it, so its field's range is the message shown.
int ReadInt(HWND dialog, int control)
{
    char text[16];
    GetDlgItemTrimmed(dialog, control, text, sizeof text);
    long n = 0;
    if (!ReadWholeNumber(text, LONG_MIN, LONG_MAX, &n)) return 0;
    return static_cast<int>(std::clamp(n, -static_cast<long>(kSeqMaxLines) - 1, static_cast<long>(kSeqMaxLines) + 1));
}

// Hex and binary are a radio pair, so reading one button is enough. Both byte dialogs use the same
// control ids.
bool HexChecked(HWND dialog) { return IsDlgButtonChecked(dialog, IDC_SEQ_HEX) == BST_CHECKED; }

// ---- The list ----------------------------------------------------------------

// The list holds no rows, only their count: the open dialog keeps one byte
// per row here (row r is address first + r) and the list draws each row
// from it, so a pattern of a million lines opens as fast as one of forty.
struct SeqRowStore {
    // The dialog the rows belong to, null when no list is filled.
    HWND dialog;
    // 1 in the sequencer and 0 in the PROM/RAM dialog.
    int first;
    bool hex;
    std::vector<unsigned char> bytes;
};
// There is a single store, so only one dialog with a byte list can be served at a time. The
// pattern editor may open on top because it does not fill a list.
SeqRowStore Shown{};

// The guard before each access to a row. The test for a null dialog matters because an empty store
// has a null dialog too, and the two would compare equal. A RememberedRow of -1 fails here, so
// callers need no test of their own.
bool ShownRow(HWND dialog, int row)
{
    return dialog && dialog == Shown.dialog && row >= 0 && static_cast<size_t>(row) < Shown.bytes.size();
}

// Only the dialog that owns the store may clear it; for another one this does nothing.
void ForgetSeqRows(HWND dialog)
{
    if (dialog != Shown.dialog) return;
    Shown = SeqRowStore{};
}

// A click on the form not in use shows the same bytes in the other form.
bool SwitchForm(HWND dialog, bool* hex, unsigned char* bytes, int first, int end)
{
    // A click on the form already shown changes nothing and gives false, so the caller keeps its
    // remembered row.
    if (HexChecked(dialog) == *hex) return false;
    // The typed rows must be saved before FillSeqRows replaces the store, or they would be lost.
    // For a sequencer of 40 lines first is 1 and end is 41, so rows 0 to 39 go to bytes[1] to
    // bytes[40].
    ReadSeqRows(dialog, 0, end - first, bytes + first);
    *hex = !*hex;
    FillSeqRows(dialog, bytes, first, end, *hex);
    return true;
}

// Invalidates the one row, so a key does not repaint the whole list. For a row the list does not
// have, LB_GETITEMRECT fails and nothing is invalidated.
void RedrawRow(HWND list, int row)
{
    RECT box{};
    if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&box)) != LB_ERR)
        InvalidateRect(list, &box, TRUE);
}

// A key on the list (WM_VKEYTOITEM): -1 for the list's own handling, -2
// when the key was taken or refused.
INT_PTR TypeOnList(HWND dialog, WPARAM wParam)
{
    // Without a remembered row the key stays with the list, so the arrow keys can still select
    // one.
    if (!ShownRow(dialog, RememberedRow)) return -1;
    char row[kSeqRowSize];
    SeqRowText(dialog, RememberedRow, row);
    // The key works on a text copy of the row; the stored byte is replaced only after the key was
    // taken, so a refused key leaves it alone.
    switch (TypeIntoSeqRow(row, LOWORD(wParam), Shown.hex)) {
    case kSeqKeyPassOn: return -1;
    case kSeqKeyRefused: MessageBeep(0); return -2;
    case kSeqKeyTaken: break;
    }
    Shown.bytes[static_cast<size_t>(RememberedRow)] = ReadSeqRowByte(row, Shown.hex);
    const HWND list = GetDlgItem(dialog, IDC_SEQ_LIST);
    RedrawRow(list, RememberedRow);
    // The list does nothing more with a key answered by -2, so the selection is put on the typed
    // row here.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(RememberedRow), 0);
    return -2;
}

// Called for every notification of the list, whatever its code. When the list has no selection,
// the row remembered before stays.
void RememberRow(HWND dialog, WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_SEQ_LIST) return;
    const LRESULT row = SendDlgItemMessageA(dialog, IDC_SEQ_LIST, LB_GETCURSEL, 0, 0);
    if (row != LB_ERR) RememberedRow = static_cast<int>(row);
}

// Rows are as high as a line of the dialog's font.
BOOL MeasureSeqRow(HWND dialog, MEASUREITEMSTRUCT* item)
{
    // Windows sends this while the dialog's controls are being created, before WM_INITDIALOG, so
    // it may rely on the dialog's font but not on Shown.
    if (item->CtlType != ODT_LISTBOX || item->CtlID != IDC_SEQ_LIST) return FALSE;
    const HDC dc = GetDC(dialog);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    // A dialog without a font of its own is measured with the one already in the device context;
    // old is then null and there is nothing to put back.
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics)) item->itemHeight = static_cast<UINT>(metrics.tmHeight);
    if (old) SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return TRUE;
}

BOOL DrawSeqRow(HWND dialog, const DRAWITEMSTRUCT* item)
{
    if (item->CtlType != ODT_LISTBOX || item->CtlID != IDC_SEQ_LIST) return FALSE;
    RECT box = item->rcItem;
    // DrawFocusRect inverts, so a second call on the same box removes the frame. A change of focus
    // alone therefore needs just this call, and repainting the row would upset the pairing.
    if (item->itemAction == ODA_FOCUS) {
        DrawFocusRect(item->hDC, &box);
        return TRUE;
    }
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // The background is filled even if the row has no text, which also clears what was drawn there
    // before.
    FillRect(item->hDC, &box, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    char text[kSeqRowSize];
    // For an empty list Windows passes item -1 to show the focus. SeqRowText refuses it, so only
    // the background and the frame are drawn.
    if (SeqRowText(dialog, static_cast<int>(item->itemID), text)) {
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextA(item->hDC, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &box);
    return TRUE;
}

// The list's messages to both byte dialogs; false for every other message.
bool SeqListMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result)
{
    switch (message) {
    case WM_MEASUREITEM: *result = MeasureSeqRow(dialog, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); break;
    case WM_DRAWITEM: *result = DrawSeqRow(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); break;
    case WM_VKEYTOITEM: *result = TypeOnList(dialog, wParam); break;
    // The keys were handled as WM_VKEYTOITEM; a list without text has none
    // to search for the character.
    case WM_CHARTOITEM: *result = -2; break;
    default: return false;
    }
    // FALSE means another control's measure or draw message, which the dialog then treats as
    // usual. The key answers -1 and -2 are not zero, so they go back to Windows as they are.
    return *result != FALSE;
}

// ---- Data sequencer --------------------------------------------------------------

void OpenSequencer(HWND dialog, ObjList* device)
{
    SetDlgItemInt(dialog, IDC_SEQ_PRESENT, static_cast<UINT>(StateWord(device, kSeqPresentWord)), FALSE);
    SetDlgItemInt(dialog, IDC_SEQ_START, static_cast<UINT>(StateWord(device, kSeqStartWord)), FALSE);
    SetDlgItemInt(dialog, IDC_SEQ_STOP, static_cast<UINT>(StateWord(device, kSeqStopWord)), FALSE);
    SetDlgItemInt(dialog, IDC_SEQ_TICKS, static_cast<UINT>(StateWord(device, kSeqTicksWord)), FALSE);
    CheckDlgButton(dialog, IDC_SEQ_EXTERNAL_CLOCK, StateWord(device, kSeqClockWord) ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(dialog, IDC_SEQ_HEX, IDC_SEQ_BINARY, SeqHexForm ? IDC_SEQ_HEX : IDC_SEQ_BINARY);
    // The sequencer's bytes are numbered from 1: with 40 lines, DataBytes[1] to DataBytes[40] are
    // shown, and end is one past the last.
    FillSeqRows(dialog, device->DataBytes, 1, SequencerLines(device) + 1, SeqHexForm);
    // A row left over from an earlier dialog would otherwise take the first key typed.
    RememberedRow = -1;
    const char* parameters = DeviceText(device, device->ParametersText);
    // The levels are looked for from the first brace on, so a like-named word before it in the
    // parameters is not taken for one.
    const char* clause = std::strchr(parameters, '{');
    for (int level = 0; level < kSeqLevelCount; ++level) {
        const SeqLevelSpec& spec = kSeqLevels[level];
        char text[kEngTextSize];
        ReadKeywordValue(spec.name, clause ? clause : "", text, spec.fallback, spec.unit);
        SendDlgItemMessageA(dialog, kLevelFields[level], EM_LIMITTEXT, kLevelFieldLimit, 0);
        SetDlgItemTextA(dialog, kLevelFields[level], text);
    }
    CentreDialog(dialog);
}

// Reads and checks every field without touching the device. It stops at the first one refused,
// whole numbers before levels, so one message is shown at a time.
bool ReadSequencerSettings(HWND dialog, const ObjList* device, SeqSettings* s, float levels[kSeqLevelCount])
{
    // Has to follow the order of SeqField, as the field reported by the check is used as the index
    // into it.
    constexpr int kFields[] = {IDC_SEQ_START, IDC_SEQ_STOP, IDC_SEQ_PRESENT, IDC_SEQ_TICKS};
    *s = SeqSettings{ReadInt(dialog, IDC_SEQ_START), ReadInt(dialog, IDC_SEQ_STOP), ReadInt(dialog, IDC_SEQ_PRESENT),
                     ReadInt(dialog, IDC_SEQ_TICKS)};
    SeqField field = kSeqFieldNone;
    if (const int id = CheckSeqSettings(SequencerLines(device), *s, &field)) {
        Refuse(dialog, kFields[field], id);
        return false;
    }
    for (int level = 0; level < kSeqLevelCount; ++level) {
        char text[kLevelFieldLimit + 1];
        GetDlgItemTrimmed(dialog, kLevelFields[level], text, sizeof text);
        if (!ParseFloat(text, &levels[level])) {
            Refuse(dialog, kLevelFields[level], IDS_NOT_A_NUMBER);
            return false;
        }
    }
    return true;
}

void AcceptSequencer(HWND dialog, ObjList* device)
{
    SeqSettings s{};
    float levels[kSeqLevelCount] = {};
    // Nothing has changed yet at this point, so a refused field leaves the dialog open and the
    // device as it was.
    if (!ReadSequencerSettings(dialog, device, &s, levels)) return;
    // EndDialog only marks the dialog for closing; its controls and the row store last until the
    // procedure returns, so the lines below can still read them.
    EndDialog(dialog, IDOK);
    SetCircuitModified();
    StoreSeqSettings(device, s, IsDlgButtonChecked(dialog, IDC_SEQ_EXTERNAL_CLOCK) == BST_CHECKED);
    // Row 0 belongs to address 1, hence the + 1 on the destination.
    ReadSeqRows(dialog, 0, SequencerLines(device), device->DataBytes + 1);
    // Has to happen before WM_DESTROY arrives, which would otherwise bring back the old bytes over
    // the accepted ones.
    KeepSeqEdit(&SeqKept);
    const std::string parameters = SequencerParamsText(device, levels);
    SetDeviceStrings(device, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, parameters.c_str(), nullptr);
}

void EditPattern(HWND dialog, ObjList* device)
{
    const int lines = SequencerLines(device);
    // The pattern editor works on the device's own bytes, so rows typed in the list are written
    // there first; otherwise the refill after OK would lose them.
    ReadSeqRows(dialog, 0, lines, device->DataBytes + 1);
    // The line count and DataBytes are fetched again because the editor may have resized the
    // pattern; the count in lines is then out of date. After Cancel the list still shows the right
    // rows.
    if (OpenPatternEditor(dialog) == IDOK) FillSeqRows(dialog, device->DataBytes, 1, SequencerLines(device) + 1, SeqHexForm);
    RememberedRow = -1;
}

INT_PTR CALLBACK EditDataSeqDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditDataSeq, dialog, message, wParam, lParam);
    INT_PTR listResult = FALSE;
    // Handled before the device is looked up, since these messages need only the list and the
    // store.
    if (SeqListMessage(dialog, message, wParam, lParam, &listResult)) return listResult;
    ObjList* device = FirstSelected();
    switch (message) {
    case WM_INITDIALOG:
        // When the bytes cannot be kept aside there would be nothing to go back to, so the dialog
        // ends before it is shown.
        if (!BeginSeqEdit(device, &SeqKept)) {
            MessageBoxId(dialog, IDS_NO_MEMORY_OPERATION, MB_OK);
            EndDialog(dialog, IDCANCEL);
        } else {
            OpenSequencer(dialog, device);
        }
        return handled;
    // A dialog that ends without OK gives the kept bytes back.
    case WM_DESTROY:
        if (SeqKept.bytes) RestoreSeqEdit(device, &SeqKept);
        ForgetSeqRows(dialog);
        return handled;
    // The list's own scroll bar reports to the list, so what reaches the dialog comes from a
    // scroll bar control and steps the tick count within its limits.
    case WM_VSCROLL:
        StepDlgItemInt(dialog, IDC_SEQ_TICKS, wParam, kSeqTicksLowest, kSeqTicksHighest);
        return TRUE;
    default: break;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDC_SEQ_LIST: RememberRow(dialog, wParam); return TRUE;
    case IDC_SEQ_HEX:
    case IDC_SEQ_BINARY:
        // The row is forgotten only if the list was really refilled, because refilling clears the
        // list's selection.
        if (SwitchForm(dialog, &SeqHexForm, device->DataBytes, 1, SequencerLines(device) + 1)) RememberedRow = -1;
        return TRUE;
    case IDC_SEQ_PATTERN: EditPattern(dialog, device); return TRUE;
    case IDOK: AcceptSequencer(dialog, device); return TRUE;
    case IDCANCEL:
        RestoreSeqEdit(device, &SeqKept);
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default: return FALSE;
    }
}

// ---- Pattern editor ------------------------------------------------------------

constexpr int kPatternFields[] = {IDC_PATTERN_LINES, IDC_PATTERN_FIRST, IDC_PATTERN_LAST,
                                  IDC_PATTERN_LSB,   IDC_PATTERN_MSB,   IDC_PATTERN_INCREMENT};

void OpenPattern(HWND dialog, const ObjList* device)
{
    const int lines = SequencerLines(device);
    const PatternSettings s = PatternSettingsFor(RememberedPattern, lines);
    // The numbers are remembered from last time but the kind of pattern is not: each opening
    // starts at no change, so a quick OK does not overwrite the bytes with an earlier choice.
    CheckRadioButton(dialog, IDC_PATTERN_NO_CHANGE, IDC_PATTERN_SHIFT_1_RIGHT, IDC_PATTERN_NO_CHANGE);
    // Same order as kPatternFields and PatternField; one index serves all three.
    const int values[] = {lines, s.first, s.last, s.lsb, s.msb, s.increment};
    for (int i = 0; i < kPatternFieldNone; ++i) {
        SendDlgItemMessageA(dialog, kPatternFields[i], EM_LIMITTEXT, 7, 0);
        SetDlgItemInt(dialog, kPatternFields[i], static_cast<UINT>(values[i]), FALSE);
    }
    CentreDialog(dialog);
}

// The button ids must be consecutive and in the order of PatternKind: the second button after
// IDC_PATTERN_NO_CHANGE gives kind 2.
PatternKind CheckedPattern(HWND dialog)
{
    for (int id = IDC_PATTERN_NO_CHANGE; id <= IDC_PATTERN_SHIFT_1_RIGHT; ++id)
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return static_cast<PatternKind>(id - IDC_PATTERN_NO_CHANGE);
    return kPatternNoChange;
}

void AcceptPattern(HWND dialog, ObjList* device)
{
    const int lines = ReadInt(dialog, IDC_PATTERN_LINES);
    const PatternSettings s{ReadInt(dialog, IDC_PATTERN_FIRST), ReadInt(dialog, IDC_PATTERN_LAST),
                            ReadInt(dialog, IDC_PATTERN_LSB), ReadInt(dialog, IDC_PATTERN_MSB),
                            ReadInt(dialog, IDC_PATTERN_INCREMENT)};
    PatternField field = kPatternFieldNone;
    if (const int id = CheckPatternSettings(lines, s, &field)) {
        Refuse(dialog, kPatternFields[field], id);
        return;
    }
    // Comes before GeneratePattern, which needs room for the new number of lines. If it fails, the
    // dialog stays open and the remembered settings are not replaced.
    if (!ResizePattern(device, lines)) {
        MessageBoxId(dialog, IDS_NO_MEMORY_OPERATION, MB_OK);
        return;
    }
    RememberedPattern = s;
    // DataBytes is read after the resize, since the resize may have moved the bytes.
    GeneratePattern(device->DataBytes, CheckedPattern(dialog), s);
    EndDialog(dialog, IDOK);
}

// Works on the same selected device as the sequencer dialog below it. The fields are read only on
// OK, so Cancel has nothing to undo.
INT_PTR CALLBACK PatternEditorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgPatternEditor, dialog, message, wParam, lParam);
    ObjList* device = FirstSelected();
    if (message == WM_INITDIALOG) {
        OpenPattern(dialog, device);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDOK: AcceptPattern(dialog, device); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// ---- PROM/RAM ----------------------------------------------------------------

void AcceptMemory(HWND dialog, ObjList* device)
{
    const int count = MemoryByteCount(device);
    // Rows the list could not hold keep the device's own bytes.
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    if (count > 0) std::memcpy(bytes.data(), device->DataBytes, bytes.size());
    ReadSeqRows(dialog, 0, count, bytes.data());
    // SetCircuitModified runs once for each change reported: 3 gives three calls, and 0 leaves the
    // circuit unmodified.
    for (int changed = StoreMemoryBytes(device, bytes.data(), count); changed > 0; --changed) SetCircuitModified();
    EndDialog(dialog, IDOK);
}

// Unlike the sequencer dialog, this one leaves the device's bytes alone until OK; edits live in
// the row store, so Cancel and WM_DESTROY restore nothing.
INT_PTR CALLBACK EditPromDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditPromData, dialog, message, wParam, lParam);
    INT_PTR listResult = FALSE;
    if (SeqListMessage(dialog, message, wParam, lParam, &listResult)) return listResult;
    ObjList* device = FirstSelected();
    if (message == WM_DESTROY) ForgetSeqRows(dialog);
    if (message == WM_INITDIALOG) {
        CheckRadioButton(dialog, IDC_SEQ_HEX, IDC_SEQ_BINARY, PromHexForm ? IDC_SEQ_HEX : IDC_SEQ_BINARY);
        FillSeqRows(dialog, device->DataBytes, 0, MemoryByteCount(device), PromHexForm);
        RememberedRow = -1;
        CentreDialog(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    std::vector<unsigned char> scratch;
    switch (LOWORD(wParam)) {
    case IDC_SEQ_LIST: RememberRow(dialog, wParam); return TRUE;
    case IDC_SEQ_HEX:
    case IDC_SEQ_BINARY:
        // The rows pass through a scratch copy when the form changes; using DataBytes here would
        // write them to the device before OK.
        scratch.assign(static_cast<size_t>(MemoryByteCount(device)), 0);
        if (SwitchForm(dialog, &PromHexForm, scratch.data(), 0, MemoryByteCount(device))) RememberedRow = -1;
        return TRUE;
    case IDOK: AcceptMemory(dialog, device); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

// The device the dialog edits, after the fault password where the circuit
// protects device data; null with the dialog's message otherwise.
ObjList* DeviceToEdit(HWND owner, bool memory)
{
    if (!DeviceDataAccess(owner)) return nullptr;
    ObjList* d = FirstSelected();
    // A sequencer without lines is refused with the same message as a wrong device, as its dialog
    // would have no rows to show.
    const bool fits = memory ? MemoryByteCount(d) > 0 : d && d->Kind == kKindDataSequencer && SequencerLines(d) > 0;
    if (!fits) MessageBoxId(owner, memory ? IDS_NO_PROM_SELECTED : IDS_NO_DATA_SEQUENCER, MB_OK);
    return fits ? d : nullptr;
}

}  // namespace

// Copies bytes[first] up to but not including bytes[end] into the store and tells the list only
// how many rows there are. Later typing changes the copy; ReadSeqRows brings it back.
void FillSeqRows(HWND dialog, const unsigned char* bytes, int first, int end, bool hex)
{
    const HWND list = GetDlgItem(dialog, IDC_SEQ_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    Shown.dialog = dialog;
    Shown.first = first;
    Shown.hex = hex;
    bool stored = true;
    try {
        // The max turns an end below first into an empty range; a reversed pair of pointers would
        // not be a valid range.
        Shown.bytes.assign(bytes + first, bytes + std::max(first, end));
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // The list and the store always agree: without room for either it
    // shows no rows and OK writes none back.
    if (!stored || SendMessageA(list, LB_SETCOUNT, Shown.bytes.size(), 0) < 0) {
        // Assigning a new vector gives the memory back, which clear() need not do; here memory has
        // just run out.
        Shown.bytes = std::vector<unsigned char>();
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        MessageBoxId(dialog, IDS_NO_MEMORY_OPERATION, MB_OK);
    }
    InvalidateRect(list, nullptr, TRUE);
}

// The destination is indexed by row, not by address, so callers shift the pointer themselves. It
// stops at the first row the store lacks and leaves the rest of the destination as it was, which
// AcceptMemory relies on.
void ReadSeqRows(HWND dialog, int first, int end, unsigned char* destination)
{
    for (int r = first; r < end && ShownRow(dialog, r); ++r) destination[r] = Shown.bytes[static_cast<size_t>(r)];
}

// The text is emptied before the check, so it is a valid string even when the result is false. The
// buffer needs kSeqRowSize characters.
bool SeqRowText(HWND dialog, int row, char* text)
{
    text[0] = '\0';
    if (!ShownRow(dialog, row)) return false;
    FormatSeqRow(Shown.first + row, Shown.bytes[static_cast<size_t>(row)], Shown.hex, text);
    return true;
}

// The dialog procedure uses the selected device without testing for null, so this check must come
// before RunDialog.
INT_PTR EditDataSeqDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    if (!DeviceToEdit(owner, false)) return IDCANCEL;
    return RunDialog(owner, kDlgEditDataSeq, nullptr, EditDataSeqDlgProc);
}

// The caller has to look at the result: AcceptPattern ends with IDOK, and on that value
// EditPattern refills its list.
INT_PTR OpenPatternEditor(HWND owner)
{
    if (!DeviceToEdit(owner, false)) return IDCANCEL;
    return RunDialog(owner, kDlgPatternEditor, nullptr, PatternEditorDlgProc);
}

// The true asks DeviceToEdit for a device with memory bytes, so the list has at least one row to
// show.
INT_PTR EditPromDataDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    if (!DeviceToEdit(owner, true)) return IDCANCEL;
    return RunDialog(owner, kDlgEditPromData, nullptr, EditPromDataDlgProc);
}
