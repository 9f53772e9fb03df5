// The device dialogs and the fault dialogs under Wine, driven by messages:
// a timer of the test's thread finds each dialog as it comes up and clicks,
// types or checks what the step says, while the dialog's own modal loop
// runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/data_sequencer.h"
#include "analog/fault_settings.h"
#include "editor/device_data.h"
#include "editor/display_settings.h"
#include "editor/editor_state.h"
#include "editor/pin_numbers.h"
#include "editor/signal_generator.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/dialog_framework_win.h"
#include "shell/dialog_launchers_win.h"
#include "shell/data_sequencer_dialogs_win.h"
#include "shell/menu_state.h"
#include "shell/shell_handles_win.h"
#include "shell/signal_generator_dialogs_win.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scripted_seam.h"

namespace {

// One step: the caption of the dialog it waits for, and what it does there.
// A step's clicks are posted, so a step ends with its click: the next step
// sees what the click did.
struct Step {
    // The whole caption must match, case included. The pointer is kept, not the text, so it has to
    // outlive the step, as a literal does.
    const char* caption;
    // Runs inside the timer callback, on the thread that runs the dialog's loop. The tests capture
    // their locals by reference; these stay alive because the call that opened the dialog has not
    // returned yet.
    std::function<void(HWND)> act;
};
// The script lives in globals because a timer procedure is handed no pointer of the caller's.
// SetUp empties it; a test may also extend or replace it between two dialog calls.
std::vector<Step> Steps;
size_t NextStep = 0;
// Counts over the whole test, not per step or per dialog: tests that start a second script put
// NextStep back to 0 but let this run on.
int Ticks = 0;
// 20000 / 30 gives 666 ticks, so a stuck test gets about 20 seconds, or more when ticks come late,
// before its dialogs are cancelled.
constexpr int kTickMs = 30, kMostTicks = 20000 / kTickMs;

// Carries the wanted caption into the window enumeration and the window found back out, through
// its single LPARAM.
struct FindCaption {
    const char* caption;
    HWND found;
};

// Returning FALSE stops EnumThreadWindows, so the first match ends the search. The buffer cuts a
// title at 63 characters, so a longer caption could never match.
BOOL CALLBACK MatchCaption(HWND w, LPARAM p)
{
    FindCaption* f = reinterpret_cast<FindCaption*>(p);
    char text[64] = {};
    GetWindowTextA(w, text, sizeof text);
    // A dialog still hidden does not count as up. A dialog lying under a nested one is still
    // visible and would match, so the script has to name the nested one first.
    if (IsWindowVisible(w) && std::strcmp(text, f->caption) == 0) f->found = w;
    return f->found == nullptr;
}

// Looks at the top-level windows of the calling thread and gives null while no visible one has the
// caption; Tick then simply tries again.
HWND ShownDialog(const char* caption)
{
    FindCaption find{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Goes on to the next window whatever it finds, so nested dialogs all get their Cancel. Posting
// leaves the enumeration finished before a dialog reacts.
BOOL CALLBACK CancelShown(HWND w, LPARAM)
{
    if (IsWindowVisible(w)) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

// Ends every dialog of the thread: a step that never came must not leave
// the test waiting.
void CancelEverything() { EnumThreadWindows(GetCurrentThreadId(), CancelShown, 0); }

// Called when the modal loop of the open dialog dispatches the timer message. It runs at most one
// step per tick, which gives that step's posted clicks time to be handled before the next step
// looks.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // Past the limit the cancelling repeats on each tick, so a dialog that comes up after the
    // first round is ended too.
    if (++Ticks > kMostTicks) {
        CancelEverything();
        return;
    }
    // The ticks still count once the script is used up, so a dialog left open after its last step
    // also runs into the limit.
    if (NextStep >= Steps.size()) return;
    HWND dialog = ShownDialog(Steps[NextStep].caption);
    if (!dialog) return;
    // The index moves on before the action runs, so a tick that arrives while the action is still
    // busy takes the next step and not the same one again.
    Steps[NextStep++].act(dialog);
}

// Posted, because a click may close the dialog or open a nested modal one, and neither should
// happen inside the timer callback. Windows hands out timer messages only when no posted ones
// wait, so the click is handled before the next tick. It does not change a check box's mark;
// CheckDlgButton does that.
void Click(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); }
// Takes effect at once and replaces the whole text of the field, so a Click posted afterwards
// finds it in place.
void Type(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }
// Copies the control's present text, cut at 255 characters; a control that is not there reads as
// empty.
std::string Text(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The commonest step: texts typed into fields, in order, then one button.
struct FieldEntry {
    int id;
    const char* text;
};
// One call makes one step, so a refused entry and its correction are two steps with the same
// caption, both run on the dialog that stayed open.
Step TypeThenClick(const char* caption, std::vector<FieldEntry> fields, int button)
{
    // The list and the button are captured by copy, since the step outlives this call. The texts
    // inside are still bare pointers and must be literals or live as long.
    return {caption, [fields, button](HWND d) {
                for (const FieldEntry& f : fields) Type(d, f.id, f.text);
                Click(d, button);
            }};
}

// Edit Signal Generator with its AC part on, magnitude 1 at the phase, then
// the buttons in order.
Step AcPartThen(const char* phase, std::vector<int> buttons)
{
    // The magnitude is fixed at 1, so only the phase decides whether OK accepts the AC part.
    return {"Edit Signal Generator", [phase, buttons](HWND d) {
                CheckDlgButton(d, IDC_SIGGEN_AC_SOURCE, BST_CHECKED);
                Type(d, IDC_SIGGEN_AC_MAGNITUDE, "1");
                Type(d, IDC_SIGGEN_AC_PHASE, phase);
                // All the buttons go to the same window, so each but the last must leave it open:
                // with phase 361, IDOK is refused and IDCANCEL then closes the dialog.
                for (int button : buttons) Click(d, button);
            }};
}

// Holds what each dialog test needs: the seam that records message boxes, empty circuit lists, a
// fresh script and the running timer. Tests build their devices, fill Steps, call the dialog and
// then check what was left behind.
class DeviceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message boxes go to the seam and are recorded there, so a refusal does not stop the test
        // at a box that no step would answer.
        seam = &InstallScriptedSeam();
        ProgramInstance = GetModuleHandleA(nullptr);
        ASSERT_TRUE(InitCircuitLists());
        Steps.clear();
        NextStep = 0;
        Ticks = 0;
        // With no window given, Windows ignores the id passed in and returns a new one, which
        // KillTimer needs. The ticks arrive in this thread's queue, so they run only while some
        // loop, such as a dialog's, dispatches messages.
        timer = SetTimer(nullptr, 0, kTickMs, Tick);
    }
    void TearDown() override
    {
        // Stopped before the lists are freed, so that no tick of this test can play steps of the
        // next one.
        KillTimer(nullptr, timer);
        FreeCircuitLists();
    }
    // Makes the device the whole selection and returns it, so that building and selecting fit in
    // one expression. It overwrites the list head without looking at it, so call it while nothing
    // is selected.
    ObjList* Select(ObjList* d)
    {
        // Zeroed memory leaves the node's other fields empty, so the selection ends after this one
        // device.
        SelectedDevices = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
        SelectedDevices->Item = d;
        return d;
    }
    // The steps all ran, and no dialog had to be cancelled.
    void ExpectAllStepsRan() const
    {
        // A smaller NextStep means the script was still waiting for a dialog when the call
        // returned. A test that replaces Steps must reset NextStep, or this comparison means
        // nothing.
        EXPECT_EQ(NextStep, Steps.size()) << "a dialog did not come";
        // Needed besides the step count: a forced cancel also returns IDCANCEL, which many tests
        // expect, and could pass for the scripted one.
        EXPECT_LE(Ticks, kMostTicks);
    }
    // Gives the texts of all boxes since SetUp, in the order shown. A test with several dialog
    // calls sees the boxes of the earlier calls too.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const SeamCall& c : seam->CallsOf(SeamCall::kMessageBox)) texts.push_back(c.text);
        return texts;
    }

