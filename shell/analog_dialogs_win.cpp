// The dialogs of the analog run: Analog Analyses, Analog Options and the
// run-time test point. Their rules are window-free (analog/analysis_forms.h);
// here the controls are filled, read and answered.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "analog/analysis_forms.h"
#include "analog/analysis_lines.h"
#include "analog/model_params_win.h"
#include "analog/test_point_lines.h"
#include "model/circuit_changes.h"
#include "model/circuit_settings.h"
#include "model/eng_numbers.h"
#include "model/field_error.h"
#include "model/messages.h"
#include "model/model_state.h"
#include "model/path_helpers.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"

namespace {

// The restriction that keeps the analyses as the circuit's author set them.
constexpr long kRestrictAnalyses = 0x2000;
// Size of the buffer FieldText reads a control into, terminator included.
constexpr int kFieldSize = 32;

bool Checked(HWND w, int id) { return IsDlgButtonChecked(w, id) == BST_CHECKED; }
void Check(HWND w, int id, bool on) { CheckDlgButton(w, id, on ? BST_CHECKED : BST_UNCHECKED); }

void EnableItems(HWND w, std::initializer_list<int> ids, bool on)
{
    for (int id : ids) EnableWindow(GetDlgItem(w, id), on ? TRUE : FALSE);
}

std::string FieldText(HWND w, int id)
{
    char text[kFieldSize];
    GetDlgItemTrimmed(w, id, text, sizeof text);
    return text;
}

float FieldValue(HWND w, int id) { return static_cast<float>(GetDlgItemEng(w, id)); }

std::string CircuitFolder()
{
    char folder[sizeof CircuitFileRecord.path];
    DirectoryOf(CircuitFileRecord.path, folder);
    return folder;
}

// ---- Analog Analyses ---------------------------------------------------------

// The settings the dialog shows; Cancel leaves AnalysisSettings as it was.
AnalysisSettingsRecord AnalysesForm;

// These are the controls that Always Defaults takes over. The Always Defaults box itself is left
// out so that it can be cleared again, and the DC and AC groups do not depend on it.
void EnableAnalysisFields(HWND w, bool on)
{
    EnableItems(w,
                {IDC_ANALYSES_TRAN, IDC_ANALYSES_UIC, IDC_ANALYSES_TRAN_START, IDC_ANALYSES_TRAN_STOP,
                 IDC_ANALYSES_TRAN_STEP, IDC_ANALYSES_TRAN_MAX_STEP, IDC_ANALYSES_OP, IDC_ANALYSES_METER_DC,
                 IDC_ANALYSES_METER_RMS, IDC_ANALYSES_METER_AVG},
                on);
}

// The meter buttons need transient data for the average and the RMS.
void FollowMeterButtons(HWND w, int meterMode, bool enable)
{
    // The state comes from the check box, not from a record, so a caller that fills the dialog
    // must set the transient box before calling this.
    const bool tran = Checked(w, IDC_ANALYSES_TRAN);
    // Just the low three bits choose a button: a mode word of 9 gives 9 & 7 = 1, the average.
    // Without transient data the choice falls back to DC.
    const int mode = tran ? (meterMode & 7) : 0;
    const int chosen = mode == 1 ? IDC_ANALYSES_METER_AVG : mode == 2 ? IDC_ANALYSES_METER_RMS : IDC_ANALYSES_METER_DC;
    // CheckRadioButton clears every button between the two ids, so the average must keep the
    // lowest id of the group and DC the highest, with RMS between them.
    CheckRadioButton(w, IDC_ANALYSES_METER_AVG, IDC_ANALYSES_METER_DC, chosen);
    EnableItems(w, {IDC_ANALYSES_METER_AVG, IDC_ANALYSES_METER_RMS}, tran && enable);
}

// Gives the numbering FollowMeterButtons takes: 1 average, 2 RMS, 0 DC. No button checked also
// counts as DC.
int ChosenMeterMode(HWND w)
{
    if (Checked(w, IDC_ANALYSES_METER_AVG)) return 1;
    if (Checked(w, IDC_ANALYSES_METER_RMS)) return 2;
    return 0;
}

void ShowTransient(HWND w, const AnalysisSettingsRecord& f)
{
    SetDlgItemEng(w, IDC_ANALYSES_TRAN_START, f.TranStart, 'S');
    SetDlgItemEng(w, IDC_ANALYSES_TRAN_STOP, f.TranStop, 'S');
    SetDlgItemEng(w, IDC_ANALYSES_TRAN_STEP, f.TranStep, 'S');
    SetDlgItemEng(w, IDC_ANALYSES_TRAN_MAX_STEP, f.TranMaxStep, 'S');
}

// Returns the AcSweepType number of the checked button, or -1 while none is checked, which can
// happen before InitAnalyses has set the radio group. ReadAnalyses turns the -1 into 0, linear.
int CheckedSweep(HWND w)
{
    if (Checked(w, IDC_ANALYSES_AC_LINEAR)) return 0;
    if (Checked(w, IDC_ANALYSES_AC_DECADE)) return 1;
    if (Checked(w, IDC_ANALYSES_AC_OCTAVE)) return 2;
    return -1;
}

// Recomputes the total from what the controls hold at this moment, not from AnalysesForm, so it
// follows typing. LongRunsAccepted later reads the total back from the control this fills.
void UpdateAcPointCount(HWND w)
{
    const double start = GetDlgItemEng(w, IDC_ANALYSES_AC_START);
    // Written as a negation so that a start that is not a number is turned away too; the total
    // shown before then stays.
    if (!(start > 0)) return;
    const long points = static_cast<long>(GetDlgItemInt(w, IDC_ANALYSES_AC_POINTS, nullptr, FALSE));
    const unsigned total = AcTotalPoints(points, start, GetDlgItemEng(w, IDC_ANALYSES_AC_STOP), CheckedSweep(w));
    SetDlgItemInt(w, IDC_ANALYSES_AC_TOTAL, total, FALSE);
}

void ShowSweep(HWND w, int start, int stop, int step, float a, float b, float c)
{
    SetDlgItemEng(w, start, a, 0);
    SetDlgItemEng(w, stop, b, 0);
    SetDlgItemEng(w, step, c, 0);
}

// Fills the controls from a corrected copy of the settings. The order matters: several helpers
// read controls back, so check boxes, fields and radio buttons must be set before the helpers that
// depend on them run.
void InitAnalyses(HWND w)
{
    AnalysisSettingsRecord& f = AnalysesForm;
    // The copy is shallow: SpiceOptions still points at the string AnalysisSettings owns, so it
    // must not be freed through the form. The correction below changes the copy alone.
    f = AnalysisSettings;
    CorrectAnalysesForm(f);
    const uint32_t bits = static_cast<uint32_t>(f.Analyses);
    Check(w, IDC_ANALYSES_TRAN, bits & kAnalysisTran);
    ShowTransient(w, f);
    Check(w, IDC_ANALYSES_UIC, f.Flags & kAnalysisUic);
    Check(w, IDC_ANALYSES_OP, bits & kAnalysisOp);
    FollowMeterButtons(w, f.MeterMode, true);
    // Comes after FollowMeterButtons, which enables the average and RMS buttons when transient is
    // on; in the other order they would stay usable under Always Defaults.
    if (bits & kAnalysisDefaults) {
        Check(w, IDC_ANALYSES_ALWAYS_DEFAULTS, true);
        EnableAnalysisFields(w, false);
    }
    Check(w, IDC_ANALYSES_DC, bits & kAnalysisDc);
    SetDlgItemTextA(w, IDC_ANALYSES_DC_SOURCE1, f.Sweep1Source);
    ShowSweep(w, IDC_ANALYSES_DC_START1, IDC_ANALYSES_DC_STOP1, IDC_ANALYSES_DC_STEP1, f.Sweep1Start, f.Sweep1Stop,
              f.Sweep1Step);
    SetDlgItemTextA(w, IDC_ANALYSES_DC_SOURCE2, f.Sweep2Source);
    // Without a second source its three numbers are not shown, so stored values that play no part
    // do not appear as if they did.
    if (f.Sweep2Source[0])
        ShowSweep(w, IDC_ANALYSES_DC_START2, IDC_ANALYSES_DC_STOP2, IDC_ANALYSES_DC_STEP2, f.Sweep2Start,
                  f.Sweep2Stop, f.Sweep2Step);
    Check(w, IDC_ANALYSES_AC, bits & kAnalysisAc);
    SetDlgItemInt(w, IDC_ANALYSES_AC_POINTS, static_cast<UINT>(f.AcPoints), FALSE);
    SetDlgItemEng(w, IDC_ANALYSES_AC_START, f.AcStart, 0);
    SetDlgItemEng(w, IDC_ANALYSES_AC_STOP, f.AcStop, 0);
    // Any stored type other than 1 or 2 is shown as linear, so one button of the group is always
    // checked.
    const int sweep = f.AcSweepType == 1 ? IDC_ANALYSES_AC_DECADE
                      : f.AcSweepType == 2 ? IDC_ANALYSES_AC_OCTAVE : IDC_ANALYSES_AC_LINEAR;
    CheckRadioButton(w, IDC_ANALYSES_AC_LINEAR, IDC_ANALYSES_AC_OCTAVE, sweep);
    // Needs the points, both frequencies and the sweep button in place, since it reads all four
    // from the dialog.
    UpdateAcPointCount(w);
    // Disabled boxes keep their check state, so ReadAnalyses still picks up the author's choice
    // when the dialog is accepted.
    if (CircuitRestrictions & kRestrictAnalyses)
        EnableItems(w, {IDC_ANALYSES_DC, IDC_ANALYSES_AC, IDC_ANALYSES_TRAN, IDC_ANALYSES_OP,
                        IDC_ANALYSES_ALWAYS_DEFAULTS}, false);
    CentreDialog(w);
}

// Puts default transient values into AnalysesForm and shows them; AnalysisSettings changes at OK.
// The DC and AC controls are not touched. When the defaults leave transient off, the time fields
// keep their text.
void SetDefaults(HWND w, bool always)
{
    AnalysisSettingsRecord& f = AnalysesForm;
    DefaultTransient(f, CircuitFolder().c_str());
    Check(w, IDC_ANALYSES_TRAN, f.Analyses & kAnalysisTran);
    Check(w, IDC_ANALYSES_OP, f.Analyses & kAnalysisOp);
    if (f.Analyses & kAnalysisTran) ShowTransient(w, f);
    // With always set, the average and RMS buttons stay disabled, matching what
    // EnableAnalysisFields did to the rest of the group.
    FollowMeterButtons(w, f.MeterMode, !always);
}

// The source is a reference to a 16-character array, so the compiler rejects a field of another
// size. The text passes through SourceFieldText before it is stored.
void ReadSweep(HWND w, char (&source)[16], int sourceId, int start, int stop, int step, float* a, float* b,
               float* c)
{
    CopyString(source, SourceFieldText(FieldText(w, sourceId).c_str()).c_str());
    *a = FieldValue(w, start);
    *b = FieldValue(w, stop);
    *c = FieldValue(w, step);
}

// Builds a record from the controls without storing it. It starts from AnalysisSettings so that
// members without a control keep their values. The operating point and Always Defaults bits are
// left out here; AcceptAnalyses adds them after its checks, which therefore see DC, AC and
// transient alone.
AnalysisSettingsRecord ReadAnalyses(HWND w)
{
    AnalysisSettingsRecord f = AnalysisSettings;
    f.Analyses = 0;
    if (Checked(w, IDC_ANALYSES_DC)) f.Analyses |= kAnalysisDc;
    if (Checked(w, IDC_ANALYSES_AC)) f.Analyses |= kAnalysisAc;
    if (Checked(w, IDC_ANALYSES_TRAN)) f.Analyses |= kAnalysisTran;
    ReadSweep(w, f.Sweep1Source, IDC_ANALYSES_DC_SOURCE1, IDC_ANALYSES_DC_START1, IDC_ANALYSES_DC_STOP1,
              IDC_ANALYSES_DC_STEP1, &f.Sweep1Start, &f.Sweep1Stop, &f.Sweep1Step);
    ReadSweep(w, f.Sweep2Source, IDC_ANALYSES_DC_SOURCE2, IDC_ANALYSES_DC_START2, IDC_ANALYSES_DC_STOP2,
              IDC_ANALYSES_DC_STEP2, &f.Sweep2Start, &f.Sweep2Stop, &f.Sweep2Step);
    f.AcPoints = static_cast<int32_t>(GetDlgItemInt(w, IDC_ANALYSES_AC_POINTS, nullptr, TRUE));
    f.AcStart = FieldValue(w, IDC_ANALYSES_AC_START);
    f.AcStop = FieldValue(w, IDC_ANALYSES_AC_STOP);
    const int sweep = CheckedSweep(w);
    f.AcSweepType = sweep < 0 ? 0 : sweep;
    f.TranStart = FieldValue(w, IDC_ANALYSES_TRAN_START);
    f.TranStop = FieldValue(w, IDC_ANALYSES_TRAN_STOP);
    f.TranStep = FieldValue(w, IDC_ANALYSES_TRAN_STEP);
    f.TranMaxStep = FieldValue(w, IDC_ANALYSES_TRAN_MAX_STEP);
    return f;
}

// Asks about each long run; false (the field selected) at the first No.
bool LongRunsAccepted(HWND w, const AnalysisSettingsRecord& f)
{
    LongRun runs[4];
    // Uses the total on display, so the question concerns the same number the user sees.
    const unsigned total = GetDlgItemInt(w, IDC_ANALYSES_AC_TOTAL, nullptr, FALSE);
    const int n = LongRuns(f, total, runs, 4);
    for (int i = 0; i < n; ++i) {
        char count[kEngTextSize];
        FormatG(runs[i].count, count);
        if (MessageBoxId(w, runs[i].message, MB_YESNO | MB_ICONQUESTION, MessageArg(count)) != IDNO) continue;
        HWND field = GetDlgItem(w, runs[i].field);
        SetFocus(field);
        // Selects the whole text, so that typing replaces the value that made the run long.
        SendMessageA(field, EM_SETSEL, 0, -1);
        return false;
    }
    return true;
}

// Reads, checks, asks, and then stores. AnalysisSettings is assigned in one step after the last
// possible refusal, so an early return leaves the dialog open and the settings untouched.
void AcceptAnalyses(HWND w)
{
    AnalysisSettingsRecord f = ReadAnalyses(w);
    const FormProblem problem = CheckAnalysesForm(f);
    if (problem.message) {
        DialogFieldError(w, nullptr, problem.message, problem.field);
        return;
    }
    if (!LongRunsAccepted(w, f)) return;
    f.Flags = Checked(w, IDC_ANALYSES_UIC) ? kAnalysisUic : 0;
    if (Checked(w, IDC_ANALYSES_OP)) f.Analyses |= kAnalysisOp;
    if (Checked(w, IDC_ANALYSES_ALWAYS_DEFAULTS)) f.Analyses |= kAnalysisDefaults;
    // The string stays the one AnalysisSettings owns, so the assignment below neither leaks it nor
    // leaves two owners.
    f.SpiceOptions = AnalysisSettings.SpiceOptions;
    // The buttons give just 0, 1 or 2, while the stored word may hold more than that, so the old
    // word is passed in along with the choice.
    f.MeterMode = MeterModeWith(AnalysisSettings.MeterMode, ChosenMeterMode(w));
    AnalysisSettings = f;
    // A value above 0 makes RunAnalogSimulation write a new netlist and simulate, instead of
    // showing the results of the previous run.
    ChangedSinceRun = 1;
    SetCircuitModified();
    EndDialog(w, 1);
}

bool AnalysesCommand(HWND w, int id, int code)
{
    switch (id) {
    // Clearing transient moves the choice to DC, and setting it again keeps DC: with RMS chosen,
    // off gives mode 0, and on again reads 0 back.
    case IDC_ANALYSES_TRAN: FollowMeterButtons(w, ChosenMeterMode(w), true); return true;
    case IDC_ANALYSES_ALWAYS_DEFAULTS: {
        const bool always = Checked(w, id);
        // Must come first: it enables or disables the whole group, and the call after it then
        // corrects the average and RMS buttons, which also need transient to be on.
        EnableAnalysisFields(w, !always);
        if (always) SetDefaults(w, true);
        else FollowMeterButtons(w, ChosenMeterMode(w), true);
        return true;
    }
    case IDC_ANALYSES_SET_DEFAULTS: SetDefaults(w, Checked(w, IDC_ANALYSES_ALWAYS_DEFAULTS)); return true;
    case IDC_ANALYSES_AC_START:
    case IDC_ANALYSES_AC_STOP:
    case IDC_ANALYSES_AC_POINTS:
        // Edit fields also send notifications for focus and the like; the total changes with the
        // text alone.
        if (code == EN_CHANGE) UpdateAcPointCount(w);
        return true;
    case IDC_ANALYSES_AC_LINEAR:
    case IDC_ANALYSES_AC_DECADE:
    case IDC_ANALYSES_AC_OCTAVE: UpdateAcPointCount(w); return true;
    case IDOK: AcceptAnalyses(w); return true;
    case IDCANCEL: EndDialog(w, 2); return true;
    default: return false;
    }
}

// ---- Analog Options ------------------------------------------------------

// The option rows while the options dialog is open.
ParamList OptionRows;

// Row 0 belongs to the id after the keyword, so the index of the last row is one less than the
// distance: a last id 10 above the keyword means rows 0 to 9.
int LastOptionRow() { return IDS_SPICE_OPTION_LAST - IDS_OPTIONS_KEYWORD - 1; }

// Splits the stored options text into the gear choice and the remaining words. The rows are set up
// from the string table before the words are parsed into them, and are shown after that.
void InitOptions(HWND w)
{
    bool gear = false;
    const std::string words = OptionWordsOf(AnalysisSettings.SpiceOptions, &gear);
    FillModelParamList(&OptionRows, IDS_OPTIONS_KEYWORD, IDS_SPICE_OPTION_LAST);
    ParseModelLine(&OptionRows, words.c_str(), LastOptionRow(), w);
    ShowParamList(w, OptionRows);
    Check(w, IDC_OPTIONS_ASCII_OUTPUT, WaveFileAscii);
    SetDlgItemTextA(w, IDC_OPTIONS_DVCC, DvccText);
    SetDlgItemTextA(w, IDC_OPTIONS_DVDD, DvddText);
    SetDlgItemTextA(w, IDC_OPTIONS_DGND, DgndText);
    SetDlgItemInt(w, IDC_OPTIONS_GEAR_ORDER, static_cast<UINT>(GearOrder), TRUE);
    CheckRadioButton(w, IDC_OPTIONS_GEAR, IDC_OPTIONS_TRAPEZOIDAL, gear ? IDC_OPTIONS_GEAR : IDC_OPTIONS_TRAPEZOIDAL);
    EnableItems(w, {IDC_OPTIONS_GEAR_ORDER}, gear);
    // A level outside 0 to 3 is shown as 0, since the next line adds it to a control id.
    const int level = RawSaveLevel >= 0 && RawSaveLevel <= 3 ? RawSaveLevel : 0;
    // Relies on the four save buttons having consecutive ids in the order voltages, currents,
    // power, variables: level 2 checks the power button, for which ChosenSaveLevel returns 2.
    CheckRadioButton(w, IDC_OPTIONS_SAVE_VOLTAGES, IDC_OPTIONS_SAVE_VARIABLES, IDC_OPTIONS_SAVE_VOLTAGES + level);
    if (TestPointAttached())
        EnableItems(w, {IDC_OPTIONS_SAVE_VOLTAGES, IDC_OPTIONS_SAVE_CURRENTS, IDC_OPTIONS_SAVE_POWER,
                        IDC_OPTIONS_SAVE_VARIABLES}, false);
    CentreDialog(w);
}

int ChosenSaveLevel(HWND w)
{
    if (Checked(w, IDC_OPTIONS_SAVE_VOLTAGES)) return 0;
    if (Checked(w, IDC_OPTIONS_SAVE_CURRENTS)) return 1;
    if (Checked(w, IDC_OPTIONS_SAVE_POWER)) return 2;
    return 3;
}

// A null pointer equals an empty text, because AcceptOptions stores null when no options are left.
bool SameText(const char* a, const std::string& b) { return (a ? std::string(a) : std::string()) == b; }

void AcceptOptions(HWND w)
{
    const bool gear = Checked(w, IDC_OPTIONS_GEAR);
    BOOL read = FALSE;
    const int order = static_cast<int>(GetDlgItemInt(w, IDC_OPTIONS_GEAR_ORDER, &read, TRUE));
    // Checked before anything is stored, so a bad order changes nothing. With trapezoidal
    // integration the order is not used, and its field may hold anything.
    if (gear && (!read || CheckGearOrder(order))) {
        DialogFieldError(w, nullptr, IDS_GEAR_ORDER_RANGE, IDC_OPTIONS_GEAR_ORDER);
        return;
    }
    bool changed = false;
    const int ascii = Checked(w, IDC_OPTIONS_ASCII_OUTPUT) ? 1 : 0;
    changed = changed || ascii != WaveFileAscii;
    WaveFileAscii = ascii;
    // The call stands to the left of || on purpose: the other way round, a change already found
    // would skip the call and the field would not be stored.
    changed = StoreSupplyField(FieldText(w, IDC_OPTIONS_DVCC).c_str(), DvccText, sizeof DvccText) || changed;
    changed = StoreSupplyField(FieldText(w, IDC_OPTIONS_DVDD).c_str(), DvddText, sizeof DvddText) || changed;
    changed = StoreSupplyField(FieldText(w, IDC_OPTIONS_DGND).c_str(), DgndText, sizeof DgndText) || changed;
    const int level = ChosenSaveLevel(w);
    // The comparison is with the stored level, not the one shown: a stored 7 appears as 0 and
    // counts as a change at OK.
    changed = changed || level != RawSaveLevel;
    RawSaveLevel = level;
    if (gear) {
        changed = changed || order != GearOrder;
        GearOrder = order;
    }
    std::string text = BuildOptionsText(gear, order, OptionItemsText(OptionRows));
    // Nothing differs, so the circuit is not marked modified and the results of the last run stay
    // valid.
    if (SameText(AnalysisSettings.SpiceOptions, text) && !changed) {
        EndDialog(w, 1);
        return;
    }
    char* copy = nullptr;
    if (!text.empty()) {
        copy = static_cast<char*>(std::malloc(text.size() + 1));
        // Without room for the new text the old one stays, and so does the dialog.
        if (!copy) {
            MessageBoxId(w, IDS_NO_MEMORY_OPERATION, MB_ICONHAND);
            return;
        }
        std::memcpy(copy, text.c_str(), text.size() + 1);
    }
    // Freed once the replacement is ready. The string belongs to AnalysisSettings and is allocated
    // with malloc; freeing null is harmless.
    std::free(AnalysisSettings.SpiceOptions);
    AnalysisSettings.SpiceOptions = copy;
    ChangedSinceRun = 1;
    SetCircuitModified();
    EndDialog(w, 1);
}

bool OptionsCommand(HWND w, int id, int notify)
{
    // The option rows get each command first; what they do not take goes on to the fixed controls
    // below.
    if (EditModelParamField(w, id, notify, &OptionRows)) return true;
    switch (id) {
    case IDC_OPTIONS_GEAR:
    case IDC_OPTIONS_TRAPEZOIDAL: EnableItems(w, {IDC_OPTIONS_GEAR_ORDER}, Checked(w, IDC_OPTIONS_GEAR)); return true;
    case IDOK: AcceptOptions(w); return true;
    case IDCANCEL: EndDialog(w, 2); return true;
    default: return false;
    }
}

INT_PTR CALLBACK EditSpiceOptionsDlgProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgEditSpiceOptions, InitOptions, OptionsCommand, w, message, wParam, lParam);
}

