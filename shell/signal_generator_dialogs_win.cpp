// Editing a signal generator: the waveform-kind dialog with the AC part,
// and the five waveform dialogs. The words of the device are backed up for
// the whole edit; Cancel, a refused field or a dialog that cannot be made
// leaves the device as it was.
#include "shell/signal_generator_dialogs_win.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/editor_seam.h"
#include "editor/editor_state_win.h"
#include "editor/signal_generator.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/eng_numbers.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/menu_state.h"
#include "shell/shell_handles_win.h"

namespace {

constexpr int kEngFieldLimit = 31;
constexpr int kPwlFileLimit = 15;

// How a parameter is shown: with the unit letter, in seconds, in hertz or
// as a bare number.
enum class Shown { kUnit, kSeconds, kHertz, kBare };

// Ties an edit control to its index in SigGenParams. Index 0, the AC magnitude, is in no row below
// because the kind dialog edits it.
struct ParamField {
    int control;
    int param;
    Shown shown;
};

// OpenWave and AcceptWave walk the first count entries of fields, so count must equal the number
// of entries given. The entries after them are zero and name no real control.
struct WaveDialog {
    int kind;
    DialogId dialog;
    ParamField fields[7];
    int count;
};

// Piece-wise linear has no row, as it has its own dialog procedure. A parameter that a row leaves
// out, such as 1 for the pulse, keeps its value in SigGenParams because AcceptWave starts from a
// copy of that array.
const WaveDialog kWaveDialogs[] = {
    {kWavePulse, kDlgEditPulseData,
     {{IDC_SIGGEN_INITIAL, 2, Shown::kUnit}, {IDC_SIGGEN_PULSE_AMPLITUDE, 3, Shown::kUnit},
      {IDC_SIGGEN_DELAY, 4, Shown::kSeconds}, {IDC_SIGGEN_RISE, 5, Shown::kSeconds},
      {IDC_SIGGEN_FALL, 6, Shown::kSeconds}, {IDC_SIGGEN_WIDTH, 7, Shown::kSeconds},
      {IDC_SIGGEN_PERIOD, 8, Shown::kSeconds}},
     7},
    {kWaveSine, kDlgEditSineWaveData,
     {{IDC_SIGGEN_FREQUENCY, 1, Shown::kHertz}, {IDC_SIGGEN_DC_OFFSET, 2, Shown::kUnit},
      {IDC_SIGGEN_PEAK_AMPLITUDE, 3, Shown::kUnit}, {IDC_SIGGEN_DELAY, 4, Shown::kSeconds},
      {IDC_SIGGEN_DAMPING, 5, Shown::kBare}},
     5},
    {kWaveFm, kDlgEditFmSignalData,
     {{IDC_SIGGEN_CARRIER, 1, Shown::kHertz}, {IDC_SIGGEN_DC_OFFSET, 2, Shown::kUnit},
      {IDC_SIGGEN_PEAK_AMPLITUDE, 3, Shown::kUnit}, {IDC_SIGGEN_MODULATION, 4, Shown::kBare},
      {IDC_SIGGEN_SIGNAL_FREQUENCY, 5, Shown::kHertz}},
     5},
    {kWaveExponential, kDlgEditExponentialData,
     {{IDC_SIGGEN_INITIAL, 2, Shown::kUnit}, {IDC_SIGGEN_PULSE_AMPLITUDE, 3, Shown::kUnit},
      {IDC_SIGGEN_RISE_DELAY, 4, Shown::kSeconds}, {IDC_SIGGEN_RISE_CONSTANT, 5, Shown::kBare},
      {IDC_SIGGEN_FALL_DELAY, 6, Shown::kSeconds}, {IDC_SIGGEN_FALL_CONSTANT, 7, Shown::kBare}},
     6},
};

// Point k, counted from 0, uses entry k of both control arrays and the parameters 2 + 2k (time)
// and 3 + 2k (amplitude): point 0 has 2 and 3, point 7 has 16 and 17. Both arrays must stay in the
// same order.
const int kPwlTimes[kPwlPoints] = {IDC_PWL_TIME1, IDC_PWL_TIME2, IDC_PWL_TIME3, IDC_PWL_TIME4,
                                   IDC_PWL_TIME5, IDC_PWL_TIME6, IDC_PWL_TIME7, IDC_PWL_TIME8};
const int kPwlAmplitudes[kPwlPoints] = {IDC_PWL_AMPLITUDE1, IDC_PWL_AMPLITUDE2, IDC_PWL_AMPLITUDE3,
                                        IDC_PWL_AMPLITUDE4, IDC_PWL_AMPLITUDE5, IDC_PWL_AMPLITUDE6,
                                        IDC_PWL_AMPLITUDE7, IDC_PWL_AMPLITUDE8};

// Null for a kind without a row. WaveDlgProc uses the result unchecked, so it may be instantiated
// only for kinds in the table.
const WaveDialog* WaveDialogOf(int kind)
{
    for (const WaveDialog& w : kWaveDialogs)
        if (w.kind == kind) return &w;
    return nullptr;
}

// Only the low byte of the word counts, and everything but 'A' reads as volts, so callers get one
// of two letters whatever the device holds.
char UnitLetter() { return static_cast<char>(StateWord(SigGenDevice, kSigGenUnitWord, 'V')) == 'A' ? 'A' : 'V'; }

// A value in its field: exact, with the unit it is measured in.
void SetSigGenField(HWND dialog, int control, float value, const char* unit)
{
    const std::string text = SigGenParamText(value) + unit;
    // The limit holds for typing only, not for text set by the program. It matches the buffer in
    // GetSigGenField, which has one more byte for the terminator.
    SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, kEngFieldLimit, 0);
    SetDlgItemTextA(dialog, control, text.c_str());
}

