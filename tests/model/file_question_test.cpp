// The program's file questions: the dialog a file string describes.
#include "model/file_question.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tests/support/scripted_seam.h"

namespace {

TEST(FileDialogTextTest, TitleFilterAndDefaultExtension)
{
    // The title is what stands before the tab, and without a tab it is empty. Each filter ends
    // with its own separator, '|' or '#'. The extension comes from the first pattern only: "*.ckt"
    // gives "ckt", "*.wave" is cut to "wav", and "*.*" or a name without a wildcard gives none.
    struct Case {
        const char* text;
        const char* title;
        std::vector<std::string> parts;
        const char* ext;
    } cases[] = {
        {"Open Circuit File\tASCII Exchange (*.ckt)|*.ckt|Binary Circuit (*.cir)|*.cir|", "Open Circuit File",
         {"ASCII Exchange (*.ckt)", "*.ckt", "Binary Circuit (*.cir)", "*.cir"}, "ckt"},
        {"Select Library File\tUser (*.lib)|*.lib|", "Select Library File", {"User (*.lib)", "*.lib"}, "lib"},
        {"Select Project\tProject (ferquill.dat)|ferquill.dat|", "Select Project",
         {"Project (ferquill.dat)", "ferquill.dat"}, ""},
        {"Pictures (*.bmp)#*.bmp#", "", {"Pictures (*.bmp)", "*.bmp"}, "bmp"},
        {"\tAll (*.*)|*.*|Long (*.wave)|*.wave|", "", {"All (*.*)", "*.*", "Long (*.wave)", "*.wave"}, ""},
        {"Long\tWaves (*.wave)|*.wave|", "Long", {"Waves (*.wave)", "*.wave"}, "wav"},
        {"", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FileDialogText out;
        SplitFileDialogText(c.text, &out);
        EXPECT_STREQ(out.title, c.title);
        EXPECT_STREQ(out.defaultExt, c.ext);
        std::vector<std::string> parts;
        // The filter is a run of NUL-ended strings closed by an empty one, so each step jumps past
        // a NUL and the loop stops at the empty string.
        for (const char* p = out.filter; *p; p += std::strlen(p) + 1) parts.push_back(p);
        EXPECT_EQ(parts, c.parts);
        // The size counts both closing NULs, which must be there even for an empty filter.
        EXPECT_EQ(out.filter[out.filterSize - 1], '\0');
        EXPECT_EQ(out.filter[out.filterSize - 2], '\0');
    }
}

TEST(AskFileFromStringTest, TheStringDescribesTheDialog)
{
    struct Case {
        const char* what;
        int id;
        bool save;
        const char* folder;
        const char* extension;  // the caller's, or null
        const char* title;
        const char* filter;
        const char* expectedExtension;
        unsigned flags;
    } cases[] = {
        {"open circuit", IDS_OPEN_CIRCUIT, false, nullptr, nullptr, "Open Circuit File",
         "ASCII Exchange (*.ckt)|*.ckt|Binary Circuit (*.cir)|*.cir|", "ckt", kOfnOpenFlags},
        {"save circuit in a folder", IDS_SAVE_CIRCUIT, true, "C:\\work", nullptr, "Save Circuit File",
         "ASCII Exchange (*.ckt)|*.ckt|", "ckt", kOfnSaveFlags},
        {"subcircuit netlist", IDS_SAVE_SUBCIRCUIT_NETLIST, true, nullptr, nullptr, "Save Subcircuit Netlist",
         "Subcircuit (*.sub)|*.sub|", "sub", kOfnSaveFlags},
        {"project, the caller's extension", IDS_SELECT_PROJECT, false, nullptr, "dat", "Select Project",
         "Project (ferquill.dat)|ferquill.dat|", "dat", kOfnOpenFlags},
        {"project, none of its own", IDS_SELECT_PROJECT, false, nullptr, nullptr, "Select Project",
         "Project (ferquill.dat)|ferquill.dat|", "", kOfnOpenFlags},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new seam for each case means that the calls found below belong to that case alone.
        ScriptedSeam& seam = InstallScriptedSeam();
        seam.fileAnswers.push_back("D:\\chosen.x");
        // The buffer works both ways: its text is offered to the dialog as the proposed name, and
        // the chosen path then replaces it.
        char path[64] = "proposed";
        EXPECT_TRUE(AskFileFromString(nullptr, c.id, c.save, path, sizeof path, c.folder, c.extension));
        EXPECT_STREQ(path, "D:\\chosen.x");
        const auto dialogs = seam.CallsOf(SeamCall::kFileDialog);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].text, c.title);
        EXPECT_EQ(dialogs[0].style, c.save ? 1u : 0u);
        EXPECT_EQ(dialogs[0].filter, c.filter);
        EXPECT_EQ(dialogs[0].defaultExt, c.expectedExtension);
        EXPECT_EQ(dialogs[0].fileFlags, c.flags);
        EXPECT_EQ(dialogs[0].initialDir, c.folder ? c.folder : "");
        EXPECT_EQ(dialogs[0].proposed, "proposed");
    }
}

// Reports a choice but leaves the path empty, an answer that must not count as a file.
int ChosenButEmpty(UiFileDialog* request)
{
    request->path[0] = '\0';
    return 1;
}

TEST(AskFileFromStringTest, CancelAnEmptyAnswerOrNoDialogChooseNothing)
{
    char path[64] = "kept";
    ScriptedSeam& seam = InstallScriptedSeam();
    // An empty scripted answer acts as a cancel, and the caller's path must then stay untouched.
    seam.fileAnswers.push_back("");
    EXPECT_FALSE(AskFileFromString(nullptr, IDS_OPEN_CIRCUIT, false, path, sizeof path));
    EXPECT_STREQ(path, "kept");
    // This is set after the seam is installed, because installing the seam sets the dialog
    // function itself.
    Ui.AskFileName = ChosenButEmpty;
    EXPECT_FALSE(AskFileFromString(nullptr, IDS_OPEN_CIRCUIT, false, path, sizeof path));
    Ui.AskFileName = nullptr;
    // The path is set again because the call before may have emptied it, and the last check needs
    // a known text.
    CopyString(path, "kept");
    EXPECT_FALSE(AskFileFromString(nullptr, IDS_OPEN_CIRCUIT, false, path, sizeof path));
    EXPECT_STREQ(path, "kept");
    // Puts a working dialog function back, so that the null one doesn't reach later tests.
    InstallScriptedSeam();
}

}  // namespace
