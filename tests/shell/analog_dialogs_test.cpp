// The analog run's dialogs under Wine: each opens on the settings, Cancel
// changes nothing, and OK writes its controls back or stops on the field
// its check names. A thread timer plays the user inside the modal loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/analysis_lines.h"
#include "analog/internal_variables.h"
#include "analog/log_scale_checks.h"
#include "analog/plot_traces.h"
#include "analog/plot_windows.h"
#include "analog/result_records.h"
#include "analog/waveform_files.h"
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/plot_dialogs_win.h"
#include "shell/shell_handles_win.h"
#include "shell/shell_state.h"
#include "tests/analog/plot_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// What the user does, one step a tick, while the dialog of the caption is
// open (or one of the captions, separated by "|", for a dialog that opens
// another); a dialog still open after the last step is ended with 99.
std::vector<std::function<void(HWND)>> Steps;
// Index of the step the next tick runs. PlayDialog sets it back to zero; once it equals the size
// of Steps, the next tick that finds the dialog ends it.
size_t NextStep = 0;
// Borrowed pointer to the caption list of the running PlayDialog call. The tests pass string
// literals, so it stays valid between calls.
const char* Caption = "";

// Puts bars around both the list and the caption, so a title matches as a whole and not as a part.
// "Settings|Select Waveform Name" becomes "|Settings|Select Waveform Name|", where "|Settings|" is
// found but "|Select|" is not.
bool OneOfTheCaptions(const char* caption)
{
    const std::string all = std::string("|") + Caption + "|";
    return all.find(std::string("|") + caption + "|") != std::string::npos;
}

// The dialog of the caption among this thread's windows, the topmost
// first: tests in other processes may show the same dialog at the same time.
BOOL CALLBACK TakeIfOurs(HWND window, LPARAM found)
{
    // Room for 63 characters. The longest title used here, "NPN Bipolar Junction Transistor Model
    // Parameters", has 48; a title cut short by the buffer would no longer match.
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof caption);
    // TRUE goes on with the enumeration. Windows without a title are passed over first, since an
    // empty caption would match an empty list.
    if (!caption[0] || !OneOfTheCaptions(caption)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration, so the first match is the one kept. With a dialog open on top of
    // another of the listed ones, that is the upper one.
    return FALSE;
}

// Called from the message loop of the modal dialog, on the test's own thread, so steps may touch
// the dialog and the test's locals without locking.
VOID CALLBACK PlayUser(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = nullptr;
    // The dialog is looked up anew on each tick, because a step may have opened a second dialog or
    // closed it again since the last one.
    EnumThreadWindows(GetCurrentThreadId(), TakeIfOurs, reinterpret_cast<LPARAM>(&dialog));
    // A tick that comes before the dialog is up uses up no step.
    if (!dialog) return;
    // NextStep moves on before the step runs. A step whose click opens another modal dialog does
    // not return until that one closes, and the ticks inside it must find the following step, not
    // the same one again.
    if (NextStep < Steps.size()) Steps[NextStep++](dialog);
    else EndDialog(dialog, 99);
}

// Runs one dialog with its script and gives back the dialog's result: 1 after OK and 2 after
// Cancel in these tests. No test expects 99, so a script that leaves its dialog open fails instead
// of hanging. The script lives in globals, so a step must not call PlayDialog itself.
INT_PTR PlayDialog(const char* caption, INT_PTR (*open)(HWND), std::vector<std::function<void(HWND)>> steps)
{
    Caption = caption;
    Steps = std::move(steps);
    NextStep = 0;
    // Without a window, SetTimer ignores the id passed in and returns a new one, which KillTimer
    // needs. The ticks are messages of this thread: they reach PlayUser when the dialog's loop
    // dispatches them, so if no dialog opens, no step runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, PlayUser);
    const INT_PTR result = open(nullptr);
    // A timer left running would play into the next dialog of this thread.
    KillTimer(nullptr, timer);
    return result;
}

// The text a control shows, at most 127 characters of it.
std::string Text(HWND dialog, int id)
{
    char text[128] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Replaces the whole text at once, not key by key.
void Set(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }
// Sends the dialog the notice a clicked button gives, and returns when the dialog has handled it.
// The button itself is not touched: its check mark stays as it was, and a disabled button would be
// answered too. Radio buttons and check boxes therefore have to be set before the click.
void Click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// A row of the parameter list, which the options and the model editor share. Its columns come back
// separated by tabs, as in "RELTOL:\t...\t100.00u".
std::string ListRow(HWND dialog, int index)
{
    char row[256] = "";
    SendDlgItemMessageA(dialog, IDC_OPTIONS_PARAM_LIST, LB_GETTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(row));
    return row;
}
// Picks a row of the parameter list as a click on it does.
void PickRow(HWND dialog, int index)
{
    // LB_SETCURSEL sends no notice to the dialog, so the selection change is reported by hand
    // below; without it the value field would not follow the row.
    SendDlgItemMessageA(dialog, IDC_OPTIONS_PARAM_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_PARAM_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_OPTIONS_PARAM_LIST)));
}
// Types a value and presses Enter with the focus in the value field.
void EnterValue(HWND dialog, const char* value)
{
    // The value goes to the row picked last. A refused value leaves that row selected, so a later
    // step may enter another one without picking the row again.
    SetDlgItemTextA(dialog, IDC_OPTIONS_PARAM_VALUE, value);
    SetFocus(GetDlgItem(dialog, IDC_OPTIONS_PARAM_VALUE));
    Click(dialog, IDC_OPTIONS_PARAM_ENTER);
}
// CheckDlgButton gives the dialog no notice and Click changes no check mark, so both are needed.
// The mark is set first, so that the handler of the click reads the new state.
void Tick(HWND dialog, int id, bool on)
{
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
    Click(dialog, id);
}

// These four bring their launchers to the form PlayDialog takes, a function of the owner window
// alone. Launchers that already have it, such as AnalogSettingsDialog, are passed directly.
INT_PTR OpenAnalyses(HWND owner) { return RunDialog(owner, kDlgLimitedAnalysis, nullptr, LimitedAnalysisDlgProc); }
INT_PTR OpenOptions(HWND owner) { return EditSpiceOptionsDialog(owner, 0, 0, 0); }
INT_PTR OpenTestPoint(HWND owner) { return OpenRunTimeTestPoints(owner, 0, 0, 0); }
INT_PTR OpenModelEditor(HWND owner) { return EditModelDataDialog(owner); }

