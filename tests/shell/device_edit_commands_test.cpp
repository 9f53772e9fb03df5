// The ASCII library items through the scripted seam: the file questions
// they ask, a cancelled question that does nothing, a round trip of the
// shipped user library, and the failure boxes of a library that cannot be
// read or converted (which leave no file behind). The device items that act
// only on the right first selected device, Save Macro's request, and the
// print options' range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/editor_seam.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "shell/command_handlers.h"
#include "shell/menu_dialogs.h"
#include "shell/print_scale.h"
#include "shell/settings_record.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Only handed on to the command handlers as their window argument; nothing here dereferences it.
UiHandle const kWindow = reinterpret_cast<UiHandle>(0x10);

// Every test starts with a new seam and scratch folder, and SetUp rewrites ProgramFolder and
// UserLibRecord.path each time. These two are globals, so a test may repoint them, as the failure
// test does, without upsetting the next one in this fixture.
class AsciiLibraryCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        dir = MakeScratchDir();
        CopyString(ProgramFolder, (dir + "/").c_str());
        CopyString(UserLibRecord.path, (std::string(FQ_TEST_DIST_DIR) + "/USER.LIB").c_str());
    }
    // Gives the message boxes recorded so far by the seam that is current at the time of the call.
    std::vector<SeamCall> Boxes() const { return seam->CallsOf(SeamCall::kMessageBox); }

    ScriptedSeam* seam = nullptr;
    std::string dir;
};

TEST_F(AsciiLibraryCommands, TheShippedLibraryGoesOutAndComesBackWithoutABox)
{
    const std::string ascii = ScratchPath(dir, "Mine.asc"), binary = ScratchPath(dir, "Back.lib");
    // Answers are used up in order, one per file question.
    seam->fileAnswers = {ascii};
    SaveAsciiLibraryCommand(kWindow, 0);
    std::vector<SeamCall> dialogs = seam->CallsOf(SeamCall::kFileDialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "Save ASCII Library");
    EXPECT_EQ(dialogs[0].proposed, "UserLib.asc");
    EXPECT_NE(dialogs[0].initialDir.find(dir), std::string::npos) << "proposed in the program folder";
    EXPECT_FALSE(ReadBytes(ascii).empty());

    seam->fileAnswers = {ascii, binary};
    ConvertAsciiLibraryCommand(kWindow, 0);
    dialogs = seam->CallsOf(SeamCall::kFileDialog);
    // The seam's log keeps growing within a test: one dialog from the save plus two from the
    // conversion make three, so the new ones are at indexes 1 and 2.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[1].text, "Load ASCII Library");
    EXPECT_EQ(dialogs[2].text, "Save Binary Library");
    EXPECT_EQ(dialogs[2].proposed, "NewUser.lib");
    EXPECT_NE(dialogs[2].initialDir.find(dir), std::string::npos) << "proposed beside the ASCII library";
    EXPECT_TRUE(Boxes().empty());
    // Compares just the first eight bytes of the two libraries; later bytes may differ without
    // failing here.
    EXPECT_EQ(ReadBytes(binary).substr(0, 8), ReadBytes(UserLibRecord.path).substr(0, 8));
}

TEST_F(AsciiLibraryCommands, CancelledQuestionsDoNothing)
{
    seam->fileAnswers = {""};
    SaveAsciiLibraryCommand(kWindow, 0);
    const std::string ascii = ScratchPath(dir, "Some.asc");
    WriteBytes(ascii, "FERROUS QUILL USER LIB\n");
    seam->fileAnswers = {ascii, ""};
    ConvertAsciiLibraryCommand(kWindow, 0);
    // One question from the save and two from the conversion. The third shows that the conversion
    // gets as far as asking for its output name before it is cancelled.
    EXPECT_EQ(seam->CallsOf(SeamCall::kFileDialog).size(), 3u);
    EXPECT_TRUE(Boxes().empty());
    // NewUser.lib is the name the dialog proposes, so this catches a cancelled question that falls
    // back to the proposal.
    EXPECT_TRUE(ReadBytes(ScratchPath(dir, "NewUser.lib")).empty());
}

TEST_F(AsciiLibraryCommands, AFailureIsToldAndLeavesNoFile)
{
    // The save row has no content because its branch never reads that field; the import row writes
    // it out as the file to convert.
    const struct {
        bool save;
        const char* content;  // of the ASCII file the import reads
        const char* box;
    } cases[] = {
        {true, nullptr, "Unable to save ASCII library."},
        {false, "not a library\n", "Unable to convert ASCII library."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // A new seam per row starts an empty call log, so each row can expect exactly one box. The
        // member must be reassigned too, since Boxes() reads through it.
        seam = &InstallScriptedSeam();
        const std::string ascii = ScratchPath(dir, "Lib.asc"), binary = ScratchPath(dir, "Lib.lib");
        if (c.save) {
            // Nothing creates this file, so the save has no user library to read.
            CopyString(UserLibRecord.path, ScratchPath(dir, "MISSING.LIB").c_str());
            seam->fileAnswers = {ascii};
            SaveAsciiLibraryCommand(kWindow, 0);
        } else {
            WriteBytes(ascii, c.content);
            seam->fileAnswers = {ascii, binary};
            ConvertAsciiLibraryCommand(kWindow, 0);
        }
        const std::vector<SeamCall> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].title, "ERROR");
        // The output is the ASCII file when saving and the binary one when converting; a missing
        // file reads back as empty.
        EXPECT_TRUE(ReadBytes(c.save ? ascii : binary).empty());
    }
}

// At namespace scope so that the captureless lambdas installed as dialog hooks can count their
// calls.
int ModelDialogs = 0, TestPointDialogs = 0;

class DeviceItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        ModelDialogs = TestPointDialogs = 0;
        InstallHeadlessMenuDialogs();
        // The counting hooks go in after the headless set, which would otherwise overwrite them.
        MenuDialogs.SelectModel = [] { ++ModelDialogs; };
        EditorWindow.OpenTestPointDialog = [] { return ++TestPointDialogs; };
    }
    void TearDown() override
    {
        InstallHeadlessMenuDialogs();
        InstallHeadlessEditorWindow();
        // The selection is cleared before the circuit lists are freed, because its nodes point at
        // devices in those lists.
        ClearSelectedDevices(true);
        FreeCircuitLists();
    }
    // One device of the kind, selected, with its state word 10.
    void SelectDevice(int kind, int32_t switchWord)
    {
        // calloc zeroes every field not set below. The device is linked in right after OLHead, so
        // InitCircuitLists must have run first.
        ObjList* d = static_cast<ObjList*>(std::calloc(1, sizeof(ObjList)));
        d->Kind = kind;
        d->StateCount = 10;
        // Eleven words are allocated so that index 10, the switch word, is the last valid one.
        d->StateAlloc = 11;
        d->State = static_cast<int32_t*>(std::calloc(11, sizeof(int32_t)));
        d->State[10] = switchWord;
        d->Next = OLHead->Next;
        OLHead->Next = d;
        SelectionNode* n = static_cast<SelectionNode*>(std::calloc(1, sizeof(SelectionNode)));
        n->Item = d;
        d->Flags |= kFlagSelected;
        // Replaces the selection head outright instead of adding to it, so an earlier selection
        // has to be cleared before this is called again.
        SelectedDevices = n;
    }
};

TEST_F(DeviceItems, TheTestPointDialogOpensOnlyForASwitchedOnTestPoint)
{
    RunTimeTestPointCommand(kWindow, 0);
    EXPECT_EQ(TestPointDialogs, 0) << "nothing selected";
    SelectDevice(kKindTestPoint, 0);
    RunTimeTestPointCommand(kWindow, 0);
    EXPECT_EQ(TestPointDialogs, 0) << "switched off";
    ClearSelectedDevices(true);
    SelectDevice(kKindTestPoint, 1);
    RunTimeTestPointCommand(kWindow, 0);
    EXPECT_EQ(TestPointDialogs, 1);
    EditSpiceModelCommand(kWindow, 0);
    EXPECT_EQ(ModelDialogs, 0) << "a test point has no SPICE model";
}

int MacroUtilityRuns = 0, SaveRequestedDuringRun = 0;

TEST_F(DeviceItems, SaveMacroRunsTheUtilityWithTheSaveRequest)
{
    MacroUtilityRuns = SaveRequestedDuringRun = 0;
    MenuDialogs.MacroUtility = [] {
        ++MacroUtilityRuns;
        // Samples the flag while the utility runs, since the command has reset it to 0 by the time
        // it returns.
        SaveRequestedDuringRun = MacroSaveRequested;
    };
    SaveMacroCommand(kWindow, 0);
    EXPECT_EQ(MacroUtilityRuns, 1);
    EXPECT_EQ(SaveRequestedDuringRun, 1);
    EXPECT_EQ(MacroSaveRequested, 0);
}

}  // namespace

namespace {

// The stored scale is 10000 divided by the percentage: 200 percent gives 50.0 and 10 percent gives
// 1000.0. The rows 9 and 2001 lie just outside the limits and must leave all three settings alone.
TEST(PrintScale, TheRangeIsTenToTwoThousandPercentStoredAsItsInverse)
{
    const struct {
        int percent;
        bool taken;
        double scale;  // PrintScale afterwards
    } cases[] = {
        {10, true, 1000.0}, {2000, true, 5.0}, {200, true, 50.0}, {100, true, 100.0}, {9, false, 100.0}, {2001, false, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Each row starts from known values that differ from the colour and LED arguments passed
        // below. At 100 percent the scale stays 100.0 either way, so only those two show that the
        // value was taken.
        PrintScale = 100.0;
        PrintColor = 0;
        PrintLedState = kLedStateSimulation;
        EXPECT_EQ(TakePrintScale(c.percent, 1, kLedStateOff), c.taken);
        EXPECT_DOUBLE_EQ(PrintScale, c.scale);
        EXPECT_EQ(PrintColor, c.taken ? 1 : 0);
        EXPECT_EQ(PrintLedState, c.taken ? kLedStateOff : kLedStateSimulation);
        if (c.taken) EXPECT_EQ(PrintScalePercent(), c.percent);
    }
    PrintScale = 100.0;
}

int PrintSetupAnswer = 0, PrintOptionsAsked = 0;

// The options are asked only after a printer was chosen.
TEST(PrintScale, PrintSetupAsksForTheOptionsAfterAChosenPrinter)
{
    InstallScriptedSeam();
    // The answer doubles as the expected count: 0 means no printer and no options question, 1
    // means a printer and one question.
    for (int answer : {0, 1}) {
        PrintSetupAnswer = answer;
        PrintOptionsAsked = 0;
        EditorWindow.PrintSetup = [] { return PrintSetupAnswer; };
        MenuDialogs.PrintScale = [] { return ++PrintOptionsAsked; };
        PrintSetupCommand(kWindow, 0);
        EXPECT_EQ(PrintOptionsAsked, answer);
    }
    // Both hooks are global, so they go back to the headless versions for later tests.
    InstallHeadlessMenuDialogs();
    InstallHeadlessEditorWindow();
}

}  // namespace