// ---- Run-time test point ---------------------------------------------------

// The last MIN and MAX entered per analysis, kept while the program runs.
float TestPointMin[kTestPointAnalysisCount] = {-1, -1, -1, -1};
// Together with the minimum this starts each analysis at a range of -1 to 1. The index is the row
// number in kTestPointRows.
float TestPointMax[kTestPointAnalysisCount] = {1, 1, 1, 1};

struct TestPointControls {
    int check, min, max, offset;
};
// The position is the analysis index: 0 AC, 1 AC in dB, 2 DC, 3 transient. The arrays of
// TestPointForm and the remembered limits use the same index, so rows cannot be reordered here
// alone.
constexpr TestPointControls kTestPointRows[kTestPointAnalysisCount] = {
    {IDC_ANALYSES_AC, IDC_TEST_POINT_AC_MIN, IDC_TEST_POINT_AC_MAX, IDC_TEST_POINT_AC_OFFSET},
    {IDC_TEST_POINT_AC_DB, IDC_TEST_POINT_AC_DB_MIN, IDC_TEST_POINT_AC_DB_MAX, IDC_TEST_POINT_AC_DB_OFFSET},
    {IDC_ANALYSES_DC, IDC_TEST_POINT_DC_MIN, IDC_TEST_POINT_DC_MAX, IDC_TEST_POINT_DC_OFFSET},
    {IDC_TEST_POINT_TRAN, IDC_TEST_POINT_TRAN_MIN, IDC_TEST_POINT_TRAN_MAX, IDC_TEST_POINT_TRAN_OFFSET},
};

