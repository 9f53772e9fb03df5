// The byte data dialogs: the data sequencer with its settings and levels,
// the pattern editor it opens, and the PROM/RAM contents. The list rows
// show one address each; typing on a row shifts the typed digit in.
#include <windows.h>

#include <cstring>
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
bool PromHexForm = true;
PatternSettings RememberedPattern{};
// The row typed on, -1 until one is selected; the bytes kept aside while
// the sequencer dialog edits its copy.
int RememberedRow = -1;
SeqBackup SeqKept{};

constexpr int kLevelFields[kSeqLevelCount] = {IDC_SEQ_LOW, IDC_SEQ_HIGH, IDC_SEQ_STEP_TIME, IDC_SEQ_VTH};
constexpr int kLevelFieldLimit = 31;

ObjList* FirstSelected()
{
    return SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
}

void Refuse(HWND dialog, int control, int id)
{
    DialogFieldError(dialog, nullptr, id, control);
    SendDlgItemMessageA(dialog, control, EM_SETSEL, 0, -1);
}

// A whole number from a field; a field that holds none reads as 0, which
// every range below refuses.
int ReadInt(HWND dialog, int control)
{
    char text[16];
    GetDlgItemTrimmed(dialog, control, text, sizeof text);
    long n = 0;
    return ReadWholeNumber(text, -kSeqMaxLines - 1, kSeqMaxLines + 1, &n) ? static_cast<int>(n) : 0;
}

bool HexChecked(HWND dialog) { return IsDlgButtonChecked(dialog, IDC_SEQ_HEX) == BST_CHECKED; }

// A click on the form not in use shows the same bytes in the other form.
bool SwitchForm(HWND dialog, bool* hex, unsigned char* bytes, int first, int end)
{
    if (HexChecked(dialog) == *hex) return false;
    ReadSeqRows(dialog, 0, end - first, *hex, bytes + first);
    *hex = !*hex;
    FillSeqRows(dialog, bytes, first, end, *hex);
    return true;
}

// A key on the list (WM_VKEYTOITEM): -1 for the list's own handling, -2
// when the key was taken or refused.
INT_PTR TypeOnList(HWND dialog, WPARAM wParam, bool hex)
{
    if (RememberedRow < 0) return -1;
    const HWND list = GetDlgItem(dialog, IDC_SEQ_LIST);
    char row[kSeqRowSize] = {};
    if (SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(RememberedRow), 0) >= kSeqRowSize) return -1;
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(RememberedRow), reinterpret_cast<LPARAM>(row));
    switch (TypeIntoSeqRow(row, LOWORD(wParam), hex)) {
    case kSeqKeyPassOn: return -1;
    case kSeqKeyRefused: MessageBeep(0); return -2;
    case kSeqKeyTaken: break;
    }
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(RememberedRow), reinterpret_cast<LPARAM>(row));
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(RememberedRow + 1), 0);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(RememberedRow), 0);
    return -2;
}

void RememberRow(HWND dialog, WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_SEQ_LIST) return;
    const LRESULT row = SendDlgItemMessageA(dialog, IDC_SEQ_LIST, LB_GETCURSEL, 0, 0);
    if (row != LB_ERR) RememberedRow = static_cast<int>(row);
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
    FillSeqRows(dialog, device->DataBytes, 1, SequencerLines(device) + 1, SeqHexForm);
    RememberedRow = -1;
    const char* parameters = DeviceText(device, device->ParametersText);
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

bool ReadSequencerSettings(HWND dialog, const ObjList* device, SeqSettings* s, float levels[kSeqLevelCount])
{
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
    if (!ReadSequencerSettings(dialog, device, &s, levels)) return;
    EndDialog(dialog, IDOK);
    SetCircuitModified();
    StoreSeqSettings(device, s, IsDlgButtonChecked(dialog, IDC_SEQ_EXTERNAL_CLOCK) == BST_CHECKED);
    ReadSeqRows(dialog, 0, SequencerLines(device), SeqHexForm, device->DataBytes + 1);
    KeepSeqEdit(&SeqKept);
    const std::string parameters = SequencerParamsText(device, levels);
    SetDeviceStrings(device, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, parameters.c_str(), nullptr);
}

void EditPattern(HWND dialog, ObjList* device)
{
    const int lines = SequencerLines(device);
    ReadSeqRows(dialog, 0, lines, SeqHexForm, device->DataBytes + 1);
    if (OpenPatternEditor(dialog) == IDOK) FillSeqRows(dialog, device->DataBytes, 1, SequencerLines(device) + 1, SeqHexForm);
    RememberedRow = -1;
}

