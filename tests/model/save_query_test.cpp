// The save query: which answers come back, when it asks, and that a failed
// or cancelled save is never reported as done.
#include "model/circuit_settings.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/save_query.h"
#include "model/text_helpers.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"
#include "tests/support/circuit_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class SaveQueryTest : public ::testing::Test {
protected:
    ScriptedSeam* seam = nullptr;
    std::string dir;
    void SetUp() override {
        // Each install starts with an empty call log and no queued answers. Tests that loop
        // install again and must take the new pointer, or Boxes would count earlier rounds.
        seam = &InstallScriptedSeam();
        ASSERT_TRUE(InitCircuitLists());
        dir = MakeScratchDir();
        // These are globals shared by all tests in the process, so each starts from one unsaved
        // change with nothing that suppresses the question.
        ModifiedCount = 1;
        ResultsModifiedCount = 0;
        CircuitRestrictions = 0;
        NoWarnSaveSwitch = 0;
        CopyString(CircuitFileRecord.path, ScratchPath(dir, "NAMED.CKT").c_str());
        // A circuit worth asking about: an open window with one device.
        CircuitWindowOpen = 1;
        device = NewObject(AddTestLibEntry(1, "PART"), 10, 10, 0);
        ASSERT_NE(nullptr, device);
    }
    void TearDown() override {
        FreeCircuitLists();
        CircuitWindowOpen = 0;
    }
    // Kept so that a test can mark the circuit's only device as deleted.
    ObjList* device = nullptr;
    size_t Boxes() { return seam->CallsOf(SeamCall::kMessageBox).size(); }
};

// Each row has just one reason not to ask; the other two settings would let the question through.
// The answer is No, so the caller goes on without saving.
TEST_F(SaveQueryTest, AnswersWithoutAsking) {
    struct Case {
        const char* what;
        int modified;
        long restrictions;
        int noWarn;
    } cases[] = {
        {"unchanged", 0, 0, 0},
        {"save locked", 1, 0x40000, 0},
        {"NoWarnSave", 1, 0, 1},
    };
    for (const Case& c : cases) {
        seam = &InstallScriptedSeam();
        ModifiedCount = c.modified;
        CircuitRestrictions = c.restrictions;
        NoWarnSaveSwitch = c.noWarn;
        EXPECT_EQ(kUiIdNo, AskSaveChanges(nullptr)) << c.what;
        EXPECT_EQ(0u, Boxes()) << c.what;
    }
}

TEST_F(SaveQueryTest, AnEmptyCircuitIsNeverOffered) {
    // Only items held for undo, or no circuit window at all.
    device->Flags |= kFlagDeleted;
    EXPECT_EQ(kUiIdNo, AskSaveChanges(nullptr));
    // Restored first, so that the closed window is the sole reason in the second query.
    device->Flags &= ~kFlagDeleted;
    CircuitWindowOpen = 0;
    EXPECT_EQ(kUiIdNo, AskSaveChanges(nullptr));
    EXPECT_EQ(0u, Boxes());
    // Not asking does not count as saving: the change is still pending.
    EXPECT_EQ(1, ModifiedCount);
}

TEST_F(SaveQueryTest, CircuitQuestionAnswers) {
    struct Case {
        int answer;
        int result;
        bool fileWritten;
    } cases[] = {{kUiIdYes, kUiIdYes, true}, {kUiIdNo, kUiIdNo, false}, {kUiIdCancel, kUiIdCancel, false}};
    for (const Case& c : cases) {
        seam = &InstallScriptedSeam();
        ModifiedCount = 2;
        // Each answer has its own file name, so a file written for Yes can't be taken for one
        // written in a later round.
        const std::string path = ScratchPath(dir, "Q" + std::to_string(c.answer) + ".CKT");
        CopyString(CircuitFileRecord.path, path.c_str());
        seam->messageAnswers.push_back(c.answer);
        EXPECT_EQ(c.result, AskSaveChanges(nullptr));
        ASSERT_GE(Boxes(), 1u);
        EXPECT_EQ("Save changes to the circuit:\r'" + path + "'",
                  seam->CallsOf(SeamCall::kMessageBox)[0].text);
        // An empty read stands for "nothing written". Only a finished save clears the count; No
        // and Cancel both leave it at 2.
        EXPECT_EQ(c.fileWritten, !ReadBytes(path).empty()) << c.answer;
        EXPECT_EQ(c.fileWritten ? 0 : 2, ModifiedCount);
    }
}