    ScriptedSeam* seam = nullptr;
    UINT_PTR timer = 0;
};

// Builds a signal generator with a stored default sine wave in volts, the known start for the
// generator tests: 1kHz, amplitude 1, no AC part.
ObjList* Generator()
{
    ObjList* d = PlaceLast(AddTestLibEntry(kKindSignalGenerator, "Signal Gen", 2));
    // The state array made with the device is replaced by one of 64 words, so both counts have to
    // be set along with it.
    std::free(d->State);
    d->State = AllocInts(64);
    d->StateAlloc = d->StateCount = 64;
    float p[kSigGenParamCount];
    SetSigGenDefaults(kWaveSine, p);
    StoreWaveform(d, kWaveSine, 'V', p);
    return d;
}

// Moves from the stored sine kind to the pulse kind and cancels there. That Cancel goes back to
// the stored kind's dialog rather than ending the edit, so a second Cancel is needed.
TEST_F(DeviceDialogsTest, AnotherKindThenCancelReturnsToTheStoredKind)
{
    ObjList* g = Select(Generator());
    // Copied into strings so that the checks at the end compare characters with the state before
    // the edit, even if the device's own texts have been rewritten meanwhile.
    const std::string spice = DeviceText(g, g->SpiceDataText), label = GetLabelValue(g);
    // Compared again at the end: an unchanged count shows that the cancelled edit did not mark the
    // circuit as modified.
    const int modified = ModifiedCount;
    std::string pulseAmplitude, frequencyAgain;
    Steps = {
        {"Edit Sine Wave Data", [](HWND d) { Click(d, IDC_SIGGEN_WAVE); }},
        {"Edit Signal Generator", [](HWND d) { Click(d, IDC_SIGGEN_PULSE); }},
        {"Edit Pulse Data",
         [&](HWND d) {
             pulseAmplitude = Text(d, IDC_SIGGEN_PULSE_AMPLITUDE);
             // Typed and then cancelled, so a value that leaked into the device would show up in
             // the SPICE line or the label.
             Type(d, IDC_SIGGEN_PULSE_AMPLITUDE, "7");
             Click(d, IDCANCEL);
         }},
        {"Edit Sine Wave Data",
         [&](HWND d) {
             frequencyAgain = Text(d, IDC_SIGGEN_FREQUENCY);
             Click(d, IDCANCEL);
         }},
    };
    // Returns only after the whole chain of dialogs has closed, so the captured texts are complete
    // when the checks begin.
    EditSignalGenerator();
    ExpectAllStepsRan();
    EXPECT_EQ("5V", pulseAmplitude) << "the new kind starts from its defaults";
    EXPECT_EQ("1kHz", frequencyAgain) << "the stored kind's dialog comes back";
    EXPECT_EQ(kWaveSine, g->State[kSigGenKindWord]);
    EXPECT_EQ(spice, DeviceText(g, g->SpiceDataText));
    EXPECT_EQ(label, GetLabelValue(g));
    EXPECT_EQ(modified, ModifiedCount);
}

// One refusal in each of two dialogs: the frequency "abc" and the AC phase 361, one past the top
// of its range. After each the same window must still take the next click.
TEST_F(DeviceDialogsTest, RefusedFieldsKeepTheDialogOpenAndChangeNothing)
{
    ObjList* g = Select(Generator());
    const std::string spice = DeviceText(g, g->SpiceDataText);
    Steps = {
        {"Edit Sine Wave Data",
         [](HWND d) {
             // OK is refused for this text, so the wave button posted right behind it still finds
             // the dialog open. Had OK closed it, the Edit Signal Generator step would never come.
             Type(d, IDC_SIGGEN_FREQUENCY, "abc");
             Click(d, IDOK);
             Click(d, IDC_SIGGEN_WAVE);
         }},
        AcPartThen("361", {IDOK, IDCANCEL}),
        {"Edit Sine Wave Data", [](HWND d) { Click(d, IDCANCEL); }},
    };
    EditSignalGenerator();
    ExpectAllStepsRan();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("Invalid parameter value.", messages[0]);
    EXPECT_EQ("The AC phase must\rbe from 0 to 360.", messages[1]);
    EXPECT_EQ(spice, DeviceText(g, g->SpiceDataText));
    float p[kSigGenParamCount];
    // Reads the parameters back from the device, so that the check covers the stored values as
    // well as the SPICE text.
    ASSERT_TRUE(ReadSigGenParams(g, p));
    EXPECT_EQ(0.0f, p[0]);
    EXPECT_FLOAT_EQ(1000.0f, p[1]);
}

// Chooses an AC part, then changes the kind to pulse, where a width of 0 is refused first and 500n
// is accepted on the second try.
TEST_F(DeviceDialogsTest, PulseOkWritesTheLineAndTheAcPart)
{
    ObjList* g = Select(Generator());
    Steps = {
        {"Edit Sine Wave Data", [](HWND d) { Click(d, IDC_SIGGEN_WAVE); }},
        AcPartThen("30", {IDC_SIGGEN_PULSE}),
        TypeThenClick("Edit Pulse Data", {{IDC_SIGGEN_WIDTH, "0"}}, IDOK),
        TypeThenClick("Edit Pulse Data", {{IDC_SIGGEN_WIDTH, "500n"}, {IDC_SIGGEN_PULSE_AMPLITUDE, "1.2345k"}}, IDOK),
    };
    EditSignalGenerator();
    ExpectAllStepsRan();
    ASSERT_EQ(1u, Messages().size());
    // A find result of 0 means that the message begins with this text; the rest of it is left
    // open.
    EXPECT_EQ(0u, Messages()[0].find("The Pulse Width must be greater than 0"));
    EXPECT_EQ(kWavePulse, g->State[kSigGenKindWord]);
    EXPECT_EQ("%D %1 %2 DC 0 PULSE(0 1.2345k 0 1n 1n 500n 1u)", std::string(DeviceText(g, g->SpiceDataText)))
        << "a new kind drops the AC part chosen on the way";
    // The label rounds for display: the amplitude 1.2345k becomes 1.23kV here, while the SPICE
    // line above keeps all the digits typed.
    EXPECT_EQ("0/1.23kV", std::string(GetLabelValue(g)));
}

// Here the kind stays sine, so OK in Edit Signal Generator leads back to the sine dialog, and its
// OK writes the AC part as "AC 1 30" behind the SIN term.
TEST_F(DeviceDialogsTest, AcPartOfTheStoredKind)
{
    ObjList* g = Select(Generator());
    Steps = {
        {"Edit Sine Wave Data", [](HWND d) { Click(d, IDC_SIGGEN_WAVE); }},
        AcPartThen("30", {IDOK}),
        {"Edit Sine Wave Data", [](HWND d) { Click(d, IDOK); }},
    };
    EditSignalGenerator();
    ExpectAllStepsRan();
    EXPECT_EQ("%D %1 %2 DC 0 SIN(0 1 1k 0 0) AC 1 30", std::string(DeviceText(g, g->SpiceDataText)));
    EXPECT_EQ(30, g->State[kAcPhaseWord]);
}