// A control the dialog does not have also reads as disabled, because GetDlgItem then gives a null
// window.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// Just the full check mark counts; the grayed third state reads as unchecked.
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// The rows of a list box from top to bottom. For a control that is missing the count is not
// positive, and the result is empty.
std::vector<std::string> ListEntries(HWND dialog, int id)
{
    std::vector<std::string> entries;
    const LRESULT n = SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char text[64] = "";
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// Builds a real vector and appends it to the plot, so the vectors keep the order of the calls.
// Everything is allocated on the heap, since the plot is handed with its vectors to FreePlot in
// the end.
void AddRealVector(ResultPlot* plot, const char* name, int type, std::initializer_list<double> values)
{
    ResultVector* v = static_cast<ResultVector*>(std::calloc(1, sizeof(ResultVector)));
    v->name = DuplicateText(name);
    v->type = type;
    v->flags = kVectorReal;
    v->length = static_cast<int32_t>(values.size());
    v->realData = static_cast<double*>(std::calloc(values.size(), sizeof(double)));
    std::copy(values.begin(), values.end(), v->realData);
    v->plot = plot;
    // Walks along the links themselves, not the vectors: with an empty list, link still points at
    // plot->vectors, and the first vector needs no case of its own.
    ResultVector** link = &plot->vectors;
    while (*link) link = &(*link)->next;
    *link = v;
    // The first vector added becomes the scale, which is why the fixture adds "time" before the
    // voltages.
    if (!plot->scale) plot->scale = v;
}

// Gives each test empty circuit lists, a scripted seam and known analysis settings, and puts the
// earlier settings back afterwards.
class AnalogDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seam records message boxes and file dialogs and answers them from its queues, so no
        // real box stops the script and the tests can read what was asked.
        seam = &InstallScriptedSeam();
        ProgramInstance = GetModuleHandleA(nullptr);
        ASSERT_TRUE(InitCircuitLists());
        // Copied before the reset below. The fresh record also drops the pointer to the earlier
        // option text, so a test works on a text of its own and not on the saved one.
        saved = AnalysisSettings;
        AnalysisSettings = AnalysisSettingsRecord{};
        AnalysisSettings.Analyses = kAnalysisTran | kAnalysisOp;
        AnalysisSettings.Flags = kAnalysisProbe;
        AnalysisSettings.TranStop = 1e-3f;
        // A step of zero and a maximum step of 2 ms, twice the 1 ms run, are values the analyses
        // dialog corrects when it opens.
        AnalysisSettings.TranStep = 0;
        AnalysisSettings.TranMaxStep = 2e-3f;
        // Starts at zero, so a test can tell an OK that changed something (1) from one that did
        // not (0).
        ChangedSinceRun = 0;
        CircuitRestrictions = 0;
    }
    void TearDown() override
    {
        // Must come before the settings are put back: here the pointer is still the test's own
        // text, afterwards it is the one from before the test.
        std::free(AnalysisSettings.SpiceOptions);
        AnalysisSettings = saved;
        FreeCircuitLists();
    }

    // Places an object with a library part of its own in the circuit lists. The designation and
    // the SPICE text are optional; a null is passed on as null and not as an empty string.
    ObjList* Device(int kind, char letter, const char* designation, const char* spice = nullptr)
    {
        ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
        e->Kind = kind;
        CopyString(e->Name, "Part");
        e->PinCount = 4;
        e->Pins = static_cast<PinRecord*>(std::calloc(4, sizeof(PinRecord)));
        for (int i = 0; i < 4; ++i) e->Pins[i].Direction = (i == 1 || i == 2) ? 'l' : 'n';
        LinkLibEntryLast(ObjLibHead, e);
        ObjList* d = NewObject(e, 0, 0, 0);
        d->SpiceLetter = letter;
        // Local copies, because the strings are passed on as pointers to writable characters.
        // Taking the address of the first character is valid for an empty string too: it is the
        // terminator.
        std::string des = designation ? designation : "", s = spice ? spice : "";
        SetDeviceStrings(d, nullptr, designation ? &des[0] : nullptr, nullptr, nullptr, spice ? &s[0] : nullptr,
                         nullptr, nullptr, nullptr);
        return d;
    }

    // The texts of the message boxes so far, in the order they were shown. They add up over the
    // whole test, across several PlayDialog calls.
    std::vector<std::string> MessageBodies() const
    {
        std::vector<std::string> bodies;
        for (const SeamCall& c : seam->CallsOf(SeamCall::kMessageBox)) bodies.push_back(c.text);
        return bodies;
    }

    // Not owned; points to the seam that SetUp installed.
    ScriptedSeam* seam = nullptr;
    // The settings as they were before the test, for TearDown.
    AnalysisSettingsRecord saved;
};

// The corrected step appears in the controls but must not reach the settings before OK. Both
// fields have to show the same text, and the record is compared byte for byte after Cancel.
TEST_F(AnalogDialogs, AnalysesOpenCorrectedAndCancelChangesNothing)
{
    const AnalysisSettingsRecord before = AnalysisSettings;
    std::string step, maxStep;
    EXPECT_EQ(2, PlayDialog("Analog Analyses", OpenAnalyses,
                     {[&](HWND d) {
                          step = Text(d, IDC_ANALYSES_TRAN_STEP);
                          maxStep = Text(d, IDC_ANALYSES_TRAN_MAX_STEP);
                          Click(d, IDCANCEL);
                      }}));
    EXPECT_NE(std::string::npos, step.find("100")) << step;
    EXPECT_EQ(step, maxStep);
    EXPECT_EQ(0, std::memcmp(&before, &AnalysisSettings, sizeof before));
    EXPECT_EQ(0, ChangedSinceRun);
}

