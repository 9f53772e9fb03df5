// The File menu's circuit commands through the scripted seam: Save of an
// untitled circuit asks for a name, a locked save writes nothing, a failed
// save keeps the circuit and its modified mark (also under New), Save As of
// an unchanged circuit carries its shown results to the new name, the copy
// of a file by name, and the question before the frame closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "digital/digital_state.h"
#include "editor/copy_buffer.h"
#include "editor/editor_notices.h"
#include "editor/editor_state.h"
#include "editor/text_items.h"
#include "editor/undo.h"
#include "analog/analog_notices.h"
#include "model/circuit_settings.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/file_commands.h"
#include "shell/shell_windows.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

namespace fs = std::filesystem;

// A window for the commands that ask only with one.
UiHandle const kWindow = reinterpret_cast<UiHandle>(0x10);

// Gives each test a circuit that holds one text item, "Hi", in a new scratch folder. The commands
// run in this process against the program's global state, and the scripted seam takes the place of
// the boxes and file dialogs: a test queues answers in it, runs a command, then reads back the
// recorded calls.
class FileCommands : public ::testing::Test {
protected:
    ScriptedSeam* seam = nullptr;
    std::string dir;

    void SetUp() override
    {
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        ASSERT_EQ(nullptr, AllocUndoLists());
        InstallEditorNotices();
        InstallAnalogNotices();
        InstallHeadlessShellWindows();
        dir = MakeScratchDir();
        // These are globals of the process, so a value set by one test would reach the next.
        // SaveAsOfAnUnchangedCircuitCarriesItsShownResults, for one, leaves AnalogMode at 1.
        CircuitWindowOpen = 1;
        CircuitRestrictions = 0;
        AnalogMode = 0;
        SimRunning = 0;
        ModifiedCount = 0;
        ResultsModifiedCount = 0;
        NoWarnSaveSwitch = 0;
        // The item makes the circuit count as non-empty. The close test has to remove it before it
        // can expect no question.
        TextList* t = NewTextItem(TLHead);
        t->Text = DuplicateText("Hi");
        t->Length = 2;
        t->HitRect = {10, 10, 40, 30};
        t->DrawRect = t->HitRect;
    }
    void TearDown() override
    {
        FreeUndoLists();
        FreeCircuitLists();
        InstallDefaultModelNotices();
        InstallHeadlessShellWindows();
        CircuitWindowOpen = 0;
    }
    std::string At(const std::string& name) const { return ScratchPath(dir, name); }
    void Name(const std::string& path) { CopyString(CircuitFileRecord.path, path.c_str()); }
    // Counts from the start of the test, not from the last command, so a test that runs two
    // commands sees the sum.
    int Boxes() const { return static_cast<int>(seam->CallsOf(SeamCall::kMessageBox).size()); }
};

TEST_F(FileCommands, SaveOfAnUntitledCircuitAsksForAName)
{
    // The name has a folder and is in lower case, and the save must still take it for an untitled
    // one.
    Name("x:\\dir\\untitled.ckt");
    ModifiedCount = 1;
    seam->fileAnswers.push_back("");
    SaveCommand(nullptr, IDM_SAVE);
    ASSERT_EQ(1u, seam->CallsOf(SeamCall::kFileDialog).size());
    EXPECT_EQ("Save Circuit File", seam->CallsOf(SeamCall::kFileDialog)[0].text);
    // Asking for a name does not clear the mark; only a save that went through does.
    EXPECT_EQ(1, ModifiedCount);
}

TEST_F(FileCommands, ALockedSaveTellsWhyAndWritesNothing)
{
    Name(At("A.CKT"));
    ModifiedCount = 1;
    // SetUp leaves this at 0, and the one bit set here is enough for the save to be refused.
    CircuitRestrictions = 0x40000;
    SaveCommand(nullptr, IDM_SAVE);
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Disabled by Circuit Fault Data.", boxes[0].text);
    EXPECT_EQ("SAVE CIRCUIT", boxes[0].title);
    EXPECT_FALSE(fs::exists(At("A.CKT")));
    EXPECT_EQ(1, ModifiedCount);
}

TEST_F(FileCommands, AFailedSaveKeepsTheCircuitItsMarkAndItsResults)
{
    // The circuit's name is taken by a folder: the replace fails.
    fs::create_directory(At("A.CKT"));
    // The results share the circuit's base name. They have to outlive the failed save, because the
    // circuit they belong to is still the one in memory.
    WriteBytes(At("A.RAW"), "raw");
    WriteBytes(At("A.ERR"), "err");
    Name(At("A.CKT"));
    ModifiedCount = 3;
    ResultsModifiedCount = 2;
    SaveCommand(nullptr, IDM_SAVE);
    EXPECT_EQ(1, Boxes());
    EXPECT_EQ(3, ModifiedCount);
    EXPECT_TRUE(fs::exists(At("A.RAW")));
    EXPECT_TRUE(fs::exists(At("A.ERR")));
    // The whole folder is compared, so a partly written file left by the failed save would show up
    // here. The A.CKT in the list is the folder made above.
    EXPECT_EQ((std::vector<std::string>{"A.CKT", "A.ERR", "A.RAW"}), FolderNames(dir));

    // New, answered Yes, with the same failing save: the circuit stays.
    seam->messageAnswers.push_back(kUiIdYes);
    NewCommand(kWindow, IDM_NEW);
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    // One box from the first save, then the question at index 1, then the box of the save that the
    // Yes set off: 1 + 1 + 1 = 3.
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ("CIRCUIT CHANGED", boxes[1].title);
    EXPECT_EQ(3, ModifiedCount);
    EXPECT_EQ(At("A.CKT"), std::string(CircuitFileRecord.path));
    // An empty list's head is its own Next, so this shows that the text item is still in the
    // circuit.
    EXPECT_NE(TLHead, TLHead->Next);
    EXPECT_TRUE(fs::exists(At("A.RAW")));
}