INT_PTR CALLBACK EditDataSeqDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditDataSeq, dialog, message, wParam, lParam);
    ObjList* device = FirstSelected();
    switch (message) {
    case WM_INITDIALOG:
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
        return handled;
    case WM_VKEYTOITEM: return TypeOnList(dialog, wParam, SeqHexForm);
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
    CheckRadioButton(dialog, IDC_PATTERN_NO_CHANGE, IDC_PATTERN_SHIFT_1_RIGHT, IDC_PATTERN_NO_CHANGE);
    const int values[] = {lines, s.first, s.last, s.lsb, s.msb, s.increment};
    for (int i = 0; i < kPatternFieldNone; ++i) {
        SendDlgItemMessageA(dialog, kPatternFields[i], EM_LIMITTEXT, 7, 0);
        SetDlgItemInt(dialog, kPatternFields[i], static_cast<UINT>(values[i]), FALSE);
    }
    CentreDialog(dialog);
}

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
    if (!ResizePattern(device, lines)) {
        MessageBoxId(dialog, IDS_NO_MEMORY_OPERATION, MB_OK);
        return;
    }
    RememberedPattern = s;
    GeneratePattern(device->DataBytes, CheckedPattern(dialog), s);
    EndDialog(dialog, IDOK);
}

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
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    ReadSeqRows(dialog, 0, count, PromHexForm, bytes.data());
    for (int changed = StoreMemoryBytes(device, bytes.data(), count); changed > 0; --changed) SetCircuitModified();
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK EditPromDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditPromData, dialog, message, wParam, lParam);
    ObjList* device = FirstSelected();
    if (message == WM_INITDIALOG) {
        CheckRadioButton(dialog, IDC_SEQ_HEX, IDC_SEQ_BINARY, PromHexForm ? IDC_SEQ_HEX : IDC_SEQ_BINARY);
        FillSeqRows(dialog, device->DataBytes, 0, MemoryByteCount(device), PromHexForm);
        RememberedRow = -1;
        CentreDialog(dialog);
        return handled;
    }
    if (message == WM_VKEYTOITEM) return TypeOnList(dialog, wParam, PromHexForm);
    if (handled || message != WM_COMMAND) return handled;
    std::vector<unsigned char> scratch;
    switch (LOWORD(wParam)) {
    case IDC_SEQ_LIST: RememberRow(dialog, wParam); return TRUE;
    case IDC_SEQ_HEX:
    case IDC_SEQ_BINARY:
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
    const bool fits = memory ? MemoryByteCount(d) > 0 : d && d->Kind == kKindDataSequencer && SequencerLines(d) > 0;
    if (!fits) MessageBoxId(owner, memory ? IDS_NO_PROM_SELECTED : IDS_NO_DATA_SEQUENCER, MB_OK);
    return fits ? d : nullptr;
}

}  // namespace

void FillSeqRows(HWND dialog, const unsigned char* bytes, int first, int end, bool hex)
{
    const HWND list = GetDlgItem(dialog, IDC_SEQ_LIST);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (end > first) SendMessageA(list, LB_INITSTORAGE, static_cast<WPARAM>(end - first), (end - first) * kSeqRowSize);
    char row[kSeqRowSize];
    for (int address = first; address < end; ++address) {
        FormatSeqRow(address, bytes[address], hex, row);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void ReadSeqRows(HWND dialog, int first, int end, bool hex, unsigned char* destination)
{
    const HWND list = GetDlgItem(dialog, IDC_SEQ_LIST);
    char row[kSeqRowSize];
    for (int r = first; r < end; ++r) {
        if (SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(r), 0) >= kSeqRowSize) continue;
        if (SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(row)) == LB_ERR) continue;
        destination[r] = ReadSeqRowByte(row, hex);
    }
}

INT_PTR EditDataSeqDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    if (!DeviceToEdit(owner, false)) return IDCANCEL;
    return RunDialog(owner, kDlgEditDataSeq, nullptr, EditDataSeqDlgProc);
}

INT_PTR OpenPatternEditor(HWND owner)
{
    if (!DeviceToEdit(owner, false)) return IDCANCEL;
    return RunDialog(owner, kDlgPatternEditor, nullptr, PatternEditorDlgProc);
}

INT_PTR EditPromDataDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    if (!DeviceToEdit(owner, true)) return IDCANCEL;
    return RunDialog(owner, kDlgEditPromData, nullptr, EditPromDataDlgProc);
}