// Looks at the first selected device alone. IsRunTimeTestPoint is also called with null when
// nothing is selected, so it has to accept that.
ObjList* SelectedTestPoint()
{
    ObjList* d = SelectedDevices ? static_cast<ObjList*>(SelectedDevices->Item) : nullptr;
    return IsRunTimeTestPoint(d) ? d : nullptr;
}

void InitTestPoint(HWND w)
{
    ObjList* d = SelectedTestPoint();
    if (!d) {
        MessageBoxId(w, IDS_NO_MULTIMETER_SELECTED, MB_ICONHAND);
        EndDialog(w, 2);
        return;
    }
    Check(w, IDC_TEST_POINT_STOP_WHEN_DONE, StopWhenDone);
    TestPointForm form{};
    // The remembered limits go in before the device's text is read, so they serve as starting
    // values wherever that text supplies none.
    for (int a = 0; a < kTestPointAnalysisCount; ++a) {
        form.minimum[a] = TestPointMin[a];
        form.maximum[a] = TestPointMax[a];
    }
    ReadTestPointText(DeviceText(d, d->SpiceDataText), &form);
    Check(w, IDC_TEST_POINT_COMBINE, form.combine);
    for (int a = 0; a < kTestPointAnalysisCount; ++a) {
        const TestPointControls& c = kTestPointRows[a];
        Check(w, c.check, form.selected[a]);
        SetDlgItemEng(w, c.min, form.minimum[a], 2);
        SetDlgItemEng(w, c.max, form.maximum[a], 2);
        SetDlgItemEng(w, c.offset, form.offset[a], 2);
    }
    PlaceDialogAtCursor(w);
}