const char* UnitText(Shown shown, const char* unit)
{
    switch (shown) {
    case Shown::kUnit: return unit;
    case Shown::kSeconds: return "S";
    case Shown::kHertz: return "Hz";
    default: return "";
    }
}

// Reads an engineering field; a text that is no number is refused there.
bool GetSigGenField(HWND dialog, int control, float* value)
{
    char text[kEngFieldLimit + 1];
    GetDlgItemTextA(dialog, control, text, sizeof text);
    if (ReadEngField(text, value)) return true;
    // The dialog stays open with the whole text selected, so that typing replaces it. Callers
    // return at once on false, which keeps it to one message for each press of OK.
    DialogFieldError(dialog, nullptr, IDS_NOT_A_NUMBER, control);
    SendDlgItemMessageA(dialog, control, EM_SETSEL, 0, -1);
    return false;
}

char SetSigGenUnitRadio(HWND dialog)
{
    const char unit = UnitLetter();
    CheckRadioButton(dialog, IDC_SIGGEN_VOLTS, IDC_SIGGEN_AMPS, unit == 'V' ? IDC_SIGGEN_VOLTS : IDC_SIGGEN_AMPS);
    CentreDialog(dialog);
    return unit;
}

char GetSigGenUnitRadio(HWND dialog) { return IsDlgButtonChecked(dialog, IDC_SIGGEN_VOLTS) ? 'V' : 'A'; }

void Redraw(int mode)
{
    // Accepting a waveform calls this twice: to erase while the device still holds its old words,
    // then to draw it highlighted once the new ones are stored.
    if (SigGenDevice) EditorWindow.DrawDevice(SigGenDevice, mode);
}

INT_PTR EditSignalGenDialog(HWND owner);

// "Wave...": the kind dialog over this one; a new kind ends this one.
void ChooseWave(HWND dialog)
{
    // Only 0 means that another kind was chosen. It is passed on as this dialog's own result, so
    // that the loop in EditSignalGenerator opens the next one. After OK or Cancel in the kind
    // dialog this one stays open with its fields untouched.
    if (EditSignalGenDialog(dialog) == 0) EndDialog(dialog, 0);
}

// ---- The kind dialog ------------------------------------------------------

const struct {
    int control;
    int kind;
} kKindButtons[] = {
    {IDC_SIGGEN_SINE, kWaveSine}, {IDC_SIGGEN_FM, kWaveFm}, {IDC_SIGGEN_PULSE, kWavePulse},
    {IDC_SIGGEN_EXPONENTIAL, kWaveExponential}, {IDC_SIGGEN_PWL, kWavePwl},
};