TEST_F(AnalogDialogs, AnalysesOkWritesTheControlsBack)
{
    // Both parts exist in the circuit, so when R1 is refused as a sweep source it is for being a
    // resistor, not for being absent.
    Device(219, 'V', "V1");
    Device(219, 'R', "R1");
    std::string total;
    EXPECT_EQ(1, PlayDialog("Analog Analyses", OpenAnalyses,
                     {[&](HWND d) {
                          Set(d, IDC_ANALYSES_TRAN_STOP, "2m");
                          Set(d, IDC_ANALYSES_TRAN_STEP, "10u");
                          Set(d, IDC_ANALYSES_TRAN_MAX_STEP, "20u");
                          Tick(d, IDC_ANALYSES_AC, true);
                          Set(d, IDC_ANALYSES_AC_POINTS, "10");
                          Set(d, IDC_ANALYSES_AC_START, "1");
                          Set(d, IDC_ANALYSES_AC_STOP, "1k");
                          Tick(d, IDC_ANALYSES_AC_DECADE, true);
                          // Tick sets one button without clearing its neighbours; this leaves just
                          // the decade button checked in the group, and the click after it makes
                          // the dialog follow.
                          CheckRadioButton(d, IDC_ANALYSES_AC_LINEAR, IDC_ANALYSES_AC_OCTAVE, IDC_ANALYSES_AC_DECADE);
                          Click(d, IDC_ANALYSES_AC_DECADE);
                          // 10 points in each decade from 1 to 1k are 3 decades, so 3 * 10 + 1 =
                          // 31 with the end point. The total is read before OK, as the dialog
                          // works it out from the fields.
                          total = Text(d, IDC_ANALYSES_AC_TOTAL);
                          Tick(d, IDC_ANALYSES_DC, true);
                          Set(d, IDC_ANALYSES_DC_SOURCE1, "R1");
                          Set(d, IDC_ANALYSES_DC_START1, "0");
                          Set(d, IDC_ANALYSES_DC_STOP1, "5");
                          Set(d, IDC_ANALYSES_DC_STEP1, "1");
                          Click(d, IDOK);
                      },
                      // The resistor is no source: the dialog stays open.
                      [&](HWND d) {
                          // In lower case on purpose: the source is found as V1 whatever the case,
                          // and the settings keep it as typed. The other fields still hold what
                          // the first step set.
                          Set(d, IDC_ANALYSES_DC_SOURCE1, "v1");
                          CheckRadioButton(d, IDC_ANALYSES_METER_AVG, IDC_ANALYSES_METER_DC, IDC_ANALYSES_METER_RMS);
                          Click(d, IDOK);
                      }}));
    EXPECT_EQ("31", total);
    const std::vector<std::string> bodies = MessageBodies();
    // One box for two OKs: the first was refused, the second went through.
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ(0u, bodies[0].find("The SOURCE NAME specified does not match")) << bodies[0];
    const AnalysisSettingsRecord& a = AnalysisSettings;
    // AC and DC come on top of the transient and operating point analyses the fixture switched on.
    EXPECT_EQ(static_cast<int>(kAnalysisTran | kAnalysisOp | kAnalysisAc | kAnalysisDc), a.Analyses);
    EXPECT_EQ(0, a.Flags);  // ".PROBE" goes, UIC was not checked
    EXPECT_FLOAT_EQ(2e-3f, a.TranStop);
    EXPECT_FLOAT_EQ(10e-6f, a.TranStep);
    EXPECT_FLOAT_EQ(20e-6f, a.TranMaxStep);
    // The decade button is stored as 1.
    EXPECT_EQ(1, a.AcSweepType);
    EXPECT_EQ(10, a.AcPoints);
    EXPECT_FLOAT_EQ(1e3f, a.AcStop);
    EXPECT_STREQ("v1", a.Sweep1Source);
    EXPECT_FLOAT_EQ(5.0f, a.Sweep1Stop);
    // The low three bits hold the choice of meter: 0 for DC, 1 for average, 2 for RMS. The order
    // of the buttons is another one, so the value cannot be taken from a button's position.
    EXPECT_EQ(2, a.MeterMode & 7);
    EXPECT_EQ(1, ChangedSinceRun);
}

// 1 s in steps of 100u makes 10000 steps, the number the question has to name. Answered No, the
// dialog stays open on the step field, and the Cancel after it drops the new stop time.
TEST_F(AnalogDialogs, LongTransientAsksAndNoReturnsToTheStep)
{
    // The answer waiting for the next message box.
    seam->messageAnswers = {IDNO};
    EXPECT_EQ(2, PlayDialog("Analog Analyses", OpenAnalyses,
                     {[&](HWND d) {
                          Set(d, IDC_ANALYSES_TRAN_STOP, "1");
                          Set(d, IDC_ANALYSES_TRAN_STEP, "100u");
                          Set(d, IDC_ANALYSES_TRAN_MAX_STEP, "100u");
                          Click(d, IDOK);
                      },
                      [&](HWND d) {
                          // The step's text is selected for retyping (the focus
                          // goes with it only while the test's window is active).
                          DWORD from = 1, to = 0;
                          // The variables start at 1 and 0, so a message that left them unwritten
                          // would fail the check for 0. From 0 to the text's length means the
                          // whole text is selected.
                          SendDlgItemMessageA(d, IDC_ANALYSES_TRAN_STEP, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                              reinterpret_cast<LPARAM>(&to));
                          EXPECT_EQ(0u, from);
                          EXPECT_EQ(Text(d, IDC_ANALYSES_TRAN_STEP).size(), to);
                          Click(d, IDCANCEL);
                      }}));
    const std::vector<SeamCall> boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("LONG TRANSIENT SIMULATION TIME", boxes[0].title);
    EXPECT_NE(std::string::npos, boxes[0].text.find("10000")) << boxes[0].text;
    // Still the fixture's 1 ms and not the 1 s typed in.
    EXPECT_FLOAT_EQ(1e-3f, AnalysisSettings.TranStop);
}