void AcceptTestPoint(HWND w)
{
    // The selection is looked up again instead of being kept from InitTestPoint, so no device
    // pointer outlives a call.
    ObjList* d = SelectedTestPoint();
    if (!d) {
        EndDialog(w, 2);
        return;
    }
    TestPointForm form{};
    form.combine = Checked(w, IDC_TEST_POINT_COMBINE);
    for (int a = 0; a < kTestPointAnalysisCount; ++a) {
        const TestPointControls& c = kTestPointRows[a];
        form.selected[a] = Checked(w, c.check);
        form.minimum[a] = FieldValue(w, c.min);
        form.maximum[a] = FieldValue(w, c.max);
        form.offset[a] = FieldValue(w, c.offset);
    }
    std::string text;
    const FormProblem problem = BuildTestPointText(form, &text);
    if (problem.message) {
        // A problem without a field concerns the form as a whole, so there is no control to send
        // the user to.
        if (problem.field) DialogFieldError(w, nullptr, problem.message, problem.field);
        else MessageBoxId(w, problem.message, MB_ICONEXCLAMATION);
        return;
    }
    StopWhenDone = Checked(w, IDC_TEST_POINT_STOP_WHEN_DONE) ? 1 : 0;
    for (int a = 0; a < kTestPointAnalysisCount; ++a) {
        // Limits of analyses that are not selected are not remembered, so the next dialog does not
        // start from them.
        if (!form.selected[a]) continue;
        TestPointMin[a] = form.minimum[a];
        TestPointMax[a] = form.maximum[a];
    }
    // EndDialog only marks the dialog for closing; it is destroyed after the dialog procedure
    // returns. The steps below still run, and the window can still own the message box.
    EndDialog(w, 1);
    const char label[2] = {TestPointLabelLetter(d), '\0'};
    d->Flags = (d->Flags & ~kFlagLabelShown) | kFlagNameShown | kFlagLabelAsName;
    SetDeviceStrings(d, label, nullptr, nullptr, nullptr, text.c_str(), nullptr, nullptr, nullptr);
    // Must come before the check for missing analyses, because the defaults can change which
    // analyses are on. It works directly on AnalysisSettings, as there is no form to accept here.
    if (AnalysisSettings.Analyses & kAnalysisDefaults) DefaultTransient(AnalysisSettings, CircuitFolder().c_str());
    const std::string missing = MissingTestPointAnalyses(form, AnalysisSettings.Analyses);
    // For information only: the test point is already stored, and the user can still turn on the
    // analyses named.
    if (!missing.empty()) MessageBoxId(w, IDS_TEST_POINT_ANALYSES_OFF, MB_ICONASTERISK, MessageArg(missing.c_str()));
}