// Runs the dialog twice on one resistor: first a refused label followed by Cancel, which must
// leave everything alone, then valid texts with OK, which must all be stored.
TEST_F(DeviceDialogsTest, DeviceDataCancelAndRefusalChangeNothing)
{
    ObjLib* entry = AddTestLibEntry(kKindModelDevice, "Resistor", 2);
    ObjList* r = Select(PlaceLast(entry));
    SetDeviceStrings(r, "1k", "R1", nullptr, nullptr, "%D %1 %2 %V", nullptr, nullptr, nullptr);
    r->SpiceLetter = 'R';
    r->Flags |= kFlagLabelShown;
    const int modified = ModifiedCount;
    std::string shownLabel;
    Steps = {
        {"Edit Device Data",
         [&](HWND d) {
             shownLabel = Text(d, IDC_DEVDATA_LABEL);
             Type(d, IDC_DEVDATA_LABEL, "abc");
             Click(d, IDOK);
         }},
        // The refusal leaves the dialog open; new texts, then Cancel.
        TypeThenClick("Edit Device Data", {{IDC_DEVDATA_LABEL, "2.2k"}, {IDC_DEVDATA_BUS_DATA, "D = 3 ; E=4"}},
                      IDCANCEL),
    };
    // The dialog call returns the id of the button that ended it, so this also proves that the
    // refused OK did not close it.
    EXPECT_EQ(IDCANCEL, EditDeviceDataDialog(nullptr, WM_COMMAND, IDM_EDIT_DEVICE_DATA, 0));
    ExpectAllStepsRan();
    EXPECT_EQ("1k", shownLabel);
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("A numeric value\rmust be entered", Messages()[0]);
    EXPECT_STREQ("1k", GetLabelValue(r));
    EXPECT_EQ(modified, ModifiedCount);

    // The second script starts from its first step again. The tick count and the recorded messages
    // carry on from the first run.
    NextStep = 0;
    Steps = {
        {"Edit Device Data",
         [](HWND d) {
             Type(d, IDC_DEVDATA_LABEL, "2.2k");
             Type(d, IDC_DEVDATA_BUS_DATA, "D = 3 ; E=4");
             // The third state of the box: the checks below expect it to clear kFlagLabelShown and
             // to set kFlagLabelAsName and kFlagNameShown instead.
             CheckDlgButton(d, IDC_DEVDATA_LABEL_SHOWN, BST_INDETERMINATE);
             Click(d, IDOK);
         }},
    };
    EXPECT_EQ(IDOK, EditDeviceDataDialog(nullptr, WM_COMMAND, IDM_EDIT_DEVICE_DATA, 0));
    ExpectAllStepsRan();
    EXPECT_STREQ("2.2k", GetLabelValue(r));
    // The spaces typed around the signs are dropped when the text is stored: "D = 3 ; E=4" becomes
    // "D=3;E=4".
    EXPECT_STREQ("D=3;E=4", DeviceText(r, r->BusDataText));
    // Masks out the three flags concerned, so other flags of the device cannot disturb the
    // comparison. The device began with kFlagLabelShown set, so its absence is a real change.
    EXPECT_EQ(kFlagLabelAsName | kFlagNameShown, r->Flags & (kFlagLabelAsName | kFlagNameShown | kFlagLabelShown));
    EXPECT_NE(modified, ModifiedCount);
}

// A gate of three pins in a package of two parts: own numbers 1 to 3, then
// part A 1 to 3 and part B 4 to 6.
ObjList* PackagedGate()
{
    ObjLib* entry = AddTestLibEntry(kKindNand2, "Gate", 3);
    ObjList* d = PlaceLast(entry);
    std::free(d->PinTable);
    // Entry 0 is unused, entries 1 to 3 are the device's own numbers and three more follow for
    // each part: 1 + 3 + 2 * 3 = 10. The count must match the array allocated next to it.
    d->PinTableCount = 10;
    d->PinTable = AllocInts(10);
    const int numbers[10] = {0, 1, 2, 3, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 10; ++i) d->PinTable[i] = numbers[i];
    d->PartsPerPackage = 2;
    // Parts count from 1, so this gate starts as part A and its own numbers equal entries 4 to 6.
    d->PartNumber = 1;
    return d;
}

// Selects a row and posts the double click that opens Edit Pin Number. Sending it instead would
// run that nested dialog's whole loop inside the timer callback.
void EditListRow(HWND d, int row)
{
    SendDlgItemMessageA(d, IDC_PINDATA_LIST, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_PINDATA_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_PINDATA_LIST)));
}

// One line up on the scroll bar goes to the next part, here from part A to part B.
void NextPart(HWND d)
{
    PostMessageA(d, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_PINDATA_SCROLL)));
}

// Changes pin 2 of part A to 14, goes to part B, changes its first pin to 77 and asks for the
// defaults. Cancel has to undo all three changes and the move to the other part.
TEST_F(DeviceDialogsTest, PinDataCancelAfterEditsAndPartChangesRestoresEveryNumber)
{
    ObjList* g = Select(PackagedGate());
    // Takes the whole table, the numbers of both parts included, since edits in either part must
    // be undone.
    const std::vector<int> before(g->PinTable, g->PinTable + g->PinTableCount);
    const int modified = ModifiedCount;
    std::string partShown, prompt;
    Steps = {
        {"Edit Device Pin Data", [](HWND d) { EditListRow(d, 1); }},
        {"Edit Pin Number",
         [&](HWND d) {
             prompt = Text(d, IDC_DEVICEPIN_PROMPT);
             Type(d, IDC_DEVICEPIN_NUMBER, "14");
             Click(d, IDOK);
         }},
        {"Edit Device Pin Data", [](HWND d) { NextPart(d); }},
        {"Edit Device Pin Data",
         [&](HWND d) {
             partShown = Text(d, IDC_PINDATA_PART);
             EditListRow(d, 0);
         }},
        TypeThenClick("Edit Pin Number", {{IDC_DEVICEPIN_NUMBER, "77"}}, IDOK),
        {"Edit Device Pin Data", [](HWND d) { Click(d, IDC_PINDATA_DEFAULTS); }},
        {"Edit Device Pin Data", [](HWND d) { Click(d, IDCANCEL); }},
    };
    EXPECT_EQ(IDCANCEL, EditDevicePinDataDialog(nullptr, WM_COMMAND, 0, 0));
    ExpectAllStepsRan();
    EXPECT_EQ("Pin 'none' #:", prompt) << "the test entry's pins have no names";
    EXPECT_EQ("PART B", partShown);
    EXPECT_EQ(before, std::vector<int>(g->PinTable, g->PinTable + g->PinTableCount));
    EXPECT_EQ(1, g->PartNumber);
    EXPECT_EQ(modified, ModifiedCount);
}