// Checks both fields before anything is changed, then stores magnitude and phase in the device
// words only. The SPICE text follows in EditSignalGenerator when the whole edit ends with OK; if
// it ends otherwise, the backup takes these words back too.
void AcceptAcPart(HWND dialog)
{
    // With the box clear, both values stay 0 and the fields are not read, so bad text in them
    // cannot block OK. A magnitude of 0 is also what leaves the box clear at the next opening.
    const bool source = IsDlgButtonChecked(dialog, IDC_SIGGEN_AC_SOURCE) == BST_CHECKED;
    long phase = 0;
    float magnitude = 0;
    if (source) {
        char text[16];
        GetDlgItemTrimmed(dialog, IDC_SIGGEN_AC_PHASE, text, sizeof text);
        // Both ends are meant to be reachable: the field takes three characters, enough for 360.
        if (!ReadWholeNumber(text, 0, 360, &phase)) {
            DialogFieldError(dialog, nullptr, IDS_AC_PHASE_RANGE, IDC_SIGGEN_AC_PHASE);
            SendDlgItemMessageA(dialog, IDC_SIGGEN_AC_PHASE, EM_SETSEL, 0, -1);
            return;
        }
        if (!GetSigGenField(dialog, IDC_SIGGEN_AC_MAGNITUDE, &magnitude)) return;
    }
    ChangedSinceRun = 1;
    SetCircuitModified();
    EndDialog(dialog, IDOK);
    // Reads the device's own parameters first, so that the block written back differs from them
    // only in the magnitude.
    ReadSigGenParams(SigGenDevice, SigGenParams);
    SigGenParams[0] = magnitude;
    WriteSigGenParams(SigGenDevice, SigGenParams);
    SigGenDevice->State[kAcPhaseWord] = static_cast<int32_t>(phase);
}

// Runs both on its own, for a device whose kind has no waveform dialog, and on top of a waveform
// dialog through ChooseWave. DialogDefault sees each message first, and only commands it did not
// handle are treated here.
INT_PTR CALLBACK EditSignalGenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditSignalGen, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageA(dialog, IDC_SIGGEN_AC_PHASE, EM_LIMITTEXT, 3, 0);
        // The fields are filled only for a generator that already is an AC source; otherwise they
        // are left as the template has them.
        if (SigGenParams[0] != 0) {
            CheckDlgButton(dialog, IDC_SIGGEN_AC_SOURCE, BST_CHECKED);
            SetDlgItemInt(dialog, IDC_SIGGEN_AC_PHASE, static_cast<UINT>(StateWord(SigGenDevice, kAcPhaseWord)),
                          FALSE);
            const char unit[2] = {UnitLetter(), '\0'};
            SetSigGenField(dialog, IDC_SIGGEN_AC_MAGNITUDE, SigGenParams[0], unit);
        }
        CentreDialog(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    const int control = LOWORD(wParam);
    for (const auto& b : kKindButtons)
        if (b.control == control) {
            // The stored kind again is no change: IDOK lets a waveform dialog underneath carry on.
            // What was typed in the AC fields is not stored on either kind-button route.
            if (SigGenDevice->State[kSigGenKindWord] == b.kind) {
                EndDialog(dialog, IDOK);
            } else {
                // The device word carries the choice to EditSignalGenerator, which reads it before
                // restoring the backup. From sine to pulse, the word becomes kWavePulse, this
                // dialog and the one below end with 0, and the loop opens the pulse dialog with
                // the sine words back in the device.
                SigGenDevice->State[kSigGenKindWord] = b.kind;
                EndDialog(dialog, 0);
            }
            return TRUE;
        }
    if (control == IDOK) AcceptAcPart(dialog);
    else if (control == IDCANCEL) EndDialog(dialog, IDCANCEL);
    else return FALSE;
    return TRUE;
}

INT_PTR EditSignalGenDialog(HWND owner) { return RunDialog(owner, kDlgEditSignalGen, nullptr, EditSignalGenDlgProc); }

// ---- Pulse, sine, FM and exponential -------------------------------------

void OpenWave(HWND dialog, const WaveDialog& w)
{
    // The device holds its stored kind again by now, so a difference means the user has just
    // switched to this kind. The old numbers would mean something else here, and defaults take
    // their place.
    if (StateWord(SigGenDevice, kSigGenKindWord) != w.kind) SetSigGenDefaults(w.kind, SigGenParams);
    const char unit[2] = {SetSigGenUnitRadio(dialog), '\0'};
    for (int i = 0; i < w.count; ++i)
        SetSigGenField(dialog, w.fields[i].control, SigGenParams[w.fields[i].param], UnitText(w.fields[i].shown, unit));
}