TEST_F(AnalogDialogs, OptionsWriteTheGearLineAndTheSupplies)
{
    // The dialog opens on these supply texts, so they are given known values first.
    CopyString(DvccText, " 5.000 V");
    CopyString(DvddText, "5.000 V");
    CopyString(DgndText, "GND");
    // The three values start off different from what the second step chooses, so each check below
    // proves a write: 0 becomes 1, 0 becomes 2 and the order goes from 2 to 3.
    WaveFileAscii = 0;
    RawSaveLevel = 0;
    GearOrder = 2;
    EXPECT_EQ(1, PlayDialog("Analog Options - Spice Variables", OpenOptions,
                     {[&](HWND d) {
                          CheckRadioButton(d, IDC_OPTIONS_GEAR, IDC_OPTIONS_TRAPEZOIDAL, IDC_OPTIONS_GEAR);
                          Click(d, IDC_OPTIONS_GEAR);
                          // The order field has to open up as soon as Gear is chosen.
                          EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_OPTIONS_GEAR_ORDER)));
                          // Just above the range of 1 to 6, so this OK is refused and the dialog
                          // stays open for the second step.
                          Set(d, IDC_OPTIONS_GEAR_ORDER, "7");
                          Click(d, IDOK);
                      },
                      [&](HWND d) {
                          Set(d, IDC_OPTIONS_GEAR_ORDER, "3");
                          // A text that is no number is kept as it is, while the 12 below is a
                          // voltage and comes back as "12.00 V".
                          Set(d, IDC_OPTIONS_DVCC, "VBUS");
                          Set(d, IDC_OPTIONS_DVDD, "12");
                          Tick(d, IDC_OPTIONS_ASCII_OUTPUT, true);
                          CheckRadioButton(d, IDC_OPTIONS_SAVE_VOLTAGES, IDC_OPTIONS_SAVE_VARIABLES,
                                           IDC_OPTIONS_SAVE_POWER);
                          Click(d, IDOK);
                      }}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ("Gear order must\rbe from 1 to 6.", bodies[0]);
    ASSERT_NE(nullptr, AnalysisSettings.SpiceOptions);
    // The settings began without an option text, so the line is built from nothing and names just
    // the method and its order; variables left at their defaults are not written.
    EXPECT_STREQ(".OPTIONS METHOD=GEAR MAXORD=3\r\n", AnalysisSettings.SpiceOptions);
    EXPECT_EQ(3, GearOrder);
    EXPECT_STREQ("VBUS", DvccText);
    EXPECT_STREQ("12.00 V", DvddText);
    EXPECT_EQ(1, WaveFileAscii);
    EXPECT_EQ(2, RawSaveLevel);
    EXPECT_EQ(1, ChangedSinceRun);
}

// OK without an edit must not rewrite anything: the option line keeps its "1e-4", though the list
// shows 100.00u, and the supply keeps its leading blank. Otherwise the circuit would count as
// changed since the run.
TEST_F(AnalogDialogs, UnchangedOptionsAreNoChange)
{
    CopyString(DvccText, " 5.000 V");
    CopyString(DvddText, "5.000 V");
    CopyString(DgndText, "GND");
    // On the heap, because TearDown frees the option text with free.
    AnalysisSettings.SpiceOptions = static_cast<char*>(std::calloc(64, 1));
    std::strcpy(AnalysisSettings.SpiceOptions, ".OPTIONS RELTOL=1e-4\r\n");
    EXPECT_EQ(1, PlayDialog("Analog Options - Spice Variables", OpenOptions, {[&](HWND d) {
                         // No row is picked yet, so the value field is empty.
                         EXPECT_EQ("", Text(d, IDC_OPTIONS_PARAM_VALUE));
                         EXPECT_EQ(65, SendDlgItemMessageA(d, IDC_OPTIONS_PARAM_LIST, LB_GETCOUNT, 0, 0));
                         EXPECT_EQ("RELTOL:\tRelative simulation error tolerance [0,]\t100.00u", ListRow(d, 14));
                         Click(d, IDOK);
                     }}));
    EXPECT_STREQ(".OPTIONS RELTOL=1e-4\r\n", AnalysisSettings.SpiceOptions);
    EXPECT_STREQ(" 5.000 V", DvccText);
    EXPECT_EQ(0, ChangedSinceRun);
}