// Moves to part B and edits its third pin: 0 is refused and leaves Edit Pin Number open, then 16
// is taken. OK stores the part on show as the device's own.
TEST_F(DeviceDialogsTest, PinDataOkStoresThePartShown)
{
    ObjList* g = Select(PackagedGate());
    Steps = {
        {"Edit Device Pin Data", [](HWND d) { NextPart(d); }},
        {"Edit Device Pin Data", [](HWND d) { EditListRow(d, 2); }},
        TypeThenClick("Edit Pin Number", {{IDC_DEVICEPIN_NUMBER, "0"}}, IDOK),
        TypeThenClick("Edit Pin Number", {{IDC_DEVICEPIN_NUMBER, "16"}}, IDOK),
        {"Edit Device Pin Data",
         [](HWND d) {
             CheckDlgButton(d, IDC_PINDATA_SHOW_NUMBERS, BST_CHECKED);
             Click(d, IDOK);
         }},
    };
    EXPECT_EQ(IDOK, EditDevicePinDataDialog(nullptr, WM_COMMAND, 0, 0));
    ExpectAllStepsRan();
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("Invalid or missing pin number", Messages()[0]);
    EXPECT_EQ(2, g->PartNumber);
    // The own numbers are now those of part B with the new 16, part A keeps 1, 2, 3, and part B's
    // entries hold the 16 too. The outer parentheses keep the commas of the braces from splitting
    // the macro's arguments.
    EXPECT_EQ((std::vector<int>{0, 4, 5, 16, 1, 2, 3, 4, 5, 16}), std::vector<int>(g->PinTable, g->PinTable + 10));
    EXPECT_TRUE(g->Flags & kFlagPinNumbersShown);
}

// Tries the values just outside both ends, 0 and 32768, and then the largest one allowed, 32767,
// all in the same open dialog.
TEST_F(DeviceDialogsTest, BusNumbersOutOfRangeAreRefused)
{
    WireList* bus = AddWire(nullptr, 0, nullptr, 0);
    bus->Flags = kWireBus;
    // On a wire flagged as a bus, Pin1 holds the bus number that the dialog shows and edits.
    bus->Pin1 = 3;
    // Built by hand because Select serves devices; this is the same kind of node, placed on the
    // selection list of wires.
    SelectedWires = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
    SelectedWires->Item = bus;
    std::string shown;
    Steps = {
        {"Edit Bus Wire Number",
         [&](HWND d) {
             shown = Text(d, IDC_BUSNUMBER_NUMBER);
             Type(d, IDC_BUSNUMBER_NUMBER, "0");
             Click(d, IDOK);
         }},
        TypeThenClick("Edit Bus Wire Number", {{IDC_BUSNUMBER_NUMBER, "32768"}}, IDOK),
        TypeThenClick("Edit Bus Wire Number", {{IDC_BUSNUMBER_NUMBER, "32767"}}, IDOK),
    };
    // Set beforehand, so that the 0 checked after OK proves that the dialog cleared it. The second
    // run cancels and expects 1 again.
    BusDialogCancelled = 1;
    EXPECT_EQ(IDOK, EditBusNumberDialog(nullptr, WM_COMMAND, IDM_EDIT_BUS_WIRE_NUMBER, 0));
    ExpectAllStepsRan();
    EXPECT_EQ("3", shown);
    ASSERT_EQ(2u, Messages().size());
    EXPECT_EQ("A bus wire number must\rbe from 1 to 32767.", Messages()[0]);
    EXPECT_EQ(32767, bus->Pin1);
    EXPECT_EQ(0, BusDialogCancelled);

    NextStep = 0;
    Steps = {{"Edit Bus Wire Number", [](HWND d) { Click(d, IDCANCEL); }}};
    EXPECT_EQ(IDCANCEL, EditBusNumberDialog(nullptr, WM_COMMAND, IDM_EDIT_BUS_WIRE_NUMBER, 0));
    EXPECT_EQ(1, BusDialogCancelled);
    EXPECT_EQ(32767, bus->Pin1);
}

// ---- Digital parameters, sequencer and memory data --------------------------

ObjList* Sequencer()
{
    ObjList* d = NewObject(AddTestLibEntry(kKindDataSequencer, "Data Seq", 10), 0, 0, 0);
    // Lines count from 1 and byte 0 is left alone. The values differ from line to line and fit a
    // byte, as 32 * 7 = 224, so a row that reads the wrong line is noticed.
    for (int a = 1; a <= 32; ++a) d->DataBytes[a] = static_cast<unsigned char>(a * 7);
    return d;
}

// Collects the text of each row shown. The count comes from the list box but the texts come from
// SeqRowText, because the list itself holds no strings.
std::vector<std::string> Rows(HWND dialog)
{
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, IDC_SEQ_LIST, LB_GETCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        char row[kSeqRowSize] = {};
        EXPECT_TRUE(SeqRowText(dialog, r, row)) << "the list and the dialog's rows agree on row " << r;
        rows.push_back(row);
    }
    return rows;
}

// Selects a row as a click does, then types the keys on the list.
void TypeOnRow(HWND dialog, int row, const char* keys)
{
    const HWND list = GetDlgItem(dialog, IDC_SEQ_LIST);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // LB_SETCURSEL does not notify the parent, so the notice that a real click would cause is sent
    // by hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SEQ_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    // Digits and capital letters are their own virtual key codes, so the keys must be given in
    // capitals. The message has 16 bits for the row: 1048574 arrives as 65534, so a large row can
    // be told only from the selection made above.
    for (const char* k = keys; *k; ++k)
        SendMessageA(dialog, WM_VKEYTOITEM, MAKEWPARAM(static_cast<WORD>(*k), row), reinterpret_cast<LPARAM>(list));
}

// Grows the pattern from 32 to 40 lines, types on a row and cancels. Cancel has to bring back the
// old length as well as the old bytes, although Pattern Editor was closed with OK.
TEST_F(DeviceDialogsTest, MorePatternLinesThenCancelKeepsTheSequencer)
{
    ObjList* seq = Select(Sequencer());
    const std::vector<unsigned char> bytes(seq->DataBytes, seq->DataBytes + 33);
    const int modified = ModifiedCount;
    std::vector<std::string> before, after;
    Steps = {
        {"Edit Data Sequencer",
         [&](HWND d) {
             before = Rows(d);
             Click(d, IDC_SEQ_PATTERN);
         }},
        TypeThenClick("Pattern Editor", {{IDC_PATTERN_LINES, "40"}}, IDOK),
        {"Edit Data Sequencer",
         [&](HWND d) {
             after = Rows(d);
             // An edit made after the growth, so that the restored bytes prove that row edits are
             // undone along with the length.
             TypeOnRow(d, 0, "F");
             Click(d, IDCANCEL);
         }},
    };
    EXPECT_EQ(IDCANCEL, EditDataSeqDialog(nullptr, WM_COMMAND, IDM_EDIT_DATA_SEQUENCER, 0));
    ExpectAllStepsRan();
    ASSERT_EQ(32u, before.size());
    EXPECT_EQ("  0001  -  07", before[0]);
    ASSERT_EQ(40u, after.size());
    // The value starts at column 11: two spaces, four digits, two spaces, a dash and two more
    // spaces. The eight added lines must read as zero.
    for (size_t r = 32; r < 40; ++r) EXPECT_EQ("00", after[r].substr(11)) << r;
    EXPECT_EQ(33, seq->State[kSeqLinesWord]) << "32 lines again";
    EXPECT_EQ(0, std::memcmp(bytes.data(), seq->DataBytes, bytes.size()));
    EXPECT_EQ(modified, ModifiedCount);
}