// Works on a copy, so a field refused halfway leaves SigGenParams and the device as they were.
// Nothing is committed until every field and the pulse times have passed.
void AcceptWave(HWND dialog, const WaveDialog& w)
{
    float p[kSigGenParamCount];
    std::memcpy(p, SigGenParams, sizeof p);
    for (int i = 0; i < w.count; ++i)
        if (!GetSigGenField(dialog, w.fields[i].control, &p[w.fields[i].param])) return;
    // Rise, fall, width and period, in that order. They are checked together once all are read,
    // and a refusal goes to the width field.
    if (w.kind == kWavePulse && CheckPulseTimes(p[5], p[6], p[7], p[8])) {
        DialogFieldError(dialog, nullptr, IDS_PULSE_TIMES, IDC_SIGGEN_WIDTH);
        return;
    }
    // EndDialog only marks the dialog to close; the window lives until the procedure returns, so
    // the unit radio can still be read below.
    EndDialog(dialog, IDOK);
    Redraw(kDrawErase);
    std::memcpy(SigGenParams, p, sizeof p);
    StoreWaveform(SigGenDevice, w.kind, GetSigGenUnitRadio(dialog), SigGenParams);
    Redraw(kDrawHighlight);
}

// The kind is a template argument because a dialog procedure has a fixed signature: each instance
// finds its own table row without needing lParam or another global.
template <int Kind>
INT_PTR CALLBACK WaveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WaveDialog& w = *WaveDialogOf(Kind);
    const INT_PTR handled = DialogDefault(w.dialog, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        OpenWave(dialog, w);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDOK: AcceptWave(dialog, w); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_SIGGEN_WAVE: ChooseWave(dialog); return TRUE;
    default: return FALSE;
    }
}

// ---- Piece-wise linear ----------------------------------------------------

// The file fields from a "%=NAME{offset time amplitude}" in the SPICE data.
void ShowPwlFile(HWND dialog, char unit)
{
    // Example: "%=WAVE.TXT{0 2 5}" gives the name WAVE.TXT, a maximum time of 2 and a maximum
    // amplitude of 5, and leaves the offset field alone because it is 0. Without the "%=" mark no
    // field is touched.
    const char* spice = DeviceText(SigGenDevice, SigGenDevice->SpiceDataText);
    const char* at = std::strstr(spice, "%=");
    if (!at) return;
    at += 2;
    size_t n = 0;
    while (at[n] && (std::isalnum(static_cast<unsigned char>(at[n])) || at[n] == '.')) ++n;
    const std::string name(at, n);
    float scale[3] = {};
    // All three numbers must be read before any is shown. If the brace or a number is lacking, the
    // scale fields are left alone but the name still appears.
    if (at[n] == '{' && std::sscanf(at + n + 1, "%f %f %f", &scale[0], &scale[1], &scale[2]) == 3) {
        const char units[3][2] = {{unit, '\0'}, {'S', '\0'}, {unit, '\0'}};
        const int controls[3] = {IDC_PWL_OFFSET, IDC_PWL_MAX_TIME, IDC_PWL_MAX_AMPLITUDE};
        for (int i = 0; i < 3; ++i)
            if (scale[i] != 0) SetSigGenField(dialog, controls[i], scale[i], units[i]);
    }
    SetDlgItemTextA(dialog, IDC_PWL_FILE, name.c_str());
}

void OpenPwl(HWND dialog)
{
    if (StateWord(SigGenDevice, kSigGenKindWord) != kWavePwl) SetSigGenDefaults(kWavePwl, SigGenParams);
    const char unit = SetSigGenUnitRadio(dialog);
    const char unitText[2] = {unit, '\0'};
    for (int k = 0; k < kPwlPoints; ++k) {
        SetSigGenField(dialog, kPwlTimes[k], SigGenParams[2 + 2 * k], "S");
        SetSigGenField(dialog, kPwlAmplitudes[k], SigGenParams[3 + 2 * k], unitText);
    }
    // SetSigGenField sets the limit only on the fields it fills, and ShowPwlFile may skip these
    // three, so they get theirs here.
    for (int control : {IDC_PWL_OFFSET, IDC_PWL_MAX_TIME, IDC_PWL_MAX_AMPLITUDE})
        SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, kEngFieldLimit, 0);
    SendDlgItemMessageA(dialog, IDC_PWL_FILE, EM_LIMITTEXT, kPwlFileLimit, 0);
    ShowPwlFile(dialog, unit);
}