TEST_F(SaveQueryTest, UntitledAsksForANameWithTheSaveDialog) {
    // Counts as untitled although it has a folder in front and is in lower case.
    CopyString(CircuitFileRecord.path, ScratchPath(dir, "untitled.ckt").c_str());
    seam->messageAnswers.push_back(kUiIdYes);
    // An empty file answer is a cancelled dialog. The user said Yes but nothing was saved, so the
    // result must be Cancel and the caller must stop.
    seam->fileAnswers.push_back("");
    EXPECT_EQ(kUiIdCancel, AskSaveChanges(nullptr));
    const auto dialogs = seam->CallsOf(SeamCall::kFileDialog);
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ("Save Circuit File", dialogs[0].text);
    // Choosing a file that exists asks before it is replaced.
    EXPECT_EQ(kOfnSaveFlags, dialogs[0].fileFlags);
    EXPECT_EQ("ckt", dialogs[0].defaultExt);
    EXPECT_EQ(1, ModifiedCount);

    const std::string chosen = ScratchPath(dir, "CHOSEN.CKT");
    seam = &InstallScriptedSeam();
    seam->messageAnswers.push_back(kUiIdYes);
    seam->fileAnswers.push_back(chosen);
    EXPECT_EQ(kUiIdYes, AskSaveChanges(nullptr));
    // The chosen name becomes the circuit's own, so a later save goes there without asking for a
    // name.
    EXPECT_EQ(chosen, CircuitFileRecord.path);
    EXPECT_FALSE(ReadBytes(chosen).empty());
}

TEST_F(SaveQueryTest, FailedSaveShowsTheReasonAndCancels) {
    // The folder does not exist, so the write fails. The second box is the reason, after the
    // question, and the change stays counted.
    CopyString(CircuitFileRecord.path, ScratchPath(dir, "no/such/folder/X.CKT").c_str());
    seam->messageAnswers.push_back(kUiIdYes);
    EXPECT_EQ(kUiIdCancel, AskSaveChanges(nullptr));
    ASSERT_EQ(2u, Boxes());
    EXPECT_EQ(1, ModifiedCount);
}

TEST_F(SaveQueryTest, OpenMacroAsksAboutTheMacroAndNeverClaimsAnUnsavedSave) {
    ObjList macro{};
    // The question shows the name without its trailing tilde.
    CopyString(macro.Name, "Adder~");
    OpenMacro = &macro;
    struct Case {
        int answer;
        // Yes gives Cancel here, because the query does not save the macro itself, and a Yes would
        // tell the caller that the work is stored.
        int result;
    } cases[] = {{kUiIdYes, kUiIdCancel}, {kUiIdNo, kUiIdNo}, {kUiIdCancel, kUiIdCancel}};
    for (const Case& c : cases) {
        seam = &InstallScriptedSeam();
        seam->messageAnswers.push_back(c.answer);
        EXPECT_EQ(c.result, AskSaveChanges(nullptr));
        ASSERT_EQ(1u, Boxes());
        EXPECT_EQ("Save changes to the macro:\r'Adder'", seam->CallsOf(SeamCall::kMessageBox)[0].text);
    }
    // The macro lives on this stack frame, so the global must let go of it before the test
    // returns.
    OpenMacro = nullptr;
}

}  // namespace