// A pattern length past the longest, however long, is refused with the
// range of lengths; none at all is refused as not greater than 0.
TEST_F(DeviceDialogsTest, PatternLengthsOutOfRangeNameTheirRange)
{
    // The pattern starts with 32 lines, and the word checked at the end holds one more than the
    // line count, so 33 means that no refused length got through.
    ObjList* seq = Select(Sequencer());
    Steps = {
        {"Edit Data Sequencer", [](HWND d) { Click(d, IDC_SEQ_PATTERN); }},
        TypeThenClick("Pattern Editor", {{IDC_PATTERN_LINES, "1048576"}}, IDOK),
        TypeThenClick("Pattern Editor", {{IDC_PATTERN_LINES, "99999999999"}}, IDOK),
        TypeThenClick("Pattern Editor", {{IDC_PATTERN_LINES, "0"}}, IDOK),
        TypeThenClick("Pattern Editor", {{IDC_PATTERN_LINES, "-5000000"}}, IDOK),
        {"Pattern Editor", [](HWND d) { Click(d, IDCANCEL); }},
        {"Edit Data Sequencer", [](HWND d) { Click(d, IDCANCEL); }},
    };
    EXPECT_EQ(IDCANCEL, EditDataSeqDialog(nullptr, WM_COMMAND, IDM_EDIT_DATA_SEQUENCER, 0));
    ExpectAllStepsRan();
    const std::string longest = "MAX PATTERN LENGTH must be\rfrom 1 to 1048575";
    const std::string none = "MAX PATTERN LENGTH must be greater than 0";
    // 1048576 is one past the longest, and 99999999999 does not even fit 32 bits, yet both get the
    // message with the range. 0 and -5000000 share the other one.
    EXPECT_EQ((std::vector<std::string>{longest, longest, none, none}), Messages());
    EXPECT_EQ(33, seq->State[kSeqLinesWord]);
}

// The list holds only the count of rows: the largest pattern opens whole,
// its last row reads the last line, and a row typed there is written back.
TEST_F(DeviceDialogsTest, LargestPatternOpensEveryLineAndWritesBackTheLast)
{
    ObjList* seq = Select(Sequencer());
    // Resized before the fill below, which needs the room for bytes up to index kSeqMaxLines.
    ASSERT_TRUE(ResizePattern(seq, kSeqMaxLines));
    for (int a = 1; a <= kSeqMaxLines; ++a) seq->DataBytes[a] = static_cast<unsigned char>(a * 13);
    LONG_PTR style = 0;
    int count = 0;
    std::string first, last, beyond, typed;
    Steps = {{"Edit Data Sequencer", [&](HWND d) {
                  const HWND list = GetDlgItem(d, IDC_SEQ_LIST);
                  style = GetWindowLongPtrA(list, GWL_STYLE);
                  count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
                  char row[kSeqRowSize] = {};
                  SeqRowText(d, 0, row);
                  first = row;
                  SeqRowText(d, kSeqMaxLines - 1, row);
                  last = row;
                  // A marker that SeqRowText must clear: for a row past the end it returns false
                  // and leaves an empty string, not the old text.
                  std::strcpy(row, "unchanged");
                  // Rows count from 0 while lines count from 1, so row kSeqMaxLines is the first
                  // one past the end.
                  EXPECT_FALSE(SeqRowText(d, kSeqMaxLines, row));
                  beyond = row;
                  TypeOnRow(d, kSeqMaxLines - 1, "5A");
                  // Typing two digits must not move the selection off the row.
                  EXPECT_EQ(kSeqMaxLines - 1, SendMessageA(list, LB_GETCURSEL, 0, 0));
                  SeqRowText(d, kSeqMaxLines - 1, row);
                  typed = row;
                  Click(d, IDOK);
              }}};
    EXPECT_EQ(IDOK, EditDataSeqDialog(nullptr, WM_COMMAND, IDM_EDIT_DATA_SEQUENCER, 0));
    ExpectAllStepsRan();
    // LBS_HASSTRINGS is part of the mask but not of the expected value, so the check also demands
    // its absence; a list without data may not have it.
    EXPECT_EQ(LBS_NODATA | LBS_OWNERDRAWFIXED, style & (LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS));
    EXPECT_EQ(kSeqMaxLines, count);
    EXPECT_EQ("  0001  -  0D", first);
    EXPECT_EQ("  1048575  -  F3", last) << "1048575 * 13 is 0xCFFFF3";
    EXPECT_EQ("", beyond);
    EXPECT_EQ("  1048575  -  5A", typed);
    EXPECT_EQ(0x5A, seq->DataBytes[kSeqMaxLines]);
    // The neighbouring line still has its fill value, so the typed byte went to the last line
    // alone.
    EXPECT_EQ(static_cast<unsigned char>((kSeqMaxLines - 1) * 13), seq->DataBytes[kSeqMaxLines - 1]);
    EXPECT_EQ(kSeqMaxLines + 1, seq->State[kSeqLinesWord]);
}

// START 33 is refused because the pattern has 32 lines. The same dialog then takes valid settings,
// a typed row and a change to binary form and back before OK stores them.
TEST_F(DeviceDialogsTest, SequencerOkStoresRowsSettingsAndLevels)
{
    ObjList* seq = Select(Sequencer());
    std::vector<std::string> binary;
    Steps = {
        TypeThenClick("Edit Data Sequencer", {{IDC_SEQ_START, "33"}}, IDOK),
        {"Edit Data Sequencer",
         [&](HWND d) {
             Type(d, IDC_SEQ_START, "2");
             Type(d, IDC_SEQ_STOP, "9");
             Type(d, IDC_SEQ_PRESENT, "4");
             Type(d, IDC_SEQ_HIGH, "3.3");
             TypeOnRow(d, 1, "1F3G");
             // CheckRadioButton only moves the mark, so the command that makes the dialog change
             // form is given separately. It is sent, not posted, because the rows are read
             // straight after it.
             CheckRadioButton(d, IDC_SEQ_HEX, IDC_SEQ_BINARY, IDC_SEQ_BINARY);
             SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_SEQ_BINARY, BN_CLICKED), 0);
             binary = Rows(d);
             CheckRadioButton(d, IDC_SEQ_HEX, IDC_SEQ_BINARY, IDC_SEQ_HEX);
             SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_SEQ_HEX, BN_CLICKED), 0);
             Click(d, IDOK);
         }},
    };
    EXPECT_EQ(IDOK, EditDataSeqDialog(nullptr, WM_COMMAND, IDM_EDIT_DATA_SEQUENCER, 0));
    ExpectAllStepsRan();
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ("START must be from 1 to MAX PATTERN LINES.", Messages()[0]);
    ASSERT_EQ(32u, binary.size());
    EXPECT_EQ("  0002  -  11110011", binary[1]) << "typed 1, F, 3; G beeped";
    EXPECT_EQ(0xF3, seq->DataBytes[2]);
    EXPECT_EQ(21, seq->DataBytes[3]) << "the other rows through both forms";
    EXPECT_EQ(2, seq->State[kSeqStartWord]);
    EXPECT_EQ(9, seq->State[kSeqStopWord]);
    EXPECT_EQ(4, seq->State[kSeqPresentWord]);
    EXPECT_STREQ("type:source { VOH=3.3}", DeviceText(seq, seq->ParametersText));
}

// Opens the dialog twice: OK with nothing changed must not count as a modification, OK after
// typing 3C must.
TEST_F(DeviceDialogsTest, PromOkWithoutChangeLeavesTheCircuitUnmodified)
{
    ObjList* prom = Select(NewObject(AddTestLibEntry(kKindProm, "PROM", 14), 0, 0, 0));
    prom->DataBytes[5] = 0xA5;
    const int modified = ModifiedCount;
    std::vector<std::string> rows;
    // Each step belongs to its own dialog call. Between the two calls no loop dispatches the
    // timer, so the second step waits for the second dialog.
    Steps = {{"Edit PROM/RAM Data", [&](HWND d) {
                  rows = Rows(d);
                  Click(d, IDOK);
              }},
             {"Edit PROM/RAM Data", [](HWND d) {
                  TypeOnRow(d, 5, "3C");
                  Click(d, IDOK);
              }}};
    EXPECT_EQ(IDOK, EditPromDataDialog(nullptr, WM_COMMAND, IDM_EDIT_PROM_RAM, 0));
    ASSERT_EQ(32u, rows.size());
    EXPECT_EQ("  0005  -  A5", rows[5]);
    EXPECT_EQ(modified, ModifiedCount);
    EXPECT_EQ(IDOK, EditPromDataDialog(nullptr, WM_COMMAND, IDM_EDIT_PROM_RAM, 0));
    ExpectAllStepsRan();
    EXPECT_EQ(0x3C, prom->DataBytes[5]);
    EXPECT_NE(modified, ModifiedCount);
}