void RefuseAt(HWND dialog, int id, int control, const MessageArg& arg = MessageArg())
{
    // The message box takes the focus while it is open, so the focus is moved to the refused field
    // only after it has closed.
    MessageBoxId(dialog, id, MB_ICONEXCLAMATION, arg);
    SetFocus(GetDlgItem(dialog, control));
    SendDlgItemMessageA(dialog, control, EM_SETSEL, 0, -1);
}

// The file name with its scale suffix; false when a field was refused.
bool ReadPwlFile(HWND dialog, char* file, size_t size)
{
    char name[kPwlFileLimit + 1];
    GetDlgItemTrimmed(dialog, IDC_PWL_FILE, name, sizeof name);
    // An empty name is accepted and means no file. The scale fields are still read and checked in
    // that case, but are not stored.
    if (name[0] && CheckPwlFileName(name)) {
        RefuseAt(dialog, IDS_INVALID_PWL_FILE, IDC_PWL_FILE, name);
        return false;
    }
    float offset, time, amplitude;
    if (!GetSigGenField(dialog, IDC_PWL_OFFSET, &offset) || !GetSigGenField(dialog, IDC_PWL_MAX_TIME, &time) ||
        !GetSigGenField(dialog, IDC_PWL_MAX_AMPLITUDE, &amplitude))
        return false;
    if (time < 0 || amplitude < 0) {
        RefuseAt(dialog, IDS_PWL_SCALE_NEGATIVE, time < 0 ? IDC_PWL_MAX_TIME : IDC_PWL_MAX_AMPLITUDE);
        return false;
    }
    // The braces are written only when a scale is not zero: WAVE.TXT with 0, 2 and 5 becomes the
    // name followed by the three numbers in braces, which ShowPwlFile takes apart again. With all
    // three zero the bare name is kept.
    if (name[0] && (offset != 0 || time != 0 || amplitude != 0))
        std::snprintf(file, size, "%s{%s %s %s}", name, SigGenParamText(offset).c_str(), SigGenParamText(time).c_str(),
                      SigGenParamText(amplitude).c_str());
    else
        CopyString(file, size, name);
    return true;
}

// The file part is checked first, then the sixteen point fields, then the order of the times. As
// in AcceptWave, a refusal returns before SigGenParams or the device is touched.
void AcceptPwl(HWND dialog)
{
    char file[128];
    if (!ReadPwlFile(dialog, file, sizeof file)) return;
    float p[kSigGenParamCount];
    std::memcpy(p, SigGenParams, sizeof p);
    for (int k = 0; k < kPwlPoints; ++k)
        if (!GetSigGenField(dialog, kPwlTimes[k], &p[2 + 2 * k]) ||
            !GetSigGenField(dialog, kPwlAmplitudes[k], &p[3 + 2 * k]))
            return;
    float last;
    int bad;
    CountPwlPoints(p, &last, &bad);
    // A value of 0 or more is the index of the offending point and picks the time field to return
    // to; a negative one lets the points pass.
    if (bad >= 0) {
        RefuseAt(dialog, IDS_PWL_TIME_ORDER, kPwlTimes[bad]);
        return;
    }
    EndDialog(dialog, IDOK);
    Redraw(kDrawErase);
    std::memcpy(SigGenParams, p, sizeof p);
    StorePwlWaveform(SigGenDevice, GetSigGenUnitRadio(dialog), SigGenParams, file);
    Redraw(kDrawHighlight);
}

INT_PTR CALLBACK EditPiecewiseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR handled = DialogDefault(kDlgEditPiecewiseData, dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        OpenPwl(dialog);
        return handled;
    }
    if (handled || message != WM_COMMAND) return handled;
    switch (LOWORD(wParam)) {
    case IDOK: AcceptPwl(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_SIGGEN_WAVE: ChooseWave(dialog); return TRUE;
    default: return FALSE;
    }
}

// ---- The edit ---------------------------------------------------------------