TEST_F(FileCommands, SaveAsOfAnUnchangedCircuitCarriesItsShownResults)
{
    Name(At("A.CKT"));
    WriteBytes(At("A.RAW"), "raw of A");
    WriteBytes(At("A.ERR"), "err of A");
    // Analog mode with a running simulation is the state in which A's results are on show.
    // ModifiedCount is still 0 from SetUp, so they also match the circuit being saved.
    AnalogMode = 1;
    SimRunning = 1;
    seam->fileAnswers.push_back(At("B.CKT"));
    SaveAsCommand(nullptr, IDM_SAVE_AS);
    EXPECT_TRUE(fs::exists(At("B.CKT")));
    EXPECT_EQ("raw of A", ReadBytes(At("B.RAW")));
    EXPECT_EQ("err of A", ReadBytes(At("B.ERR")));
    // The results are copied, not moved: A keeps its files with the same bytes.
    EXPECT_EQ("raw of A", ReadBytes(At("A.RAW")));
    EXPECT_EQ("err of A", ReadBytes(At("A.ERR")));
    SimRunning = 0;
}

TEST_F(FileCommands, ASavedCircuitLosesItsModifiedMarkAndItsUndo)
{
    Name(At("A.CKT"));
    ModifiedCount = 2;
    // Sets a state other than kUndoNone, so that the check after the save can tell a reset from a
    // state that was never set.
    SetUndoState(kUndoDelete);
    SaveCommand(nullptr, IDM_SAVE);
    EXPECT_TRUE(fs::exists(At("A.CKT")));
    EXPECT_EQ(0, ModifiedCount);
    EXPECT_EQ(kUndoNone, UndoState);
}

// One row of the copy test. A result of 0 does not by itself mean a new file: a copy onto the
// source also gives 0, which is why targetMade is kept apart.
struct CopyCase {
    const char* source;
    const char* target;
    int result;
    bool targetMade;
};

TEST_F(FileCommands, CopyFileByNameAnswersByWhatCouldBeDone)
{
    WriteBytes(At("SRC.RAW"), "bytes");
    // By row: a source copied onto itself gives 0, a missing source 1, a target that cannot be
    // created 2, and a real copy 0 with the file made.
    const CopyCase cases[] = {
        {"SRC.RAW", "src.raw", 0, false},
        {"MISSING.RAW", "T1.RAW", 1, false},
        {"SRC.RAW", "NO_FOLDER/T2.RAW", 2, false},
        {"SRC.RAW", "T3.RAW", 0, true},
    };
    for (const CopyCase& c : cases) {
        const std::string target = At(c.target);
        EXPECT_EQ(c.result, CopyFileByName(At(c.source).c_str(), target.c_str())) << c.target;
        // The same name in another case is the source itself on Windows.
        if (c.result == 0 && !c.targetMade) continue;
        EXPECT_EQ(c.targetMade, fs::exists(target)) << c.target;
        if (c.targetMade) {
            EXPECT_EQ("bytes", ReadBytes(target));
        }
    }
    // Nothing is left behind by the copies that failed.
    EXPECT_EQ((std::vector<std::string>{"SRC.RAW", "T3.RAW"}), FolderNames(dir));
}

TEST_F(FileCommands, ClosingAChangedCircuitAsksAndCancelKeepsIt)
{
    Name(At("A.CKT"));
    ModifiedCount = 1;
    seam->messageAnswers.push_back(kUiIdCancel);
    EXPECT_FALSE(MayDiscardCircuit(nullptr));
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("CIRCUIT CHANGED", boxes[0].title);
    EXPECT_EQ(1, ModifiedCount);
    // The first answer was used up by the first call. No lets the circuit go without a save, where
    // Cancel held it.
    seam->messageAnswers.push_back(kUiIdNo);
    EXPECT_TRUE(MayDiscardCircuit(nullptr));
}

TEST_F(FileCommands, CloseOfAnEmptyCircuitAsksNothingAndLeavesANewOne)
{
    // Takes out SetUp's text item. The modified count is still set to 1 below, so it is the
    // emptiness and not a clear mark that keeps the question away.
    FreeCircuitLists(WLHead, OLHead, TLHead);
    Name(At("A.CKT"));
    ModifiedCount = 1;
    EXPECT_EQ(1, CloseCircuit(nullptr));
    EXPECT_TRUE(seam->CallsOf(SeamCall::kMessageBox).empty());
    EXPECT_STREQ(kUntitledCircuitName, CircuitFileRecord.path);
    EXPECT_EQ(0, ModifiedCount);
    EXPECT_EQ(1, CircuitWindowOpen);
}

}  // namespace

namespace {

TEST_F(FileCommands, WaveformsExportOnlyWhatIsShown)
{
    WaveWindowOpen = 0;
    ExportWaveformsCommand(nullptr, IDM_EXPORT_WAVEFORMS);
    const auto boxes = seam->CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("ERROR", boxes[0].title);
    // A find result of 0 means the text starts with these words; what follows them is left open.
    EXPECT_EQ(0u, boxes[0].text.find("You must open the wave window"));
}

}  // namespace