// Edits two selected gates whose stored tp and VOL differ. Fields left alone must keep each gate's
// own value, while the ones changed go to both.
TEST_F(DeviceDialogsTest, DigitalParamsColumnButtonOverDisagreeingDevices)
{
    ObjLib* gate = AddTestLibEntry(kKindNand2, "Gate", 3);
    ObjList* a = Select(PlaceLast(gate));
    ObjList* b = PlaceLast(gate);
    SelectDevices({b});
    // The gates disagree on tp, 0 against 2, and on VOL, 0.2 against 0.3; the dialog shows
    // "default" where the values differ.
    SetDeviceStrings(a, "", "U1", "", "", "", "", "type:digital {mntymx=\"tp=0 VOL=0.2 \"}", "");
    SetDeviceStrings(b, "", "U2", "", "", "", "", "type:digital {mntymx=\"tp=2 VOL=0.3 \"}", "");
    bool defaultChecked = false;
    std::string vol;
    Steps = {{"Digital Model Parameters", [&](HWND d) {
                  defaultChecked = IsDlgButtonChecked(d, IDC_DIGPARAMS_TP) == BST_CHECKED;
                  vol = Text(d, IDC_DIGPARAMS_VOL);
                  Click(d, IDC_DIGPARAMS_ALL_MIN);
                  // Above the largest value kept, so both gates end with WARN=32767.
                  Type(d, IDC_DIGPARAMS_WARN, "40000");
                  Click(d, IDOK);
              }}};
    EXPECT_EQ(IDOK, OpenDigitalParams(nullptr, WM_COMMAND, IDM_EDIT_DIGITAL_PARAMS, 0));
    ExpectAllStepsRan();
    EXPECT_TRUE(defaultChecked);
    EXPECT_EQ("default", vol);
    // The column button sets all six choices to 0 in both gates. VOL was still showing "default"
    // at OK, so this gate keeps 0.2 and the other one 0.3.
    EXPECT_STREQ("type:digital {mntymx=\"tp=0 tt=0 ld=0 drv=0 i=0 user=0 VOL=0.2 WARN=32767 \"}",
                 DeviceText(a, a->ParametersText));
    EXPECT_STREQ("type:digital {mntymx=\"tp=0 tt=0 ld=0 drv=0 i=0 user=0 VOL=0.3 WARN=32767 \"}",
                 DeviceText(b, b->ParametersText));
}

// With the device data locked, each editor must return IDCANCEL and leave the bytes and the
// modified count alone.
TEST_F(DeviceDialogsTest, ProtectedDeviceDataNeedsTheFaultPassword)
{
    ObjList* seq = Select(Sequencer());
    CircuitRestrictions = kLockDeviceDataDisplay;
    // Whatever asks for the password is cancelled.
    Steps = {{GetDialogSpec(kDlgAccessFaults).caption, [](HWND d) { Click(d, IDCANCEL); }}};
    const std::vector<unsigned char> bytes(seq->DataBytes, seq->DataBytes + 33);
    const int modified = ModifiedCount;
    EXPECT_FALSE(DeviceDataAccess(nullptr));
    EXPECT_EQ(IDCANCEL, EditDataSeqDialog(nullptr, WM_COMMAND, IDM_EDIT_DATA_SEQUENCER, 0));
    EXPECT_EQ(IDCANCEL, EditPromDataDialog(nullptr, WM_COMMAND, IDM_EDIT_PROM_RAM, 0));
    EXPECT_EQ(IDCANCEL, EditPulserBoxDialog(nullptr, WM_COMMAND, IDM_EDIT_PULSER, 0));
    EXPECT_EQ(IDCANCEL, EditDeviceDataDialog(nullptr, WM_COMMAND, IDM_EDIT_DEVICE_DATA, 0));
    CircuitRestrictions = 0;
    // With the lock lifted, the same call that refused before now grants access.
    EXPECT_TRUE(DeviceDataAccess(nullptr));
    EXPECT_EQ(0, std::memcmp(bytes.data(), seq->DataBytes, bytes.size()));
    EXPECT_EQ(modified, ModifiedCount);
    EXPECT_TRUE(Messages().empty()) << "a refusal of the password says nothing more";
}

// The fault dialogs: Device Faults on the first selected device, the
// Access Faults gate and the Circuit Faults settings.
class FaultDialogsTest : public DeviceDialogsTest {
protected:
    void SetUp() override
    {
        // The base comes first, as it installs the seam and empties the lists; this class then
        // sets the fault globals on top.
        DeviceDialogsTest::SetUp();
        // The password and the restrictions are globals, and tests here store both. They are
        // cleared before and after each test so that none meets a lock left by another.
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        CircuitRestrictions = 0;
        FaultHighValue = 5.0f;
        FaultLowValue = 0.0f;
        FaultOpenValue = 1e9f;
        FaultShortValue = 0.001f;
    }
    void TearDown() override
    {
        std::memset(FaultPassword, 0, sizeof FaultPassword);
        CircuitRestrictions = 0;
        DeviceDialogsTest::TearDown();
    }
    // A device of three pins numbered 1 to 3 in its package.
    ObjList* ThreePins() { return Select(PlaceLast(AddTestLibEntry(kKindNand2, "Gate", 3))); }
};

// Reads the pins still free to be given a fault, since a pin moved into a fault field leaves this
// list.
std::vector<std::string> PinItems(HWND d)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendDlgItemMessageA(d, IDC_DEVICEFAULTS_PINS, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char item[64] = {};
        // LB_GETTEXT takes no buffer size, so each item must fit in 63 characters and the
        // terminator, as short ones like "1=pin1" do.
        SendDlgItemMessageA(d, IDC_DEVICEFAULTS_PINS, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        items.push_back(item);
    }
    return items;
}

// Rows are positions in the list as it stands now, not pin numbers: once pins 1 and 3 have moved
// away, pin 2 is row 0.
void SelectPins(HWND d, std::vector<int> rows)
{
    // Index -1 addresses all the rows, so an earlier selection is cleared before the wanted rows
    // are added.
    SendDlgItemMessageA(d, IDC_DEVICEFAULTS_PINS, LB_SETSEL, FALSE, -1);
    for (int row : rows) SendDlgItemMessageA(d, IDC_DEVICEFAULTS_PINS, LB_SETSEL, TRUE, row);
}