// The fields need no handling of their own, since AcceptTestPoint reads them all at OK.
bool TestPointCommand(HWND w, int id, int)
{
    switch (id) {
    case IDOK: AcceptTestPoint(w); return true;
    case IDCANCEL: EndDialog(w, 2); return true;
    default: return false;
    }
}

INT_PTR CALLBACK RunTimeTestPointsDlgProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgRunTimeTestPoints, InitTestPoint, TestPointCommand, w, message, wParam, lParam);
}

}  // namespace

// Lies outside the unnamed namespace, unlike the other two dialog procedures, so code elsewhere
// can use it directly.
INT_PTR CALLBACK LimitedAnalysisDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FormDialogProc(kDlgLimitedAnalysis, InitAnalyses, AnalysesCommand, window, message, wParam, lParam);
}

INT_PTR EditSpiceOptionsDialog(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgEditSpiceOptions, nullptr, EditSpiceOptionsDlgProc);
}

// A run-time test point has to be first in the selection beforehand; otherwise InitTestPoint shows
// a message and closes the dialog with 2, the same result as Cancel.
INT_PTR OpenRunTimeTestPoints(HWND owner, UINT, WPARAM, LPARAM)
{
    return RunDialog(owner, kDlgRunTimeTestPoints, nullptr, RunTimeTestPointsDlgProc);
}