// Edits three rows and checks the line made from them: a replaced value, one put back to its
// default and one that was not there before.
TEST_F(AnalogDialogs, OptionRowsAreEditedInPlace)
{
    AnalysisSettings.SpiceOptions = static_cast<char*>(std::calloc(64, 1));
    std::strcpy(AnalysisSettings.SpiceOptions, ".OPTIONS RELTOL=1e-4 TEMP=50\r\n");
    RshuntOptionSet = 0;
    EXPECT_EQ(1, PlayDialog("Analog Options - Spice Variables", OpenOptions,
                     {[&](HWND d) {
                          PickRow(d, 14);
                          EXPECT_EQ("100.00u", Text(d, IDC_OPTIONS_PARAM_VALUE));
                          // Below the limit of 0 in the row's "[0,]", so it is refused and the
                          // next step finds the row unchanged.
                          EnterValue(d, "-1");
                      },
                      [&](HWND d) {
                          EXPECT_EQ("RELTOL:\tRelative simulation error tolerance [0,]\t100.00u", ListRow(d, 14));
                          EnterValue(d, "1e-5");
                          // The row shows the value scaled, 10.000u, while the option line gets
                          // 1E-5.
                          EXPECT_EQ("RELTOL:\tRelative simulation error tolerance [0,]\t10.000u", ListRow(d, 14));
                          PickRow(d, 15);
                          // The asterisk puts the variable back to its default: TEMP=50 is gone
                          // from the line afterwards.
                          EnterValue(d, "*");
                          PickRow(d, 64);
                          // The suffix is taken as a factor, so 1g is written as 1E9. Setting this
                          // last row also has to raise RshuntOptionSet, which starts at 0.
                          EnterValue(d, "1g");
                          Click(d, IDOK);
                      }}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ("Value must be greater than\ror equal to: 0.000", bodies[0]);
    EXPECT_STREQ(".OPTIONS RELTOL=1E-5 RSHUNT=1E9\r\n", AnalysisSettings.SpiceOptions);
    EXPECT_EQ(1, RshuntOptionSet);
    EXPECT_EQ(1, ChangedSinceRun);
}

// The model editor over a scratch model folder holding one NPN file.
class ModelEditorDialog : public AnalogDialogs {
protected:
    void SetUp() override
    {
        // The base goes first: it installs the seam and resets the settings.
        AnalogDialogs::SetUp();
        const std::string dir = MakeScratchDir();
        path = ScratchPath(dir, "NPN.MOD");
        WriteBytes(path, kFile);
        // The setting holds the folder with a wildcard, not the file; path keeps the file's own
        // name for the comparisons.
        CopyString(ModelFilePath, ScratchPath(dir, "*.MOD").c_str());
        ModelClauseText.clear();
        DefaultModelName = "NPN";
        Select('N', 'Q', "2N3904");
    }
    // The editor takes its model from this global selection, not from arguments. OK clears the
    // letter, so a test that opens the editor twice has to select again.
    void Select(char polarity, char letter, const char* name)
    {
        ModelSelection.polarity = polarity;
        ModelSelection.letter = letter;
        CopyString(ModelSelection.SelectedModelName, name);
    }
    // Two models in one file: NPN, marked with a tilde, holds the default values, and 2N3904 has a
    // description line above it and a second line continued with "+". In the clauses the names
    // carry the letter Q in front; the selection does without it.
    static constexpr char kFile[] =
        "* NPN models\r\n"
        "*\r\n"
        ".MODEL QNPN~ NPN(IS=10f BF=100)\r\n"
        "* 2N3904 general-purpose NPN\r\n"
        ".MODEL Q2N3904 NPN(IS=6.734f VAF=74.03 BF=416.4\r\n"
        "+ CJC=3.638p TR=239.5n)\r\n";
    std::string path;
};

TEST_F(ModelEditorDialog, ShowsTheRowsAndChecksTheName)
{
    EXPECT_EQ(2, PlayDialog("NPN Bipolar Junction Transistor Model Parameters", OpenModelEditor,
                     {[&](HWND d) {
                          EXPECT_EQ("2N3904", Text(d, IDC_MODEL_EDIT_NAME));
                          EXPECT_EQ("2N3904 general-purpose NPN", Text(d, IDC_MODEL_EDIT_DESCRIPTION));
                          EXPECT_EQ(41, SendDlgItemMessageA(d, IDC_OPTIONS_PARAM_LIST, LB_GETCOUNT, 0, 0));
                          // The default button is the one that enters a value, so Enter in the
                          // value field does not close the dialog.
                          EXPECT_EQ(IDC_OPTIONS_PARAM_ENTER, LOWORD(SendMessageA(d, DM_GETDEFID, 0, 0)));
                          // The asterisk in the last column marks a value the model's clause does
                          // not give. NF is not among the parameters of 2N3904, whereas BF, which
                          // is, shows none.
                          EXPECT_EQ("NF:\tForward current emission coefficient [0.01,]\t1.000\t*", ListRow(d, 2));
                          PickRow(d, 1);
                          // The 416.4 of the model itself, not the 100 of the default model in the
                          // same file.
                          EXPECT_EQ("416.4", Text(d, IDC_OPTIONS_PARAM_VALUE));
                          EnterValue(d, "50");
                          EXPECT_EQ("BF:\tIdeal maximum forward beta [0,]\t50.00", ListRow(d, 1));
                          PickRow(d, 2);
                          // The row's lower limit is 0.01, which the message below writes as
                          // 10.000m.
                          EnterValue(d, "0");
                      },
                      [&](HWND d) {
                          // A blank does not count as a character of the name.
                          Set(d, IDC_MODEL_EDIT_NAME, " ");
                          Click(d, IDOK);
                      },
                      [&](HWND d) {
                          // The name of the default model. BF was changed to 50 in the first step,
                          // and changed values may not be saved under that name.
                          Set(d, IDC_MODEL_EDIT_NAME, "NPN");
                          Click(d, IDOK);
                      },
                      [&](HWND d) { Click(d, IDCANCEL); }}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(3u, bodies.size());
    EXPECT_EQ("Value must be greater than\ror equal to: 10.000m", bodies[0]);
    EXPECT_EQ("The model name must consist of\r1 to 12 alpha-numeric characters", bodies[1]);
    EXPECT_EQ("Default model parameter values can not be changed.\rChange the model's name to save any value changes.",
              bodies[2]);
    // Three refusals and a Cancel leave the file byte for byte as it was, although a row had been
    // edited.
    EXPECT_EQ(kFile, ReadBytes(path));
}

// Changes one parameter and compares the whole file, since the other model in it must survive
// untouched.
TEST_F(ModelEditorDialog, OkWritesTheChangedModelIntoItsFile)
{
    EXPECT_EQ(1, PlayDialog("NPN Bipolar Junction Transistor Model Parameters", OpenModelEditor,
                     {[&](HWND d) {
                          PickRow(d, 1);
                          EnterValue(d, "50");
                          Click(d, IDOK);
                      }}));
    EXPECT_TRUE(MessageBodies().empty());
    // The clause is written anew: BF moves to its place in the row order, behind IS, and the
    // continued line is joined to the first. Values not edited keep their spelling, such as
    // 6.734f, and the description loses the blank behind its asterisk.
    EXPECT_EQ("* NPN models\r\n"
              "*\r\n"
              ".MODEL QNPN~ NPN(IS=10f BF=100)\r\n"
              "*2N3904 general-purpose NPN\r\n"
              ".MODEL Q2N3904 NPN(IS=6.734f BF=50 VAF=74.03 CJC=3.638p TR=239.5n)\r\n",
              ReadBytes(path));
    // OK uses up the selection.
    EXPECT_EQ(0, ModelSelection.letter);
    // Opened again, OK with nothing changed leaves the file as it is.
    const std::string saved = ReadBytes(path);
    Select('N', 'Q', "2N3904");
    // This also reads back the clause and the description in the form the editor itself wrote.
    EXPECT_EQ(1, PlayDialog("NPN Bipolar Junction Transistor Model Parameters", OpenModelEditor,
                     {[&](HWND d) { Click(d, IDOK); }}));
    EXPECT_EQ(saved, ReadBytes(path));
}

// These refusals come before a dialog opens, so the launcher is called directly, without a script.
TEST_F(ModelEditorDialog, RefusesWhatItCannotEdit)
{
    Select('N', 'Q', "2N2222");
    EXPECT_EQ(2, OpenModelEditor(nullptr));
    ASSERT_EQ(1u, MessageBodies().size());
    EXPECT_EQ("Selected model not in file.", MessageBodies()[0]);
    // The letter X gets a result of its own, 3, where the other two refusals give 2.
    Select(0, 'X', "OPAMP");
    EXPECT_EQ(3, OpenModelEditor(nullptr));
    Select('N', 'Q', "");
    EXPECT_EQ(2, OpenModelEditor(nullptr));
    EXPECT_EQ("A model or subcircuit can not\rbe selected for this device.", MessageBodies().back());
}

TEST_F(AnalogDialogs, TestPointTextFromTheRows)
{
    // The device carries its SPICE text from the start, and the dialog has to read it back into
    // the TRAN row.
    ObjList* tp = Device(218, 0, nullptr, "*TRAN -2 2 0\r\n");
    tp->State[10] = 1;
    // The dialog works on the selected device, so a selection of one node is built by hand.
    SelectedDevices = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    SelectedDevices->Item = tp;
    EXPECT_EQ(1, PlayDialog("Run-Time Test Point", OpenTestPoint,
                     {[&](HWND d) {
                          EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, IDC_TEST_POINT_TRAN));
                          EXPECT_EQ("-2", Text(d, IDC_TEST_POINT_TRAN_MIN));
                          Tick(d, IDC_ANALYSES_AC, true);
                          Set(d, IDC_TEST_POINT_AC_MIN, "1");
                          // Equal limits are refused as well: MIN has to be below MAX.
                          Set(d, IDC_TEST_POINT_AC_MAX, "1");
                          Click(d, IDOK);
                      },
                      [&](HWND d) {
                          // After this the OK goes through. It still shows a box that names AC,
                          // which is not among the analyses the fixture switched on, but the
                          // dialog closes with 1.
                          Set(d, IDC_TEST_POINT_AC_MAX, "3");
                          Click(d, IDOK);
                      }}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(2u, bodies.size());
    EXPECT_EQ("The MIN value must be less than the MAX value.", bodies[0]);
    EXPECT_NE(std::string::npos, bodies[1].find("AC ")) << bodies[1];
    // The AC row comes first although it was added later, so the order is that of the rows and not
    // of the entries.
    EXPECT_STREQ("*AC 1 3 0\r\n*TRAN -2 2 0\r\n", DeviceText(tp, tp->SpiceDataText));
    EXPECT_STREQ("A", GetLabelValue(tp));
    EXPECT_TRUE(tp->Flags & kFlagNameShown);
    EXPECT_FALSE(tp->Flags & kFlagLabelShown);
    // The node was made here, so it is freed here, and the pointer is cleared so that nothing
    // follows it after the test.
    std::free(SelectedDevices);
    SelectedDevices = nullptr;
}

TEST_F(AnalogDialogs, TestPointDialogNeedsARunTimeTestPoint)
{
    // Nothing is selected, so the launcher refuses with 2. The empty script guards the case that a
    // dialog opens after all: the first tick would end it with 99.
    EXPECT_EQ(2, PlayDialog("Run-Time Test Point", OpenTestPoint, {}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ("Multimeter not selected", bodies[0]);
}

// ---- The plot windows' dialogs ------------------------------------------------

// A transient plot window in slot 0 with the traces V(2) (selected) and a
// recalled "*old" waveform; no real window: the dialogs work on the record.
class PlotDialogs : public AnalogDialogs {
protected:
    void SetUp() override
    {
        AnalogDialogs::SetUp();
        // Clears the plot windows of earlier tests; their flags and pointers would otherwise show
        // through.
        std::memset(PlotWindows, 0, sizeof PlotWindows);
        plot = static_cast<ResultPlot*>(std::calloc(1, sizeof(ResultPlot)));
        plot->name = DuplicateText("Transient Analysis");
        AddRealVector(plot, "time", kTypeTime, {0, 1e-3, 2e-3});
        // The values are picked for the tests: V(1) stays above zero, V(2) reaches it, and each
        // vector can be told by its last value.
        AddRealVector(plot, "V(1)", kTypeVoltage, {1, 2, 3});
        AddRealVector(plot, "V(2)", kTypeVoltage, {0, 1, 2});
        AddRealVector(plot, "*old", kTypeVoltage, {4, 5, 6});
        PlotWindow& w = PlotWindows[0];
        w.plot = plot;
        w.flags = kPlotTransient | kPlotShown | kPlotXMagnitude | kPlotYMagnitude;
        w.displayFlags = kDisplayGrid | kDisplayNoLogX | kDisplayTraceOffsetX;
        AddTrace(w, "*old");
        // A new trace goes to the head of the list. Added last, V(2) is first and gets the letter
        // A, and "*old" gets B, as the lists of the settings dialog show.
        w.selectedTrace = AddTrace(w, "V(2)");
        CurrentPlotWindow = 0;
        DisplayVariableNames = 0;
        PersistentWaveform = 0;
    }
    void TearDown() override
    {
        // The traces go while the window record still points to them, then the plot; clearing the
        // record first would lose the list.
        FreeTraces(0);
        FreePlot(plot);
        std::memset(PlotWindows, 0, sizeof PlotWindows);
        CurrentPlotWindow = kPlotsDestroyed;
        AnalogDialogs::TearDown();
    }
    ResultPlot* plot = nullptr;
};

// The mode starts as 0x12. Cancel must leave it so, and OK with average chosen gives 0x11: the low
// bits change and 0x10 stays.
TEST_F(PlotDialogs, ValueWindowOpensOnTheMeterModeAndOkKeepsTheChoice)
{
    AnalysisSettings.MeterMode = 0x10 | 2;
    EXPECT_EQ(2, PlayDialog("Value Window", ValueWindowDialog,
                     {[&](HWND d) {
                          EXPECT_TRUE(IsChecked(d, IDC_ANALYSES_METER_RMS));
                          EXPECT_TRUE(Enabled(d, IDC_ANALYSES_METER_AVG));
                          CheckRadioButton(d, IDC_ANALYSES_METER_AVG, IDC_ANALYSES_METER_DC, IDC_ANALYSES_METER_AVG);
                          Click(d, IDCANCEL);
                      }}));
    EXPECT_EQ(0x12, AnalysisSettings.MeterMode);
    EXPECT_EQ(1, PlayDialog("Value Window", ValueWindowDialog,
                     {[&](HWND d) {
                          CheckRadioButton(d, IDC_ANALYSES_METER_AVG, IDC_ANALYSES_METER_DC, IDC_ANALYSES_METER_AVG);
                          Click(d, IDOK);
                      }}));
    EXPECT_EQ(0x11, AnalysisSettings.MeterMode);
}

// The stored mode is 1, average, but without a transient analysis the dialog opens on DC with the
// others disabled, and OK then stores 0.
TEST_F(PlotDialogs, ValueWindowWithoutATransientOffersOnlyDc)
{
    AnalysisSettings.Analyses = kAnalysisOp;
    AnalysisSettings.MeterMode = 1;
    EXPECT_EQ(1, PlayDialog("Value Window", ValueWindowDialog,
                     {[&](HWND d) {
                          EXPECT_TRUE(IsChecked(d, IDC_ANALYSES_METER_DC));
                          EXPECT_FALSE(Enabled(d, IDC_ANALYSES_METER_AVG));
                          EXPECT_FALSE(Enabled(d, IDC_ANALYSES_METER_RMS));
                          Click(d, IDOK);
                      }}));
    EXPECT_EQ(0, AnalysisSettings.MeterMode);
}

TEST_F(PlotDialogs, SettingsOpenOnTheWindowAndCancelChangesNothing)
{
    // Opening checks again which axes may go logarithmic; Cancel changes
    // nothing beyond that.
    UpdateLogScaleFlags(0);
    const PlotWindow before = PlotWindows[0];
    EXPECT_EQ(2, PlayDialog("Settings", AnalogSettingsDialog,
                     {[&](HWND d) {
                          EXPECT_EQ("time", Text(d, IDC_PLOTSET_X_VECTOR));
                          EXPECT_EQ(3, SendDlgItemMessageA(d, IDC_PLOTSET_X_VECTOR, CB_GETCOUNT, 0, 0));  // no "*old"
                          EXPECT_TRUE(IsChecked(d, IDC_PLOTSET_X_MAGNITUDE));
                          EXPECT_TRUE(IsChecked(d, IDC_PLOTSET_Y_MAGNITUDE));
                          EXPECT_FALSE(Enabled(d, IDC_PLOTSET_Y_DECIBELS));  // a real plot
                          EXPECT_FALSE(Enabled(d, IDC_PLOTSET_X_REAL));
                          EXPECT_FALSE(Enabled(d, IDC_PLOTSET_X_LOG));
                          EXPECT_TRUE(IsChecked(d, IDC_PLOTSET_X_LINEAR));
                          EXPECT_TRUE(IsChecked(d, IDC_PLOTSET_GRID));
                          // Proposes the number of points the plot has.
                          EXPECT_EQ("3", Text(d, IDC_PLOTSET_POINTS));
                          // The two lists share out the traces: those of the run can be stored,
                          // recalled ones with an asterisk can be removed. The letters count along
                          // the window's trace list, so the second list begins with B.
                          EXPECT_EQ((std::vector<std::string>{"A=V(2)"}), ListEntries(d, IDC_PLOTSET_STORE_LIST));
                          EXPECT_EQ((std::vector<std::string>{"B=*old"}), ListEntries(d, IDC_PLOTSET_REMOVE_LIST));
                          // A change for Cancel to throw away.
                          Tick(d, IDC_PLOTSET_BOLD, true);
                          Click(d, IDCANCEL);
                      }}));
    // Compares the window record itself, its flags and pointers, not the traces and vectors behind
    // the pointers.
    EXPECT_EQ(0, std::memcmp(&before, &PlotWindows[0], sizeof before));
}

TEST_F(PlotDialogs, SettingsOkWritesTheControlsBack)
{
    EXPECT_EQ(1, PlayDialog("Settings", AnalogSettingsDialog,
                     {[&](HWND d) {
                          // Entry 1 is V(1), behind "time" at 0. The selection is set without a
                          // notice to the dialog, so it has to be read at OK.
                          SendDlgItemMessageA(d, IDC_PLOTSET_X_VECTOR, CB_SETCURSEL, 1, 0);
                          Tick(d, IDC_PLOTSET_GRID, false);
                          Tick(d, IDC_PLOTSET_BOLD, true);
                          Tick(d, IDC_PLOTSET_SYMBOLS, true);
                          Tick(d, IDC_PLOTSET_MARK_POINTS, true);
                          CheckRadioButton(d, IDC_PLOTSET_Y_LINEAR, IDC_PLOTSET_Y_LOG, IDC_PLOTSET_Y_LOG);
                          Click(d, IDOK);
                      }}));
    const PlotWindow& w = PlotWindows[0];
    // The choice of the X vector changes the scale of the plot itself, not a field of the window.
    EXPECT_STREQ("V(1)", w.plot->scale->name);
    // V(2) reaches zero, so the check on opening marks its axis as one that
    // cannot go logarithmic.
    EXPECT_EQ(kDisplayBoldTraces | kDisplaySymbols | kDisplayLogY | kDisplayNoLogX | kDisplayNoLogY |
                  kDisplayTraceOffsetX,
              w.displayFlags);
    // The layout after OK finds no window to measure: too small to draw.
    EXPECT_EQ(kPlotTransient | kPlotShown | kPlotXMagnitude | kPlotYMagnitude | kPlotMarkPoints,
              w.flags & ~kPlotTooSmall);
}

TEST_F(PlotDialogs, StoreChecksThePointCountAndWritesTheChosenTrace)
{
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "fq_plot_dialogs_v2.wtr";
    // Removes a file left by an earlier run, so the one read below was written by this test.
    DeleteFileA(path.c_str());
    seam->fileAnswers.push_back(path);
    EXPECT_EQ(2, PlayDialog("Settings", AnalogSettingsDialog,
                     {[&](HWND d) {
                          // One above the limit of 2047. It is refused before a file name is asked
                          // for, which is why one file dialog is counted below.
                          Set(d, IDC_PLOTSET_POINTS, "2048");
                          Click(d, IDC_PLOTSET_STORE);
                      },
                      [&](HWND d) {
                          // More points than the plot's three, so the trace is interpolated: 0, 1,
                          // 2 becomes 0, 0.5, 1, 1.5, 2, and the fifth value is again 2.0.
                          Set(d, IDC_PLOTSET_POINTS, "5");
                          Click(d, IDC_PLOTSET_STORE);
                      },
                      [&](HWND d) { Click(d, IDCANCEL); }}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ("The number of points entered\rmust be between 2 and 2047.", bodies[0]);
    const std::vector<SeamCall> asked = seam->CallsOf(SeamCall::kFileDialog);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("V(2).wtr", asked[0].proposed);
    // Starts at -1, so the check for 0 also proves that the reader set it.
    int error = -1;
    ResultVector* v = ReadWaveformFile(path.c_str(), nullptr, kWaveReal, 0, &error);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(0, error);
    EXPECT_EQ(5, v->length);
    EXPECT_DOUBLE_EQ(2.0, v->realData[4]);
    // The vector belongs to no plot, so the test frees it.
    FreeVector(v);
    DeleteFileA(path.c_str());
}

TEST_F(PlotDialogs, RemoveTakesARecalledWaveformAndItsVector)
{
    EXPECT_EQ(2, PlayDialog("Settings", AnalogSettingsDialog,
                     {[&](HWND d) {
                          // Works on the one entry without a selection made here. The removal
                          // takes effect at once, and the Cancel below does not bring the trace
                          // back.
                          Click(d, IDC_PLOTSET_REMOVE);
                          EXPECT_TRUE(ListEntries(d, IDC_PLOTSET_REMOVE_LIST).empty());
                          EXPECT_FALSE(Enabled(d, IDC_PLOTSET_REMOVE));
                          Click(d, IDCANCEL);
                      }}));
    EXPECT_STREQ("V(2)", PlotWindows[0].traces->name);
    EXPECT_EQ(nullptr, PlotWindows[0].traces->next);
    // The vector has to leave the plot along with its trace.
    for (const ResultVector* v = plot->vectors; v; v = v->next) EXPECT_STRNE("*old", v->name);
}

TEST_F(PlotDialogs, RecallAsksForALabelAndAddsThePersistentTrace)
{
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "fq_plot_dialogs_recall.wtr";
    // Makes the file to recall, from the three points 1, 2, 3 of V(1).
    ASSERT_EQ(1, StoreWaveform(plot, "V(1)", path.c_str(), 0, 3, true));
    seam->fileAnswers.push_back(path);
    // The first click does not return until the label dialog has closed: the second step runs
    // inside that dialog's loop, and the third finds the settings dialog on top again.
    EXPECT_EQ(2, PlayDialog("Settings|Select Waveform Name", AnalogSettingsDialog,
                     {[&](HWND d) { Click(d, IDC_PLOTSET_RECALL); },
                      [&](HWND d) {
                          // The proposed label is the file's name without folder and extension.
                          EXPECT_EQ("fq_plot_dialogs_recall", Text(d, IDC_WAVELABEL_TEXT));
                          EXPECT_EQ("3", Text(d, IDC_WAVELABEL_POINTS));
                          Set(d, IDC_WAVELABEL_TEXT, "ref");
                          Tick(d, IDC_WAVELABEL_PERSISTENT, true);
                          Click(d, IDOK);
                      },
                      [&](HWND d) {
                          // The recalled trace went to the head and took the letter A, moving V(2)
                          // to B, which is missing here because it is not a recalled one. The
                          // asterisk comes from the persistent box.
                          EXPECT_EQ((std::vector<std::string>{"A=*ref", "C=*old"}),
                                    ListEntries(d, IDC_PLOTSET_REMOVE_LIST));
                          Click(d, IDCANCEL);
                      }}));
    ASSERT_NE(nullptr, PlotWindows[0].traces);
    EXPECT_STREQ("*ref", PlotWindows[0].traces->name);
    // Traces are added in front but vectors at the end, so the recalled data is the plot's last
    // vector.
    const ResultVector* last = plot->vectors;
    while (last->next) last = last->next;
    EXPECT_STREQ("*ref", last->name);
    ASSERT_EQ(3, last->length);
    EXPECT_DOUBLE_EQ(3.0, last->realData[2]);
    DeleteFileA(path.c_str());
}

TEST_F(PlotDialogs, LabelDialogRefusesAUsedLabelAndMarksAPersistentOne)
{
    // WaveLabel goes both ways: the name and the number of points, separated by a tab, go in, and
    // the chosen label comes out.
    CopyString(WaveLabel, "V(2)\t100");
    EXPECT_EQ(1, PlayDialog("Select Waveform Name", OpenWaveformLabel,
                     {[&](HWND d) {
                          EXPECT_EQ("V(2)", Text(d, IDC_WAVELABEL_TEXT));
                          EXPECT_EQ("100", Text(d, IDC_WAVELABEL_POINTS));
                          Click(d, IDOK);
                      },
                      [&](HWND d) {
                          // The blanks around the label are dropped and the persistent box puts an
                          // asterisk in front, which gives "*ref".
                          Set(d, IDC_WAVELABEL_TEXT, "  ref  ");
                          Tick(d, IDC_WAVELABEL_PERSISTENT, true);
                          Click(d, IDOK);
                      }}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ("Label 'V(2)' already used.\rEnter a different label.", bodies[0]);
    EXPECT_STREQ("*ref", WaveLabel);
    EXPECT_EQ(1, PersistentWaveform);
}

// V(1) is a vector of the plot without a trace: a recalled waveform of
// that name would draw V(1)'s data.
TEST_F(PlotDialogs, LabelDialogRefusesTheNameOfAPlotVector)
{
    // Written in lower case to show that the comparison ignores case. The message repeats the
    // label as it was given.
    CopyString(WaveLabel, "v(1)\t100");
    EXPECT_EQ(1, PlayDialog("Select Waveform Name", OpenWaveformLabel,
                     {[&](HWND d) { Click(d, IDOK); },
                      [&](HWND d) {
                          Set(d, IDC_WAVELABEL_TEXT, "ref");
                          Click(d, IDOK);
                      }}));
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ("Label 'v(1)' already used.\rEnter a different label.", bodies[0]);
    // No asterisk, since the persistent box was not ticked.
    EXPECT_STREQ("ref", WaveLabel);
}

TEST_F(PlotDialogs, AnEmptiedLabelKeepsTheFilesName)
{
    CopyString(WaveLabel, "STEP\t20");
    EXPECT_EQ(1, PlayDialog("Select Waveform Name", OpenWaveformLabel,
                     {[&](HWND d) {
                          // Blanks alone count as empty, so the name from before the tab is used,
                          // without a message.
                          Set(d, IDC_WAVELABEL_TEXT, "   ");
                          Click(d, IDOK);
                      }}));
    EXPECT_STREQ("STEP", WaveLabel);
    EXPECT_TRUE(MessageBodies().empty());
}

TEST_F(PlotDialogs, InternalVariablesListTheRequestAndReturnTheChoice)
{
    // The request picks the vectors whose names begin with it, whatever the case: V(1) and V(2)
    // are listed, "time" and "*old" are not.
    CopyString(InternalVariablesText, "v");
    EXPECT_EQ(1, PlayDialog("Internal Variables", OpenInternalVariables,
                     {[&](HWND d) {
                          EXPECT_EQ((std::vector<std::string>{"V(1)", "V(2)"}),
                                    ListEntries(d, IDC_INTERNAL_VARIABLES_LIST));
                          Click(d, IDOK);  // nothing chosen yet
                      },
                      [&](HWND d) {
                          SendDlgItemMessageA(d, IDC_INTERNAL_VARIABLES_LIST, LB_SETCURSEL, 1, 0);
                          Click(d, IDOK);
                      }}));
    // The chosen name takes the place of the request in the same text.
    EXPECT_STREQ("V(2)", InternalVariablesText);
    const std::vector<std::string> bodies = MessageBodies();
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ("A plot variable has not been selected.", bodies[0]);
    CopyString(InternalVariablesText, "nothing");
    // No vector matches, so the result is 2 and not the 99 an opened dialog would get from the
    // empty script. The request is emptied as well.
    EXPECT_EQ(2, PlayDialog("Internal Variables", OpenInternalVariables, {}));
    EXPECT_STREQ("", InternalVariablesText);
}

}  // namespace