// Shorting a single pin is refused. Pins 1 and 3 are then shorted and pin 2 set high, and OK
// stores these with the value, the hint and the password.
TEST_F(FaultDialogsTest, PinButtonsMovePinsAndOkStoresTheFaultsAndThePassword)
{
    ObjList* g = ThreePins();
    // Answers for the message boxes in the order they come: OK to the refusal of a single pin,
    // then Yes to the question whether to enable the faults.
    seam->messageAnswers = {kUiIdOk, kUiIdYes};
    std::vector<std::string> first, afterShort;
    std::string refusedShort, shortPins;
    Steps = {
        {"Device Faults",
         [&](HWND d) {
             first = PinItems(d);
             SelectPins(d, {0});
             Click(d, IDC_DEVICEFAULTS_SHORT);
         }},
        {"Device Faults",
         [&](HWND d) {
             refusedShort = Text(d, IDC_DEVICEFAULTS_SHORT_PINS);
             SelectPins(d, {0, 2});
             Click(d, IDC_DEVICEFAULTS_SHORT);
         }},
        {"Device Faults",
         [&](HWND d) {
             shortPins = Text(d, IDC_DEVICEFAULTS_SHORT_PINS);
             afterShort = PinItems(d);
             SelectPins(d, {0});
             Click(d, IDC_DEVICEFAULTS_HIGH);
         }},
        TypeThenClick("Device Faults",
                      {{IDC_FAULTS_HIGH_VALUE, "4.567"},
                       {IDC_DEVICEFAULTS_HINT, "look at pin 2"},
                       {IDC_FAULTS_PASSWORD, " s3cret "}},
                      IDOK),
    };
    EXPECT_EQ(IDOK, OpenDeviceFaults(nullptr));
    ExpectAllStepsRan();
    EXPECT_EQ((std::vector<std::string>{"1=pin1", "2=pin2", "3=pin3"}), first);
    EXPECT_EQ("", refusedShort);
    EXPECT_EQ("1=pin1,3=pin3,", shortPins);
    EXPECT_EQ((std::vector<std::string>{"2=pin2"}), afterShort);
    // Each section is a number and its text between bars: 5 lists the pins set high, 8 the shorted
    // ones, 9 holds the hint and 1 the high value.
    EXPECT_STREQ("5=|2=pin2,|8=|1=pin1,3=pin3,|9=|look at pin 2|1=|4.567|", DeviceText(g, g->FaultText));
    EXPECT_EQ(kStatusTrainingFaults, g->Status & (kStatusTrainingFaults | kStatusInternalHigh | kStatusInternalLow))
        << "Yes to the question enables the faults";
    // The blanks typed around the password are not part of it.
    EXPECT_STREQ("s3cret", FaultPassword);
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("Select 2 or more device pins.", shown[0]);
    EXPECT_EQ(0u, shown[1].find("Fault data has been entered for")) << shown[1];
    // The password itself must not appear in any message shown.
    for (const std::string& m : shown) EXPECT_EQ(std::string::npos, m.find("s3cret"));
}

// Opens the dialog three times on one device to show which name a pin gets: its own name if it has
// one, else its package pin number, else its place in the sequence.
TEST_F(FaultDialogsTest, PinItemsUseNamesThenPackagePinsThenSequence)
{
    ObjList* g = ThreePins();
    g->PinTable[1] = 14;
    g->Status = kStatusTrainingFaults;
    std::string items[3];
    // Makes the step that stores the first item under index n and cancels. NextStep is not reset,
    // so each step pushed on later is the one its own dialog call meets.
    const auto firstItem = [&](int n) {
        return Step{"Device Faults", [&items, n](HWND d) {
                        items[n] = PinItems(d).at(0);
                        Click(d, IDCANCEL);
                    }};
    };
    Steps = {firstItem(0)};
    EXPECT_EQ(IDCANCEL, OpenDeviceFaults(nullptr));
    EXPECT_EQ(0u, g->Status & kStatusTrainingFaults) << "a device without fault data is not faulty, even on Cancel";
    // One pin without a number is enough to turn the list to sequence names: pin 1 still has 14
    // but now shows as "1=seq1".
    g->PinTable[2] = 0;
    Steps.push_back(firstItem(1));
    EXPECT_EQ(IDCANCEL, OpenDeviceFaults(nullptr));
    for (int i = 1; i <= 3; ++i) SetPinName(&g->Lib->Pins[i], i == 1 ? "A" : i == 2 ? "B" : "C");
    Steps.push_back(firstItem(2));
    EXPECT_EQ(IDCANCEL, OpenDeviceFaults(nullptr));
    ExpectAllStepsRan();
    EXPECT_EQ("1=pin14", items[0]);
    EXPECT_EQ("1=seq1", items[1]);
    EXPECT_EQ("1=A", items[2]);
}

TEST_F(FaultDialogsTest, DeviceFaultsWithoutASelectedDeviceSaysSoAndEnds)
{
    // No steps are set, since the function must end with a message box and IDCANCEL before any
    // dialog comes up.
    EXPECT_EQ(IDCANCEL, OpenDeviceFaults(nullptr));
    const std::vector<SeamCall> shown = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("ERROR", shown[0].title);
    EXPECT_EQ(0u, shown[0].text.find("No device is selected.")) << shown[0].text;
}

// "Key" is refused because case counts, and the gate stays open. " key" then passes, since the
// leading blank is dropped.
TEST_F(FaultDialogsTest, AccessFaultsTakesOnlyThePassword)
{
    ThreePins();
    CopyString(FaultPassword, "key");
    Steps = {
        TypeThenClick("Access Faults", {{IDC_FAULTS_PASSWORD, "Key"}}, IDOK),
        TypeThenClick("Access Faults", {{IDC_FAULTS_PASSWORD, " key"}}, IDOK),
    };
    EXPECT_EQ(IDOK, OpenAccessFaults(nullptr));
    ExpectAllStepsRan();
    EXPECT_EQ((std::vector<std::string>{"Incorrect Password"}), Messages());
}

// Opens the gate four times, asking for the hint and then a replacement, first on a good device
// and then on a faulty one. Both buttons end the gate with IDCANCEL, so neither lets the caller
// in.
TEST_F(FaultDialogsTest, HintAndReplacementEndTheGateAndCount)
{
    ObjList* g = ThreePins();
    Steps = {{"Access Faults", [](HWND d) { Click(d, IDC_ACCESSFAULTS_HINT); }}};
    EXPECT_EQ(IDCANCEL, OpenAccessFaults(nullptr));
    Steps.push_back({"Access Faults", [](HWND d) { Click(d, IDC_ACCESSFAULTS_REPLACE); }});
    EXPECT_EQ(IDCANCEL, OpenAccessFaults(nullptr));
    std::string hint = "9=|look at R2|";
    SetDeviceStrings(g, nullptr, nullptr, nullptr, nullptr, nullptr, &hint[0], nullptr, nullptr);
    g->Status |= kStatusTrainingFaults;
    Steps.push_back({"Access Faults", [](HWND d) { Click(d, IDC_ACCESSFAULTS_HINT); }});
    EXPECT_EQ(IDCANCEL, OpenAccessFaults(nullptr));
    Steps.push_back({"Access Faults", [](HWND d) { Click(d, IDC_ACCESSFAULTS_REPLACE); }});
    EXPECT_EQ(IDCANCEL, OpenAccessFaults(nullptr));
    ExpectAllStepsRan();
    const std::vector<SeamCall> shown = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(4u, shown.size());
    EXPECT_EQ("No hints are available.", shown[0].text);
    EXPECT_EQ("GOOD device replaced", shown[1].text);
    EXPECT_EQ("look at R2", shown[2].text);
    EXPECT_EQ("HINT MESSAGE", shown[2].title);
    EXPECT_EQ("FAULTY device replaced", shown[3].text);
    // The whole status is compared, so the fault bit set above must be gone while the hint and the
    // replacement are both recorded.
    EXPECT_EQ(kStatusHintShown | kStatusReplaced, g->Status) << "the replaced device is no longer faulty";
}