INT_PTR RunKindDialog(HWND owner, int kind)
{
    switch (kind) {
    case kWavePulse: return RunDialog(owner, kDlgEditPulseData, nullptr, WaveDlgProc<kWavePulse>);
    case kWaveSine: return RunDialog(owner, kDlgEditSineWaveData, nullptr, WaveDlgProc<kWaveSine>);
    case kWaveFm: return RunDialog(owner, kDlgEditFmSignalData, nullptr, WaveDlgProc<kWaveFm>);
    case kWaveExponential: return RunDialog(owner, kDlgEditExponentialData, nullptr, WaveDlgProc<kWaveExponential>);
    case kWavePwl: return RunDialog(owner, kDlgEditPiecewiseData, nullptr, EditPiecewiseDlgProc);
    default: return EditSignalGenDialog(owner);
    }
}

// The words the generator holds, copied for the edit and put back on its
// Cancel.
struct WordBackup {
    int32_t* words = nullptr;
    int count = 0;
    ~WordBackup() { std::free(words); }
    bool Take(const ObjList* device)
    {
        count = HeldStateWords(device);
        words = AllocInts(count);
        if (words) std::memcpy(words, device->State, static_cast<size_t>(count) * sizeof(int32_t));
        return words != nullptr;
    }
    void Restore(ObjList* device) const
    {
        // Valid only after Take returned true, and for the same device, whose State must still
        // hold at least count words.
        std::memcpy(device->State, words, static_cast<size_t>(count) * sizeof(int32_t));
    }
};

}  // namespace

void EditSignalGenerator()
{
    // The signal selection lock needs the fault access password.
    if ((CircuitRestrictions & kLockSignalSelection) && OpenAccessFaults(CircuitWindow) != IDOK) return;
    ObjList* device = SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
    // A device with too few words for the full parameter block is refused like a missing
    // selection, before the edit copies or changes anything.
    if (!device || device->Kind != kKindSignalGenerator || HeldStateWords(device) < kSigGenParamWord + kSigGenParamCount) {
        MessageBoxId(CircuitWindow, IDS_SIGNAL_GEN_NOT_SELECTED, MB_OK);
        return;
    }
    WordBackup backup;
    if (!backup.Take(device)) {
        MessageBoxId(CircuitWindow, IDS_NO_MEMORY_OPERATION, MB_OK);
        return;
    }
    // The dialog procedures are started without a parameter and find the device here. It is set
    // before the first dialog and cleared on both ways out.
    SigGenDevice = device;
    INT_PTR result;
    int kind;
    // Each round takes the kind from the device, then restores the stored words, so a switch never
    // leaves a half-changed device. The second condition catches Cancel in a newly chosen kind:
    // the restored word still differs from kind, and the stored kind's dialog opens again. OK
    // passes once the accepted kind is in the device.
    do {
        kind = device->State[kSigGenKindWord];
        backup.Restore(device);
        ReadSigGenParams(device, SigGenParams);
        result = RunKindDialog(CircuitWindow, kind);
    } while (result == 0 || device->State[kSigGenKindWord] != kind);
    // Everything but OK counts as Cancel, including a dialog that could not be made. This also
    // takes back an AC part accepted earlier in the same edit.
    if (result != IDOK) {
        backup.Restore(device);
        SigGenDevice = nullptr;
        return;
    }
    ChangedSinceRun = 1;
    SetCircuitModified();
    float p[kSigGenParamCount];
    // Read afresh from the device, which holds what was accepted. Both the kind dialog and the
    // waveform dialogs end up here, so the AC part of the SPICE text is brought into line with
    // magnitude and phase in one place.
    ReadSigGenParams(device, p);
    const std::string spice =
        RewriteAcPart(DeviceText(device, device->SpiceDataText), p[0], StateWord(device, kAcPhaseWord));
    SetDeviceStrings(device, nullptr, nullptr, nullptr, nullptr, spice.c_str(), nullptr, nullptr, nullptr);
    EditorWindow.DrawDevice(device, kDrawHighlight);
    SigGenDevice = nullptr;
}

void InstallDeviceEditDialogs()
{
    // The editor calls through its table and needs no knowledge of the dialog. The device it
    // passes is ignored; the launcher gets only the circuit window and a fixed message.
    EditorWindow.EditTravelDistance = [](ObjList*) { EditTravelDistanceDialog(CircuitWindow, WM_COMMAND, 0, 0); };
}
