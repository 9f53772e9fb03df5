// The "Project" switch: the settings file is chosen in the Open dialog, and
// a file that cannot be read is asked about until the user gives up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text_helpers.h"
#include "shell/project_file.h"
#include "shell/shell_state.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_seam.h"

namespace {

// Runs ChooseProjectFile against scripted dialog and message answers, then checks its result,
// ProjectFilePath and the calls it made. An empty file answer stands for a cancelled dialog and
// returns 0. An unreadable name leads to a Yes/No question, where Yes opens the dialog again and
// No returns 0. Only a readable choice changes the path.
TEST(ChooseProjectFile, AsksUntilAReadableFileOrTheUserGivesUp)
{
    const std::string dir = EnterScratchDir();
    // The only file made here, so GONE.DAT cannot be read.
    WriteBytes("MINE.DAT", "settings");
    const struct {
        const char* name;
        std::vector<std::string> files;
        std::vector<int> answers;
        int result;
        const char* path;  // ProjectFilePath afterwards
        size_t dialogs, questions;
    } cases[] = {
        {"cancelled", {""}, {}, 0, "BEFORE", 1, 0},
        {"readable", {"MINE.DAT"}, {}, 1, "MINE.DAT", 1, 0},
        {"unreadable, given up", {"GONE.DAT"}, {kUiIdNo}, 0, "BEFORE", 1, 1},
        {"unreadable, then readable", {"GONE.DAT", "MINE.DAT"}, {kUiIdYes}, 1, "MINE.DAT", 2, 1},
        {"unreadable, then cancelled", {"GONE.DAT", ""}, {kUiIdYes}, 0, "BEFORE", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam& seam = InstallScriptedSeam();
        seam.fileAnswers.assign(c.files.begin(), c.files.end());
        seam.messageAnswers.assign(c.answers.begin(), c.answers.end());
        // Set again for each case, so a run that returns 0 must leave this text untouched, even
        // after GONE.DAT was chosen.
        CopyString(ProjectFilePath, "BEFORE");
        EXPECT_EQ(ChooseProjectFile(nullptr), c.result);
        EXPECT_STREQ(ProjectFilePath, c.path);
        const auto dialogs = seam.CallsOf(SeamCall::kFileDialog);
        // Stops before dialogs[0] is read from an empty list.
        ASSERT_EQ(dialogs.size(), c.dialogs);
        EXPECT_EQ(dialogs[0].text, "Select Project");
        EXPECT_EQ(dialogs[0].fileFlags, kOfnOpenFlags);
        EXPECT_EQ(dialogs[0].defaultExt, "dat");
        EXPECT_EQ(dialogs[0].proposed, "FERQUILL.DAT");
        const auto questions = seam.CallsOf(SeamCall::kMessageBox);
        ASSERT_EQ(questions.size(), c.questions);
        // Without a question the list is empty and questions[0] does not exist.
        if (c.questions) {
            EXPECT_EQ(questions[0].title, "ERROR");
            EXPECT_NE(questions[0].text.find("Invalid PROJECT path/file name."), std::string::npos);
            EXPECT_EQ(questions[0].style & kUiButtonMask, kUiYesNo);
        }
    }
}

}  // namespace