TEST_F(FaultDialogsTest, RestrictionsDisableHintAndReplace)
{
    ThreePins();
    CircuitRestrictions = 0x200 | 0x80000;
    // They start as the opposite of what is expected, so a step that never ran cannot pass for
    // disabled controls.
    bool replace = true, hint = true, password = true;
    Steps = {{"Access Faults", [&](HWND d) {
                  replace = IsWindowEnabled(GetDlgItem(d, IDC_ACCESSFAULTS_REPLACE)) != 0;
                  hint = IsWindowEnabled(GetDlgItem(d, IDC_ACCESSFAULTS_HINT)) != 0;
                  password = IsWindowEnabled(GetDlgItem(d, IDC_FAULTS_PASSWORD)) != 0;
                  Click(d, IDCANCEL);
              }}};
    EXPECT_EQ(IDCANCEL, OpenAccessFaults(nullptr));
    ExpectAllStepsRan();
    EXPECT_FALSE(replace);
    EXPECT_FALSE(hint);
    EXPECT_FALSE(password) << "no password to type for a selected device";
}

TEST_F(FaultDialogsTest, CircuitFaultsRefuseBothSaveLocksAndStoreTheRest)
{
    CircuitRestrictions = 0x40000 | 0x1 | 0x400000;
    bool saveShown = false, autoSaveShown = true;
    Steps = {
        {"Circuit Faults",
         [&](HWND d) {
             saveShown = IsDlgButtonChecked(d, IDC_DEFAULTFAULTS_SAVE) == BST_CHECKED;
             autoSaveShown = IsDlgButtonChecked(d, IDC_DEFAULTFAULTS_AUTO_SAVE) == BST_CHECKED;
             // Save is already checked, so this makes both save locks active at once, which OK
             // must refuse with a message, leaving the dialog open.
             CheckDlgButton(d, IDC_DEFAULTFAULTS_AUTO_SAVE, BST_CHECKED);
             Click(d, IDOK);
         }},
        {"Circuit Faults",
         [](HWND d) {
             CheckDlgButton(d, IDC_DEFAULTFAULTS_SAVE, BST_UNCHECKED);
             CheckDlgButton(d, IDC_DEFAULTFAULTS_WIRE_TOOL, BST_UNCHECKED);
             CheckDlgButton(d, IDC_DEFAULTFAULTS_SUBCIRCUIT_SELECTION, BST_CHECKED);
             Type(d, IDC_FAULTS_HIGH_VALUE, "3.3");
             Type(d, IDC_FAULTS_OPEN_VALUE, "10Meg");
             Click(d, IDOK);
         }},
    };
    EXPECT_EQ(IDOK, OpenDefaultFaultValues(nullptr));
    ExpectAllStepsRan();
    EXPECT_TRUE(saveShown);
    EXPECT_FALSE(autoSaveShown);
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(0u, Messages()[0].find("The Disable SAVE CIRCUIT and")) << Messages()[0];
    // 0x40000 and 0x1 went with the two boxes unchecked, and 0x200000 and 0x20000 came with the
    // two checked. 0x400000 was there from the start and survives.
    EXPECT_EQ(0x200000 | 0x20000 | 0x400000, CircuitRestrictions) << "bits above the check boxes are kept";
    EXPECT_FLOAT_EQ(3.3f, FaultHighValue);
    // "10Meg" is read with its suffix as 10 * 1e6.
    EXPECT_FLOAT_EQ(1e7f, FaultOpenValue);
    EXPECT_FLOAT_EQ(0.001f, FaultShortValue);
}

TEST_F(FaultDialogsTest, CircuitFaultsCountAndSelectTheExercisesDevices)
{
    ObjList* a = PlaceLast(AddTestLibEntry(kKindNand2, "Gate", 3));
    ObjList* b = PlaceLast(AddTestLibEntry(kKindNand2, "Gate", 3));
    // Both devices have had a hint shown and b has also been replaced, so the dialog must count 2
    // hints and 1 replacement.
    a->Status = kStatusHintShown | kStatusTrainingFaults;
    b->Status = kStatusHintShown | kStatusReplaced;
    std::string text = "7=|1,|";
    SetDeviceStrings(a, nullptr, nullptr, nullptr, nullptr, nullptr, &text[0], nullptr, nullptr);
    Select(a);
    const int modified = ModifiedCount;
    std::string hints, replaced, cleared;
    Steps = {{"Circuit Faults", [&](HWND d) {
                  hints = Text(d, IDC_DEFAULTFAULTS_HINTS);
                  replaced = Text(d, IDC_DEFAULTFAULTS_REPLACEMENTS);
                  Click(d, IDC_DEFAULTFAULTS_REPLACE_SELECTED);
              }},
             {"Circuit Faults", [](HWND d) { Click(d, IDC_DEFAULTFAULTS_CLEAR_COUNTS); }},
             {"Circuit Faults", [&](HWND d) {
                  cleared = Text(d, IDC_DEFAULTFAULTS_HINTS) + Text(d, IDC_DEFAULTFAULTS_REPLACEMENTS);
                  Click(d, IDCANCEL);
              }}};
    // Cancel ends the dialog but does not take back what its buttons did: the replacement and the
    // cleared counts stay, and the circuit counts as modified.
    EXPECT_EQ(IDCANCEL, OpenDefaultFaultValues(nullptr));
    ExpectAllStepsRan();
    EXPECT_EQ("2", hints);
    EXPECT_EQ("1", replaced);
    EXPECT_EQ("00", cleared);
    EXPECT_EQ(0u, a->Status | b->Status) << "the selected faulty device was replaced, the counts cleared";
    EXPECT_NE(modified, ModifiedCount);
}

// Cancelling the nested Device Faults leads back to Edit Device Data, which needs a Cancel of its
// own.
TEST_F(FaultDialogsTest, DeviceDataFaultsButtonOpensTheDeviceFaults)
{
    ThreePins();
    Steps = {
        {"Edit Device Data", [](HWND d) { Click(d, IDC_DEVDATA_FAULTS); }},
        {"Device Faults", [](HWND d) { Click(d, IDCANCEL); }},
        {"Edit Device Data", [](HWND d) { Click(d, IDCANCEL); }},
    };
    EXPECT_EQ(IDCANCEL, EditDeviceDataDialog(nullptr, WM_COMMAND, IDM_EDIT_DEVICE_DATA, 0));
    ExpectAllStepsRan();
}

TEST_F(FaultDialogsTest, LockedDeviceDataOpensOnlyAfterThePassword)
{
    ThreePins();
    CircuitRestrictions = 0x100;
    CopyString(FaultPassword, "key");
    Steps = {{"Access Faults", [](HWND d) { Click(d, IDCANCEL); }}};
    // Cancelling the gate ends the call before the data dialog opens; had it opened, no step would
    // have been left to close it in time.
    EXPECT_EQ(IDCANCEL, EditDeviceDataDialog(nullptr, WM_COMMAND, IDM_EDIT_DEVICE_DATA, 0));
    // Added behind the used step, so the second call meets the gate again, passes it with the
    // password and reaches the data dialog.
    Steps.push_back(TypeThenClick("Access Faults", {{IDC_FAULTS_PASSWORD, "key"}}, IDOK));
    Steps.push_back({"Edit Device Data", [](HWND d) { Click(d, IDCANCEL); }});
    EXPECT_EQ(IDCANCEL, EditDeviceDataDialog(nullptr, WM_COMMAND, IDM_EDIT_DEVICE_DATA, 0));
    ExpectAllStepsRan();
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
